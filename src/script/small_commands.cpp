// Define tables, random numbers, the ranking of parameters, waits and the script's timer.
#include "data/list.h"
#include "data/numbers.h"
#include "display/display.h"
#include "platform/clock.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "settings/options.h"

#include <algorithm>
#include <array>

namespace velto {
namespace {

// Puts a name and the word after it into whichever table the calling command passes in. When the
// list refuses the entry, the script error is raised and the command still returns true.
bool Define(CScript& script, CList& list)
{
    Arguments args(script);
    // Read in a statement of its own, because C++ leaves the order of a call's arguments open and
    // the name has to come before its value.
    const std::string name = args.Word();
    if (!list.Set(name, args.Word()))
        script.ScriptError("これ以上登録できない"_sj);
    return true;
}

/// Seconds with a fraction, or an expression in whole seconds.
int32_t DurationInMilliseconds(CScript& script, std::string_view seconds)
{
    // The first point or comma decides. "1.5" is parsed as a decimal and gives 1500; "3" has
    // neither, goes through EvalExpr and gives 3000.
    for (const char c : seconds) {
        if (c == '.')
            return Truncate(ParseDecimal(seconds) * 1000);
        if (c == ',')
            script.ScriptError("不正な文字があります"_sj, seconds);
    }
    return script.EvalExpr(seconds) * 1000;
}

} // namespace

bool CScript::CmdDefine()
{
    return Define(*this, DefineList);
}

bool CScript::CmdDefCg()
{
    return Define(*this, CgDefList);
}

bool CScript::CmdRandom()
{
    State->SetVariable('R', Random(Arguments(*this).Number()));
    Shell->RefreshFlagViewer();
    return true;
}

/// Ranks five parameters, each as a share of its own maximum. Of equals the first wins.
bool CScript::CmdParamCalc()
{
    constexpr std::array MAXIMUM = {30, 28, 30, 32, 16};
    // In thousandths, rounded down: parameter 5 at 12 of 16 gives 750 and ranks above parameter 1
    // at 20 of 30, which gives 666. Ids start at 1, hence the two subtractions.
    const auto share = [&](uint8_t id) {
        return State->flags[FLAG_PARAMS + id - 1] * 1000 / MAXIMUM[id - 1];
    };

    std::array<uint8_t, MAXIMUM.size()> ids = {1, 2, 3, 4, 5};
    std::stable_sort(ids.begin(), ids.end(), [&](uint8_t a, uint8_t b) { return share(a) > share(b); });
    std::copy_n(ids.begin(), 2, &State->flags[FLAG_PARAM_RANKING]);
    return true;
}

bool CScript::CmdSetReadMode()
{
    State->flags[FLAG_READ_MODE] = static_cast<uint8_t>(Arguments(*this).Number());
    return true;
}

bool CScript::CmdNameCheck()
{
    State->SetVariable('V', Options.User.Name.empty());
    return true;
}

bool CScript::CmdTimerReset()
{
    TimerStart = platform::Milliseconds();
    return true;
}

bool CScript::CmdTimerGet()
{
    State->SetVariable('A', static_cast<int32_t>(platform::MillisecondsSince(TimerStart) / 1000));
    return true;
}

bool CScript::CmdWait(Wait kind)
{
    return WaitSeconds(Arguments(*this).Word(), kind);
}

bool CScript::WaitSeconds(std::string_view duration, Wait kind)
{
    constexpr double CAPTURED_FRAMES_PER_MILLISECOND = 0.0600024;

    const bool skippable = kind != Wait::Sleep;
    if ((JumpMode && skippable) || (kind == Wait::Skippable && Options.Effect.WaitCancel))
        return true;
    // In jump mode only a Sleep gets this far, and it ends that mode before waiting.
    EndJumpMode();

    const int32_t milliseconds = DurationInMilliseconds(*this, duration);
    // A timer wait counts from TimerStart, which CmdTimerReset sets: 5 seconds asked for 3 seconds
    // after the reset last 2 more.
    const uint32_t start = kind == Wait::Timer ? TimerStart : platform::Milliseconds();

    // Captured frames are not paced, so they are counted instead of timed.
    const bool countsFrames = FrameCapture && kind != Wait::Timer;
    int32_t framesLeft = Truncate(milliseconds * CAPTURED_FRAMES_PER_MILLISECOND);
    while (!Shell->FQuitting) {
        if (!Update())
            return false;
        if ((skippable && IsCutShort()) || Shell->FReturnToTitle)
            break;
        RenderFrame();
        // Tested after drawing, so even a wait of 0 shows one frame unless it is cut short. While
        // capturing, 1000 ms come to 60 frames.
        if (countsFrames ? --framesLeft <= 0 : platform::MillisecondsSince(start) >= milliseconds)
            break;
    }
    return true;
}

} // namespace velto
