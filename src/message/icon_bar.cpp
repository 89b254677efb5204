// What the player can do while a click wait or a choice waits: the icon bar, the keys and the wheel for the
// same things, and hiding the window.
#include "message/icon_bar.h"

#include "display/sprite.h"
#include "message/window_parts.h"
#include "platform/services.h"
#include "platform/window.h"
#include "savedata/save_file.h"
#include "script/shell.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <cstdlib>
#include <utility>

namespace velto {
namespace {

using WindowInput = CScript::WindowInput;

/// A press on the window's picture counts as a click when it is let go where it began. Dragging moves
/// nothing.
class WindowDrag {
public:
    /// A button that is still down from before this wait has done its work already.
    void Reset()
    {
        start_.reset();
        stalePress_ = IsButtonDown();
    }

    // Must run before HandleWindowInput takes INPUT_DECIDE: it holds back the press while the
    // button is down and raises it again on release.
    void Follow(const CScript& script)
    {
        // In pixels on each axis: pressed at (100, 200), a release at (103, 198) is a click, one
        // at (104, 200) is not.
        constexpr int CLICK_TOLERANCE = 3;

        if (!IsButtonDown()) {
            if (start_ && std::abs(script.MouseX - start_->x) <= CLICK_TOLERANCE &&
                std::abs(script.MouseY - start_->y) <= CLICK_TOLERANCE)
                InputEvents |= INPUT_DECIDE;
            // Clears start_ before the check below, so the click just raised is not removed again.
            // It also ends a stale press, since the button is now up.
            Reset();
        } else if (!start_ && !stalePress_ && script.TopLevel && Options.Window.Drag != 0 &&
                   (script.IsMouseOver(SPR_MESSAGE_BOARD) || script.IsMouseOver(SPR_WINDOW_PICTURE))) {
            start_ = script.Mouse();
        }
        if (start_)
            InputEvents &= ~INPUT_DECIDE;
    }

private:
    // Both are needed, so INPUT_DECIDE held by something other than the left button starts no
    // drag.
    static bool IsButtonDown() { return IsInputHeld(INPUT_DECIDE) && platform::IsLeftButtonDown(); }

