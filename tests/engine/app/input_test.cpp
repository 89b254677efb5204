/*
 * Sends key, mouse and wheel messages to the main window and checks what each becomes: bits for
 * the script, a menu command or a change of mode. Two globals carry the bits: InputHeld has the
 * keys that are down, InputEvents collects presses until something consumes them. The game stays
 * paused, so the tests can read both without a script taking them first.
 */
#include "app/main_form.h"
#include "engine/game.h"
#include "script/script.h"
#include "settings/options.h"
#include "sound/sound_device.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;

/// The game is held before its first statement, so that nothing consumes what the window is sent.
class Input : public testing::Test {
protected:
    /// The presses that one key-down adds.
    static uint32_t BitsOf(KeyPress press)
    {
        // Both globals are cleared first, so the result holds the bits of this press alone.
        InputHeld = InputEvents = 0;
        Desk.window->OnKeyDown(press);
        return InputEvents;
    }

    Game game{{.paused = true}};
};

TEST_F(Input, KeysPressTheirBitsAndReleaseOnlyTheHeldOnes)
{
    const std::pair<KeyPress, uint32_t> cases[] = {
        {{Key::Enter}, INPUT_DECIDE},    {Shift(Key::Enter), INPUT_DECIDE},
        {{Key::Space}, INPUT_CANCEL},    {{Key::Esc}, INPUT_CANCEL},
        {{Key::PageUp}, INPUT_WHEEL_UP}, {{Key::PageDown}, INPUT_WHEEL_DOWN},
        {{Key::Home}, INPUT_MIDDLE},     {{Key::End}, INPUT_END},
        {{Key::Up}, INPUT_UP},           {{Key::Down}, INPUT_DOWN},
        {{Key::Right}, INPUT_RIGHT},     {{Key::Left, {.ctrl = true}}, INPUT_LEFT},
        {{Key::F1}, INPUT_F1},           {{Key::F2}, INPUT_F2},
        {Shift(Key::Left), 0},           {Alt(Key::Space), 0},
    };
    for (const auto& [press, bits] : cases) {
        SCOPED_TRACE(static_cast<int>(press.key));
        EXPECT_EQ(BitsOf(press), bits);
        EXPECT_EQ(InputHeld, bits);
        Desk.window->OnKeyUp(press.key);
        EXPECT_EQ(InputHeld, 0U);
        // A release clears the held bit but not the event, so a short tap is not lost before the
        // script looks.
        EXPECT_EQ(InputEvents, bits);
    }

    Options.Key.Space = 0;
    Options.Key.Enter = 5;
    EXPECT_EQ(BitsOf({Key::Space}), INPUT_DECIDE);
    EXPECT_EQ(BitsOf({Key::Enter}), INPUT_CANCEL);
}

TEST_F(Input, AShortcutBelongsToItsItemEvenWhileThatIsDisabled)
{
    // Down and F1 alone have bits of their own, but with Shift they belong to menu items. While
    // the item is disabled the press is swallowed and does not fall back to the plain key.
    EXPECT_EQ(BitsOf(Shift(Key::Down)) | BitsOf(Shift(Key::F1)), 0U);
    EXPECT_FALSE(Script->QuickLoadRequest);
    MainForm->MnTitle.Enabled = false;
    BitsOf({Key::T});
    EXPECT_TRUE(game.TakeBoxes().empty());

    CScript::EnableJumpMenus(true);
    EXPECT_EQ(BitsOf(Shift(Key::Down)), INPUT_NEXT_CHOICE);
    EXPECT_EQ(BitsOf(Shift(Key::Up)), INPUT_PREV_CHOICE);
    BitsOf(Shift(Key::F2));
    EXPECT_TRUE(Script->QuickSaveRequest);
}

TEST_F(Input, AutoAndSkipExcludeEachOther)
{
    // Each row is a key and the modes expected after it. The steps build on each other: turning
    // one mode on ends the other, and a second S ends skipping.
    const std::tuple<Key, bool, bool> steps[] = {
        {Key::S, false, true}, {Key::A, true, false}, {Key::S, false, true}, {Key::S, false, false}};
    for (const auto& [key, automatic, skipping] : steps) {
        BitsOf({key});
        EXPECT_EQ(AutoMode, automatic);
        EXPECT_EQ(SkipMode, skipping);
    }
}

