#pragma once

#include "data/bytes.h"

namespace velto::authoring {

Bytes LzssEncode(ByteView data);

/// The packed form of a PSD or BMP file: its size, then its LZSS stream.
Bytes PackPicture(ByteView file);

} // namespace velto::authoring