    // Set only while a press that began on the window's picture is being followed.
    std::optional<Point> start_;
    bool stalePress_ = false;
};

WindowDrag Drag;

/// Kept from one wait to the next, so that a guide voice is not repeated while the pointer rests on its icon.
std::optional<Icon> LastHoveredIcon;

/// Choices and the pictures of `extra` go away with the window while the player hides it.
std::optional<SavedVisibility> ScreenSpriteVisibility;

CDIBSprite& IconSprite(Icon icon)
{
    return *Sprites[IconSlot(icon)];
}

bool Confirm(const std::string& question)
{
    return !Options.Select.JumpYesNo || platform::AskYesNo(APP_CAPTION, question, platform::Answer::No);
}

// ShowWindowAgain is the counterpart and has to undo each step taken here.
void HideWindow(CScript& script)
{
    script.State->flags[FLAG_NOVEL_DIMMER] = 0;
    script.StoreWindowLayers();
    CScript::EnableJumpMenus(false);
    ScreenSpriteVisibility.emplace(SPR_SCREEN).SaveAndHide();
}

void ShowWindowAgain(CScript& script)
{
    uint8_t* flags = script.State->flags;
    // The dimmer is worked out afresh, as HideWindow zeroed it: a NovelRate of 100 gives 155 in
    // novel mode.
    flags[FLAG_NOVEL_DIMMER] =
        flags[FLAG_NOVEL_MODE] ? static_cast<uint8_t>(255 - Options.Novel.NovelRate) : 0;
    script.RestoreWindowLayers();
    CScript::EnableJumpMenus(true);
    // Emptied as it is restored, so a saved state is used once. It is empty if the sprites were
    // not hidden through HideWindow.
    if (const auto saved = std::exchange(ScreenSpriteVisibility, std::nullopt))
        saved->Restore();
    // The button that brought the window back may still be down; this marks it stale, so it does
    // not start a press on the picture.
    Drag.Reset();
}

void RecoverSexChannel(const tagSAVE_DATA& state)
{
    // Checked on each unpaused call of HandleWindowInput, so the volume returns once the voices
    // are silent. With SexOff set it also waits until the message's voice name is cleared.
    if (Options.Volume.SeXOn && (state.voice.Empty() || !Options.Volume.SexOff) && !IsVoicePlaying())
        SoundChannels[SOUND_CH_SEX]->SetVolume(Options.Volume.SeX);
}

/// Lights the icon under the pointer and shows its help.
std::optional<Icon> HoverIcons(const CScript& script)
{
    IconSprite(Icon::Help).SetVisible(false);
    std::optional<Icon> hovered;
    for (int number = static_cast<int>(Icon::Backlog); number <= static_cast<int>(Icon::MeterClose);
         ++number) {
        const auto icon = static_cast<Icon>(number);
        // The first hit wins, so where icons overlap the lower number is lit and the others go
        // back to frame 0.
        const bool hit = !hovered && script.IsMouseOver(IconSlot(icon));
        if (IconSprite(icon).IsVisible())
            IconSprite(icon).SetFrame(hit);
        if (hit)
            hovered = icon;
    }
    if (hovered && Options.Window.Guide) {
        // Help frames start at Backlog: its number 1 shows frame 0, Skip's 6 shows frame 5. Title
        // and the icons after it get no help.
        IconSprite(Icon::Help).SetFrame(static_cast<int>(*hovered) - 1);
        IconSprite(Icon::Help).SetVisible(*hovered < Icon::Title);
    }
    return hovered;
}

void AnnounceHover(const tagSAVE_DATA& state, std::optional<Icon> icon)
{
    constexpr int METER_GUIDE_VOICE = 10;

    // While FLAG_KOUKANDO_STATE is 1, Exit speaks the meter's guide voice instead of its own
    // number.
    if (icon == Icon::MeterClose || (icon == Icon::Exit && state.flags[FLAG_KOUKANDO_STATE] == 1))
        SpeakGuideVoice(METER_GUIDE_VOICE, Options.Volume.Se2);
    else if (icon && *icon <= Icon::Exit)
        SpeakGuideVoice(static_cast<int>(*icon), Options.Volume.Se2);

    // The two parts light up together, whichever of them is under the pointer.
    const bool onMeter = icon == Icon::MeterPanel || icon == Icon::MeterClose;
    for (const Icon part : {Icon::MeterPanel, Icon::MeterClose})
        IconSprite(part).SetAlpha(onMeter ? 255 : Options.Koukando.Alpha);
}

/// The icon whose key was pressed, if any.
std::optional<Icon> TakeShortcut(CScript& script)
{
    // SetupIcons releases icons that are not offered, so IsValid also decides whether the key
    // works. When it fails, the input is not taken and stays for others.
    if (IconSprite(Icon::Backlog).IsValid() && TakeInput(INPUT_WHEEL_UP))
        return Icon::Backlog;
    if (!script.TopLevel)
        return std::nullopt;
    if (IconSprite(Icon::Load).IsValid() && TakeInput(INPUT_F1))
        return Icon::Load;
    if (IconSprite(Icon::Save).IsValid() && TakeInput(INPUT_F2))
        return Icon::Save;
    if (TakeInput(INPUT_NEXT_CHOICE))
        return Icon::NextChoice;
    if (TakeInput(INPUT_PREV_CHOICE))
        return Icon::PreviousChoice;
    // These only raise a request and return no icon, so HandleWindowInput goes straight on to
    // ServeRequests.
    if (TakeInput(INPUT_QUICK_LOAD))
        script.RequestQuickLoad();
    else if (TakeInput(INPUT_QUICK_SAVE))
        script.RequestQuickSave();
    return std::nullopt;
}

/// Nothing when the icon at most raised a request, which is served next.
std::optional<WindowInput> Act(CScript& script, Icon icon)
{
    switch (icon) {
    case Icon::Backlog: return script.RunBacklog() ? WindowInput::JumpedBack : WindowInput::Handled;
    case Icon::Load: return script.SaveLoadScreen(true) ? WindowInput::Loaded : WindowInput::Handled;
    case Icon::Save: script.SaveLoadScreen(false); return WindowInput::Handled;
    // Advance ends the current message at once; the new mode applies from the next one.
    case Icon::Skip: script.SetSkipMode(true); return WindowInput::Advance;
    case Icon::Auto: script.SetAutoMode(true); return WindowInput::Advance;
    case Icon::Hide: HideWindow(script); return WindowInput::Handled;
    // ClickWait::Pass reads the flag and ends the replay; nothing is left to do here.
    case Icon::Exit: Shell->FReturnToMenu = true; return WindowInput::None;
    case Icon::Title: Shell->MnTitleClick(); break;
    case Icon::Option:
    case Icon::MeterClose: Shell->MnOptionClick(); return WindowInput::Handled;
    case Icon::NextChoice:
        if (Confirm("選択肢ジャンプしますか？"_sj)) {
            // Drops any line set by the developer, so the jump stops at the next wait that cannot
            // be skipped.
            JumpStopLine = 0;
            script.StartJumpMode();
        }
        break;
    case Icon::PreviousChoice:
        if (Confirm("選択肢ジャンプしますか？"_sj)) {
            // Saved before the return is requested, so that ReturnBeforeJumpRequest has a state
            // from before the jump to load.
            script.SaveGame(SAVE_SLOT_BEFORE_JUMP);
            JumpStopLine = 0;
            script.RequestReturnToLastChoice();
        }
        break;
    default: break;
    }
    return std::nullopt;
}

std::optional<WindowInput> ServeRequests(CScript& script)
{
    switch (script.ProcessSaveLoadRequests()) {
    case CScript::Served::Loaded: return WindowInput::Loaded;
    case CScript::Served::Jumping: return WindowInput::Advance;
    case CScript::Served::Nothing: break;
    }
    // The request is cleared even if the player declines or the load fails, so the question is not
    // repeated on the next pass.
    if (std::exchange(script.ReturnBeforeJumpRequest, false) &&
        Confirm("選択肢ジャンプ前に戻りますか？"_sj) && script.LoadGame(SAVE_SLOT_BEFORE_JUMP, true))
        return WindowInput::Loaded;
    return std::nullopt;
}

} // namespace

void CScript::SetupIcons()
{
    // It belongs to the window, which stays hidden until the script shows it again.
    if (State->flags[FLAG_WINDOW_HIDDEN])
        return;
    const bool canSave = TopLevel && !State->flags[FLAG_READ_MODE];
    // `offered` decides whether the picture is loaded at all, `visible` whether a loaded icon
    // shows at first.
    const struct {
        Icon icon;
        std::string_view picture;
        bool offered;
        bool visible = true;
    } icons[] = {
        {Icon::Back, "_iBack", true},
        {Icon::Backlog, "_iLog", true, State->backlog.count > 0},
        {Icon::Load, "_iLoad", canSave},
        {Icon::Save, "_iSave", canSave},
        {Icon::PreviousChoice, "_iPrevSel", TopLevel && Shell->MnPrev.Enabled},
        {Icon::NextChoice, "_iNext", TopLevel},
        {Icon::Skip, "_iSkip", true},
        {Icon::Auto, "_iAuto", true},
        {Icon::Option, "_iOption", true},
        {Icon::Exit, "_iExit", !TopLevel},
        {Icon::Title, "_iTitle", true},
        {Icon::Hide, "_iHide", true},
        {Icon::Help, "_iMessage", true, false},
    };
    for (const auto& [icon, picture, offered, visible] : icons) {
        const bool tall = icon == Icon::Back || icon == Icon::Help;
        const Point corner = tall ? HelpCorner(State->window) : IconCorner(State->window);
        // A missing picture is treated like an icon not offered: the slot is released, which also
        // turns off its key in TakeShortcut.
        if (!offered || !LoadOptionalPicture(IconSlot(icon), PsdPath(picture), corner))
            IconSprite(icon).Release();
        IconSprite(icon).SetPaused(true);
        // With Options.Window.Icon off the sprites are hidden but stay loaded, so the keys for the
        // backlog, loading and saving still work.
        IconSprite(icon).SetVisible(visible && Options.Window.Icon);
    }

    if (!Options.Window.Window)
        ShowSprites({SPR_WINDOW_PICTURE, SPR_WINDOW_OVERLAY, SPR_NAME_PICTURE, SPR_NAME_OVERLAY}, false);
    if (!Options.Window.Board)
        ShowSprites({SPR_MESSAGE_BOARD, SPR_NAME_BOARD}, false);
    Drag.Reset();
    // Forgets what an earlier hiding saved, so that it is not restored over this wait's sprites.
    ScreenSpriteVisibility.reset();
}

// Handles one pass of input. A result other than None or HoverChanged means something was done or
// the wait should end; the icon's own result comes before any pending request.
WindowInput CScript::HandleWindowInput(bool inChoice)
{
    if (IsGamePaused())
        return WindowInput::None;
    RecoverSexChannel(*State);
    if (!inChoice)
        TurnArrowsIntoWheel();

    // What the script hides stays hidden until it shows it again, and the player cannot hide it once more.
    const bool hiddenByScript = State->flags[FLAG_WINDOW_HIDDEN] != 0;
    if (!WindowShown && !hiddenByScript) {
        const bool requested = std::exchange(ToggleWindowRequest, false);
        // The input that brings the window back is consumed, so it does not also advance the
        // message.
        if (!TakeInput(INPUT_DECIDE | INPUT_CANCEL) && !requested)
            return WindowInput::None;
        ShowWindowAgain(*this);
        return WindowInput::Handled;
    }

    if (inChoice)
        IconSprite(Icon::NextChoice).SetVisible(false);
    const std::optional<Icon> hovered = HoverIcons(*this);
    // Compared with the pointer's last icon, so the guide voice speaks on entering an icon, not on
    // every pass.
    const bool hoverChanged = hovered != std::exchange(LastHoveredIcon, hovered);
    if (hoverChanged)
        AnnounceHover(*State, hovered);
    Drag.Follow(*this);

    std::optional<Icon> chosen;
    if (TakeInput(INPUT_DECIDE)) {
        // A click beside the icons advances, and so does one on the meter's panel, which has no
        // action of its own.
        if (!hovered || hovered == Icon::MeterPanel)
            return WindowInput::Advance;
        chosen = hovered;
    } else {
        chosen = TakeShortcut(*this);
    }
    if (TakeInput(INPUT_WHEEL_DOWN))
        return WindowInput::Advance;
    // Taken on its own line so that a cancel is consumed even when a toggle request arrives on the
    // same pass.
    const bool cancelled = TakeInput(INPUT_CANCEL);
    if ((std::exchange(ToggleWindowRequest, false) || cancelled) && !hiddenByScript)
        chosen = Icon::Hide;

    // A jump would have to pass the choice.
    if (inChoice) {
        AbandonJumpMode();
        if (chosen == Icon::NextChoice)
            chosen.reset();
    }

    if (const auto result = chosen ? Act(*this, *chosen) : std::nullopt)
        return *result;
    // Reached when no icon was chosen or its action left no result; a served request outranks a
    // mere change of hover.
    return ServeRequests(*this).value_or(hoverChanged ? WindowInput::HoverChanged : WindowInput::None);
}

} // namespace velto