TEST_F(Input, TheOptionKeyIsDeadInTheBacklogAndTheDevelopersKeysOutsideTheirMode)
{
    // The open backlog is what blocks O; the other keys are dead because this game was started
    // without the switch for debug mode.
    BacklogOpen = true;
    for (Key key : {Key::O, Key::D, Key::E, Key::F, Key::G, Key::P})
        BitsOf({key});
    EXPECT_EQ(Dialogs.optionFormShown + Dialogs.flagFormShown, 0);
    EXPECT_FALSE(Dialogs.currentLine || MainForm->FGoScriptTop);
    EXPECT_TRUE(Desk.programs.empty() && Desk.clipboard.empty());
}

TEST_F(Input, ARightClickCancelsOrOpensThePopupByTheStateOfTheGame)
{
    enum Result { Nothing, Cancel, Popup };
    bool contextOff = false;
    const std::pair<std::vector<bool*>, Result> cases[] = {
        {{}, Popup},
        {{&WaitingForInput}, Popup},
        {{&WaitingForInput, &contextOff}, Cancel},
        {{&WaitingForInput, &BacklogOpen}, Cancel},
        {{&WaitingForInput, &SaveLoadOpen}, Cancel},
        {{&Script->InExtras}, Cancel},
        {{&Script->InExtras, &WaitingForInput}, Nothing},
        {{&Script->InExtras, &Script->InRecollection}, Popup},
    };
    for (int row = 0; const auto& [flags, result] : cases) {
        SCOPED_TRACE(row++);
        for (bool* flag : flags)
            *flag = true;
        Options.Key.Context = !contextOff;
        InputEvents = 0;
        Desk.popup.reset();
        // The three messages come in the order in which Windows sends them for one right click,
        // and together they may lead to only one result.
        Desk.window->OnMouseDown(MouseButton::Right);
        Desk.window->OnMouseUp(MouseButton::Right);
        Desk.window->OnContextMenu();
        EXPECT_EQ(InputEvents, result == Cancel ? uint32_t{INPUT_CANCEL} : 0);
        EXPECT_EQ(InputHeld, 0U);
        EXPECT_EQ(Desk.popup.has_value(), result == Popup);
        // The flags are shared state, so each row clears what it set before the next one starts.
        for (bool* flag : flags)
            *flag = false;
    }
}

TEST_F(Input, TheWheelTurnsTheBacklogAndWithShiftTheVolume)
{
    Desk.window->OnWheel(WheelTurn::Up, {.shift = true});
    Desk.window->OnWheel(WheelTurn::Down, {.shift = true});
    EXPECT_EQ(Sound->GetMasterVolume(), 230);
    EXPECT_EQ(InputEvents, 0U);
    Desk.window->OnWheel(WheelTurn::Up, {});
    EXPECT_EQ(InputEvents, INPUT_WHEEL_UP);
    Options.Wheel.UoDown = 2;
    Desk.window->OnWheel(WheelTurn::Down, {});
    // Events add up, so the bit of the earlier upward turn is still there. With this setting the
    // downward turn adds neither a bit nor a change of volume.
    EXPECT_EQ(InputEvents, INPUT_WHEEL_UP);
    EXPECT_EQ(Sound->GetMasterVolume(), 230);
}

TEST_F(Input, AScreenshotIsNamedAfterTheLocalTime)
{
    std::tm time{
        .tm_sec = 2, .tm_min = 5, .tm_hour = 7, .tm_mday = 9, .tm_mon = 2, .tm_year = 104, .tm_isdst = -1};
    // The desktop's clock is this start plus Desk.now, which is in milliseconds, so the time so
    // far is taken off to land on 7:05:02 on 9 March 2004.
    Desk.calendarStart = std::mktime(&time) - Desk.now / 1000;
    BitsOf(Shift(Key::H));
    // The headers of a BMP take 54 bytes. A row of 1024 * 3 bytes is a multiple of 4 and needs no
    // padding.
    EXPECT_EQ(game.Folder().Read("20040309_070502.bmp").size(), 54U + 1024 * 768 * 3);
}

} // namespace
} // namespace velto
