#pragma once

#include "authoring/byte_writer.h"
#include "display/bmp.h"
#include "platform/geometry.h"

namespace velto {

/// A bitmap with the header of OS/2 1.x: 12 bytes, with sides of 16 bits. The palette is its entries of blue,
/// green and red, 3 bytes each, and the rows follow it.
inline Bytes Os2Bitmap(Size size, int depth, ByteView palette, ByteView rows)
{
    constexpr size_t CORE_INFO_SIZE = 12;
    authoring::ByteWriter file;
    file.Text("BM");
    file.Zeros(8); // The file's size, which readers do not need, and two reserved words.
    file.U32(BMP_FILE_HEADER_SIZE + CORE_INFO_SIZE + palette.size());
    file.U32(CORE_INFO_SIZE);
    for (const int field : {size.width, size.height, 1, depth})
        file.U16(static_cast<uint16_t>(field));
    file.Append(palette);
    file.Append(rows);
    return file.Written();
}

} // namespace velto
