// Making tones, and measuring what the mixer made of them.
#pragma once

#include "authoring/wave_writer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>

namespace velto {

/// Of full scale.
inline constexpr double TONE_LEVEL = 0.5;

inline authoring::Pcm Tone(double hertz, double seconds, int rate = 44100, int channels = 2)
{
    authoring::Pcm tone{.channels = channels, .rate = rate};
    for (long frame = 0; frame < std::lround(seconds * rate); ++frame) {
        const double level =
            TONE_LEVEL * std::sin(2 * std::numbers::pi * hertz * static_cast<double>(frame) / rate);
        tone.samples.insert(tone.samples.end(), channels, static_cast<int16_t>(std::lround(32767 * level)));
    }
    return tone;
}

/// One tone after the other.
inline authoring::Pcm Melody(std::initializer_list<double> pitches, double secondsEach)
{
    authoring::Pcm melody;
    for (const double hertz : pitches) {
        const auto tone = Tone(hertz, secondsEach).samples;
        melody.samples.insert(melody.samples.end(), tone.begin(), tone.end());
    }
    return melody;
}

/// The height of a sine that is as loud as one side (0 left, 1 right) of the mix.
inline double LevelOf(std::span<const int16_t> mix, size_t side = 0)
{
    double energy = 0;
    for (size_t i = side; i < mix.size(); i += 2)
        energy += std::pow(mix[i] / 32768.0, 2);
    return std::sqrt(4 * energy / static_cast<double>(mix.size()));
}

/// In hertz, from the left side's rising zero crossings. 0 for silence.
inline double PitchOf(std::span<const int16_t> mix)
{
    std::vector<size_t> rises;
    for (size_t i = 2; i < mix.size(); i += 2) {
        if (mix[i - 2] < 0 && mix[i] >= 0)
            rises.push_back(i / 2);
    }
    return rises.size() < 2 ? 0
                            : 44100.0 * static_cast<double>(rises.size() - 1) /
                                  static_cast<double>(rises.back() - rises.front());
}

/// The sharpest bend on the left side. A click shows as one far sharper than the tone's own.
inline int SharpestBend(std::span<const int16_t> mix)
{
    int sharpest = 0;
    for (size_t i = 4; i < mix.size(); i += 2)
        sharpest = std::max(sharpest, std::abs(mix[i] - 2 * mix[i - 2] + mix[i - 4]));
    return sharpest;
}

} // namespace velto
