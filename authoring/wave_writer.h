// Writes WAVE files: plain PCM, Ogg Vorbis inside WAVE, or any payload.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace velto::authoring {

struct Pcm {
    int channels = 2;
    int rate = 44100;
    std::vector<int16_t> samples; ///< Frame after frame, one sample for each channel.

    size_t Frames() const { return samples.size() / static_cast<size_t>(channels); }
};

/// 16-bit PCM without a "fact" chunk.
std::vector<uint8_t> WriteWave(const Pcm& sound);

struct VorbisLayout {
    float quality = 0.4F;         ///< From -0.1 to 1.
    bool headersInFormat = false; ///< The header pages go among the extra bytes of "fmt ".
    bool padded = false;          ///< Pages of a second, empty stream lie between the sound's.
};

/// With a "fact" chunk, so that it can be decoded while it plays.
std::vector<uint8_t> WriteVorbisWave(const Pcm& sound, VorbisLayout layout = {});

/// A file's chunks, written as they are given.
struct WaveChunks {
    int tag = 1;
    int channels = 2;
    int rate = 44100;
    int blockSize = 4;
    int bits = 16;
    std::optional<std::vector<uint8_t>> extra; ///< With none, "fmt " has 16 bytes.
    std::optional<uint32_t> fact;
    std::vector<uint8_t> data;
};

std::vector<uint8_t> WriteWave(const WaveChunks& chunks);

/// What the two writers above put into their files.
WaveChunks PcmChunks(const Pcm& sound);
WaveChunks VorbisChunks(const Pcm& sound, VorbisLayout layout = {});

} // namespace velto::authoring
