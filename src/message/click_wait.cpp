// The wait after a message. It ends on a click, or by itself: in auto mode, in skip mode, or after the voice.
#include "data/data_file.h"
#include "data/read_list.h"
#include "display/display.h"
#include "message/window_parts.h"
#include "platform/clock.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <algorithm>
#include <utility>

namespace velto {
namespace {

constexpr std::string_view PLAIN_ICON = "cg\\_Ret.psd";
constexpr std::string_view AUTO_ICON = "cg\\_RetAuto.psd";
constexpr std::string_view SKIP_ICON = "cg\\_RetSkip.psd";
constexpr int PLAIN_ICON_FRAME_DELAY = 44;

// Turns Options.Skip2.Wait into milliseconds: a setting of 50 holds a skipped message for 200 ms.
constexpr int64_t SKIP_MILLISECONDS_PER_STEP = 4;
constexpr int64_t AUTO_MILLISECONDS_PER_STEP = 19;
// At this WaitPre or above, IsAutoDue sets no upper limit. Lower values count from zero, so 0 to 4
// mean a limit of 1 to 5 seconds.
constexpr int AUTO_WAIT_UNLIMITED = 5;

CDIBSprite& WaitIcon()
{
    return *Sprites[SPR_WAIT_ICON];
}

// A channel with a negative fade step does not count, even while it still plays, so such a voice
// does not arm the automatic click in ShowWaitIcon.
bool IsVoiceSpeaking()
{
    for (int i = 0; i < VOICE_CHANNELS; ++i) {
        const CDSB& channel = *SoundChannels[SOUND_CH_VOICE + i];
        if (channel.IsPlaying() && channel.GetFadeStep() >= 0)
            return true;
    }
    return false;
}

bool IsSoundFading()
{
    return std::ranges::any_of(SoundChannels, [](const auto& channel) {
        return channel->IsPlaying() && channel->GetFadeStep() != 0;
    });
}

/// For the developer who checks a new delivery: the file is over an hour younger than the voice before it.
bool IsNewVoice(std::string_view name)
{
    constexpr int ONE_HOUR = 10000;
    static FileTime LastVoiceFileTime;

    CFile file;
    const std::optional<FileTime> time = file.Open(SoundPath(name)) ? file.GetTime() : std::nullopt;
    if (!time)
        return false;
    // Stored whether or not the voice proves new, so the next call compares with this file. Asking
    // again about the same voice returns false, because the file is then compared with itself. A
    // file that cannot be read leaves the stored time alone.
    const FileTime last = std::exchange(LastVoiceFileTime, *time);
    return *time > FileTime{last.date, last.time + ONE_HOUR};
}

// One object serves one wait. Run calls Begin, repeats Pass until it yields an End, and cleans up
// with Finish where the script goes on from here.
class ClickWait {
public:
    enum class End {
        Advance,
        JumpedBack, ///< The backlog has taken the game to an earlier message.
        Abandoned,  ///< By a load, a return to the title or quitting.
        LeaveReplay,
    };

    ClickWait(CScript& script, bool skippable, bool newPage)
        : script_(script), skippable_(skippable), newPage_(newPage)
    {}

    End Run()
    {
        Begin();
        std::optional<End> end;
        while (!end)
            end = Pass();
        // Abandoned and LeaveReplay skip Finish, so the icon, the voices and the jump menus are
        // left as they are; WaitingForInput is cleared for them below.
        if (end == End::Advance || end == End::JumpedBack)
            Finish(*end);
        WaitingForInput = false;
        return *end;
    }

private:
    void Begin()
    {
        // Must be set before ShowWaitIcon, which returns at once while no wait is running.
        WaitingForInput = true;
        if (script_.TopLevel)
            script_.SetJumpMenuState(true);
        script_.SetupIcons();
        script_.ShowWaitIcon();
        if (VoiceHideActive)
            ShowSprites(SPR_WINDOW, false);
        // All three clocks start together, so a message without a voice is timed from the start of
        // the wait.
        start_ = voiceEnd_ = lastBusy_ = platform::Milliseconds();
    }

    // An empty result means keep waiting. Loads, pauses and requests come first, then the ways the
    // wait ends by itself, and the player's input last.
    std::optional<End> Pass()
    {
        if (script_.PollFrame(false))
            return End::Abandoned;
        if (SleepWhilePaused()) {
            PutIconToRest();
            return std::nullopt;
        }
        // The Exit icon merely raises this flag; it is picked up here on a later pass, and cleared
        // so that it ends one replay.
        if (std::exchange(Shell->FReturnToMenu, false))
            return End::LeaveReplay;
        if (script_.ServeScriptTopRequest())
            return End::Abandoned;

        // While the window is hidden, neither the held skip key nor the end of the voice is looked
        // at, so the message cannot advance unseen that way.
        if (!WindowShown) {
            if (AutoMode || SkipMode)
                script_.StopAutoAndSkip();
            PutIconToRest();
        } else if (skippable_ && IsInputHeld(INPUT_SKIP)) {
            FinishPan();
            return End::Advance;
        } else if (IsVoiceOver()) {
            return End::Advance;
        }
        if ((SkipMode && IsSkipDue()) || (AutoMode && skippable_ && IsAutoDue()))
            return End::Advance;
        return HandleInput();
    }

