// Waiting for what the sprites do by themselves. The records already hold the end values, and each wait sets
// the sprites to them, whether they arrived or the player cut the wait short.
#include "display/display.h"
#include "script/arguments.h"
#include "stage/activity.h"
#include "stage/effect_loop.h"

namespace velto {
namespace {

using Activity = bool (*)(const CDIBSprite&);

/// Waits for the layer that the script names, and answers which that was. Nothing in jump mode.
std::optional<int> WaitForLayer(CScript& script, Activity isBusy)
{
    const int layer = Arguments(script).Layer();
    if (script.JumpMode)
        return std::nullopt;
    WaitWhile(script, [&] { return isBusy(script.LayerSprite(layer)); });
    return layer;
}

bool IsMovingOrFading(const CDIBSprite& sprite)
{
    return IsMoving(sprite) || IsFading(sprite);
}

bool IsSceneBusy(const CScript& script)
{
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const CDIBSprite& sprite = script.LayerSprite(layer);
        if (IsMovingOrFading(sprite) || IsZooming(sprite) || IsTurning(sprite) ||
            (sprite.IsPlayOnce() && HasFramesToPlay(sprite)))
            return true;
    }
    return Dib->GetPanStep() != 0;
}

bool IsLooping(const CDIBSprite& sprite)
{
    return sprite.GetScrollLoop() != SCROLL_LOOP::NOLOOP;
}

void FinishFades(CDIBSprite& sprite, const LayerRecord& record)
{
    sprite.SetAlpha(record.alpha);
    sprite.SetBrightness(record.brightness);
    sprite.SetBrightnessStep(0);
}

} // namespace

bool CScript::CmdSpWait()
{
    if (const auto layer = WaitForLayer(*this, HasFramesToPlay))
        LayerSprite(*layer).SetFrame(LayerSprite(*layer).GetLastFrame());
    return true;
}

bool CScript::CmdAlphaWait()
{
    if (const auto layer = WaitForLayer(*this, IsAlphaFading))
        LayerSprite(*layer).SetAlpha(State->layers.alpha[*layer]);
    return true;
}

bool CScript::CmdZoomWait()
{
    if (const auto layer = WaitForLayer(*this, IsZooming))
        LayerSprite(*layer).SetZoom(State->layers.zoomX[*layer], State->layers.zoomY[*layer]);
    return true;
}

bool CScript::CmdRotateWait()
{
    if (const auto layer = WaitForLayer(*this, IsTurning))
        LayerSprite(*layer).SetAngle(State->layers.angle[*layer]);
    return true;
}

/// Waits for one layer, and then brings all of them to their places.
bool CScript::CmdMoveXYWait()
{
    if (!WaitForLayer(*this, IsMovingOrFading))
        return true;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        CDIBSprite& sprite = LayerSprite(layer);
        if (IsLooping(sprite))
            continue;
        const LayerRecord record = State->layers.Get(layer);
        sprite.SetPos(record.x, record.y);
        FinishFades(sprite, record);
    }
    return true;
}

bool CScript::CmdAllWait()
{
    if (JumpMode)
        return true;
    WaitWhile(*this, [&] { return IsSceneBusy(*this); });

    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        CDIBSprite& sprite = LayerSprite(layer);
        const LayerRecord record = State->layers.Get(layer);
        if (sprite.IsPlayOnce())
            sprite.SetFrame(sprite.GetLastFrame());
        sprite.SetZoom(record.zoomX, record.zoomY);
        sprite.SetAngle(record.angle);
        FinishFades(sprite, record);
        if (!IsLooping(sprite))
            sprite.SetPos(record.x, record.y);
    }
    Dib->SetPan(Dib->GetPanTarget());
    return true;
}

} // namespace velto
