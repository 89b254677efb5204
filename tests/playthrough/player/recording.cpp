#include "playthrough/player/recording.h"

#include "platform/sound_format.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace velto {
namespace {

constexpr size_t SECOND = platform::MIX_FORMAT.rate;
constexpr float AUDIBLE = 300;

// A sound is known by a fingerprint: evenly spaced samples from a quarter of a second of it.
constexpr size_t TAPS = 256;
constexpr size_t TAP_DISTANCE = 43;
constexpr size_t PRINT_LENGTH = TAPS * TAP_DISTANCE;
constexpr float LEAST_LIKENESS = 0.7F;

std::vector<float> TapsAt(std::span<const float> sound, size_t start)
{
    std::vector<float> taps(TAPS);
    for (size_t i = 0; i < TAPS; ++i)
        taps[i] = sound[start + i * TAP_DISTANCE];
    return taps;
}

float Energy(const std::vector<float>& taps)
{
    return std::inner_product(taps.begin(), taps.end(), taps.begin(), 0.0F);
}

/// From the loudest part of its first seconds.
std::vector<float> Fingerprint(std::span<const float> sound)
{
    std::vector<float> loudest(TAPS);
    for (size_t start = 0; start + PRINT_LENGTH <= std::min(sound.size(), 3 * SECOND / 2); start += TAPS) {
        if (std::vector<float> taps = TapsAt(sound, start); Energy(taps) > Energy(loudest))
            loudest = std::move(taps);
    }
    return loudest;
}

/// The correlation: 1 for the same wave at any volume, and near 0 for another.
float Likeness(const float* print, float printEnergy, const float* heard)
{
    float product = 0;
    float energy = 0;
    for (size_t i = 0; i < TAPS; ++i) {
        const float sample = heard[i * TAP_DISTANCE];
        product += sample * print[i];
        energy += sample * sample;
    }
    return product / (std::sqrt(energy * printEnergy) + 1);
}

bool IsAudible(float sample)
{
    return std::abs(sample) > AUDIBLE;
}

} // namespace

Recording::Recording()
{
    if (!file_.open())
        throw std::runtime_error("Cannot make a file for the sound");
}

void Recording::CatchUp()
{
    int16_t frame[platform::MIX_FORMAT.channels];
    for (qint64 count = (file_.size() - file_.pos()) / qint64{sizeof frame}; count > 0; --count) {
        file_.read(reinterpret_cast<char*>(frame), sizeof frame);
        samples_.push_back(frame[0]);
    }
}

void Recording::Restart()
{
    CatchUp();
    samples_.clear();
    searched_ = 0;
}

bool Recording::Holds(std::span<const float> sound)
{
    // Asked again and again for the same sound, it goes on where it left off.
    if (std::vector<float> print = Fingerprint(sound); print != searchedFor_) {
        searchedFor_ = std::move(print);
        searched_ = 0;
    }
    CatchUp();
    const float energy = Energy(searchedFor_);
    for (; searched_ + PRINT_LENGTH <= samples_.size(); ++searched_) {
        if (Likeness(searchedFor_.data(), energy, &samples_[searched_]) >= LEAST_LIKENESS)
            return true;
    }
    return false;
}

bool Recording::HoldsAnything()
{
    CatchUp();
    return std::ranges::any_of(samples_, IsAudible);
}

bool Recording::EndsInSilence()
{
    constexpr size_t LENGTH = SECOND / 2;
    CatchUp();
    return samples_.size() >= LENGTH &&
           std::ranges::all_of(std::span(samples_).last(LENGTH), [](float sample) { return sample == 0; });
}

} // namespace velto
