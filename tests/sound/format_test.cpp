// Every payload as the mixer plays it, and the reports for files that cannot be played.
#include "sound/sound_fixture.h"

#include "authoring/archive_writer.h"
#include "data/archive.h"
#include "data/text.h"

#include <sndfile.h>

#include <random>

namespace velto {
namespace {

using authoring::PcmChunks;
using authoring::VorbisChunks;
using authoring::WaveChunks;
using authoring::WriteWave;
using testing::ElementsAre;

// Turns one sound into many encodings, most of them by libsndfile and the rest by the project's
// own writers, so that tests can hold them all to the same pitch, level and length.
class Formats : public SoundFixture {
protected:
    /// By an encoder that is not ours.
    Bytes Encode(const authoring::Pcm& sound, int format) const
    {
        SF_INFO info{.samplerate = sound.rate, .channels = sound.channels, .format = format};
        SNDFILE* file = sf_open((folder.Path() / "encoded").c_str(), SFM_WRITE, &info);
        EXPECT_NE(file, nullptr) << sf_strerror(nullptr);
        // As floats, since libsndfile 1.2.0 garbles a stereo MP3 that it is given as integers.
        std::vector<float> levels(sound.samples.size());
        // Maps the 16-bit range onto -1 to 1, libsndfile's full scale for floats: 16384 becomes
        // 0.5 and -32768 becomes -1.
        std::ranges::transform(sound.samples, levels.begin(), [](float sample) { return sample / 32768; });
        sf_write_float(file, levels.data(), std::ssize(levels));
        // Has to come before the read, since closing writes out what is buffered and completes the
        // header's sizes.
        sf_close(file);
        const std::string bytes = folder.Read("encoded");
        return {bytes.begin(), bytes.end()};
    }

    std::vector<std::pair<std::string, Bytes>> EveryPayload(const authoring::Pcm& sound) const
    {
        // The encoder gives a bare MP3 stream, so it is wrapped here in a WAVE file under the tag
        // for MPEG layer 3.
        const WaveChunks mp3{.tag = 0x55,
                             .channels = sound.channels,
                             .rate = sound.rate,
                             .blockSize = 1,
                             .bits = 0,
                             .data = Encode(sound, SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III)};
        std::vector<std::pair<std::string, Bytes>> payloads{
            {"pcm8", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_PCM_U8)},
            {"pcm16", WriteWave(sound)},
            {"pcm24", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_PCM_24)},
            {"extensible", Encode(sound, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24)},
            {"pcm32", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_PCM_32)},
            {"extensible32", Encode(sound, SF_FORMAT_WAVEX | SF_FORMAT_PCM_32)},
            {"msadpcm", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM)},
            {"imaadpcm", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM)},
            {"alaw", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_ALAW)},
            {"mulaw", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_ULAW)},
            {"mp3", WriteWave(mp3)},
            {"vorbis", WriteVorbisWave(sound)},
            {"vorbispadded", WriteVorbisWave(sound, {.headersInFormat = true, .padded = true})},
        };
        // libsndfile encodes GSM 6.10 in mono only, so a stereo sound gives 13 payloads and a mono
        // one 14.
        if (sound.channels == 1)
            payloads.emplace_back("gsm", Encode(sound, SF_FORMAT_WAV | SF_FORMAT_GSM610));
        return payloads;
    }
};

TEST_F(Formats, EveryPayloadKeepsItsPitchLevelAndLength)
{
    for (const auto& [rate, channels] : {std::pair{44100, 2}, {22050, 1}, {48000, 2}}) {
        for (const auto& [name, file] : EveryPayload(Tone(440, 1.5, rate, channels))) {
            SCOPED_TRACE(name + " at " + std::to_string(rate));
            Effect().Release();
            ASSERT_TRUE(PlaySound(SOUND_CH_SE, Add(name, file), VOLUME_MAX));
            // Skips the first 100 ms, then measures up to 1450 ms. The tone lasts 1500 ms, so it
            // must still be playing there and must have stopped by 1650 ms, which bounds the
            // length from both sides.
            Listen(100);
            const auto heard = Listen(1350);
            EXPECT_NEAR(PitchOf(heard), 440, 0.5);
            EXPECT_NEAR(LevelOf(heard, 0), TONE_LEVEL, 0.02);
            EXPECT_NEAR(LevelOf(heard, 1), TONE_LEVEL, 0.02);
            EXPECT_TRUE(Effect().IsPlaying());
            Listen(200);
            EXPECT_FALSE(Effect().IsPlaying());
        }
    }
}

