/*
 * Runs one channel from loading through playing and fading to release. A load empties the channel,
 * then either converts the whole file into the buffer, or sizes the buffer for the full length,
 * fills in the first chunk and keeps the converter in decoder_ for Update or DecodeUpTo to go on
 * with. The name is set last, and a later load of the same path is skipped by it. A fade that
 * reaches 0 ends in Release, which resets all the state at once.
 */
#include "sound/sound_channel.h"

#include "data/numbers.h"
#include "data/text.h"
#include "platform/sound_buffer.h"
#include "settings/options.h"
#include "sound/converter.h"
#include "sound/sound_device.h"

#include <utility>

namespace velto {
namespace {

constexpr size_t MAX_NAME_BYTES = 31;

/// A sound of next to no length is followed by silence.
size_t BufferSizeFor(size_t pcmSize)
{
    constexpr size_t SMALLEST_SOUND = 1000;
    constexpr size_t PADDED_SIZE = 44100;
    // 600 bytes of PCM get a 44100-byte buffer, while 1000 bytes keep their own size.
    return pcmSize < SMALLEST_SOUND ? PADDED_SIZE : pcmSize;
}

} // namespace

CDSB::CDSB() = default;
CDSB::~CDSB() = default;

bool CDSB::Load(std::string_view path)
{
    return LoadFile(path, false);
}

bool CDSB::LoadStream(std::string_view path)
{
    return LoadFile(path, !Options.Bgm.AllBgm);
}

bool CDSB::LoadFile(std::string_view path, bool progressively)
{
    if (!Sound || !Sound->IsReady())
        return false;
    if (!name_.empty() && EqualsNoCase(name_, path))
        return true;
    // Updates go on while a report is shown, so the channel stays empty until nothing can fail any more.
    Release();
    auto converter = std::make_unique<CACM>();
    if (!converter->Open(path))
        return false;
    // Progressive decoding needs the final size in advance, so a file without a believable count
    // is converted whole.
    progressively = progressively && converter->GetDecodedSize() > 0;
    if (!(progressively ? StartDecode(std::move(converter)) : ConvertWhole(*converter)))
        return false;
    SetName(path);
    return true;
}

bool CDSB::ConvertWhole(CACM& converter)
{
    Bytes pcm = converter.ConvertAll();
    if (pcm.empty())
        return false;
    const size_t size = BufferSizeFor(pcm.size());
    buffer_ = std::make_unique<platform::SoundBuffer>(converter.GetFormat(), std::move(pcm), size);
    return true;
}

bool CDSB::StartDecode(std::unique_ptr<CACM> converter)
{
    const ByteView first = converter->ConvertChunk();
    if (first.empty()) {
        DSoundError();
        return false;
    }
    const size_t total = converter->GetDecodedSize();
    buffer_ = std::make_unique<platform::SoundBuffer>(converter->GetFormat(), Bytes(), BufferSizeFor(total));
    // The count may come to less than what was decoded, so the surplus is cut to fit the buffer.
    buffer_->Append(first.first(std::min(first.size(), total)));
    if (first.size() < total)
        decoder_ = std::move(converter);
    return true;
}

void CDSB::DecodeChunk()
{
    const ByteView chunk = decoder_->ConvertChunk();
    buffer_->Append(chunk);
    // An empty chunk ends the decode too, even if the count promised more than the source holds.
    if (chunk.empty() || buffer_->Filled() == buffer_->Size())
        decoder_.reset();
}

void CDSB::DecodeUpTo(int64_t offset)
{
    // The byte at the offset itself must be there: with 176400 bytes filled, offset 176400 needs
    // another chunk. decoder_ turns null when the source runs out, which ends the loop.
    while (decoder_ && static_cast<int64_t>(buffer_->Filled()) <= offset)
        DecodeChunk();
}

void CDSB::SetName(std::string_view path)
{
    // A longer path leaves the name empty after Release, so loading it again decodes it again.
    if (path.size() <= MAX_NAME_BYTES)
        name_ = path;
}

bool CDSB::SetPosition(int64_t offset)
{
    if (buffer_ && !buffer_->IsPlaying())
        buffer_->SetPosition(std::max<int64_t>(offset, 0));
    return buffer_ != nullptr;
}

bool CDSB::Play(bool loop)
{
    if (!buffer_)
        return false;
    const bool stopped = !buffer_->IsPlaying();
    if (stopped || (loop && repeating_)) {
        loop_ = loop;
        repeating_ = false;
        buffer_->SetLoopStart(loop ? std::optional<size_t>(0) : std::nullopt);
    }
    if (stopped)
        buffer_->Play();
    return true;
}

void CDSB::RepeatFrom(uint32_t offset)
{
    if (!buffer_)
        return;
    const size_t start = offset < buffer_->Size() ? offset : 0;
    if (!IsPlaying()) {
        SetPosition(static_cast<int64_t>(start));
        Play(false);
    }
    // A sound that loops by itself never reaches an end to go on from.
    repeating_ = !loop_;
    if (repeating_)
        buffer_->SetLoopStart(start);
}

void CDSB::PlayOut()
{
    if (std::exchange(repeating_, false))
        buffer_->SetLoopStart(std::nullopt);
}

void CDSB::Stop()
{
    if (!buffer_)
        return;
    buffer_->Stop();
    buffer_->SetPosition(0);
}

bool CDSB::IsPlaying() const
{
    return buffer_ && buffer_->IsPlaying();
}

void CDSB::SetVolume(int volume, bool remember)
{
    if (!buffer_)
        return;
    if (remember)
        volume_ = ClampToByte(volume);
    buffer_->SetAttenuation(VolumeAttenuation(volume));
}

void CDSB::RaiseVolumeToward(int target, int speed)
{
    target = ClampToByte(target);
    // With target 200 and speed 16 the step is 12; from 195 the minimum stops it at 200.
    if (target != volume_)
        SetVolume(std::min(volume_ + std::max(target * speed / 256, 1), target));
}

void CDSB::SetLoop(bool loop)
{
    if (buffer_)
        loop_ = loop;
}

bool CDSB::StartFade(int level, int step)
{
    if (!IsPlaying())
        return false;
    SetFade(volume_, level, step);
    // Without a name, loading the same path during the fade starts it afresh instead of being
    // skipped and left to fade out.
    name_.clear();
    return true;
}

void CDSB::SetFade(int volume, int level, int step)
{
    if (!buffer_)
        return;
    volume_ = ClampToByte(volume);
    fadeLevel_ = ClampToByte(level);
    fadeStep_ = step;
}

void CDSB::StepFade()
{
    fadeLevel_ =
        fadeStep_ > 0 ? std::min(fadeLevel_ + fadeStep_, volume_) : std::max(fadeLevel_ + fadeStep_, 0);
    // volume_ is left alone because a rising fade uses it as its goal.
    SetVolume(fadeLevel_, false);
    if (fadeStep_ > 0 && fadeLevel_ == volume_) {
        fadeLevel_ = NO_FADE;
        fadeStep_ = 0;
    } else if (fadeLevel_ == 0) {
        Release();
    }
}

void CDSB::Release()
{
    buffer_.reset();
    decoder_.reset();
    name_.clear();
    volume_ = 0;
    fadeLevel_ = NO_FADE;
    fadeStep_ = 0;
    loop_ = false;
    repeating_ = false;
}

} // namespace velto
