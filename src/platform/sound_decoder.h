// Turning the payload of a WAVE file into PCM.
#pragma once

#include "platform/sound_format.h"

#include <cstdint>
#include <memory>
#include <span>

namespace velto::platform {

enum WaveTag : uint16_t {
    WAVE_PCM = 0x0001,
    WAVE_MS_ADPCM = 0x0002,
    WAVE_A_LAW = 0x0006,
    WAVE_MU_LAW = 0x0007,
    WAVE_IMA_ADPCM = 0x0011,
    WAVE_GSM610 = 0x0031,
    WAVE_MP3 = 0x0055,
    WAVE_EXTENSIBLE = 0xFFFE, ///< The real tag is among the extra bytes.
};

/// A "fmt " chunk.
struct WaveFormat {
    uint16_t tag = 0;
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint32_t bytesPerSecond = 0;
    uint16_t blockSize = 0;
    uint16_t bits = 0;
    std::span<const uint8_t> extra;
};

class SoundDecoder {
public:
    virtual ~SoundDecoder() = default;

    /// Always a playable one.
    virtual PcmFormat Format() const = 0;

    /// Decodes the next whole frames and gives their size in bytes. They fill `pcm` unless the payload ends.
    virtual size_t Decode(std::span<uint8_t> pcm) = 0;
};

// The file's bytes must outlive a decoder. There is none for a payload of another kind, or a damaged one.

/// PCM, Microsoft and IMA ADPCM, A-law, µ-law, GSM 6.10 and MP3.
std::unique_ptr<SoundDecoder> OpenStandardDecoder(const WaveFormat& format, std::span<const uint8_t> payload);

/// Ogg Vorbis, under the tags 0x674F to 0x6751 and 0x676F to 0x6771.
std::unique_ptr<SoundDecoder> OpenVorbisDecoder(const WaveFormat& format, std::span<const uint8_t> payload);

} // namespace velto::platform
