// The mixer: adds up whatever plays into the one stream that the audio output pulls, on a thread of its own.
#pragma once

#include "platform/sound_format.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

namespace velto::platform {

/// For the audio output: the next stretch of the mix, left and right in turn.
void MixSound(std::span<int16_t> samples);

/// For an output that nobody hears: lets that much time pass for everything that plays.
void SkipSound(size_t frames);

/// In hundredths of a decibel, from ATTENUATION_SILENT to 0.
void SetMasterAttenuation(int attenuation);
int MasterAttenuation();
inline constexpr int ATTENUATION_SILENT = -10000;

/// A source plays from StartSource until it ends or is stopped. It must be stopped before it is destroyed.
void StartSource(SoundSource& source);
void StopSource(const SoundSource& source);
bool IsSourcePlaying(const SoundSource& source);

/// Keeps the mixer away from all sources while one of them is changed.
[[nodiscard]] std::unique_lock<std::mutex> LockMixer();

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

    void Play() { StartSource(*this); }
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

    template <int Bytes, int Channels>
    void MixRun(std::span<float> samples);
    bool Advance(size_t frames);
    size_t FrameAt(size_t offset) const;

    const PcmFormat format_;
    const size_t frames_;
    const uint64_t step_; ///< Like the position, in frames with 32 bits of fraction.
    std::vector<uint8_t> pcm_;
    uint64_t position_ = 0;
    std::optional<size_t> loopFrame_;
    float gain_ = 1;
    float heardGain_ = 1; ///< Follows the gain within a few milliseconds, since a jump would click.
};

} // namespace velto::platform
