// A BMP file at each depth, down to its pixels.
#include "authoring/byte_writer.h"
#include "display/bitmap.h"
#include "display/display.h"
#include "fuzz/driver/target.h"
#include "support/os2_bitmap.h"

namespace velto::fuzz {
namespace {

Bytes PalettedBmp(Size size, bool runs, const Bytes& rows)
{
    constexpr int COLOURS = 2;
    authoring::ByteWriter file;
    file.Text("BM");
    file.Zeros(8);
    for (const int field : {int{BMP_HEADERS_SIZE} + 4 * COLOURS, 40, size.width, size.height})
        file.U32(field);
    file.U16(1); // Planes.
    file.U16(8);
    for (const int field : {int{runs}, 0, 0, 0, COLOURS, 0, 0x102030, 0x405060})
        file.U32(field);
    file.Append(rows);
    return file.Written();
}

} // namespace

std::vector<Bytes> Seeds()
{
    return {PlainBmp(0x123456, {3, 2}), PalettedBmp({3, -2}, false, {0, 1, 0, 0, 1, 0, 1, 0}),
            PalettedBmp({4, 3}, true, {4, 1, 0, 0, 0, 3, 1, 0, 1, 0, 0, 2, 0, 1, 1, 1, 0, 1}),
            Os2Bitmap({3, 2}, 8, Bytes{0x30, 0x20, 0x10, 0x60, 0x50, 0x40}, Bytes{0, 1, 0, 0, 1, 0, 1, 0})};
}

void Try(ByteView input)
{
    // A larger one finds nothing more, only slower.
    constexpr int64_t MAX_PIXELS = 1 << 18;

    const BmpReader reader(input, BmpReader::Depths::Every);
    if (reader.GetStatus() == BmpReader::Status::Ok &&
        int64_t{reader.GetSize().width} * reader.GetSize().height > MAX_PIXELS)
        return;
    // The accelerated path reads more depths than the software one.
    for (const bool accelerated : {false, true}) {
        Direct3DMode = accelerated;
        const bool loaded = CDIBitmap().DecodeBmp(input, "a.bmp");
        Require(loaded == headless::TakeBoxTexts().empty(), "The report does not match the result");
    }
    Direct3DMode = false;
}

} // namespace velto::fuzz
