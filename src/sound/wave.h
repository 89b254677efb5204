#pragma once

#include "data/bytes.h"
#include "platform/sound_decoder.h"

#include <optional>
#include <string_view>

namespace velto {

/// A RIFF WAVE file in memory. Every failure but a missing file is reported through MMError. What it hands
/// out points into its image, and lasts until it is closed.
class CWave {
public:
    /// A loose file, or else the entry of the sound archive.
    bool Open(std::string_view path);
    void Close();

    /// Reads "fmt " and, if it comes after that, "fact".
    std::optional<platform::WaveFormat> ReadFormat();

    /// The contents of "data".
    std::optional<ByteView> FindData() const;

    /// The frames that "fact" promises, or 0. Known after ReadFormat.
    uint32_t GetSampleCount() const { return sampleCount_; }

private:
    /// As its head describes it: the file may end sooner.
    struct Chunk {
        size_t start;
        size_t size;

        size_t Next() const { return start + size + size % 2; }
    };

    std::optional<Chunk> FindChunk(std::string_view id, size_t from) const;
    bool ParseFormat(platform::WaveFormat& format);
    bool ParseFact(size_t from);

    Bytes image_;
    size_t riffEnd_ = 0;
    uint32_t sampleCount_ = 0;
};

} // namespace velto
