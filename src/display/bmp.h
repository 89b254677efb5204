// BMP files: read at every depth (the software path takes only 24 bits, 8 bits and RLE8), and written at
// 24 bits.
#pragma once

#include "data/bytes.h"
#include "display/surface.h"

#include <array>
#include <string_view>

namespace velto {

inline constexpr size_t BMP_FILE_HEADER_SIZE = 14;
inline constexpr size_t BMP_HEADERS_SIZE = 54; ///< With the shortest info header.

constexpr size_t BmpStride(size_t rowBytes)
{
    return (rowBytes + 3) / 4 * 4;
}

class BmpReader {
public:
    enum class Status { Ok, Damaged, UnsupportedDepth };

    /// The software path reads 24 and 8 bits only. The accelerated one reads 1, 4, 8 (each with its runs),
    /// 16, 24 and 32 bits, and the masks of bit fields, and also the shorter header of OS/2 1.x.
    enum class Depths { Software, Every };

    /// The bytes must outlive the reader.
    BmpReader(ByteView file, Depths depths);

    Status GetStatus() const { return status_; }
    Size GetSize() const { return size_; }

    /// Into a target of the picture's size. What the file leaves open becomes opaque black. False when the
    /// reader or the size is not right.
    bool Decode(Surface target) const;

private:
    /// Where a channel lies in a pixel of 16 or 32 bits.
    struct Field {
        uint32_t mask = 0;
        int shift = 0;
        int bits = 0;
    };

    bool ReadLayout(uint32_t compression, ByteView masks, size_t infoSize);
    void ReadPalette(ByteView entries, size_t entrySize);
    void DecodeRow(std::span<uint32_t> pixels, ByteView stored) const;
    uint32_t FromFields(uint32_t value) const;
    void DecodeRuns(Surface target) const;
    std::span<uint32_t> TargetRow(Surface target, int storedRow) const;

    Status status_ = Status::Damaged;
    Size size_;
    bool topDown_ = false;
    int depth_ = 0;
    enum class Rows { Plain, Runs, Unknown } rows_ = Rows::Plain;
    std::array<Field, 4> fields_{}; ///< Red, green, blue and alpha.
    std::array<uint32_t, 256> palette_{};
    ByteView data_;
};

/// A reduction keeps some rows and columns and drops the rest. What the source lacks of the stated size is
/// black, and what it has beyond is cut off.
enum class BmpSize {
    Full,
    Preset400x300, ///< This and the next four reduce a picture of 800 × 600.
    Preset320x240,
    Preset200x150,
    Preset160x120,
    Preset120x90,
    Thumbnail, ///< 400 × 300, from a picture of the screen's size.
};

/// False when the file could not be written; nothing is reported.
bool WriteBitmapFile(std::string_view path, ConstSurface pixels, BmpSize size = BmpSize::Full,
                     bool alphaAsGrey = false);

} // namespace velto
