// Getting a scene's picture into a sprite, by its name in the script.
#pragma once

#include "display/sprite.h"
#include "script/script.h"

namespace velto {

/// A missing picture is reported and leaves the sprite as it is. With MakeCgMode a placeholder is made.
bool LoadScenePicture(CScript& script, CDIBSprite& sprite, std::string_view name);

/// Loads and tints a layer's picture, and starts its animation, once through.
void LoadLayerPicture(CScript& script, int layer, CDIBSprite& sprite, std::string_view name, Point position);

/// Like MakeImagePath, but the PSD comes first.
std::string PsdOrBmpPath(std::string_view name);

} // namespace velto
