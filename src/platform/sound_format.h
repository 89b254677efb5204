// What decoders, the mixer and its sources agree on.
#pragma once

#include <cstddef>
#include <span>

namespace velto::platform {

/// Little-endian samples, unsigned with 8 bits and signed with 16, 24 or 32. A frame holds one for each
/// channel.
struct PcmFormat {
    int channels = 0;
    int rate = 0;
    int bits = 0;

    constexpr size_t FrameSize() const { return static_cast<size_t>(channels * bits / 8); }
    constexpr bool Playable() const
    {
        return (channels == 1 || channels == 2) && rate >= 100 && rate <= 384000 &&
               (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    }
    bool operator==(const PcmFormat&) const = default;
};

inline constexpr PcmFormat MIX_FORMAT{.channels = 2, .rate = 44100, .bits = 16};

/// Something that the mixer plays. Both operations answer false once it has ended.
class SoundSource {
public:
    virtual ~SoundSource() = default;

    /// Adds its next frames to `samples`: left and right in turn at the mix's rate, full scale at ±1.
    virtual bool Mix(std::span<float> samples) = 0;

    /// Passes over that many frames of the mix.
    virtual bool Skip(size_t frames) = 0;
};

} // namespace velto::platform
