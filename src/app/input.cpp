// Keys, buttons and the wheel become input bits or commands. Nothing here waits or draws.
#include "app/main_form.h"
#include "display/display.h"
#include "platform/clock.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/options.h"
#include "sound/sound_device.h"

namespace velto {
namespace {

using platform::Key;
using platform::KeyPress;
using platform::MouseButton;

constexpr uint32_t NO_INPUT = 0;

/// With Shift these keys are menu shortcuts, or nothing.
constexpr uint32_t UNSHIFTED_INPUTS = INPUT_UP | INPUT_DOWN | INPUT_LEFT | INPUT_RIGHT | INPUT_F1 | INPUT_F2;

/// The values of `Wheel.UoDown` and `Wheel.ShiftUoDown`.
enum WheelUse { WHEEL_INPUT, WHEEL_VOLUME };
constexpr int VOLUME_PER_NOTCH = 25;

/// In full screen the menu bar shows while the pointer is no lower than this.
constexpr int MENU_REVEAL_Y = 8;

// Zero means decide and any other value means cancel, so an odd number in the settings still gives
// the key a use.
uint32_t KeySettingToInput(int setting)
{
    return setting == 0 ? INPUT_DECIDE : INPUT_CANCEL;
}

// Keys, wheel and buttons share bits: PageUp raises the same one as a wheel turn, Home the same
// one as the middle button.
uint32_t InputOf(Key key)
{
    switch (key) {
    case Key::Enter: return KeySettingToInput(Options.Key.Enter);
    case Key::Esc: return KeySettingToInput(Options.Key.Esc);
    case Key::Space: return KeySettingToInput(Options.Key.Space);
    case Key::PageUp: return INPUT_WHEEL_UP;
    case Key::PageDown: return INPUT_WHEEL_DOWN;
    case Key::End: return INPUT_END;
    case Key::Home: return INPUT_MIDDLE;
    case Key::Left: return INPUT_LEFT;
    case Key::Up: return INPUT_UP;
    case Key::Right: return INPUT_RIGHT;
    case Key::Down: return INPUT_DOWN;
    case Key::F1: return INPUT_F1;
    case Key::F2: return INPUT_F2;
    default: return NO_INPUT;
    }
}

/// The right button is decided at its release.
uint32_t InputOf(MouseButton button)
{
    switch (button) {
    case MouseButton::Left: return INPUT_DECIDE;
    case MouseButton::Middle: return INPUT_MIDDLE;
    default: return NO_INPUT;
    }
}

// Asked by both OnMouseUp and OnContextMenu, so that a right click which must cancel does not open
// the popup menu as well.
bool RightClickAlwaysCancels()
{
    return !Options.Key.Context || BacklogOpen || SaveLoadOpen;
}

void TakeScreenshot()
{
    // The calendar fields count from 1900 and from month 0: tm_year 100 with tm_mon 0 gives a name
    // that starts with 200001.
    const std::tm now = platform::LocalTime();
    Dib->SaveScreenshot(Format("%d%02d%02d_%02d%02d%02d.bmp", now.tm_year + 1900, now.tm_mon + 1, now.tm_mday,
                               now.tm_hour, now.tm_min, now.tm_sec));
}

} // namespace

/// True when the key belongs to an item of the menu bar, even to a disabled one.
bool TMainForm::RunShortcut(KeyPress press)
{
    for (const platform::MenuItem* menu : MainMenu) {
        for (const platform::MenuItem* item : menu->Submenu) {
            // Null entries are separators. The key None marks an item without a shortcut and must
            // not match a press.
            if (!item || item->Shortcut.key == Key::None || item->Shortcut != press)
                continue;
            if (item->Enabled)
                item->OnClick();
            // A disabled item uses up the key too, so Shift+F1 does not go on to OnKeyDown's other
            // uses while quick load is disabled.
            return true;
        }
    }
    return false;
}

void TMainForm::OnKeyDown(KeyPress press)
{
    if (RunShortcut(press))
        return;
    // Past the shortcuts, Alt has one use, Alt+Enter, which asks for the view opposite to the one
    // checked. Other Alt combinations stop here and raise no input.
    if (press.modifiers.alt) {
        if (press.key == Key::Enter && MnView.Visible && started_)
            RequestView(!MnWindow.Checked);
        return;
    }

    // Shift takes away only the listed bits: Shift+Left raises nothing, while Shift+PageUp still
    // raises INPUT_WHEEL_UP.
    SetInput(InputOf(press.key) & ~(press.modifiers.shift ? UNSHIFTED_INPUTS : NO_INPUT));
    // X works before the engine is complete, since quitting then skips the saving. The other
    // letters need a started game.
    if (started_ || press.key == Key::X)
        RunLetterKey(press.key);
    if (started_ && DebugMode)
        RunDeveloperKey(press.key);
}

void TMainForm::RunLetterKey(Key key)
{
    switch (key) {
    case Key::A: MnSkipClick(); break;
    case Key::C: MnDebugCopyClick(); break;
    case Key::H: TakeScreenshot(); break;
    case Key::O:
        if (!BacklogOpen)
            MnOptionClick();
        break;
    case Key::Q: MnKaisouExitClick(); break;
    case Key::R: RunningScript().RequestReturnBeforeJump(); break;
    case Key::S: MnSkip2Click(); break;
    case Key::T: MnTitleClick(); break;
    case Key::X: MnExitClick(); break;
    default: break;
    }
}

// Shares no key with RunLetterKey, which OnKeyDown calls first, so one press runs a command from
// at most one of the two. A new key here must be free there.
void TMainForm::RunDeveloperKey(Key key)
{
    switch (key) {
    case Key::B: MnBackOffClick(); break;
    case Key::D: MnNowLineClick(); break;
    case Key::E: MnEditorClick(); break;
    case Key::F: ShowFlagForm(); break;
    case Key::G: FGoScriptTop = true; break;
    case Key::J: MnJumpClick(); break;
    case Key::M: MnOmakeClick(); break;
    case Key::N: MnNextScrClick(); break;
    case Key::P: MnGetSp3Click(); break;
    case Key::V: MakeBackgroundNegative(); break;
    case Key::Z: Toggle(SilentAutoClick); break;
    default: break;
    }
}

void TMainForm::OnKeyUp(Key key)
{
    // Shift is not looked at here, so an arrow pressed alone is still released if Shift went down
    // in the meantime.
    ClearInput(InputOf(key));
}

void TMainForm::OnMouseDown(MouseButton button)
{
    SetInput(InputOf(button));
}

void TMainForm::OnMouseUp(MouseButton button)
{
    if (button != MouseButton::Right)
        return ClearInput(InputOf(button));
    // A click during a wait for input is left to the popup menu, unless the right button has to
    // cancel anyway.
    if (!WaitingForInput || RightClickAlwaysCancels())
        SetInput(INPUT_CANCEL);
    // Follows the press at once, because OnMouseDown reports nothing for the right button and the
    // whole click is handled at its release.
    ClearInput(INPUT_CANCEL);
}

void TMainForm::OnContextMenu()
{
    // In the extras the menu opens only during a recollection.
    if (!started_ || RightClickAlwaysCancels() || (Script->InExtras && !Script->InRecollection))
        return;
    PopupMenu1Popup();
    platform::ShowPopupMenu(PopupMenu1);
}

void TMainForm::OnMouseMove(Point position)
{
    // Under the option dialog nothing in the picture is pointed at.
    FMouseX = optionFormOpen_ ? SCREEN_WIDTH : position.x;
    // One past the last column and row, so the point lies outside the picture. It is also far
    // below MENU_REVEAL_Y, which keeps the menu bar from being revealed under the dialog.
    FMouseY = optionFormOpen_ ? SCREEN_HEIGHT : position.y;
    if (Dib && !Dib->IsWindowed())
        platform::RevealMenuBar(FMouseY <= MENU_REVEAL_Y);
}

void TMainForm::OnWheel(platform::WheelTurn turn, platform::Modifiers modifiers)
{
    const bool up = turn == platform::WheelTurn::Up;
    // Shift selects a second setting with the same values. A value other than the two named ones
    // makes the wheel do nothing, as does the volume setting without a sound device.
    const int use = modifiers.shift ? Options.Wheel.ShiftUoDown : Options.Wheel.UoDown;
    if (use == WHEEL_INPUT)
        SetInput(up ? INPUT_WHEEL_UP : INPUT_WHEEL_DOWN);
    else if (use == WHEEL_VOLUME && Sound)
        Sound->SetMasterVolume(Sound->GetMasterVolume() + (up ? VOLUME_PER_NOTCH : -VOLUME_PER_NOTCH));
}

} // namespace velto
