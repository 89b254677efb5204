#include "platform/media/module.h"

#include <fluidsynth.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace velto::platform {
namespace {

constexpr size_t BLOCK_FRAMES = 512;
constexpr size_t TAIL_FRAMES = 3 * MIX_FORMAT.rate; ///< For the last notes to die away.
/// The synthesiser's own, which leaves most pieces room below full scale. The limiter takes care of the rest.
constexpr double SYNTH_GAIN = 0.2;

/// Where distributions keep their General MIDI font. The compressed one takes longest to load.
constexpr std::array SOUND_FONTS{
    "/usr/share/sounds/sf2/default-GM.sf2",
    "/usr/share/soundfonts/default.sf2",
    "/usr/share/sounds/sf3/default-GM.sf3",
};

template <auto Delete>
struct Deleter {
    void operator()(auto* object) const { Delete(object); }
};

/// FluidSynth only computes samples for us: it is to look for no sound device, and to print nothing.
void MakeLibraryQuiet()
{
    const char* noDrivers = nullptr;
    fluid_audio_driver_register(&noDrivers);
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        fluid_set_log_function(level, nullptr, nullptr);
}

/// Loading the sound font takes tenths of a second, so all pieces share one synthesiser.
class Synthesiser {
public:
    Synthesiser()
    {
        MakeLibraryQuiet();
        settings_.reset(new_fluid_settings());
        if (!settings_)
            return;
        fluid_settings_setnum(settings_.get(), "synth.sample-rate", MIX_FORMAT.rate);
        fluid_settings_setnum(settings_.get(), "synth.gain", SYNTH_GAIN);
        fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_)
            return;
        for (const char* font : SOUND_FONTS) {
            if (fluid_is_soundfont(font) && fluid_synth_sfload(synth_.get(), font, 1) != FLUID_FAILED)
                break;
        }
    }

    /// Null when it could not be made.
    fluid_synth_t* Get() const { return synth_.get(); }

private:
    std::unique_ptr<fluid_settings_t, Deleter<delete_fluid_settings>> settings_;
    std::unique_ptr<fluid_synth_t, Deleter<delete_fluid_synth>> synth_;
};

/// Keeps every sample of a loud passage under full scale, whatever the sound font makes of it: it turns the
/// sound down at once where a sample would rise above the ceiling, and back up within a fifth of a second.
class Limiter {
public:
    /// Left and right in turn, turned down together so that the sound keeps its place.
    void Apply(std::span<float> samples)
    {
        for (size_t left = 0; left + 1 < samples.size(); left += 2) {
            const float peak = std::max(std::abs(samples[left]), std::abs(samples[left + 1]));
            const float needed = peak > CEILING ? CEILING / peak : 1;
            gain_ = needed < gain_ ? needed : gain_ + (needed - gain_) * RELEASE;
            samples[left] *= gain_;
            samples[left + 1] *= gain_;
        }
    }

private:
    static constexpr float CEILING = 0.89F; ///< 1 dB below full scale.
    static constexpr float RELEASE = 1.0F / (0.2F * MIX_FORMAT.rate);

    float gain_ = 1;
};

class MidiSource final : public SoundSource {
public:
    explicit MidiSource(fluid_synth_t* synth) : synth_(synth) {}

    bool Open(std::span<const uint8_t> file)
    {
        if (!synth_ || fluid_synth_system_reset(synth_) != FLUID_OK)
            return false;
        player_.reset(new_fluid_player(synth_));
        return player_ && fluid_player_add_mem(player_.get(), file.data(), file.size()) == FLUID_OK;
    }

    /// The player reads the tracks only when the first samples are asked for, and gives up if it cannot.
    bool Play()
    {
        constexpr size_t FIRST_FRAMES = 64;
        return fluid_player_play(player_.get()) == FLUID_OK && Skip(FIRST_FRAMES) && IsPlayerRunning();
    }

    bool Mix(std::span<float> samples) override
    {
        while (!samples.empty()) {
            const size_t frames = std::min(samples.size() / 2, BLOCK_FRAMES);
            if (!Render(frames))
                return false;
            std::transform(block_.begin(), block_.begin() + 2 * frames, samples.begin(), samples.begin(),
                           std::plus());
            samples = samples.subspan(2 * frames);
        }
        return true;
    }

    bool Skip(size_t frames) override
    {
        for (size_t done = 0; done < frames; done += BLOCK_FRAMES) {
            if (!Render(std::min(frames - done, BLOCK_FRAMES)))
                return false;
        }
        return true;
    }

private:
    bool IsPlayerRunning() const { return fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING; }

    bool Render(size_t frames)
    {
        if (!IsPlayerRunning())
            framesAfterEnd_ += frames;
        if (framesAfterEnd_ >= TAIL_FRAMES ||
            fluid_synth_write_float(synth_, static_cast<int>(frames), block_.data(), 0, 2, block_.data(), 1,
                                    2) != FLUID_OK)
            return false;
        limiter_.Apply(std::span(block_).first(2 * frames));
        return true;
    }

    fluid_synth_t* synth_;
    std::unique_ptr<fluid_player_t, Deleter<delete_fluid_player>> player_;
    std::array<float, 2 * BLOCK_FRAMES> block_{};
    Limiter limiter_;
    size_t framesAfterEnd_ = 0;
};

std::string_view AsText(std::span<const uint8_t> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// A RIFF file of the form RMID holds a standard MIDI file as its "data" chunk. Anything else is given back.
std::span<const uint8_t> UnwrapRiff(std::span<const uint8_t> file)
{
    constexpr size_t HEAD = 8;
    const auto sizeAt = [&](size_t offset) {
        return size_t{file[offset]} | size_t{file[offset + 1]} << 8 | size_t{file[offset + 2]} << 16 |
               size_t{file[offset + 3]} << 24;
    };
    if (file.size() < HEAD + 4 || !AsText(file).starts_with("RIFF") || AsText(file).substr(HEAD, 4) != "RMID")
        return file;
    for (size_t offset = HEAD + 4; offset + HEAD <= file.size();) {
        const size_t size = std::min(sizeAt(offset + 4), file.size() - offset - HEAD);
        if (AsText(file).substr(offset, 4) == "data")
            return file.subspan(offset + HEAD, size);
        offset += HEAD + size + size % 2;
    }
    return file;
}

} // namespace

MediaResult<SoundSource> OpenMidiSource(std::span<const uint8_t> file)
{
    file = UnwrapRiff(file);
    if (!AsText(file).starts_with("MThd"))
        return MediaError{MediaError::Step::Open, "MIDI ファイルではありません"};
    static const Synthesiser synthesiser;
    auto source = std::make_unique<MidiSource>(synthesiser.Get());
    if (!source->Open(file))
        return MediaError{MediaError::Step::Open, "MIDI 音源を準備できません"};
    if (!source->Play())
        return MediaError{MediaError::Step::Play, "MIDI ファイルを再生できません"};
    return source;
}

} // namespace velto::platform
