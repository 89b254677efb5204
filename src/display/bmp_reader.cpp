#include "data/byte_reader.h"
#include "display/bmp.h"
#include "display/pixels.h"

#include <climits>

namespace velto {
namespace {

/// The header of OS/2 1.x: sides of 16 bits, no compression, and palette entries of 3 bytes.
constexpr size_t CORE_INFO_SIZE = 12;
constexpr size_t CORE_PALETTE_ENTRY_SIZE = 3;
constexpr size_t PALETTE_ENTRY_SIZE = 4;

enum Compression : uint32_t {
    UNCOMPRESSED = 0,
    RLE8 = 1,
    RLE4 = 2,
    BIT_FIELDS = 3,
    ALPHA_BIT_FIELDS = 6, ///< Four masks after the shortest info header.
};

/// The headers from this size on hold four masks, the last one for transparency.
constexpr size_t INFO_SIZE_WITH_ALPHA_MASK = 56;

/// What follows a run length of 0. Any higher number is a count of literal pixels.
enum RleEscape { END_OF_ROW, END_OF_PICTURE, MOVE };

bool IsKnownDepth(int depth, bool core)
{
    return depth == 1 || depth == 4 || depth == 8 || depth == 24 || (!core && (depth == 16 || depth == 32));
}

size_t RowBytes(int width, int depth)
{
    return (static_cast<size_t>(width) * depth + 7) / 8;
}

} // namespace

BmpReader::BmpReader(ByteView file, Depths depths)
{
    ByteReader header(file);
    const bool isBmp = header.Text(2) == "BM";
    header.Skip(8); // The file's size and two reserved words.
    size_t dataOffset = header.U32();
    const size_t infoSize = header.U32();
    // The software path reads every field where the longer headers have it.
    const bool core = infoSize == CORE_INFO_SIZE && depths == Depths::Every;
    const int32_t width = core ? header.U16() : header.I32();
    const int32_t height = core ? header.U16() : header.I32();
    header.Skip(2); // Planes.
    depth_ = header.U16();
    const uint32_t compression = core ? UNCOMPRESSED : header.U32();
    const size_t headersSize = core ? BMP_FILE_HEADER_SIZE + CORE_INFO_SIZE : BMP_HEADERS_SIZE;
    header.Seek(headersSize);
    if (!header.Ok() || !isBmp || width <= 0 || height == 0 || height == INT_MIN)
        return;
    if ((depth_ != 24 && depth_ != 8 && depths == Depths::Software) || !IsKnownDepth(depth_, core)) {
        status_ = Status::UnsupportedDepth;
        return;
    }
    if (!ReadLayout(compression, file.subspan(headersSize), infoSize))
        return;
    size_ = {width, std::abs(height)};
    topDown_ = height < 0;

    // The last row may lack its padding.
    const size_t rowBytes = RowBytes(width, depth_);
    if (rows_ == Rows::Plain && rowBytes > file.size())
        return;
    const size_t needed = rows_ == Rows::Plain ? BmpStride(rowBytes) * (size_.height - 1) + rowBytes : 0;
    const auto canStartAt = [&](size_t offset) {
        return offset >= headersSize && offset <= file.size() && needed <= file.size() - offset;
    };
    if (depth_ == 24 && !canStartAt(dataOffset))
        dataOffset = headersSize;
    if (!canStartAt(dataOffset))
        return;

    data_ = file.subspan(dataOffset);
    const size_t masksSize = compression == BIT_FIELDS && infoSize < INFO_SIZE_WITH_ALPHA_MASK ? 12 : 0;
    const size_t paletteOffset = std::max(BMP_FILE_HEADER_SIZE + infoSize + masksSize, headersSize);
    ReadPalette(file.first(dataOffset).subspan(std::min(paletteOffset, dataOffset)),
                core ? CORE_PALETTE_ENTRY_SIZE : PALETTE_ENTRY_SIZE);
    status_ = Status::Ok;
}

bool BmpReader::ReadLayout(uint32_t compression, ByteView masks, size_t infoSize)
{
    switch (depth_) {
    case 1: return compression == UNCOMPRESSED;
    case 4:
        rows_ = compression == RLE4 ? Rows::Runs : Rows::Plain;
        return compression == UNCOMPRESSED || compression == RLE4;
    case 8:
        rows_ = compression == UNCOMPRESSED ? Rows::Plain : compression == RLE8 ? Rows::Runs : Rows::Unknown;
        return true;
    case 24: return true; // Its compression is not consulted.
    default: break;
    }

    // Without masks of their own, 16 bits are 5 of each colour, and 32 are 8 of each without transparency.
    std::array<uint32_t, 4> fieldMasks = depth_ == 16 ? std::array<uint32_t, 4>{0x7C00, 0x03E0, 0x001F, 0}
                                                      : std::array<uint32_t, 4>{0xFF0000, 0xFF00, 0xFF, 0};
    if (compression == BIT_FIELDS || compression == ALPHA_BIT_FIELDS) {
        ByteReader reader(masks);
        const bool withAlpha = compression == ALPHA_BIT_FIELDS || infoSize >= INFO_SIZE_WITH_ALPHA_MASK;
        for (size_t i = 0; i < fieldMasks.size(); ++i)
            fieldMasks[i] = i < 3 || withAlpha ? reader.U32() : 0;
        if (!reader.Ok())
            return false;
    } else if (compression != UNCOMPRESSED) {
        return false;
    }
    std::ranges::transform(fieldMasks, fields_.begin(), [](uint32_t mask) {
        const int shift = mask == 0 ? 0 : std::countr_zero(mask);
        return Field{mask, shift, static_cast<int>(std::bit_width(mask >> shift))};
    });
    return true;
}

void BmpReader::ReadPalette(ByteView entries, size_t entrySize)
{
    // Blue, green and red, and in the longer headers a byte that is not used.
    const auto colourAt = [&](size_t i) {
        const ByteView entry = entries.subspan(i * entrySize, 3);
        return Argb(255, entry[2], entry[1], entry[0]);
    };
    const size_t count = std::min(palette_.size(), entries.size() / entrySize);
    // An index beyond the palette gives its first colour.
    palette_.fill(count > 0 ? colourAt(0) : OPAQUE_BLACK);
    for (size_t i = 0; i < count; ++i)
        palette_[i] = colourAt(i);
}

bool BmpReader::Decode(Surface target) const
{
    if (status_ != Status::Ok || target.GetSize() != size_)
        return false;
    if (rows_ != Rows::Plain) {
        FillArgb(target, OPAQUE_BLACK);
        if (rows_ == Rows::Runs)
            DecodeRuns(target);
        return true;
    }
    const size_t rowBytes = RowBytes(size_.width, depth_);
    for (int row = 0; row < size_.height; ++row)
        DecodeRow(TargetRow(target, row), data_.subspan(BmpStride(rowBytes) * row, rowBytes));
    return true;
}

void BmpReader::DecodeRow(std::span<uint32_t> pixels, ByteView stored) const
{
    if (depth_ == 24)
        return Bgr24ToArgb(pixels, stored);
    ByteReader reader(stored);
    for (size_t x = 0; x < pixels.size(); ++x) {
        if (depth_ >= 16) {
            pixels[x] = FromFields(depth_ == 16 ? reader.U16() : reader.U32());
            continue;
        }
        // The leftmost pixel is in the highest bits.
        const size_t bit = x * depth_;
        pixels[x] = palette_[stored[bit / 8] >> (8 - depth_ - bit % 8) & ((1 << depth_) - 1)];
    }
}

uint32_t BmpReader::FromFields(uint32_t value) const
{
    const auto channel = [value](const Field& field, uint32_t absent) {
        if (field.bits == 0)
            return absent;
        const uint32_t part = (value & field.mask) >> field.shift;
        if (field.bits >= 8)
            return part >> (field.bits - 8);
        const uint32_t top = (1U << field.bits) - 1;
        return (part * 255 + top / 2) / top;
    };
    return Argb(channel(fields_[3], 255), channel(fields_[0], 0), channel(fields_[1], 0),
                channel(fields_[2], 0));
}

void BmpReader::DecodeRuns(Surface target) const
{
    // Two pixels to a byte at 4 bits, the first in the high half.
    const bool halves = depth_ == 4;
    const auto indexAt = [halves](ByteView bytes, int i) {
        return halves ? bytes[i / 2] >> (i % 2 ? 0 : 4) & 0xF : bytes[i];
    };

    ByteReader reader(data_);
    int x = 0;
    int row = 0;
    // What falls beyond the picture is dropped, as some programs write runs into the padding and further.
    const auto put = [&](int index) {
        if (x < size_.width)
            TargetRow(target, row)[x++] = palette_[index];
    };
    while (row < size_.height) {
        const int length = reader.U8();
        const uint8_t value = reader.U8();
        if (!reader.Ok() || (length == 0 && value == END_OF_PICTURE))
            break;
        if (length > 0) {
            for (int i = 0; i < length; ++i)
                put(halves ? value >> (i % 2 ? 0 : 4) & 0xF : value);
        } else if (value == END_OF_ROW) {
            x = 0;
            ++row;
        } else if (value == MOVE) {
            x = std::min(x + reader.U8(), size_.width);
            row += reader.U8();
        } else {
            const ByteView literal = reader.Take(halves ? (value + 1) / 2 : value);
            for (int i = 0; i < value && reader.Ok(); ++i)
                put(indexAt(literal, i));
            reader.Skip(literal.size() % 2);
        }
    }
}

std::span<uint32_t> BmpReader::TargetRow(Surface target, int storedRow) const
{
    return target.Row(topDown_ ? storedRow : size_.height - 1 - storedRow);
}

} // namespace velto
