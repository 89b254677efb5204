#pragma once

#include "authoring/wave_writer.h"

namespace velto::sample {

/// A sound being made.
struct Sound {
    static constexpr int RATE = 44100;

    static size_t FramesIn(double seconds) { return static_cast<size_t>(seconds * RATE); }
    size_t Frames() const { return samples.size() / channels; }

    /// Ends the sound at that time, with a short fade.
    void FadeOutAt(double seconds);

    /// Cuts the sound at frame `end`, and lets what lay beyond ring on from `start`, where a repeat begins.
    void FoldIntoLoop(size_t start, size_t end);

    /// Scaled so that the loudest sample reaches `peak`, where 1 is as loud as can be.
    authoring::Pcm ToPcm(float peak = 0.85F) const;

    size_t channels = 1;
    std::vector<float> samples; ///< Frame after frame, at any scale.
};

} // namespace velto::sample
