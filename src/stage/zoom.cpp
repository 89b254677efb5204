/*
 * Carries out the script's zoom commands. CmdZoom2 and CmdZoomSet write the target into the layer
 * records first, so jump mode can stop there, and then work on the sprite. CmdZoom2 returns when
 * the zoom has arrived, while CmdZoomSet hands the sprite a target and a step and lets the script
 * go on. CmdZoom leaves the records alone: it shows the scene at multiples of the recorded zooms
 * and then returns to them.
 */
#include "display/sprite.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"

#include <cmath>

namespace velto {
namespace {

struct Zoom {
    float x;
    float y;
};

void RecordZoom(tagLAYER_STATE& layers, int layer, Zoom zoom, ZOOM_ANCHOR anchor)
{
    layers.zoomX[layer] = zoom.x;
    layers.zoomY[layer] = zoom.y;
    layers.zoomAnchor[layer] = anchor;
}

/// Every layer at so many times its recorded zoom, about the middle of the screen.
void MagnifyScene(const CScript& script, float factor)
{
    const tagLAYER_STATE& layers = script.State->layers;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        CDIBSprite& sprite = script.LayerSprite(layer);
        sprite.SetZoomOrigin(ZOOM_ANCHOR::DISPLAY_CENTER);
        sprite.SetZoom(layers.zoomX[layer] * factor, layers.zoomY[layer] * factor);
    }
}

/// A click does not end this zoom.
void ZoomAndWait(CScript& script, CDIBSprite& sprite, Zoom target, int frames)
{
    // Needs a frame count above 0, since it divides by it. With 4 frames the shares are 0.25, 0.5,
    // 0.75 and 1.
    const Zoom start{sprite.GetZoomX(), sprite.GetZoomY()};
    int drawn = 0;
    const auto frame = [&] {
        if (IsHurrying())
            return false;
        // Drawn before the zoom changes, so each frame shows the previous step; the RenderFrame
        // after the loop shows the target.
        script.RenderFrame();
        const float share = static_cast<float>(++drawn) / static_cast<float>(frames);
        sprite.SetZoom(std::lerp(start.x, target.x, share), std::lerp(start.y, target.y, share));
        return drawn < frames;
    };
    RunEffect(script, frame, CutShort::Never);
    // Hurrying can end the loop early, so the target is set here in any case.
    sprite.SetZoom(target.x, target.y);
    script.RenderFrame();
}

} // namespace

bool CScript::CmdZoom()
{
    // In halves: from 1 to 15 times the size, or back.
    constexpr Levels GROWING{2, 30, 1};
    constexpr Levels SHRINKING{30, 2, 1};
    const auto levels = Arguments(*this).OneOf<Levels>({{"ZOOM_OUT", GROWING}, {"ZOOM_IN", SHRINKING}});
    if (!levels || JumpMode)
        return true;
    const auto magnify = [&](int halves) { MagnifyScene(*this, static_cast<float>(halves) / 2); };
    RunLevels(*this, *levels, magnify, CutShort::AfterFrame);
    // Factor 1 gives each layer its recorded zoom again, also when the effect was cut short at
    // some other size.
    MagnifyScene(*this, 1);
    return true;
}

bool CScript::CmdZoom2()
{
    Arguments args(*this);
    const int layer = args.Layer();
    // Braces evaluate from left to right, so x is read from the script before y.
    const Zoom zoom{args.Decimal(), args.Decimal()};
    const int frames = args.Number();
    RecordZoom(State->layers, layer, zoom, ZOOM_ANCHOR::OBJECT_UNDER);
    // A negative count changes the record and leaves the sprite as it is.
    if (JumpMode || frames < 0)
        return true;

    CDIBSprite& sprite = LayerSprite(layer);
    sprite.SetZoomOrigin(ZOOM_ANCHOR::OBJECT_UNDER);
    if (frames == 0)
        sprite.SetZoom(zoom.x, zoom.y);
    else
        ZoomAndWait(*this, sprite, zoom, frames);
    return true;
}

bool CScript::CmdZoomSet()
{
    using enum ZOOM_ANCHOR;
    Arguments args(*this);
    const int layer = args.Layer();
    const Zoom zoom{args.Decimal(), args.Decimal()};
    const int frames = args.Number();
    const auto given = args.OneOf<ZOOM_ANCHOR>({{"DISPLAY_CENTER", DISPLAY_CENTER},
                                                {"OBJECT_UNDER", OBJECT_UNDER},
                                                {"OBJECT_CENTER", OBJECT_CENTER}});
    // A missing or unknown anchor word falls back to the middle of the screen.
    const ZOOM_ANCHOR anchor = given.value_or(DISPLAY_CENTER);
    RecordZoom(State->layers, layer, zoom, anchor);
    if (JumpMode)
        return true;

    CDIBSprite& sprite = LayerSprite(layer);
    sprite.SetZoomOrigin(anchor);
    if (frames == 0) {
        sprite.SetZoom(zoom.x, zoom.y);
    } else if (frames > 0) {
        sprite.SetZoomTarget(zoom.x, zoom.y);
        // From zoom 1 to 2 in 50 frames the step is 0.02; for a shrinking picture it is negative.
        // A negative frame count sets the origin but starts no zoom.
        sprite.SetZoomStep((zoom.x - sprite.GetZoomX()) / static_cast<float>(frames),
                           (zoom.y - sprite.GetZoomY()) / static_cast<float>(frames));
    }
    return true;
}

} // namespace velto
