// Turning layers. Only the accelerated path shows it, but the records and the frames are the same on both.
#include "display/display.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"
#include "stage/scrolling.h"

#include <cstdlib>

namespace velto {
namespace {

constexpr int FULL_TURN = 360;

int Normalised(int64_t degrees)
{
    return static_cast<int>((degrees % FULL_TURN + FULL_TURN) % FULL_TURN);
}

void TurnScene(CScript& script, int degrees)
{
    const int step = EffectStep(2);
    const auto turn = [&](int) {
        for (int layer = 0; layer < LAYER_COUNT; ++layer) {
            CDIBSprite& sprite = script.LayerSprite(layer);
            sprite.SetAngle(sprite.GetAngle() + static_cast<float>(step));
        }
    };
    if (degrees > 0)
        RunLevels(script, {1, degrees, step}, turn, CutShort::AfterFrame);
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        script.LayerSprite(layer).SetAngle(script.State->layers.angle[layer]);
    script.RenderFrame();
}

void StartTurn(CDIBSprite& sprite, int degrees, int frames)
{
    const auto target = static_cast<float>(degrees);
    sprite.SetAngleTarget(target);
    sprite.SetAngleStep((target - sprite.GetAngle()) / static_cast<float>(frames));
}

/// Neither a click nor a play mode ends the waits of a strip; Ctrl is the way out of an absurdly long one.
void WaitForStrip(CScript& script, const CDIBSprite& strip, const std::function<bool()>& busy)
{
    const auto frame = [&] {
        if (IsInputHeld(INPUT_SKIP) || !Dib->StepsLayer(strip) || !busy())
            return false;
        script.RenderFrame();
        return true;
    };
    RunEffect(script, frame, CutShort::Never);
}

/// A strip starts over at the same place after each round, so one that has not met x 0 by its second restart
/// never will.
void WaitForZeroX(CScript& script, const CDIBSprite& strip)
{
    constexpr int MAX_RESTARTS = 2;
    int restarts = 0;
    int lastX = strip.GetX();
    int64_t expected = 0; // How far it should have come since it was last seen to move.
    WaitForStrip(script, strip, [&] {
        const int step = strip.GetMoveStepX();
        const int moved = step < 0 ? lastX - strip.GetX() : strip.GetX() - lastX;
        lastX = strip.GetX();
        if (moved < 0 || (moved == 0 && expected >= FIXED_ONE))
            ++restarts;
        expected = (moved == 0 ? expected : 0) + std::abs(int64_t{step});
        return lastX != 0 && step != 0 && restarts < MAX_RESTARTS;
    });
}

/// The strip stops at x 0, turns, and sets off in its new direction.
void TurnStrip(CScript& script, CDIBSprite& strip, int degrees, int frames, Point motion)
{
    WaitForZeroX(script, strip);
    strip.SetMoveStep(0, 0);
    StartTurn(strip, degrees, frames);
    WaitForStrip(script, strip, [&] { return strip.GetAngleStep() != 0; });
    strip.SetAngle(static_cast<float>(degrees));
    strip.SetMoveStep(motion.x, motion.y);
}

} // namespace

bool CScript::CmdRotate()
{
    Arguments args(*this);
    const int degrees = args.Number();
    const auto relative = args.OneOf<bool>({{"ROTATE_SET", false}, {"ROTATE_MOVE", true}});
    if (!relative)
        return true;

    tagLAYER_STATE& layers = State->layers;
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const int angle = *relative ? Normalised(int64_t{layers.angle[layer]} + degrees) : degrees;
        layers.angle[layer] = static_cast<int16_t>(angle);
        layers.rotationCentre[layer] = ROTATION_CENTRE::DISPLAY_CENTER;
        if (JumpMode)
            continue;
        LayerSprite(layer).SetRotationCentre(ROTATION_CENTRE::DISPLAY_CENTER);
        if (!*relative)
            LayerSprite(layer).SetAngle(static_cast<float>(degrees));
    }
    if (*relative && !JumpMode)
        TurnScene(*this, degrees);
    return true;
}

bool CScript::CmdRotateSet()
{
    using enum ROTATION_CENTRE;
    Arguments args(*this);
    const int layer = args.Layer();
    const int degrees = args.Number();
    const int frames = args.Number();
    const auto centre = args.OneOf<ROTATION_CENTRE>({{"OBJECT_CENTER", OBJECT_CENTER},
                                                     {"OBJECT_UNDER", OBJECT_UNDER},
                                                     {"DISPLAY_CENTER", DISPLAY_CENTER}});
    if (!centre)
        return true;

    CDIBSprite& sprite = LayerSprite(layer);
    const LayerRecord old = State->layers.Get(layer);
    const bool isStrip = old.scrollLoop == SCROLL_LOOP::LOOP_X;
    const Point motion = MotionAlong(degrees, JumpMode ? RecordedSpeed(old) : sprite.GetScrollSpeed());
    State->layers.angle[layer] = static_cast<int16_t>(degrees);
    State->layers.rotationCentre[layer] = *centre;
    if (isStrip)
        RecordMotion(State->layers, layer, motion);
    if (JumpMode)
        return true;

    sprite.SetRotationCentre(*centre);
    if (frames == 0)
        sprite.SetAngle(static_cast<float>(degrees));
    else if (frames > 0 && isStrip)
        TurnStrip(*this, sprite, degrees, frames, motion);
    else if (frames > 0)
        StartTurn(sprite, degrees, frames);
    return true;
}

} // namespace velto
