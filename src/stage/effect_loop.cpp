/*
 * Runs effects frame by frame and ends them early when the player or the settings ask for it.
 * RunLevels wraps a level counter in a frame function for RunEffect, which polls before each frame
 * and makes the cut-short test where CutShort puts it. EffectStep takes the step from the options.
 */
#include "stage/effect_loop.h"

#include "script/shell.h"
#include "settings/options.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace velto {

int EffectStep(int divisor)
{
    constexpr int SLOWEST = static_cast<int>(std::size(EFFECT_SPEED_STEPS)) - 1;
    const int index = std::abs(std::clamp(Options.Effect.Speed, -SLOWEST, SLOWEST));
    // A large divisor would give 0, and RunLevels would then stay on one level.
    return std::max(1, EFFECT_SPEED_STEPS[index] / divisor);
}

bool IsSkipping()
{
    return IsInputHeld(INPUT_SKIP) || SkipMode;
}

bool IsHurrying()
{
    return IsSkipping() || (AutoMode && Options.Skip.Effect);
}

bool RunEffect(CScript& script, const std::function<bool()>& frame, CutShort when)
{
    const auto goesOn = [&] {
        switch (when) {
        case CutShort::BeforeFrame: return !script.IsCutShort() && frame();
        case CutShort::ClickFirst: return !script.CheckClickCancel() && !script.IsCutShort() && frame();
        case CutShort::AfterFrame: {
            const bool unfinished = frame();
            return !script.IsCutShort() && unfinished;
        }
        default: return frame();
        }
    };
    while (!script.PollFrame(false) && goesOn()) {
    }
    return !Shell->FQuitting;
}

bool RunLevels(CScript& script, Levels levels, const std::function<void(int)>& apply, CutShort when)
{
    const int direction = levels.last < levels.first ? -1 : 1;
    int64_t level = levels.first;
    const auto frame = [&] {
        apply(static_cast<int>(level));
        script.RenderFrame();
        level += int64_t{levels.step} * direction;
        // From 0 to 254 by 100 the levels are 0, 100 and 200. The last value may thus never be
        // applied.
        return (levels.last - level) * direction >= 0;
    };
    return RunEffect(script, frame, when);
}

} // namespace velto
