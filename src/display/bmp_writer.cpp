/*
 * Writes a surface as an uncompressed 24-bit BMP, at full size or reduced by dropping rows and
 * columns. ReductionFor picks the output size and two filters, KeptIndexes turns these into lists
 * of source columns and rows, and WriteBitmapFile copies the pixels where they cross. The whole
 * file is built in memory and written in one go.
 */
#include "data/file.h"
#include "display/bmp.h"

namespace velto {
namespace {

using Filter = bool (*)(int index);

struct Reduction {
    Size size;
    Filter keepsColumn;
    Filter keepsRow;
};

Reduction ReductionFor(BmpSize size, Size source)
{
    const auto alike = [](Size reduced, Filter keeps) { return Reduction{reduced, keeps, keeps}; };
    switch (size) {
    case BmpSize::Preset400x300: return alike({400, 300}, [](int i) { return i % 2 == 0; });
    // Of every ten indexes 2, 4, 6 and 8 stay, so 800 × 600 gives 320 × 240.
    case BmpSize::Preset320x240: return alike({320, 240}, [](int i) { return i % 2 == 0 && i % 10 != 0; });
    case BmpSize::Preset200x150: return alike({200, 150}, [](int i) { return i % 4 == 0; });
    case BmpSize::Preset160x120: return alike({160, 120}, [](int i) { return i % 4 == 0 && i % 20 != 0; });
    case BmpSize::Preset120x90:
        // Of every twenty indexes 4, 8 and 16 stay, so 800 × 600 gives 120 × 90.
        return alike({120, 90}, [](int i) { return i % 4 == 0 && i % 20 != 0 && i % 20 != 12; });
    case BmpSize::Thumbnail:
        // Made to fit 1024 × 768. Each full hundred keeps 39 indexes: ten hundreds, column 0 and 9
        // from the last 24 make 400 columns; seven hundreds and 27 from the last 68 make 300 rows.
        return {{400, 300},
                [](int x) { return x % 2 == 0 && (x % 10 != 0 || x == 0) && x % 100 != 26; },
                [](int y) { return y % 2 == 0 && y % 10 != 0 && y % 100 != 74; }};
    default: return alike(source, [](int) { return true; });
    }
}

std::vector<int> KeptIndexes(int available, int wanted, Filter keeps)
{
    std::vector<int> kept;
    for (int i = 0; i < available && std::ssize(kept) < wanted; ++i) {
        if (keeps(i))
            kept.push_back(i);
    }
    return kept;
}

Bytes Headers(Size size, size_t imageBytes)
{
    Bytes bytes{'B', 'M'};
    const auto put = [&bytes](size_t value, int width) {
        // Lowest byte first, as BMP requires: 800 in 4 bytes becomes 20 03 00 00 in hex.
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<uint8_t>(value >> 8 * i));
    };
    put(BMP_HEADERS_SIZE + imageBytes, 4);
    put(0, 4); // Reserved.
    put(BMP_HEADERS_SIZE, 4);
    put(BMP_HEADERS_SIZE - BMP_FILE_HEADER_SIZE, 4);
    put(size.width, 4);
    put(size.height, 4);
    put(1, 2);  // Planes.
    put(24, 2); // Bits for each pixel.
    put(0, 4);  // No compression.
    put(imageBytes, 4);
    // The fields above fill 38 bytes; the last 16 of the info header become zero.
    bytes.resize(BMP_HEADERS_SIZE);
    return bytes;
}

} // namespace

bool WriteBitmapFile(std::string_view path, ConstSurface pixels, BmpSize size, bool alphaAsGrey)
{
    if (pixels.Empty())
        return false;
    const Reduction reduction = ReductionFor(size, pixels.GetSize());
    const std::vector<int> columns = KeptIndexes(pixels.width, reduction.size.width, reduction.keepsColumn);
    const size_t stride = BmpStride(size_t{3} * reduction.size.width);

    Bytes file = Headers(reduction.size, stride * reduction.size.height);
    // The new bytes are zero, which leaves row padding and anything the source lacks black.
    file.resize(file.size() + stride * reduction.size.height);
    size_t rowStart = file.size();
    for (const int y : KeptIndexes(pixels.height, reduction.size.height, reduction.keepsRow)) {
        // BMP stores the bottom row first, so the top row goes to the end of the file and later
        // ones move towards the headers.
        rowStart -= stride;
        uint8_t* out = &file[rowStart];
        for (const int x : columns) {
            const uint32_t colour = alphaAsGrey ? Grey(AlphaOf(pixels.Row(y)[x])) : pixels.Row(y)[x];
            for (const uint32_t channel : {BlueOf(colour), GreenOf(colour), RedOf(colour)})
                *out++ = static_cast<uint8_t>(channel);
        }
    }
    return WriteWholeFile(path, file);
}

} // namespace velto
