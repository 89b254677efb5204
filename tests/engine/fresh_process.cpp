/*
 * Returns the engine's globals and the headless devices to their starting state, so that several
 * games can run one after another in one test process. Objects with a known empty state are
 * assigned or cleared directly. The others go through KeepAsAtStart, which relies on the first
 * reset coming before any game has changed them.
 */
#include "engine/fresh_process.h"

#include "data/list.h"
#include "data/read_list.h"
#include "display/display.h"
#include "engine/scripted_dialogs.h"
#include "headless/audio_output.h"
#include "headless/headless.h"
#include "headless/screen.h"
#include "savedata/screen_parts.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/bgm_loop.h"
#include "sound/sound_device.h"

#include <tuple>

namespace velto {
namespace {

/// Remembers the globals' values at the first call, and brings them back at each later one.
template <auto&... Globals>
void KeepAsAtStart()
{
    // Each distinct list of globals makes its own instance of this template, with its own copy of
    // the values. A global changed before the first call would keep that changed value as its
    // start.
    static const std::tuple atStart{Globals...};
    std::tie(Globals...) = atStart;
}

} // namespace

void ResetProcessState()
{
    headless::Reset();
    headless::ResetScreen();
    headless::Speakers = {};
    Dialogs = {};

    Options = {};
    InitSaveData(SaveData);
    ReadList.Clear();
    DefineList = CgDefList = {};
    // May still point at a script on the stack of a test that has ended.
    ReplayScript = nullptr;

    KeepAsAtStart<IgnoreBranches, AutoSelect, BackgroundOff, VoiceCheck, MakeCgMode, ShowAllExtras,
                  SilentAutoClick, StopSkipAtNewVoice, LayoutCheck, JumpStopLine>();
    KeepAsAtStart<InputHeld, InputEvents, AutoMode, SkipMode, WindowShown, BacklogOpen, SaveLoadOpen,
                  WaitingForInput, CloseBacklogRequest, CloseSaveLoadRequest, EndReportArmed,
                  AutoSaveFailureReported, VoiceAutoClickArmed, VoiceHideActive, AutoReturn, ForceFaceWindow,
                  SelectCaption, SelectCaption2, CentreChoices, CentreNames, VoicePanFrames>();
    KeepAsAtStart<Direct3DMode, DeviceLost, FrameCapture, CaptureFrameCount, IndentChars, KinsokuChars,
                  ZenSpaceCut>();
    KeepAsAtStart<VoLimitReported, VoSelLimitReported>();
    KeepAsAtStart<LoadScreenPage, SaveScreenPage, CurrentExtrasTab, MenuBgm>();
    KeepAsAtStart<BGM_LOOP_TABLE, BgmLoopEnabled, BgmLoopOffset, DSoundErrorPending>();
}

} // namespace velto