TEST_F(Formats, StereoPcmAtFullVolumeIsPlayedBitForBit)
{
    // 4410 stereo frames are the 100 ms listened to below. Random values make any scaling,
    // resampling or rounding show as a difference.
    authoring::Pcm noise{.samples = std::vector<int16_t>(2 * 4410)};
    std::ranges::generate(noise.samples,
                          [random = std::mt19937()]() mutable { return static_cast<int16_t>(random()); });
    PlaySound(SOUND_CH_SE, Add("noise", noise), VOLUME_MAX);
    EXPECT_EQ(Listen(100), noise.samples);
}

TEST_F(Formats, VorbisDecodedWhilePlayingEqualsTheWholeDecodeInEveryLayout)
{
    // Three notes of 1.1 s make 3.3 s, so listening for 3400 ms takes in the end as well. The
    // pitches differ, so a block decoded twice or put in the wrong place would not match.
    const auto melody = Melody({440, 660, 550}, 1.1);
    PlaySound(SOUND_CH_SE, Add("whole", WriteVorbisWave(melody)), VOLUME_MAX);
    const auto whole = Listen(3400);

    WaveChunks headersTwice = VorbisChunks(melody);
    headersTwice.extra = VorbisChunks(melody, {.headersInFormat = true}).extra;
    // Music takes its volume from the options, and must be as loud as the effect was for the
    // samples to be equal.
    Options.Volume.Bgm = VOLUME_MAX;
    for (const WaveChunks& chunks : {VorbisChunks(melody), VorbisChunks(melody, {.padded = true}),
                                     VorbisChunks(melody, {.headersInFormat = true}), headersTwice}) {
        Music().Release();
        PlayMusic(Add("music", WriteWave(chunks)), false);
        std::vector<int16_t> heard;
        for (int step = 0; step < 34; ++step) {
            const auto part = Listen(100);
            heard.insert(heard.end(), part.begin(), part.end());
            Music().Update(true);
        }
        EXPECT_TRUE(heard == whole) << chunks.tag;
    }
}

TEST_F(Formats, MusicIsDecodedProgressivelyOnlyWithAUsableFactCount)
{
    const auto tone = Tone(440, 2);
    const auto withFact = [&](uint32_t frames) {
        WaveChunks chunks = PcmChunks(tone);
        chunks.fact = frames;
        return WriteWave(chunks);
    };
    // `whole` tells whether sound is expected after the first second. The tone has 2 * 44100 =
    // 88200 frames, so the first two counts are right, and the setting alone makes the second case
    // decode everything at once.
    const struct {
        const char* name;
        Bytes file;
        bool allBgm;
        bool whole;
    } cases[] = {
        {"fact", withFact(88200), false, false},
        {"setting", withFact(88200), true, true},
        {"nofact", WriteWave(tone), false, true},
        {"absurd", withFact(0xFFFFFFFF), false, true},
        {"wide", Encode(tone, SF_FORMAT_WAVEX | SF_FORMAT_PCM_24), false, true},
    };
    for (const auto& [name, file, allBgm, whole] : cases) {
        Options.Bgm.AllBgm = allBgm;
        PlayMusic(Add(name, file), false);
        EXPECT_NEAR(PitchOf(Listen(1000)), 440, 1) << name;
        // Update is not called here, so music decoded progressively has run dry by now and is
        // silent, while music decoded whole still sounds.
        EXPECT_EQ(LevelOf(Listen(900)) > 0, whole) << name;
        Listen(101);
        EXPECT_FALSE(Music().IsPlaying()) << name;
    }
}

