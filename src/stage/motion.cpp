// Moving a layer: while the script waits, or by itself while the script goes on.
#include "data/numbers.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"
#include "stage/transitions.h"

namespace velto {
namespace {

/// The step, in 16.16 fixed point, that covers the distance in so many frames.
int64_t FixedStep(int from, int to, int frames)
{
    // For 100 pixels in 8 frames this is 6553600 / 8 = 819200, or 12.5 pixels a frame. Multiplying
    // first keeps the fraction, and 64 bits leave room for the product. With 0 frames the step is
    // 0, which callers take as a move without a journey.
    return frames == 0 ? 0 : (int64_t{to} - from) * FIXED_ONE / frames;
}

/// One axis of a move, in 16.16 fixed point.
struct Travel {
    static Travel Between(int from, int to, int64_t step)
    {
        return {int64_t{from} * FIXED_ONE, int64_t{to} * FIXED_ONE, step};
    }

    /// True once the target is reached or passed.
    bool Advance()
    {
        position += step;
        // An axis with step 0 never arrives, so the other one decides. A step that points away
        // from the target counts as arrived at the first call, which keeps a wrong sign from
        // running for ever.
        return step > 0 ? position >= target : step < 0 && position <= target;
    }
    // The shift rounds down below zero too, so -0.5 becomes -1.
    int Pixel() const { return static_cast<int>(position >> 16); }

    int64_t position;
    int64_t target;
    int64_t step;
};

/// The move ends when either axis arrives, and at once when neither has a step.
void MoveSprite(CScript& script, CDIBSprite& sprite, Point target, int64_t stepX, int64_t stepY)
{
    Travel x = Travel::Between(sprite.GetX(), target.x, stepX);
    Travel y = Travel::Between(sprite.GetY(), target.y, stepY);
    RunEffect(script, [&] {
        if ((stepX == 0 && stepY == 0) || x.Advance() || y.Advance())
            return false;
        sprite.SetPos(x.Pixel(), y.Pixel());
        script.RenderFrame();
        return true;
    });
    // Needed however the loop ended: after a cut, or when one axis arrived before the other.
    // Division also leaves remainders: 100 pixels in 3 frames make steps of 2184533, which add up
    // to 6553599, one unit short of the target.
    sprite.SetPos(target.x, target.y);
    script.RenderFrame();
}

/// Not recorded: a rebuilt scene has the layer back in its old place.
void MoveLayerY(CScript& script, int layer, int y, int step)
{
    CDIBSprite& sprite = script.LayerSprite(layer);
    // The step is in whole pixels a frame, and its sign must point towards y, or the layer is set
    // there without a visible move.
    if (!script.JumpMode)
        MoveSprite(script, sprite, {sprite.GetX(), y}, 0, int64_t{step} * FIXED_ONE);
}

/// A move that the sprite makes by itself. A fade's step also tells its direction: in or out, all the way.
struct Glide {
    Point target;
    // With 0 the sprite is put into its final state at once.
    int frames;
    // A step of 0 leaves the brightness alone, and likewise the alpha below.
    int brightnessStep = 0;
    int alphaStep = 0;
};

constexpr uint8_t FadeEnd(int step)
{
    return step > 0 ? FULL_LEVEL : 0;
}

void StartGlide(CDIBSprite& sprite, const Glide& glide)
{
    const auto step = [&](int from, int to) {
        return Truncate(static_cast<double>(FixedStep(from, to, glide.frames)));
    };
    sprite.SetMoveTarget(glide.target.x, glide.target.y);
    sprite.SetMoveStep(step(sprite.GetX(), glide.target.x), step(sprite.GetY(), glide.target.y));
    if (glide.brightnessStep != 0) {
        // A fade starts from the opposite end of its range: a step of 10 begins at 0 and heads for
        // 255, a step of -10 begins at 255 and heads for 0.
        sprite.SetBrightness(FULL_LEVEL - FadeEnd(glide.brightnessStep));
        sprite.SetBrightnessStep(glide.brightnessStep);
    }
    if (glide.alphaStep != 0) {
        sprite.SetAlpha(FULL_LEVEL - FadeEnd(glide.alphaStep));
        sprite.FadeAlpha(FadeEnd(glide.alphaStep), glide.alphaStep);
    }
}

void GlideLayer(CScript& script, int layer, const Glide& glide)
{
    // The record gets the final state at once, while the sprite is still on its way. A scene
    // rebuilt from it in the middle of a glide therefore shows the glide finished.
    LayerRecord record = script.State->layers.Get(layer);
    record.x = glide.target.x;
    record.y = glide.target.y;
    record.scrollLoop = SCROLL_LOOP::NOLOOP;
    // The glide takes the place of any scrolling that the record held.
    record.moveX = record.moveY = 0;
    if (glide.brightnessStep != 0)
        record.brightness = FadeEnd(glide.brightnessStep);
    if (glide.alphaStep != 0)
        record.alpha = FadeEnd(glide.alphaStep);
    script.State->layers.Set(layer, record);
    if (script.JumpMode)
        return;

    CDIBSprite& sprite = script.LayerSprite(layer);
    if (glide.frames != 0) {
        // Nothing waits here. The script goes on while the sprite moves, and a command that needs
        // the end of the glide has to wait for it, as CmdSlide4 does.
        StartGlide(sprite, glide);
        return;
    }
    sprite.SetPos(record.x, record.y);
    if (glide.brightnessStep != 0)
        sprite.SetBrightness(record.brightness);
    if (glide.alphaStep != 0)
        sprite.SetAlpha(record.alpha);
}

void OrbitLayer(CScript& script, int layer, Point radius, float step, int tilt)
{
    tagLAYER_STATE& layers = script.State->layers;
    layers.orbitStep[layer] = step;
    layers.orbitTilt[layer] = static_cast<int16_t>(tilt);
    layers.orbitRadiusX[layer] = static_cast<int16_t>(radius.x);
    layers.orbitRadiusY[layer] = static_cast<int16_t>(radius.y);
    // Each new orbit puts the recorded angle back to its default, so CmdSinCosStart must come
    // after this to have its angle kept.
    layers.orbitAngle[layer] = LayerRecord().orbitAngle;
    if (script.JumpMode)
        return;
    CDIBSprite& sprite = script.LayerSprite(layer);
    sprite.SetOrbit(step, tilt);
    sprite.SetOrbitRadius(radius.x, radius.y);
}

} // namespace

bool CScript::CmdMoveYPosi()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const int y = args.Number();
    MoveLayerY(*this, layer, y, args.Number());
    return true;
}

