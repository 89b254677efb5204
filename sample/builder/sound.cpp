/*
 * Finishes sounds that were made as floating-point samples: it cuts them to length, folds a loop's
 * tail back into its start and converts the result to 16 bits.
 */
#include "sound.h"

#include <algorithm>
#include <cmath>

namespace velto::sample {

void Sound::FadeOutAt(double seconds)
{
    samples.resize(FramesIn(seconds) * channels);
    const size_t fade = FramesIn(seconds / 5) * channels;
    for (size_t i = 0; i < fade; ++i)
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void Sound::FoldIntoLoop(size_t start, size_t end)
{
    // With start 900 and end 1000, frame 1005 is added onto frame 905.
    for (size_t i = end * channels; i < samples.size(); ++i)
        samples[i - (end - start) * channels] += samples[i];
    samples.resize(end * channels);
}

authoring::Pcm Sound::ToPcm(float peak) const
{
    // This tiny floor keeps a silent sound from dividing by zero.
    float loudest = 1e-6F;
    for (const float sample : samples)
        loudest = std::max(loudest, std::abs(sample));

    authoring::Pcm pcm{static_cast<int>(channels), RATE, {}};
    pcm.samples.reserve(samples.size());
    for (const float sample : samples)
        pcm.samples.push_back(static_cast<int16_t>(sample / loudest * peak * INT16_MAX));
    return pcm;
}

} // namespace velto::sample