TEST_F(Formats, TheFactCountSetsTheMusicsLength)
{
    // The data lasts 88200 frames, or 2 s. A count of 66150 ends the music at 1.5 s, before the
    // data does, and 132300 keeps it playing to 3 s, with silence once the data is used up.
    for (const auto& [frames, heardAfterTheData] : {std::pair{66150, false}, {132300, true}}) {
        WaveChunks chunks = PcmChunks(Tone(440, 2));
        chunks.fact = frames;
        PlayMusic(Add(std::to_string(frames), WriteWave(chunks)), false);
        Music().DecodeUpTo(INT64_MAX);
        Listen(2000);
        EXPECT_EQ(Music().IsPlaying(), heardAfterTheData);
        EXPECT_EQ(LevelOf(Listen(500)), 0);
    }
}

TEST_F(Formats, ADamagedFileIsReportedAndLeavesTheChannelEmpty)
{
    // "fmt " begins at byte 12, "fact" at 38 and "data" at 50.
    WaveChunks sound = PcmChunks(Tone(440, 0.1));
    // An empty extra part still writes its two-byte size, which makes the format 18 bytes long and
    // puts "fact" at 20 + 18 = 38.
    sound.extra.emplace();
    sound.fact = 4410;
    const Bytes good = WriteWave(sound);
    const auto cut = [&](int size) { return Bytes(good.begin(), good.begin() + size); };
    const auto patched = [&](int offset, const Bytes& patch) {
        Bytes file = good;
        std::ranges::copy(patch, file.begin() + offset);
        return file;
    };
    const auto tagged = [&](uint16_t tag) { return patched(20, {uint8_t(tag), uint8_t(tag >> 8)}); };
    const std::string notFound = "MMIOERR_CHUNKNOTFOUND : 0x00000109";
    const std::string impossible = "ACMERR_NOTPOSSIBLE : 0x00000200";
    const std::string other = "未定義のエラー : 0x00000001";
    // `place` is the number that the report shows in brackets. As examples of the damage, 14 at
    // byte 16 shrinks the format below the 16 bytes that PCM needs, and a cut at 30 ends the file
    // inside the format.
    const struct {
        Bytes file;
        int place;
        std::string code;
    } cases[] = {
        {cut(0), 131, notFound},
        {patched(8, {'A'}), 138, other},
        {patched(12, {'x'}), 162, notFound},
        {patched(16, {14}), 167, other},
        {cut(30), 176, other},
        {patched(36, {0xFF, 0xFF}), 195, other},
        {patched(42, {8}), 211, other},
        {cut(48), 219, other},
        {patched(50, {'x'}), 259, notFound},
        {patched(16, {0xFF, 0xFF, 0xFF, 0xFF}), 259, notFound},
        {patched(54, {0xFF, 0xFF, 0xFF, 0xFF}), 292, other},
        {cut(1000), 292, other},
        {patched(22, {0}), 140, impossible},    // No channels.
        {patched(24, {0, 0}), 140, impossible}, // No rate.
        {patched(32, {0}), 140, impossible},    // No block size.
        {tagged(0x0003), 140, impossible},
        {tagged(0x0002), 140, impossible},
        {tagged(0x674F), 140, impossible},
        {WriteWave(WaveChunks{.data = {1, 2}}), 206, impossible},
    };
    for (const auto& [file, place, code] : cases) {
        // Starts from a loaded piece, so that the failing Play at the end proves the bad file has
        // emptied the channel rather than left the good music in it.
        PlayMusic(Add("good", good), true);
        EXPECT_FALSE(Music().LoadStream(Add("bad", file)));
        EXPECT_THAT(TakeBoxTexts(), ElementsAre(Format("MMSystem (%d)\n%s", place, code)));
        EXPECT_FALSE(Music().Play(false));
    }
}

