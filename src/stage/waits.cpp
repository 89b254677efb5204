// Waiting for what the sprites do by themselves. The records already hold the end values, and each wait sets
// the sprites to them, whether they arrived or the player cut the wait short.
#include "display/display.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"

namespace velto {
namespace {

bool IsLooping(const CDIBSprite& sprite)
{
    return sprite.GetScrollLoop() != SCROLL_LOOP::NOLOOP;
}

/// Towards a place that it will reach. On the accelerated path a looping sprite never arrives.
bool IsMoving(const CDIBSprite& sprite)
{
    return !(Direct3DMode && IsLooping(sprite)) && (sprite.GetMoveStepX() != 0 || sprite.GetMoveStepY() != 0);
}

bool IsAlphaFading(const CDIBSprite& sprite)
{
    return sprite.GetAlphaStep() != 0;
}

bool IsFading(const CDIBSprite& sprite)
{
    return IsAlphaFading(sprite) || sprite.GetBrightnessStep() != 0;
}

bool IsMovingOrFading(const CDIBSprite& sprite)
{
    return IsMoving(sprite) || IsFading(sprite);
}

bool IsZooming(const CDIBSprite& sprite)
{
    return sprite.GetZoomStepX() != 0 || sprite.GetZoomStepY() != 0;
}

bool IsTurning(const CDIBSprite& sprite)
{
    return sprite.GetAngleStep() != 0;
}

bool HasFramesToPlay(const CDIBSprite& sprite)
{
    return sprite.IsAnimating() && !sprite.IsAtLastFrame();
}

bool IsSceneBusy(const CScript& script)
{
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const CDIBSprite& sprite = script.LayerSprite(layer);
        if (sprite.IsVisible() &&
            ((IsMoving(sprite) && !IsLooping(sprite)) || IsFading(sprite) || IsZooming(sprite) ||
             IsTurning(sprite) || (sprite.IsPlayOnce() && HasFramesToPlay(sprite))))
            return true;
    }
    return Dib->GetPanStep() != 0;
}

void WaitWhile(CScript& script, const std::function<bool()>& busy, CutShort when = CutShort::AfterFrame)
{
    const auto frame = [&] {
        script.RenderFrame();
        return busy();
    };
    RunEffect(script, frame, when);
}

/// Waits for the layer that the script names, and answers which that was. Nothing in jump mode.
std::optional<int> WaitForLayer(CScript& script, bool (*isBusy)(const CDIBSprite&),
                                CutShort when = CutShort::AfterFrame)
{
    const int layer = Arguments(script).Layer();
    if (script.JumpMode)
        return std::nullopt;
    const CDIBSprite& sprite = script.LayerSprite(layer);
    WaitWhile(
        script, [&] { return Dib->StepsLayer(sprite) && isBusy(sprite); }, when);
    return layer;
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
    if (const auto layer = WaitForLayer(*this, IsZooming, CutShort::ClickFirst))
        LayerSprite(*layer).SetZoom(State->layers.zoomX[*layer], State->layers.zoomY[*layer]);
    return true;
}

bool CScript::CmdRotateWait()
{
    if (const auto layer = WaitForLayer(*this, IsTurning, CutShort::ClickFirst))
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