bool CScript::CmdScroll()
{
    constexpr int PIXELS_PER_FRAME = 5;
    Arguments args(*this);
    const int layer = args.Layer();
    const std::string word = args.Word();
    if (!JumpMode && word != "UP" && word != "SCROLL_UP" && word != "SCROLL_DOWN")
        return ParamError(word);
    // The positive step brings the layer down from above the screen: from -600 it needs 120 steps.
    // A layer already at 0 or lower down is set to 0 without a journey.
    MoveLayerY(*this, layer, 0, PIXELS_PER_FRAME);
    return true;
}

bool CScript::CmdMoveXYPosi()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const Point target = args.Position();
    const int frames = args.Number();
    CDIBSprite& sprite = LayerSprite(layer);
    if (!JumpMode) {
        // The steps are worked out from where the sprite stands now, not from the record. With 0
        // frames both are 0, and the layer goes straight to its target.
        MoveSprite(*this, sprite, target, FixedStep(sprite.GetX(), target.x, frames),
                   FixedStep(sprite.GetY(), target.y, frames));
    }
    // MoveSprite leaves the record alone, so the target is written here, after a jump as well.
    PlaceLayer(*this, layer, target);
    return true;
}

bool CScript::CmdMoveXYSet(bool withOrbit)
{
    Arguments args(*this);
    const int layer = args.Layer();
    // Inside braces C++ evaluates from left to right, so the script's order is position, frames,
    // brightness step, alpha step. Ordinary call arguments would not guarantee that.
    GlideLayer(*this, layer, {args.Position(), args.Number(), args.Number(), args.Number()});
    if (withOrbit) {
        const Point radius = args.Position();
        OrbitLayer(*this, layer, radius, static_cast<float>(args.Number()), 0);
    }
    return true;
}

bool CScript::CmdSinCos()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const Point radius = args.Position();
    const float step = args.Decimal();
    OrbitLayer(*this, layer, radius, step, args.Number());
    return true;
}

bool CScript::CmdSinCosStart()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const float angle = args.Decimal();
    State->layers.orbitAngle[layer] = angle;
    if (!JumpMode)
        LayerSprite(layer).SetOrbitAngle(angle);
    return true;
}

/// Three characters step one place aside. The one that leaves borrows the last background plane.
bool CScript::CmdSlide4(bool toLeft)
{
    constexpr int FRAMES = 25;
    constexpr int ALPHA_STEP = 10;
    const std::string picture = Arguments(*this).Name();
    const int exitSide = toLeft ? LAYER_CHARA2 : LAYER_CHARA3;
    const int entrySide = toLeft ? LAYER_CHARA3 : LAYER_CHARA2;
    const int exitX = State->CharaX(toLeft ? CharaPlace::Left3 : CharaPlace::Right3);
    const int entryX = State->CharaX(toLeft ? CharaPlace::Right3 : CharaPlace::Left3);

    // With toLeft, the second character goes to the plane, the first takes the second's layer, and
    // the third takes the first's. What the plane held ends up in the third's layer, where the new
    // picture then replaces it. The order of the three exchanges matters.
    ExchangeLayers(*this, exitSide, LAYER_PLANE3);
    ExchangeLayers(*this, LAYER_CHARA1, exitSide);
    ExchangeLayers(*this, entrySide, LAYER_CHARA1);
    UnlockDefCg(picture);
    ShowLayer(*this, entrySide, picture, Transition::FadeSet);
    if (picture.empty() && !JumpMode) {
        // Without a newcomer a box of one pixel fills the layer, so that the glide below still has
        // a sprite to move.
        LayerSprite(entrySide).CreateBox({1, 1});
        LayerSprite(entrySide).SetBitmapHasAlpha(true);
    }
    // The newcomer starts at twice its final distance from 0. With an entryX of 200 it starts at
    // 400 and moves 8 pixels in each of the 25 frames; the one that leaves goes out to twice exitX
    // in the same way.
    PlaceLayer(*this, entrySide, {2 * entryX, 0});

    GlideLayer(*this, entrySide, {.target = {entryX, 0}, .frames = FRAMES, .alphaStep = ALPHA_STEP});
    GlideLayer(*this, LAYER_CHARA1, {.target = {State->CharaX(CharaPlace::Center), 0}, .frames = FRAMES});
    GlideLayer(*this, exitSide, {.target = {exitX, 0}, .frames = FRAMES});
    GlideLayer(*this, LAYER_PLANE3, {.target = {2 * exitX, 0}, .frames = FRAMES, .alphaStep = -ALPHA_STEP});
    // The four glides run side by side. The plane is emptied after this wait, or the leaving
    // character would vanish before it had faded.
    CmdAllWait();
    ShowLayer(*this, LAYER_PLANE3, "", Transition::FadeSet);
    return true;
}

} // namespace velto
