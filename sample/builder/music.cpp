// Scores become sound through FluidSynth, or a MIDI file for the game to play itself.
#include "assets.h"
#include "score.h"
#include "settings/game_profile.h"

#include <fluidsynth.h>

#include <cmath>
#include <memory>
#include <mutex>

namespace velto::sample {
namespace {

// Turns scores into looping pieces, chimes and a MIDI file. Perform walks through the events in
// the order of their times, rendering sound up to each one before sending it to the synthesiser,
// and the makers then fold or fade the result and encode it. MakeMidiFile does without the
// synthesiser and writes the same messages as bytes. Both ways leave time after the last bar for
// notes to ring.
constexpr double RING_SECONDS = 3;

// Every performance has an instance of its own, so pieces can be rendered on several threads at
// once.
class Synthesiser {
public:
    Synthesiser()
    {
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", Sound::RATE);
        fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
        fluid_settings_setnum(settings_.get(), "synth.reverb.room-size", 0.7);
        fluid_settings_setnum(settings_.get(), "synth.reverb.damp", 0.4);
        fluid_settings_setnum(settings_.get(), "synth.reverb.width", 1);

        // The library sets up its shared tables without a lock.
        static std::mutex starting;
        // Held to the end of the constructor, so it covers the loading of the sound font too.
        const std::scoped_lock lock(starting);
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_ || fluid_synth_sfload(synth_.get(), VELTO_SAMPLE_SOUND_FONT, 1) == FLUID_FAILED)
            throw std::runtime_error("cannot load " VELTO_SAMPLE_SOUND_FONT);
    }

    void Send(const Bytes& message)
    {
        // The low four bits are the channel and the high four the kind: 0x93 starts a note on
        // channel 3. A program change has only two bytes, so its case must not read a third.
        const int channel = message[0] & 0x0F;
        switch (message[0] & 0xF0) {
        case MIDI_NOTE_ON: fluid_synth_noteon(synth_.get(), channel, message[1], message[2]); break;
        case MIDI_CONTROL: fluid_synth_cc(synth_.get(), channel, message[1], message[2]); break;
        case MIDI_PROGRAM: fluid_synth_program_change(synth_.get(), channel, message[1]); break;
        }
    }

    void PlayUntil(double seconds, Sound& sound)
    {
        // An index into interleaved samples, two to a frame, whereas the next line counts frames.
        // Times must not go backwards, or the resize would cut off sound already rendered.
        const auto start = static_cast<int>(sound.samples.size());
        const auto frames = static_cast<int>(Sound::FramesIn(seconds) - sound.Frames());
        sound.samples.resize(Sound::FramesIn(seconds) * 2);
        // Taken after the resize, which may move the samples. Left and right are written to
        // alternate places, hence the offset of 1 and the stride of 2.
        float* samples = sound.samples.data();
        if (frames > 0)
            fluid_synth_write_float(synth_.get(), frames, samples, start, 2, samples, start + 1, 2);
    }

private:
    // Must stay declared before the synthesiser, which uses the settings and so has to be
    // destroyed first.
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings_{new_fluid_settings(),
                                                                                  delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth_{nullptr, delete_fluid_synth};
};

Bytes MakeLoopingPiece(const std::string& name)
{
    const Score score = ReadScore(name);
    Sound sound = Perform(score);
    // The notes that ring past the last bar are folded in from the loop's start, where they would
    // still be heard when the piece comes round.
    sound.FoldIntoLoop(Sound::FramesIn(score.loopStart), Sound::FramesIn(score.length));
    return authoring::WriteVorbisWave(sound.ToPcm());
}

Bytes MakeChime(const std::string& name, float peak)
{
    const Score score = ReadScore(name);
    Sound sound = Perform(score);
    sound.FadeOutAt(score.length + RING_SECONDS / 2);
    return authoring::WriteVorbisWave(sound.ToPcm(peak));
}

/// Seven bits to a byte, the highest first. Every byte but the last has its top bit set.
void AppendDelay(Bytes& track, long ticks)
{
    for (int shift = 21; shift > 0; shift -= 7) {
        if (ticks >> shift != 0)
            track.push_back(static_cast<uint8_t>(ticks >> shift | 0x80));
    }
    track.push_back(static_cast<uint8_t>(ticks & 0x7F));
}

Bytes MakeMidiFile(const std::string& name)
{
    constexpr uint8_t TICKS_PER_BEAT = 240;
    constexpr int TICKS_PER_SECOND = 2 * TICKS_PER_BEAT; // A file that names no tempo has 120 beats a minute.
    const Bytes endOfTrack{0xFF, 0x2F, 0};

    Score score = ReadScore(name);
    // Later than every event of the score, so appending it keeps the order.
    score.events.push_back({score.length + RING_SECONDS, endOfTrack});
    Bytes track;
    long now = 0;
    for (const MusicEvent& event : score.events) {
        // Rounds the time since the beginning, not the delay, so that rounding errors do not add
        // up.
        const long tick = std::lround(event.time * TICKS_PER_SECOND);
        AppendDelay(track, tick - now);
        track.insert(track.end(), event.message.begin(), event.message.end());
        now = tick;
    }

    // The header is six bytes long and announces format 0, one track and the ticks to a beat. The
    // track's length follows its tag, highest byte first.
    Bytes file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, TICKS_PER_BEAT, 'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        file.push_back(static_cast<uint8_t>(track.size() >> shift));
    file.insert(file.end(), track.begin(), track.end());
    return file;
}

} // namespace

Sound Perform(const Score& score)
{
    Synthesiser synthesiser;
    Sound sound{2, {}};
    for (const MusicEvent& event : score.events) {
        synthesiser.PlayUntil(event.time, sound);
        synthesiser.Send(event.message);
    }
    synthesiser.PlayUntil(score.length + RING_SECONDS, sound);
    return sound;
}

void AddMusic(Assets& assets)
{
    for (const tagMUSIC_ENTRY& piece : MusicRoomTable)
        assets.push_back({piece.name + ".wav", [name = piece.name] { return MakeLoopingPiece(name); }});
    assets.push_back({"se_bell.wav", [] { return MakeChime("se_bell", 0.85F); }});
    assets.push_back({"se_sparkle.wav", [] { return MakeChime("se_sparkle", 0.5F); }});
    assets.push_back({"lullaby.mid", [] { return MakeMidiFile("lullaby"); }});
}

} // namespace velto::sample
