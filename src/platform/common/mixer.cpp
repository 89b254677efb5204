/*
 * Adds up the playing sources and turns the sum into 16-bit stereo under a master gain. One mutex
 * guards the list, the gain and the count of silence, and it is held while sources mix or skip, so
 * they must not lock the mixer from there. Sources are listed by plain pointer until they answer
 * false or are stopped, so each must be stopped before it is destroyed.
 */
#include "platform/mixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <vector>

namespace velto::platform {
namespace {

// Counts both channels, so a block is 1024 frames and never splits one.
constexpr size_t BLOCK_SAMPLES = 2048;
constexpr float FULL_SCALE = 32768;

struct Mixer {
    std::mutex mutex;
    std::vector<SoundSource*> playing;
    std::condition_variable_any started;
    size_t silentSamples = 0; ///< Since anything last played.
    // Kept as it was given, so that MasterAttenuation need not work it back from the gain.
    int attenuation = 0;
    Gain gain;
};

/// Never destroyed, so that a global sound may stop itself at any point of the program's end.
Mixer& TheMixer()
{
    static Mixer& mixer = *new Mixer;
    return mixer;
}

void MixBlock(Mixer& mixer, std::span<int16_t> samples)
{
    std::array<float, BLOCK_SAMPLES> sum{};
    const std::span block(sum.data(), samples.size());
    // A source that answers false has still added its last samples to the block.
    std::erase_if(mixer.playing, [&](SoundSource* source) { return !source->Mix(block); });

    for (size_t left = 0; left + 1 < samples.size(); left += 2) {
        const float scale = mixer.gain.Next() * FULL_SCALE;
        // This order of min and max also turns "not a number" into a sample.
        for (const size_t i : {left, left + 1})
            samples[i] =
                static_cast<int16_t>(std::max(-FULL_SCALE, std::min(block[i] * scale, FULL_SCALE - 1)));
    }
}

} // namespace

void Gain::SetAttenuation(int attenuation)
{
    // In hundredths of a decibel: -600 gives 10 to the power of -0.3, about half the amplitude.
    wanted_ = attenuation <= ATTENUATION_SILENT ? 0 : std::pow(10.0F, static_cast<float>(attenuation) / 2000);
}

void MixSound(std::span<int16_t> samples)
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    while (!samples.empty() && !mixer.playing.empty()) {
        const size_t count = std::min(samples.size(), BLOCK_SAMPLES);
        MixBlock(mixer, samples.first(count));
        samples = samples.subspan(count);
        mixer.silentSamples = 0;
    }
    std::fill(samples.begin(), samples.end(), 0);
    // Only what the sources left unfilled remains in `samples` here, so the count starts at the
    // moment they ran out.
    mixer.silentSamples += samples.size();
}

bool WaitWhileSilent(const std::stop_token& stop)
{
    constexpr size_t SECOND = size_t{MIX_FORMAT.rate} * MIX_FORMAT.channels;
    Mixer& mixer = TheMixer();
    std::unique_lock lock(mixer.mutex);
    if (mixer.silentSamples < SECOND || !mixer.playing.empty())
        return false;
    // Also wakes when a stop is requested, so true does not mean that something plays.
    mixer.started.wait(lock, stop, [&] { return !mixer.playing.empty(); });
    return true;
}

void SkipSound(size_t frames)
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    std::erase_if(mixer.playing, [&](SoundSource* source) { return !source->Skip(frames); });
    mixer.gain.Settle();
}

void SetMasterAttenuation(int attenuation)
{
    Mixer& mixer = TheMixer();
    const std::lock_guard lock(mixer.mutex);
    mixer.attenuation = attenuation;
    mixer.gain.SetAttenuation(attenuation);
    if (mixer.playing.empty())
        mixer.gain.Settle();
}

int MasterAttenuation()
{
    const auto lock = LockMixer();
    return TheMixer().attenuation;
}

void StartSource(SoundSource& source)
{
    const auto lock = LockMixer();
    // Starting a source twice must not list it twice, or it would be mixed double.
    std::erase(TheMixer().playing, &source);
    TheMixer().playing.push_back(&source);
    TheMixer().started.notify_one();
}

// Waits for a block being mixed, so once this returns the mixer no longer calls the source.
void StopSource(const SoundSource& source)
{
    const auto lock = LockMixer();
    std::erase(TheMixer().playing, &source);
}

bool IsSourcePlaying(const SoundSource& source)
{
    const auto lock = LockMixer();
    return std::ranges::count(TheMixer().playing, &source) > 0;
}

// The mutex is not recursive: whoever holds this lock must not call StartSource or StopSource.
std::unique_lock<std::mutex> LockMixer()
{
    return std::unique_lock(TheMixer().mutex);
}

} // namespace velto::platform
