// A WAVE file with any payload, loaded whole and as music, and then heard.
#include "authoring/byte_writer.h"
#include "authoring/wave_writer.h"
#include "fuzz/driver/target.h"
#include "headless/audio_output.h"
#include "sound/sound_channel.h"
#include "sound/sound_device.h"
#include "sound/vorbis.h"

namespace velto::fuzz {
namespace {

// Writes each number as 16 bits, low byte first; a negative one wraps, so -256 becomes the bytes
// 00 FF.
Bytes Words(std::initializer_list<int> words)
{
    authoring::ByteWriter bytes;
    for (const int word : words)
        bytes.U16(word);
    return bytes.Written();
}

/// Three silent frames of MPEG-1 layer 3: mono, 32 kbit/s, 48000 Hz.
Bytes MpegFrames()
{
    authoring::ByteWriter frames(std::endian::big);
    for (int i = 0; i < 3; ++i) {
        // With the 92 zeros this makes 96 bytes, the frame length at this rate: 144 * 32000 /
        // 48000.
        frames.U32(0xFFFB14C0);
        frames.Zeros(92);
    }
    return frames.Written();
}

void Hear(CDSB& channel)
{
    channel.SetVolume(255);
    channel.SetPosition(40);
    channel.Play(true);
    channel.Update(true);
    headless::Listen(2);
    channel.RepeatFrom(8);
    channel.DecodeUpTo(3 * SOUND_BYTES_PER_SECOND);
    // Unlike Listen, a plain sleep records nothing, so the sound of this stretch is skipped and
    // not kept.
    platform::Sleep(100);
    headless::Listen(2);
}

} // namespace

std::vector<Bytes> Seeds()
{
    using namespace authoring;
    const Pcm sound{1, 8000, std::vector<int16_t>(64, 1000)};
    const Bytes noise(64, 0x11);
    // 52 is the samples in a 32-byte block: 2 in its 7-byte header and 2 for each of the other 25
    // bytes. The 64 bytes of data make two blocks, hence the 104 below.
    const Bytes adpcm = Words({52, 7, 256, 0, 512, -256, 0, 0, 192, 64, 240, 0, 460, -208, 392, -232});
    return {
        WriteWave(sound),
        WriteVorbisWave(sound),
        WriteVorbisWave(sound, {.headersInFormat = true, .padded = true}),
        WriteWave({.tag = 1, .channels = 2, .rate = 22050, .blockSize = 2, .bits = 8, .data = noise}),
        WriteWave({2, 1, 8000, 32, 4, adpcm, 104, Bytes(64, 1)}),
        WriteWave({.tag = 3, .channels = 1, .blockSize = 4, .bits = 32, .data = noise}),
        WriteWave({6, 1, 8000, 1, 8, Bytes{}, 64, noise}),
        WriteWave({0x11, 1, 8000, 32, 4, Words({57}), 114, noise}),
        WriteWave({0x31, 1, 8000, 65, 0, Words({320}), 320, Bytes(65, 0x11)}),
        WriteWave({0x55, 1, 48000, 1, 0, Words({1, 2, 0, 96, 1, 0}), 3456, MpegFrames()}),
    };
}

void Try(ByteView input)
{
    Folder().Write("a.wav", input);
    // The device is opened at the first input and kept for the later ones.
    if (!Sound) {
        Vorbis = std::make_unique<CVorbis>();
        Vorbis->Open();
        Sound = std::make_unique<CDS>();
        Require(Sound->Create(), "There is no sound device");
    }
    // The channel lives only as long as its if, so the effect is gone before the music loads the
    // same file. An input that does not load is no failure.
    if (CDSB effect; effect.Load("a.wav"))
        Hear(effect);
    if (CDSB music; music.LoadStream("a.wav"))
        Hear(music);
}

} // namespace velto::fuzz
