/*
 * Plays a buffer of PCM through the mixer, resampling it to the mixer's rate. The position is a
 * fixed-point frame number that Advance moves on and wraps at the loop. Mix and Skip run under the
 * mixer's lock, and the methods called from outside take that lock themselves before they touch
 * what those two use. Data may arrive after playing has begun; what is not there yet sounds as
 * silence.
 */
#include "platform/sound_buffer.h"

namespace velto::platform {
namespace {

// The upper 32 bits of a position are the frame, the lower 32 the way to the next.
constexpr int FRACTION_BITS = 32;
constexpr uint64_t ONE_FRAME = uint64_t{1} << FRACTION_BITS;

/// The Catmull-Rom curve through four samples, `t` of the way from the second to the third.
float Interpolate(float a, float b, float c, float d, float t)
{
    return b + 0.5F * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

} // namespace

// At least one frame, so that `frames_ - 1` cannot wrap around. The step is the source frames per
// mixed frame: at half the mixer's rate it is ONE_FRAME / 2.
SoundBuffer::SoundBuffer(PcmFormat format, std::vector<uint8_t> pcm, size_t size)
    : format_(format), frames_(std::max<size_t>(size / format.FrameSize(), 1)),
      step_(ONE_FRAME * format.rate / MIX_FORMAT.rate), pcm_(std::move(pcm))
{
    pcm_.resize(std::min(pcm_.size(), Size()));
    // Reserved pages cost neither time nor memory until they are appended to.
    pcm_.reserve(Size());
}

SoundBuffer::~SoundBuffer()
{
    Stop();
}

void SoundBuffer::Append(std::span<const uint8_t> pcm)
{
    pcm = pcm.first(std::min(pcm.size(), Size() - Filled()));
    const auto lock = LockMixer();
    pcm_.insert(pcm_.end(), pcm.begin(), pcm.end());
}

void SoundBuffer::Play()
{
    {
        // Released before StartSource, which takes the same mutex.
        const auto lock = LockMixer();
        gain_.Settle();
    }
    StartSource(*this);
}

void SoundBuffer::SetPosition(size_t offset)
{
    const auto lock = LockMixer();
    position_ = FrameAt(offset) * ONE_FRAME;
}

void SoundBuffer::SetLoopStart(std::optional<size_t> offset)
{
    const auto lock = LockMixer();
    loopFrame_ = offset ? std::optional(FrameAt(*offset)) : std::nullopt;
}

void SoundBuffer::SetAttenuation(int attenuation)
{
    const auto lock = LockMixer();
    gain_.SetAttenuation(attenuation);
}

// Rounds down to a whole frame and stops at the last one. A loop start is therefore always below
// `frames_`, and the remainders taken by the loop's length never divide by 0.
size_t SoundBuffer::FrameAt(size_t offset) const
{
    return std::min(offset / format_.FrameSize(), frames_ - 1);
}

inline float SoundBuffer::Sample(size_t frame, int channel) const
{
    // With 100 frames and a loop from 40, frame 102 reads frame 42.
    if (frame >= frames_ && loopFrame_)
        frame = *loopFrame_ + (frame - frames_) % (frames_ - *loopFrame_);
    const size_t width = format_.bits / 8;
    const size_t offset = (frame * format_.channels + channel) * width;
    if (offset + width > pcm_.size())
        return 0;
    const uint8_t* bytes = &pcm_[offset];
    // 8-bit samples are unsigned around 128, so 0 becomes -1 and 128 becomes 0.
    if (width == 1)
        return static_cast<float>(bytes[0] - 128) / 128;
    // The mix has 16 bits, so of 24 or 32 only the highest two bytes count.
    return static_cast<float>(static_cast<int16_t>(bytes[width - 2] | bytes[width - 1] << 8)) / 32768;
}

inline float SoundBuffer::SampleAtPosition(int channel) const
{
    const size_t frame = position_ >> FRACTION_BITS;
    if (step_ == ONE_FRAME)
        return Sample(frame, channel);
    // Looking only ahead, at the price of being one frame early, keeps the curve whole across a loop's seam.
    const float fraction = static_cast<float>(static_cast<uint32_t>(position_)) / ONE_FRAME;
    return Interpolate(Sample(frame, channel), Sample(frame + 1, channel), Sample(frame + 2, channel),
                       Sample(frame + 3, channel), fraction);
}

inline bool SoundBuffer::Advance(size_t frames)
{
    const uint64_t end = frames_ * ONE_FRAME;
    position_ += frames * step_;
    if (position_ < end)
        return true;
    // Back to the start, so that the next Play begins there.
    if (!loopFrame_) {
        position_ = 0;
        return false;
    }
    const uint64_t start = *loopFrame_ * ONE_FRAME;
    // The remainder copes with steps longer than the loop: with 100 frames and a loop from 40,
    // position 230 becomes 40 + 130 % 60 = 50.
    position_ = start + (position_ - end) % (end - start);
    return true;
}

bool SoundBuffer::Mix(std::span<float> samples)
{
    // Unheard sound still moves on, so it is at the right place when it becomes audible again.
    if (gain_.Silent())
        return Advance(samples.size() / 2);
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        const float gain = gain_.Next();
        const float left = SampleAtPosition(0);
        const float right = format_.channels == 1 ? left : SampleAtPosition(1);
        samples[i] += left * gain;
        samples[i + 1] += right * gain;
        if (!Advance(1))
            return false;
    }
    return true;
}

bool SoundBuffer::Skip(size_t frames)
{
    gain_.Settle();
    return Advance(frames);
}

} // namespace velto::platform
