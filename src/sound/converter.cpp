/*
 * Turns a WAVE payload into PCM through whichever decoder accepts its format. Open has to succeed
 * first, since the other calls use decoder_ directly. ConvertAll is ConvertChunk repeated until it
 * yields nothing, so both draw on the same decoder.
 */
#include "sound/converter.h"

#include "sound/mm_error.h"
#include "sound/sound_channel.h"
#include "sound/vorbis.h"

#include <algorithm>

namespace velto {
namespace {

/// Fifty minutes of music.
constexpr size_t MAX_PCM_SIZE = size_t{512} << 20;

/// Music at the lowest bit rates comes to about 20.
constexpr size_t MAX_FRAMES_PER_BYTE = 64;

} // namespace

bool CACM::Open(std::string_view path)
{
    decoder_.reset();
    const auto format = wave_.Open(path) ? wave_.ReadFormat() : std::nullopt;
    const auto payload = format ? wave_.FindData() : std::nullopt;
    if (!payload)
        return false;
    payloadSize_ = payload->size();
    decoder_ = platform::OpenStandardDecoder(*format, *payload);
    if (!decoder_ && Vorbis && Vorbis->IsOpen())
        decoder_ = platform::OpenVorbisDecoder(*format, *payload);
    return decoder_ || MMError(MMPlace::NoPcmFormat, MMCode::NotPossible);
}

// The count comes from the file, so it is checked against the payload before a buffer is sized by
// it: 1000 payload bytes allow at most 64000 frames.
size_t CACM::GetDecodedSize() const
{
    const size_t frames = wave_.GetSampleCount();
    const size_t size = frames * GetFormat().FrameSize();
    const bool believable = frames <= payloadSize_ * MAX_FRAMES_PER_BYTE && size <= MAX_PCM_SIZE;
    return believable && GetFormat().bits == 16 ? size : 0;
}

Bytes CACM::ConvertAll()
{
    Bytes pcm;
    pcm.reserve(std::max(GetDecodedSize(), payloadSize_));
    for (ByteView chunk = ConvertChunk(); !chunk.empty(); chunk = ConvertChunk()) {
        if (pcm.size() + chunk.size() > MAX_PCM_SIZE) {
            MMError(MMPlace::OutputTooLarge);
            return {};
        }
        pcm.insert(pcm.end(), chunk.begin(), chunk.end());
    }
    // Getting no PCM from an empty payload is not reported.
    if (pcm.empty() && payloadSize_ > 0)
        MMError(MMPlace::Conversion, MMCode::NotPossible);
    return pcm;
}

ByteView CACM::ConvertChunk()
{
    // Each call overwrites chunk_, which is why ConvertAll copies the bytes out.
    chunk_.resize(SOUND_BYTES_PER_SECOND);
    return ByteView(chunk_).first(decoder_->Decode(chunk_));
}

} // namespace velto
