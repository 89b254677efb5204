#pragma once

#include "display/surface.h"

#include <string>

namespace velto {

/// "Save007s.bmp".
std::string ThumbnailFileName(int slot);

/// Softens and reduces a picture of the screen, after a mosaic if the game lists one of the scene's pictures.
void WriteSaveThumbnail(int slot, ScreenPicture picture);

} // namespace velto