    /// Brings the window back after the voices, and tells whether an automatic click is due.
    bool IsVoiceOver()
    {
        const bool silent = !IsVoicePlaying();
        if (silent) {
            // An armed click is about to end the message on this same pass, so the window is not
            // brought back for it. If the player cancels that click below, the next pass shows the
            // window.
            if (!AutoMode && !VoiceAutoClickArmed)
                script_.ShowWindowSprites();
            // Undoes the pause that ShowWaitIcon put on the plain icon.
            WaitIcon().SetPaused(false);
            if (std::exchange(VoiceHideActive, false))
                script_.RenderFrame();
        }
        // A click here calls off the automatic one instead of advancing, and the wait goes on. The
        // menu's check mark is cleared together with SilentAutoClick to keep the two in step.
        if ((VoiceAutoClickArmed || SilentAutoClick) && script_.CheckClickCancel()) {
            PutIconToRest();
            SilentAutoClick = Shell->CmNoVoiceAutoClick.Checked = false;
        }
        if (SilentAutoClick && (silent || script_.State->voice.Empty()))
            return true;
        // Disarmed as it fires, so it ends one wait. In auto mode the timing is left to IsAutoDue.
        return silent && !AutoMode && std::exchange(VoiceAutoClickArmed, false);
    }

    bool IsSkipDue()
    {
        script_.CheckClickCancel();
        if (DebugMode && StopSkipAtNewVoice && IsNewVoice(script_.State->voice)) {
            script_.SetSkipMode(false);
            return false;
        }
        if (platform::MillisecondsSince(start_) < Options.Skip2.Wait * SKIP_MILLISECONDS_PER_STEP)
            return false;
        FinishPan();
        return true;
    }

    // Two limits apply. WaitPre counts from the start of the wait, voice or not: 2 ends it after
    // 3000 ms. Wait counts from voiceEnd_: 100 ends it after 1900 ms.
    bool IsAutoDue()
    {
        if (script_.CheckClickCancel())
            firstPass_ = true;
        const auto& options = Options.Skip;
        if (options.WaitPre < AUTO_WAIT_UNLIMITED &&
            platform::MillisecondsSince(start_) > (options.WaitPre + int64_t{1}) * 1000)
            return true;
        // Pushed forward on every pass while a voice plays, so the delay starts when the voice
        // stops. With options.Voice set it stays at the start of the wait, and the voice is not
        // waited for.
        if (!options.Voice && IsVoicePlaying())
            voiceEnd_ = platform::Milliseconds();
        return platform::MillisecondsSince(voiceEnd_) > options.Wait * AUTO_MILLISECONDS_PER_STEP;
    }

    std::optional<End> HandleInput()
    {
        using enum CScript::WindowInput;
        const CScript::WindowInput input = script_.HandleWindowInput(false);
        if (input == Loaded)
            return End::Abandoned;
        if (input == Advance) {
            // Keeps leftover input from being taken by the next wait.
            DiscardInputEvents();
            return End::Advance;
        }
        if (input == JumpedBack) {
            VoiceHideActive = false;
            script_.ShowWindowSprites();
            return End::JumpedBack;
        }

        script_.RenderFrame();
        // The first pass draws without placing the icon. Later it is placed only while hidden, so
        // an icon already showing is not moved again.
        if (!std::exchange(firstPass_, false) && input == None && WindowShown && !WaitIcon().IsVisible())
            PlaceWaitIcon();

        // Shown page by page, the text stops only where a page ends.
        if (!newPage_ && Options.Novel.NovelPage)
            return End::Advance;
        DozeWhenAtRest();
        return std::nullopt;
    }

    /// Only a while after the last voice or fade, when the music has come back up.
    void DozeWhenAtRest()
    {
        constexpr int64_t SETTLING_MILLISECONDS = 1000;

        // Any activity restarts the clock: if a fade ends 400 ms after the voice, dozing begins
        // more than 1000 ms after the fade, not the voice.
        if (AutoMode || SkipMode || InputHeld != 0 || IsVoicePlaying() || IsSoundFading())
            lastBusy_ = platform::Milliseconds();
        else if (platform::MillisecondsSince(lastBusy_) > SETTLING_MILLISECONDS)
            Dib->Doze();
    }

    void Finish(End end)
    {
        CScript::EnableJumpMenus(false);
        // Has to run before WaitingForInput is cleared below, or ShowWaitIcon would do nothing.
        if (AutoMode || SkipMode)
            script_.ShowWaitIcon();
        else
            WaitIcon().Release();
        WaitingForInput = false;
        script_.ShowKoukando();
        if (end == End::JumpedBack)
            return;
        if (!Options.Voice.Next)
            StopVoices(true);
        script_.RenderFrame();
    }

