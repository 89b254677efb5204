// Whether a sprite is on its way to somewhere that it will reach, and so can be waited for. A hidden sprite
// stands still, and a looping one never arrives.
#pragma once

#include "display/sprite.h"

namespace velto {

inline bool IsMoving(const CDIBSprite& sprite)
{
    return sprite.IsVisible() && sprite.GetScrollLoop() == SCROLL_LOOP::NOLOOP &&
           (sprite.GetMoveStepX() != 0 || sprite.GetMoveStepY() != 0);
}

inline bool IsAlphaFading(const CDIBSprite& sprite)
{
    return sprite.IsVisible() && sprite.GetAlphaStep() != 0;
}

inline bool IsFading(const CDIBSprite& sprite)
{
    return IsAlphaFading(sprite) || (sprite.IsVisible() && sprite.GetBrightnessStep() != 0);
}

inline bool IsZooming(const CDIBSprite& sprite)
{
    return sprite.IsVisible() && (sprite.GetZoomStepX() != 0 || sprite.GetZoomStepY() != 0);
}

inline bool IsTurning(const CDIBSprite& sprite)
{
    return sprite.IsVisible() && sprite.GetAngleStep() != 0;
}

inline bool HasFramesToPlay(const CDIBSprite& sprite)
{
    return sprite.IsAnimating() && !sprite.IsAtLastFrame();
}

} // namespace velto
