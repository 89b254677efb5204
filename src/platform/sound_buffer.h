#pragma once

#include "platform/mixer.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace velto::platform {

/// One sound in memory, played from its own rate, width and channel count.
class SoundBuffer final : SoundSource {
public:
    /// A buffer of `size` bytes that begins with `pcm`. The rest is silence until it is appended.
    SoundBuffer(PcmFormat format, std::vector<uint8_t> pcm, size_t size);
    ~SoundBuffer() override;

    size_t Size() const { return frames_ * format_.FrameSize(); }
    size_t Filled() const { return pcm_.size(); }

    /// What does not fit is dropped.
    void Append(std::span<const uint8_t> pcm);

    void Play();
    void Stop() { StopSource(*this); }
    bool IsPlaying() const { return IsSourcePlaying(*this); }

    /// Byte offsets are rounded down to a whole frame and kept inside the buffer.
    void SetPosition(size_t offset);

    /// Where the sound goes on, without a gap, when it reaches its end. With none it stops and rewinds.
    void SetLoopStart(std::optional<size_t> offset);

    void SetAttenuation(int attenuation);

private:
    bool Mix(std::span<float> samples) override;
    bool Skip(size_t frames) override;

    float Sample(size_t frame, int channel) const;
    float SampleAtPosition(int channel) const;
    bool Advance(size_t frames);
    size_t FrameAt(size_t offset) const;

    const PcmFormat format_;
    const size_t frames_;
    const uint64_t step_; ///< Like the position, in frames with 32 bits of fraction.
    std::vector<uint8_t> pcm_;
    uint64_t position_ = 0;
    std::optional<size_t> loopFrame_;
    Gain gain_;
};

} // namespace velto::platform