    /// The plain icon, hidden. A missing picture was reported when the wait began; this runs on every pass.
    /// It is put where it will show again when the player brings back the window.
    void PutIconToRest()
    {
        VoiceAutoClickArmed = false;
        if (DataFileExists(PLAIN_ICON)) {
            script_.LoadPlainWaitIcon();
            if (!Options.Voice.AutoClick)
                MoveWaitIcon();
        }
        WaitIcon().SetVisible(false);
    }

    void PlaceWaitIcon()
    {
        MoveWaitIcon();
        WaitIcon().SetVisible(!VoiceHideActive);
    }

    // RetPosi 0 puts the icon at the end of the text, 1 in the window's corner, though in novel
    // mode 1 also means the end of the text. Other values leave it where it was loaded.
    void MoveWaitIcon() const
    {
        const int place = Options.Message.RetPosi;
        const CDIBSprite& text = *Sprites[SPR_MESSAGE_SOURCE];
        const tagWINDOW_DEF& window = script_.State->window;
        if (place == 0 || (place == 1 && script_.State->flags[FLAG_NOVEL_MODE]))
            WaitIcon().SetPos(text.GetEndX(), window.y + text.GetEndY());
        else if (place == 1)
            WaitIcon().SetPos(IconCorner(window).x, IconCorner(window).y);
    }

    static void FinishPan() { Dib->SetPan(Dib->GetPanTarget()); }

    CScript& script_;
    const bool skippable_;
    const bool newPage_;
    bool firstPass_ = true;
    uint32_t start_ = 0;
    uint32_t voiceEnd_ = 0;
    uint32_t lastBusy_ = 0;
};

/// A click, a wait that cannot be skipped or the developer's line ends a jump.
bool StopsJump(int line, bool skippable)
{
    // The input is consumed, so the click that stops the jump does not also advance the message it
    // stops at.
    if (TakeInput(INPUT_DECIDE | INPUT_CANCEL))
        return true;
    if (JumpStopLine == 0)
        return !skippable;
    if (JumpStopLine < 0 || line < JumpStopLine)
        return false;
    JumpStopLine = 0;
    Shell->ClearJumpLine();
    return true;
}

/// So that saves and the backlog do not play them again.
void ForgetPassingSounds(tagSAVE_DATA& state)
{
    for (EffectSound<64>* effect : {&state.sounds.se, &state.sounds.seBgm}) {
        if (!effect->loop)
            effect->name.Clear();
    }
    state.voice.Clear();
}

} // namespace

// With AutoReturn set, nothing in WaitClick happens: no backlog entry, no script top saved, no new
// page.
bool CScript::CmdRet(bool skippable, bool newPage)
{
    return AutoReturn || WaitClick(skippable, newPage);
}

// Returns false only when the player leaves a replay; a load or a jump back also returns true.
bool CScript::WaitClick(bool skippable, bool newPage)
{
    ReturnBeforeJumpRequest = BacklogJumped = false;
    ReadList.CheckRead(FileName, State->messageIndex, true);

    // Ending a jump forgets the speaker, whom the backlog still wants.
    const std::string speaker = SpeakerName;
    if (JumpMode && StopsJump(Line, skippable))
        EndJumpMode();
    else if (!JumpMode && !skippable)
        StopAutoAndSkip();
    // Done before the wait, because the player may open the backlog or save while it runs.
    CloseBacklogEntry(speaker, ExpandNamePlaceholders(PageText));
    SaveScriptTop();

    if (!JumpMode) {
        const ClickWait::End end = ClickWait(*this, skippable, newPage).Run();
        // After a load or a jump back, the sounds and page text must not be cleared as if this
        // message had been finished.
        if (end != ClickWait::End::Advance)
            return end != ClickWait::End::LeaveReplay;
    }

    // Comes after the wait, which still reads State->voice for the silent click and the new voice
    // check.
    ForgetPassingSounds(*State);
    if (newPage) {
        NewPage = true;
        PageText.clear();
    }
    return true;
}

void CScript::LoadPlainWaitIcon() const
{
    LoadPicture(SPR_WAIT_ICON, PLAIN_ICON, IconCorner(State->window));
    WaitIcon().SetFrameDelay(PLAIN_ICON_FRAME_DELAY);
}

void CScript::ShowWaitIcon()
{
    if (!WaitingForInput)
        return;
    VoiceAutoClickArmed = false;

    if (AutoMode || SkipMode) {
        // An icon already on screen is not loaded again.
        if (!WaitIcon().IsVisible())
            LoadPicture(SPR_WAIT_ICON, AutoMode ? AUTO_ICON : SKIP_ICON, IconCorner(State->window));
    } else if (!Options.Voice.AutoClick) {
        LoadPlainWaitIcon();
        WaitIcon().SetPaused(true);
        WaitIcon().SetVisible(false);
    } else if (IsVoiceSpeaking()) {
        // IsVoiceOver fires this once the voices are silent. With no voice speaking nothing is
        // armed, and the plain icon waits for a real click.
        VoiceAutoClickArmed = true;
        LoadPicture(SPR_WAIT_ICON, AUTO_ICON, IconCorner(State->window));
    } else {
        LoadPlainWaitIcon();
    }
}

} // namespace velto
