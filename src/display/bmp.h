// Writing pictures as 24-bit BMP files.
#pragma once

#include "display/surface.h"

#include <string_view>

namespace velto {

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
