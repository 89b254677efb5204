// The brightness and the alpha of single layers.
#include "data/numbers.h"
#include "display/sprite.h"
#include "script/arguments.h"
#include "stage/effect_loop.h"

#include <cstdlib>

namespace velto {
namespace {

/// The player cannot cut this fade short, so it must not go on beyond what an alpha can show.
bool FadeAndWait(CScript& script, CDIBSprite& sprite, int target, int step)
{
    const int64_t signedStep = std::abs(int64_t{step}) * (target < sprite.GetAlpha() ? -1 : 1);
    int64_t alpha = ClampToByte(sprite.GetAlpha());
    const auto frame = [&] {
        alpha += signedStep;
        const bool arrived = step == 0 || (signedStep > 0 ? alpha >= target : alpha <= target);
        sprite.SetAlpha(arrived ? target : static_cast<int>(alpha));
        script.RenderFrame();
        return !arrived;
    };
    return RunEffect(script, frame, CutShort::Never);
}

/// At least 1 in the right direction, unless there is no distance or no time.
int StepOver(int distance, int frames)
{
    const int step = Divide(distance, frames);
    return step == 0 && frames != 0 ? std::clamp(distance, -1, 1) : step;
}

} // namespace

bool CScript::CmdSetFade()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const int brightness = args.Number();
    State->layers.brightness[layer] = static_cast<uint8_t>(brightness);
    LayerSprite(layer).SetBrightness(brightness);
    return true;
}

bool CScript::CmdSetAlpha(bool gradually)
{
    Arguments args(*this);
    const int layer = args.Layer();
    const int alpha = args.Number();
    const int step = gradually ? args.Number() : 0;
    State->layers.alpha[layer] = static_cast<uint8_t>(alpha);
    if (JumpMode)
        return true;
    if (gradually)
        return FadeAndWait(*this, LayerSprite(layer), ClampToByte(alpha), step);
    LayerSprite(layer).SetAlpha(alpha);
    return true;
}

bool CScript::CmdAlpha()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const int alpha = args.Number();
    const std::string pace = args.Word(); // A step, or a slash and a number of frames.
    const int step = pace.starts_with('/')
                         ? StepOver(alpha - State->layers.alpha[layer], EvalExpr(pace.substr(1)))
                         : EvalExpr(pace);
    State->layers.alpha[layer] = static_cast<uint8_t>(alpha);
    if (JumpMode)
        return true;
    if (step != 0)
        LayerSprite(layer).FadeAlpha(alpha, step);
    else
        LayerSprite(layer).SetAlpha(alpha);
    return true;
}

} // namespace velto