TEST_F(Formats, RandomDamageEitherPlaysOrIsReported)
{
    std::mt19937 random;
    for (const auto& [name, good] : EveryPayload(Tone(440, 0.2, 22050, 1))) {
        for (int round = 0; round < 60; ++round) {
            // A fresh copy each round keeps damage from piling up. Even rounds strike only the
            // first 80 bytes, where the headers are, and odd rounds the whole file.
            Bytes file = good;
            for (int i = 0; i < 3; ++i)
                file[random() % (round % 2 == 0 ? 80 : file.size())] = static_cast<uint8_t>(random());
            DSoundErrorPending = true;
            Music().Release();
            const bool loaded = Music().LoadStream(Add(name, file));
            EXPECT_EQ(TakeBoxTexts().size(), loaded ? 0 : 1) << name << " " << round;
            EXPECT_EQ(Music().Play(true), loaded);
            Music().Update(true);
            Listen(250);
        }
    }
}

TEST_F(Formats, VorbisNeedsItsDecoderRegistered)
{
    // Undoes the registration made by the fixture. The load then fails at 140, the place where
    // unsupported formats fail in the damaged files above.
    Vorbis->Close();
    EXPECT_FALSE(Effect().Load(Add("a", WriteVorbisWave(Tone(440, 0.1)))));
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(testing::HasSubstr("(140)")));
}

TEST_F(Formats, SoundsComeFromTheArchiveAndAMissingOneIsNotReported)
{
    folder.Write("wav.dat", authoring::MakeArchive({{"bell.wav", WriteWave(Tone(880, 0.2))}}));
    WavArchive = std::make_unique<CArcFile>();
    ASSERT_TRUE(WavArchive->Open("wav.dat", false));
    EXPECT_TRUE(PlaySound(SOUND_CH_SE, SoundPath("BELL"), 100));
    EXPECT_NEAR(PitchOf(Listen(100)), 880, 2);
    // The fixture's destructor fails the test if a box was shown, which is how the silence about a
    // missing sound is checked.
    EXPECT_FALSE(Effect().Load(SoundPath("drum")));
    WavArchive.reset();
}

TEST_F(Formats, ASoundCutOffAtTheArchivesEndPlaysWhatIsThereThenSilence)
{
    Bytes archive = authoring::MakeArchive({{"bell.wav", WriteWave(Tone(880, 1))}});
    // At 4 bytes a frame, 88200 bytes are 22050 frames, while the header still promises 1 s. The
    // listening below passes the cut at 500 ms, resumes at 550 and ends at 950 ms, where the sound
    // must be silent yet still playing.
    archive.resize(archive.size() - 88200); // The last half second.
    folder.Write("wav.dat", archive);
    WavArchive = std::make_unique<CArcFile>();
    ASSERT_TRUE(WavArchive->Open("wav.dat", false));
    EXPECT_TRUE(PlaySound(SOUND_CH_SE, SoundPath("bell"), VOLUME_MAX));
    EXPECT_NEAR(PitchOf(Listen(450)), 880, 2);
    Listen(100);
    EXPECT_EQ(LevelOf(Listen(400)), 0);
    EXPECT_TRUE(Effect().IsPlaying());
    WavArchive.reset();
}

TEST_F(Formats, AnEntryTooLargeForMemoryIsReportedAsTheArchives)
{
    Bytes archive = authoring::MakeArchive({{"bell.wav", {}}});
    archive[sizeof(tagARC_HEADER) + 7] = 0x7F; // The top byte of its size.
    folder.Write("wav.dat", archive);
    WavArchive = std::make_unique<CArcFile>();
    ASSERT_TRUE(WavArchive->Open("wav.dat", false));
    EXPECT_FALSE(Effect().Load(SoundPath("bell")));
    EXPECT_THAT(TakeBoxTexts(), ElementsAre(testing::HasSubstr("(107)")));
    WavArchive.reset();
}

} // namespace
} // namespace velto
