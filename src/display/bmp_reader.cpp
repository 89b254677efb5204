#include "data/byte_reader.h"
#include "display/bmp.h"
#include "display/pixels.h"

#include <climits>

namespace velto {
namespace {

constexpr size_t PALETTE_ENTRY_SIZE = 4;

constexpr uint32_t UNCOMPRESSED = 0;
constexpr uint32_t RLE8 = 1;

/// What follows a run length of 0. Any higher number is a count of literal pixels.
enum RleEscape { END_OF_ROW, END_OF_PICTURE, MOVE };

} // namespace

BmpReader::BmpReader(ByteView file)
{
    ByteReader header(file);
    const bool isBmp = header.Text(2) == "BM";
    header.Skip(8); // The file's size and two reserved words.
    size_t dataOffset = header.U32();
    const size_t infoSize = header.U32();
    const int32_t width = header.I32();
    const int32_t height = header.I32();
    header.Skip(2); // Planes.
    depth_ = header.U16();
    compression_ = header.U32();
    header.Seek(BMP_HEADERS_SIZE);
    if (!header.Ok() || !isBmp || width <= 0 || height == 0 || height == INT_MIN)
        return;
    if (depth_ != 24 && depth_ != 8) {
        status_ = Status::UnsupportedDepth;
        return;
    }
    size_ = {width, std::abs(height)};
    topDown_ = height < 0;

    // The last row may lack its padding.
    const size_t rowBytes = static_cast<size_t>(width) * (depth_ / 8);
    const bool hasPlainRows = depth_ == 24 || compression_ == UNCOMPRESSED;
    const size_t needed = hasPlainRows ? BmpStride(rowBytes) * (size_.height - 1) + rowBytes : 0;
    const auto canStartAt = [&](size_t offset) {
        return offset >= BMP_HEADERS_SIZE && offset <= file.size() && needed <= file.size() - offset;
    };
    if (depth_ == 24 && !canStartAt(dataOffset))
        dataOffset = BMP_HEADERS_SIZE;
    if (!canStartAt(dataOffset))
        return;

    data_ = file.subspan(dataOffset);
    const size_t paletteOffset = std::max(BMP_FILE_HEADER_SIZE + infoSize, BMP_HEADERS_SIZE);
    ReadPalette(file.first(dataOffset).subspan(std::min(paletteOffset, dataOffset)));
    status_ = Status::Ok;
}

void BmpReader::ReadPalette(ByteView entries)
{
    // An index beyond the palette gives its first colour.
    palette_.fill(OPAQUE_BLACK | ByteReader(entries).U32());
    ByteReader reader(entries);
    for (size_t i = 0; i < std::min(palette_.size(), entries.size() / PALETTE_ENTRY_SIZE); ++i)
        palette_[i] = OPAQUE_BLACK | reader.U32();
}

bool BmpReader::Decode(Surface target) const
{
    if (status_ != Status::Ok || target.GetSize() != size_)
        return false;
    if (depth_ == 8 && compression_ != UNCOMPRESSED) {
        FillArgb(target, OPAQUE_BLACK);
        return compression_ != RLE8 || DecodeRuns(target);
    }
    const size_t rowBytes = static_cast<size_t>(size_.width) * (depth_ / 8);
    for (int row = 0; row < size_.height; ++row) {
        const ByteView stored = data_.subspan(BmpStride(rowBytes) * row, rowBytes);
        const auto pixels = TargetRow(target, row);
        if (depth_ == 24)
            Bgr24ToArgb(pixels, stored);
        else
            std::ranges::transform(stored, pixels.begin(), [this](uint8_t index) { return palette_[index]; });
    }
    return true;
}

bool BmpReader::DecodeRuns(Surface target) const
{
    ByteReader reader(data_);
    int x = 0;
    int row = 0;
    const auto put = [&](uint8_t index) {
        if (x < size_.width)
            TargetRow(target, row)[x] = palette_[index];
        ++x;
    };
    while (row < size_.height) {
        const int length = reader.U8();
        const uint8_t value = reader.U8();
        if (!reader.Ok() || (length == 0 && value == END_OF_PICTURE))
            break;
        if (length > 0) {
            for (int i = 0; i < length; ++i)
                put(value);
        } else if (value == END_OF_ROW) {
            x = 0;
            ++row;
        } else if (value == MOVE) {
            x = std::min(x + reader.U8(), size_.width);
            row += reader.U8();
        } else {
            std::ranges::for_each(reader.Take(value), put);
            reader.Skip(value % 2);
        }
        // Some programs encode a row's padding too. A run that goes further is damage.
        if (static_cast<size_t>(x) > BmpStride(size_.width))
            return false;
    }
    return true;
}

std::span<uint32_t> BmpReader::TargetRow(Surface target, int storedRow) const
{
    return target.Row(topDown_ ? storedRow : size_.height - 1 - storedRow);
}

} // namespace velto
