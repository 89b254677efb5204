// The platform's movies and MIDI, through the real module.
#include "sound/sound_fixture.h"

#include "authoring/movie_writer.h"
#include "platform/media.h"
#include "support/midi_note.h"

#include <random>

namespace velto {
namespace {

using Step = platform::MediaError::Step;

/// Two seconds: one red, one blue.
Bytes RedThenBlue(const authoring::Pcm& sound)
{
    const auto paint = [](int frame, std::span<uint32_t> pixels) {
        std::ranges::fill(pixels, frame < authoring::MOVIE_FRAMES_PER_SECOND ? 0xFF0000 : 0x0000FF);
    };
    return authoring::WriteMovie({64, 48}, 2 * authoring::MOVIE_FRAMES_PER_SECOND, paint, sound);
}

// Show plays a file in steps of 10 ms and records when the picture turns blue, when the pitch
// rises and when the movie ends, for the tests to compare.
class Media : public SoundFixture {
protected:
    /// Times are milliseconds from the start.
    struct Showing {
        std::optional<platform::MediaError> error;
        int pictures = 0;
        int turnedBlue = -1;
        int pitchRose = -1;
        int ended = 0;
    };

    /// With `holdUp`, the player is left alone for that long soon after the start.
    Showing Show(const Bytes& file, int holdUp = 0) const
    {
        constexpr int STEP = 10;
        folder.Write("movie.mpg", file);
        platform::Movie movie;
        Showing showing{movie.Start(folder.Path() / "movie.mpg")};
        // `now` is a reference to `ended`, so the time is kept when the loop stops. A movie that
        // cannot start leaves it at 0, and the limit of 60 s stops one that never ends.
        for (int& now = showing.ended; !showing.error && movie.Advance() && now < 60'000; now += STEP) {
            if (const auto picture = movie.TakePicture()) {
                ++showing.pictures;
                // Looks at the last pixel of the picture, whose low byte is its blue: 0x0000FF
                // gives 0xFF and red gives 0. Video compression is lossy, so anything above 0xF0
                // counts.
                if (showing.turnedBlue < 0 &&
                    (picture->pixels[SCREEN_WIDTH * SCREEN_HEIGHT - 1] & 0xFF) > 0xF0)
                    showing.turnedBlue = now;
            }
            // Listen has to stand first in the condition, as it moves the sound on and must run at
            // every step. Notes of 440 and 880 Hz fall on either side of 800, and the first 100 ms
            // are left out.
            if (PitchOf(Listen(STEP)) > 800 && showing.pitchRose < 0 && now > 100)
                showing.pitchRose = now;
            if (now == 200) {
                platform::Sleep(holdUp);
                now += holdUp;
            }
        }
        return showing;
    }
};

TEST_F(Media, PictureAndSoundStayInStepEvenAfterAHoldUp)
{
    const Bytes file = RedThenBlue(Melody({440, 880}, 1));
    const Showing plain = Show(file);
    EXPECT_EQ(plain.pictures, 50);
    EXPECT_NEAR(plain.turnedBlue, 1000, 30);
    EXPECT_NEAR(plain.pitchRose, plain.turnedBlue, 20);
    EXPECT_NEAR(plain.ended, 2000, 50);

    const Showing heldUp = Show(file, 3000);
    // After the hold-up the clock stands at 3210 ms. Blue only after 3300 shows that the movie
    // goes on from where it was instead of jumping over the lost time.
    EXPECT_GT(heldUp.turnedBlue, 3300);
    EXPECT_NEAR(heldUp.pitchRose, heldUp.turnedBlue, 20);
}

TEST_F(Media, AMovieLastsAsLongAsTheLongerOfPictureAndSound)
{
    EXPECT_NEAR(Show(RedThenBlue({})).ended, 2000, 50);
    EXPECT_NEAR(Show(RedThenBlue(Tone(440, 0.5))).ended, 2000, 50);
    const Showing longer = Show(RedThenBlue(Tone(880, 3, 32000, 1)));
    EXPECT_NEAR(longer.ended, 3000, 70);
    EXPECT_GT(longer.pitchRose, 0);
}

TEST_F(Media, AMonoTrackPlaysAtItsFullLevelOnBothSides)
{
    for (const int channels : {1, 2}) {
        folder.Write("movie.mpg", RedThenBlue(Tone(440, 2, 44100, channels)));
        platform::Movie movie;
        ASSERT_FALSE(movie.Start(folder.Path() / "movie.mpg"));
        std::vector<int16_t> heard;
        for (int now = 0; now < 1500 && movie.Advance(); now += 10) {
            const auto step = Listen(10);
            if (now >= 500)
                heard.insert(heard.end(), step.begin(), step.end());
        }
        for (const size_t side : {0, 1})
            EXPECT_NEAR(LevelOf(heard, side), TONE_LEVEL, 0.03) << channels << " channels, side " << side;
    }
}

TEST_F(Media, ASoundThatTurnsFromMonoToStereoKeepsItsSidesApart)
{
    authoring::Pcm leftOnly = Tone(440, 2);
    for (size_t right = 1; right < leftOnly.samples.size(); right += 2)
        leftOnly.samples[right] = 0;
    Bytes file = RedThenBlue(Tone(440, 2, 44100, 1));
    const Bytes stereo = RedThenBlue(leftOnly);
    // Joins two movies end to end, 2 s in mono and 2 s in stereo with the right side silent.
    // Leaving out the first 500 ms of each, the parts measured run from 500 to 2000 ms and from
    // 2500 to 3500 ms.
    file.insert(file.end(), stereo.begin(), stereo.end());
    folder.Write("movie.mpg", file);

    platform::Movie movie;
    ASSERT_FALSE(movie.Start(folder.Path() / "movie.mpg"));
    std::vector<int16_t> mono;
    std::vector<int16_t> stereoPart;
    for (int now = 0; now < 3500 && movie.Advance(); now += 10) {
        const auto step = Listen(10);
        auto& part = now < 2000 ? mono : stereoPart;
        if (now % 2000 >= 500)
            part.insert(part.end(), step.begin(), step.end());
    }
    EXPECT_NEAR(LevelOf(mono, 0), TONE_LEVEL, 0.03);
    EXPECT_NEAR(LevelOf(mono, 1), TONE_LEVEL, 0.03);
    EXPECT_NEAR(LevelOf(stereoPart, 0), TONE_LEVEL, 0.03);
    EXPECT_LT(LevelOf(stereoPart, 1), 0.01);
}

TEST_F(Media, WithoutADeviceAMovieAndAPieceStillPlay)
{
    Sound->Release();
    const Showing showing = Show(RedThenBlue(Tone(440, 2)));
    EXPECT_EQ(showing.pictures, 50);
    EXPECT_NEAR(showing.ended, 2000, 50);
    // An empty result means success, since PlayMidi returns the error if there is one.
    EXPECT_FALSE(platform::PlayMidi(MidiNote(69)));
    Sound->Create();
    platform::Sleep(10'000);
}

TEST_F(Media, OtherKindsOfFileAreRefusedSoThatNoneCanNameAnother)
{
    folder.Write("other.mpg", RedThenBlue({}));
    // A playlist in FFmpeg's concat format that names a real movie. The working folder is changed
    // so that the name can be found, and the error has to come from refusing the list.
    const std::string list = "ffconcat version 1.0\nfile other.mpg\n";
    std::filesystem::current_path(folder.Path());
    for (const Bytes& file : {Bytes(list.begin(), list.end()), WriteWave(Tone(440, 1)), Bytes()}) {
        const auto error = Show(file).error;
        ASSERT_TRUE(error);
        EXPECT_EQ(error->step, Step::Open);
    }
    // Leaves the folder before GameFolder's destructor removes it.
    std::filesystem::current_path("/");
}

TEST_F(Media, ADamagedMovieComesToAnEnd)
{
    const Bytes good = RedThenBlue(Tone(440, 2));
    std::mt19937 random;
    for (int round = 0; round < 8; ++round) {
        // Keeps at least half of the file. The 20 s allowed below are less than Show's limit of 60
        // s, so an endless movie fails the test instead of hanging it.
        Bytes file(good.begin(), good.end() - static_cast<ptrdiff_t>(random() % (good.size() / 2)));
        for (int i = 0; i < 400; ++i)
            file[random() % file.size()] = static_cast<uint8_t>(random());
        EXPECT_LT(Show(file).ended, 20'000) << round;
    }
}

TEST_F(Media, ANewPieceReplacesTheOnePlayingAndEndsInSilence)
{
    // Key 76 is seven semitones above 69: 440 * 2^(7/12) is about 659 Hz. It starts 800 ms into
    // the first note, which lasts two seconds and must no longer be heard.
    for (const auto& [key, hertz] : {std::pair{69, 440}, {76, 659}}) {
        ASSERT_FALSE(platform::PlayMidi(MidiNote(key)));
        Listen(300);
        const auto heard = Listen(500);
        EXPECT_NEAR(PitchOf(heard), hertz, 10);
        EXPECT_GT(LevelOf(heard), 0.02);
    }
    platform::Sleep(10'000);
    EXPECT_EQ(LevelOf(Listen(100)), 0);
}

TEST_F(Media, ANewPieceKeepsNothingOfTheOneBefore)
{
    // Turns the channel down and bends it, and is replaced long before its end.
    ASSERT_FALSE(platform::PlayMidi(MidiPiece({0, 0xB0, 7, 0, 0, 0xE0, 127, 127, 96, 0x80, 60, 0})));
    Listen(100);
    ASSERT_FALSE(platform::PlayMidi(MidiNote(69)));
    Listen(300);
    const auto heard = Listen(500);
    // A bend left over, at the usual range of two semitones, would give about 494 Hz, and a volume
    // left at 0 would give silence.
    EXPECT_NEAR(PitchOf(heard), 440, 10);
    EXPECT_GT(LevelOf(heard), 0.02);
    platform::Sleep(10'000);
}

TEST_F(Media, ALoudPieceIsKeptFromClippingAndAQuietOneIsHeard)
{
    const auto isClipped = [](int16_t sample) { return sample == INT16_MAX || sample == INT16_MIN; };
    ASSERT_FALSE(platform::PlayMidi(LoudPiece()));
    // 3 s take in all twelve strikes. The level is checked too, so that merely turning everything
    // down does not pass.
    const auto loud = Listen(3000);
    EXPECT_EQ(std::ranges::count_if(loud, isClipped), 0);
    EXPECT_GT(LevelOf(loud), 0.25);

    ASSERT_FALSE(platform::PlayMidi(MidiNote(69)));
    Listen(300);
    EXPECT_GT(LevelOf(Listen(500)), 0.05);
    platform::Sleep(10'000);
}

TEST_F(Media, APieceInARiffFilePlaysAsThePlainOne)
{
    // Of an odd size, so that the chunk has a byte of padding.
    ASSERT_EQ(MidiNote(69).size() % 2, 1);
    ASSERT_FALSE(platform::PlayMidi(RiffMidi(MidiNote(69))));
    Listen(300);
    const auto heard = Listen(500);
    EXPECT_NEAR(PitchOf(heard), 440, 10);
    EXPECT_GT(LevelOf(heard), 0.02);
    platform::Sleep(10'000);
}

TEST_F(Media, ADamagedPieceIsRefused)
{
    const Bytes whole = MidiNote(69);
    // The last 8 bytes are the note's end and the end of the track, so the header still opens and
    // the fault is met only at Play.
    const Bytes cut(whole.begin(), whole.end() - 8);
    const Bytes riffCut{'R', 'I', 'F', 'F', 0, 0};
    for (const auto& [file, step] : {std::pair{Bytes(), Step::Open},
                                     {Bytes(40, 'x'), Step::Open},
                                     {riffCut, Step::Open},
                                     {cut, Step::Play}}) {
        const auto error = platform::PlayMidi(file);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->step, step);
    }
}

} // namespace
} // namespace velto
