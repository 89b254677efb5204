// Layers that scroll by themselves.
#include "stage/scrolling.h"

#include "script/arguments.h"
#include "stage/pictures.h"
#include "stage/transitions.h"

namespace velto {
namespace {

// Loads the picture only to measure it. One larger than the screen gets a negative position, so it
// overhangs both sides about equally.
Point CentredPosition(std::string_view picture)
{
    CDIBSprite probe;
    probe.LoadImage(PsdOrBmpPath(picture));
    return {SCREEN_WIDTH / 2 - probe.GetWidth() / 2, SCREEN_HEIGHT / 2 - probe.GetHeight() / 2};
}

} // namespace

bool CScript::CmdSpx()
{
    using enum SCROLL_LOOP;
    Arguments args(*this);
    const std::string picture = args.Name();
    const int layer = args.Layer();
    const float a = args.Decimal(); // The motion in x and y; for LOOP_X, the angle and the speed.
    const float b = args.Decimal();
    const auto loop = args.OneOf<SCROLL_LOOP>({{"NOLOOP", NOLOOP}, {"LOOP", LOOP}, {"LOOP_X", LOOP_X}});
    if (layer == LAYER_BACKGROUND)
        ClearCharaTint(*State);
    UnlockDefCg(picture);
    if (!loop)
        return true;

    const bool isStrip = loop == LOOP_X;
    // The angle is cut to whole degrees before the motion is worked out, because the record keeps
    // it as an integer and RecordedSpeed needs both to agree: 45.9 counts as 45 throughout.
    const int angle = isStrip ? Truncate(a) : 0;
    // Angle 90 at speed 2 gives about x 0 and y -131072, two pixels a frame upwards in 16.16.
    const Point motion = isStrip ? MotionAlong(angle, b) : FixedMotion(a, b);
    ShowLayer(*this, layer, picture, Transition::FadeSet, isStrip ? CentredPosition(picture) : Point{});
    RecordMotion(State->layers, layer, motion);
    State->layers.scrollLoop[layer] = *loop;
    State->layers.angle[layer] = static_cast<int16_t>(angle);
    // In a jump the records are enough: RebuildScene applies them to the sprite at its end.
    if (JumpMode)
        return true;

    CDIBSprite& sprite = LayerSprite(layer);
    sprite.SetMoveStep(motion.x, motion.y);
    sprite.SetScrollLoop(*loop);
    if (isStrip) {
        sprite.SetAngle(static_cast<float>(angle));
        sprite.SetRotationCentre(ROTATION_CENTRE::OBJECT_CENTER);
        // CmdRotateSet reads this speed back when it sends the strip along a new angle.
        sprite.SetScrollSpeed(b);
    }
    return true;
}

bool CScript::CmdLoopChange()
{
    Arguments args(*this);
    const int layer = args.Layer();
    // Only the speed is new; the direction comes from the recorded angle, and a negative speed
    // runs it backwards.
    const Point motion = MotionAlong(State->layers.angle[layer], args.Decimal());
    const std::string later = args.Word();
    RecordMotion(State->layers, layer, motion);
    // Both "0" and "/0" change the moving sprite at once. After "/3" only the record has the new
    // motion, and the sprite keeps its old one.
    if (!JumpMode && ParseDecimal(later.substr(later.starts_with('/') ? 1 : 0)) == 0)
        LayerSprite(layer).SetMoveStep(motion.x, motion.y);
    return true;
}

} // namespace velto
