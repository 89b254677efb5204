// The cross-fade of the three characters.
#pragma once

#include "display/sprite.h"
#include "script/script.h"

#include <vector>

namespace velto {

/// A picture for a layer, standing at the top of the screen. An empty one takes the layer away.
struct Placement {
    int layer;
    std::string picture;
    int x = 0;
};

/// Layers that are not named stay as they are.
void CrossfadeCharacters(CScript& script, const std::vector<Placement>& changes);

/// One character on its way from the picture in the partner slot to that in the slot itself. Two pictures
/// that cover each other are blended pixel by pixel, so that a change of expression shows only in the face.
class CharacterBlend {
public:
    explicit CharacterBlend(int slot);

    /// From 0, the old picture, to 255.
    void Show(int level);

private:
    CDIBSprite* incoming_;
    CDIBSprite* outgoing_;
    Rect area_;                       ///< What either picture covers. Empty when they fade by alpha.
    std::vector<uint32_t> oldPixels_; ///< Of that area, which the blend overwrites in the outgoing picture.
};

} // namespace velto
