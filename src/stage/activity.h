// Whether a sprite is on its way to somewhere that it will reach, and so can be waited for. A hidden sprite
// stands still, a looping one never arrives, and a step can be too small to change a float.
#pragma once

#include "display/sprite.h"

namespace velto {

inline bool Advances(float value, float step)
{
    return value + step != value;
}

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
    return sprite.IsVisible() && (Advances(sprite.GetZoomX(), sprite.GetZoomStepX()) ||
                                  Advances(sprite.GetZoomY(), sprite.GetZoomStepY()));
}

inline bool IsTurning(const CDIBSprite& sprite)
{
    return sprite.IsVisible() && Advances(sprite.GetAngle(), sprite.GetAngleStep());
}

inline bool HasFramesToPlay(const CDIBSprite& sprite)
{
    return sprite.IsAnimating() && !sprite.IsAtLastFrame();
}

} // namespace velto
