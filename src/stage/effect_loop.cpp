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

bool RunEffect(CScript& script, const std::function<bool()>& frame, Stop stop)
{
    while (!script.PollFrame(false)) {
        if ((stop == Stop::WhenCutShort && script.IsCutShort()) || !frame())
            break;
    }
    return !Shell->FQuitting;
}

bool RunLevels(CScript& script, Levels levels, const std::function<void(int)>& apply, Stop stop)
{
    const int direction = levels.last < levels.first ? -1 : 1;
    int64_t level = levels.first;
    const auto frame = [&] {
        apply(static_cast<int>(level));
        script.RenderFrame();
        level += int64_t{levels.step} * direction;
        return (levels.last - level) * direction >= 0;
    };
    return RunEffect(script, frame, stop);
}

void WaitWhile(CScript& script, const std::function<bool()>& busy)
{
    const auto frame = [&] {
        script.RenderFrame();
        return !script.IsCutShort() && busy();
    };
    RunEffect(script, frame, Stop::WhenDone);
}

} // namespace velto
