#pragma once

#include "sound/wave.h"

#include <memory>

namespace velto {

/// Converts a WAVE file's payload to PCM, whole or a chunk at a time. Failures are reported through MMError.
class CACM {
public:
    /// Reads the file and finds the decoder for it. Everything else needs this to have succeeded.
    bool Open(std::string_view path);

    platform::PcmFormat GetFormat() const { return decoder_->Format(); }

    /// What the "fact" count comes to in bytes. It is 0, and the file must be converted whole, when there is
    /// no count that the payload makes believable or the PCM is not 16 bits wide.
    size_t GetDecodedSize() const;

    /// Empty after a failure, and for a file without any payload.
    Bytes ConvertAll();

    /// The next SOUND_BYTES_PER_SECOND bytes, valid until the next call. Empty when the source is exhausted.
    ByteView ConvertChunk();

private:
    CWave wave_;
    size_t payloadSize_ = 0;
    std::unique_ptr<platform::SoundDecoder> decoder_;
    Bytes chunk_;
};

} // namespace velto
