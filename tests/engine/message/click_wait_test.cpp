/*
 * Measures how long a message stays and what makes it go on: a click, Ctrl, auto mode, skip mode
 * or the end of its voice. The scripts set X just before a message, so X tells which one is on
 * show, and virtual time makes the measured waits repeatable. The later tests cover what happens
 * during such a wait: the icons, hiding and dragging the window, and the volume, numbering and
 * side effects of voices.
 */
#include "display/display.h"
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;

/// Messages that count themselves in X.
std::string Messages(int count, const std::string& voice = "\"\"")
{
    std::string script = Windows;
    for (int i = 1; i <= count; ++i)
        script += Format("X=%d vo %s 文%d ret\n", i, voice, i);
    return script;
}

/// How long the second message stays.
uint32_t TimeOfSecondMessage(Game& game)
{
    // The condition is asked at every advance of the clock, so both ends are caught as soon as X
    // changes.
    game.RunUntil([&] { return game.Variable('X') == 2; });
    const uint32_t start = game.Now();
    game.RunUntil([&] { return game.Variable('X') == 3; });
    return game.Now() - start;
}

TEST(ClickWait, AutoAndSkipKeepTheirTiming)
{
    const struct {
        Key mode;
        std::string voice;
        std::string settings;
        uint32_t milliseconds;
    } cases[] = {
        {Key::A, "\"\"", "", 969},
        {Key::A, "line", "", 2000 + 969},
        {Key::A, "line", "Voice=1\n", 969},
        {Key::A, "line", "WaitPre=0\n", 1000},
        {Key::S, "line", "[Skip2]\nUnread=0\nWait=100\n", 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.voice + " " + c.settings);
        // The settings of a case follow [Skip], so Voice=1 and WaitPre=0 belong to that section,
        // while the last case opens one of its own. AutoClick=0 keeps the end of a voice from
        // moving the text on before the mode is switched on.
        Game game({.script = Messages(3, c.voice),
                   .files = {{"wav/line.wav", ToneWave(2000)}},
                   .settings = "[Voice]\nAutoClick=0\n[Skip]\nUnread=0\n" + c.settings});
        // The first voice is let out beforehand, so that it cannot run into the measured message.
        game.RunUntil([] { return !IsVoicePlaying(); });
        // KeyDown lets no time pass. Press would Settle, and the second message might begin before
        // the measuring does.
        game.KeyDown(c.mode);
        // The 20 ms allow for the frames around the wait. For 969 this accepts 954 to 1024 ms, and
        // for 400 it accepts 385 to 455.
        EXPECT_NEAR(TimeOfSecondMessage(game), c.milliseconds + 20, 35);
    }
}

TEST(ClickWait, AutoAndSkipStopAtUnreadText)
{
    for (const Key mode : {Key::A, Key::S}) {
        Game game(Messages(6));
        // Two presses show messages 1 to 3. Quit writes their read marks, which Restart alone
        // would lose, so the next run must stop at message 4, the first unread one, and drop the
        // mode.
        game.Press(Key::Enter, Key::Enter);
        game.Quit();
        game.Restart();
        game.Press(mode);
        game.RunFor(10'000);
        EXPECT_EQ(game.Variable('X'), 4);
        EXPECT_FALSE(AutoMode || SkipMode);
    }
}

TEST(ClickWait, CtrlPassesEverythingButRetNoskip)
{
    Game game(Messages(3) + "X=4 あ ret_noskip X=5");
    game.HoldCtrl();
    game.RunFor(2000);
    // X=5 would mean that Ctrl had passed ret_noskip as well.
    EXPECT_EQ(game.Variable('X'), 4);
}

TEST(ClickWait, GoesOnByItselfAfterTheVoice)
{
    Game game({.script = Messages(3, "line"), .files = {{"wav/line.wav", ToneWave(700)}}});
    // No key is pressed: the 700 ms of the voice alone determine how long the message stays.
    EXPECT_NEAR(TimeOfSecondMessage(game), 720, 35);
}

TEST(ClickWait, KeyDoesNotStopInPageDisplay)
{
    Game game({.script = Windows + "一 key 二 key 三 ret", .settings = "[Novel]\nNovelPage=1\n"});
    game.RunFor(500);
    EXPECT_EQ(game.Page(), "一二三");
}

TEST(ClickWait, TheIconGoesWhereTheSettingsSay)
{
    const Point fixed{404, 558 + 170};
    // One character, 27 wide, has been written from x = 64, so the icon follows at 91. The window
    // begins at y = 558 and its text 40 below that, while in novel mode the text begins 40 from
    // the top of the screen.
    const Point afterText{64 + 27, 558 + 40};
    const Point afterNovelText{64 + 27, 40};
    const struct {
        std::string settings;
        std::string before;
        Point place;
    } cases[] = {
        {"RetPosi=0\n[Voice]\nAutoClick=0\n", "", afterText},
        {"RetPosi=1\n[Voice]\nAutoClick=0\n", "", fixed},
        {"RetPosi=1\n[Voice]\nAutoClick=0\n", "novel_on ", afterNovelText},
        {"RetPosi=0\n[Voice]\nAutoClick=1\n", "", fixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings + c.before);
        Game game({.script = Windows + c.before + "vo \"\" あ ret", .settings = "[Message]\n" + c.settings});
        // The second pass hides the window with Space and brings it back with a click, after which
        // the icon must return to the same place.
        for (const bool hidden : {false, true}) {
            if (hidden) {
                game.Press(Key::Space);
                game.Click({10, 10});
            }
            game.RunFrames(3);
            const CDIBSprite& icon = *Sprites[SPR_WAIT_ICON];
            EXPECT_TRUE(icon.IsVisible());
            EXPECT_EQ((Point{icon.GetX(), icon.GetY()}), c.place) << (hidden ? "after hiding" : "");
        }
    }
}

TEST(IconBar, HidingTheWindowDoesNotAdvance)
{
    Game game(Messages(2));
    const Point onWindow{900, 600};
    const uint32_t shown = game.Pixel(onWindow);
    for (const bool byKey : {true, false}) {
        byKey ? game.Press(Key::Space) : game.Click(PlaceOf(BarIcon::Hide));
        EXPECT_EQ(game.Pixel(onWindow), 0U);
        // This click is spent on bringing the window back. If it also counted for the text, X
        // would be 2 in the end.
        game.Click({10, 10});
        EXPECT_EQ(game.Pixel(onWindow), shown);
    }
    EXPECT_EQ(game.Variable('X'), 1);
}

TEST(IconBar, IconsLightSpeakAndAct)
{
    Game game({.script = Messages(4),
               .files = {{"wav/guide.wav", ToneWave(500)}},
               .profile = "[GuideVoices1]\nName=案内\n8=guide\n"});
    game.MoveMouse(PlaceOf(BarIcon::Option));
    EXPECT_EQ(game.Pixel(PlaceOf(BarIcon::Option)), 0xFFFF00U);
    EXPECT_TRUE(SoundChannels[SOUND_CH_SYSTEM]->IsPlaying());
    game.Click();
    EXPECT_EQ(Dialogs.optionFormShown, 1);

    // No answer was arranged for this question, and the game must stay where it is.
    game.Click(PlaceOf(BarIcon::Title));
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("タイトル画面に戻りますか？"));
    EXPECT_EQ(game.Variable('X'), 1);
    game.Click(PlaceOf(BarIcon::Skip));
    // Skip leaves the first message and stops at the second, which is still unread.
    EXPECT_EQ(game.Variable('X'), 2);
}

TEST(IconBar, DraggingTheWindowIsNoClick)
{
    Game game(Messages(2));
    game.MoveMouse({300, 700});
    game.MouseDown();
    // The game has to see the press before the pointer moves, or there would be no drag to tell
    // from a click.
    game.RunFrames(2);
    game.MoveMouse({310, 700});
    game.MouseUp();
    game.RunFrames(3);
    EXPECT_EQ(game.Variable('X'), 1);
}

TEST(Voice, EachCharacterPlaysAtItsOwnVolume)
{
    Game game(
        {.script = Windows + "vo aka0:ren1:xxx1:aka1 あ ret",
         .files = {{"wav/aka1.wav", ToneWave(100)},
                   {"wav/aka1-2.wav", ToneWave(3000)},
                   {"wav/ren1.wav", ToneWave(3000)},
                   {"wav/xxx1.wav", ToneWave(3000)}},
         .settings = "[CharaVolume]\n1=128\n[User]\nName=x\n",
         .profile = "[Character1]\nName=あかり\nPrefixes=aka\n[Character2]\nName=れん\nPrefixes=ren\n"});
    // One second outlasts the 100 ms of aka1 but none of the longer waves, so a channel still
    // playing holds one of those.
    game.RunFor(1000);
    EXPECT_EQ(SoundChannels[SOUND_CH_VOICE]->GetVolume(), 50);
    EXPECT_EQ(SoundChannels[SOUND_CH_VOICE + 1]->GetVolume(), 99);
    EXPECT_TRUE(SoundChannels[SOUND_CH_VOICE + 1]->IsPlaying())
        << "the second take, for a player with a name";
    EXPECT_FALSE(SoundChannels[SOUND_CH_VOICE + 2]->IsPlaying());
}

TEST(Voice, OnlyNumberedCommandsMoveTheMessageIndex)
{
    Game game(Windows + "vo a あ ret vo b い ret vol c う ret vor d え ret vo2 e お ret");
    // The first vo gives index 0 and the second 1, while vol, vor and vo2 leave it there.
    for (const int index : {0, 1, 1, 1, 1}) {
        EXPECT_EQ(+SaveData.messageIndex, index);
        game.Press(Key::Enter);
    }
}

TEST(Voice, TheViewTurnsToTheSpeaker)
{
    Game game(
        {.script = Windows + "def_sp_center 200 sp1_ aka_a vox aka1 pan_wait あ ret pan 60 pan_wait い ret",
         .files = {{"cg/aka_a.psd", PlainPsd(0xFFFFFFFF, {8, 8})}}});
    // pan_wait holds the script until the view has arrived, so the final value can be read as soon
    // as the game settles.
    EXPECT_EQ(Dib->GetPan(), -200);
    game.Press(Key::Enter);
    EXPECT_EQ(Dib->GetPan(), 60);
    EXPECT_EQ(+SaveData.pan, 60);
}

TEST(Voice, TheWindowCanHideWhileItPlays)
{
    Game game({.script = Messages(1, "line"),
               .files = {{"wav/line.wav", ToneWave(500)}},
               .settings = "[Window]\nVoiceHide=1\n[Voice]\nAutoClick=0\n"});
    // At 200 ms the voice still plays, and at 700 ms its 500 are over. AutoClick=0 keeps the
    // message on show, so the window has something to come back for.
    game.RunFor(200);
    EXPECT_EQ(game.Pixel({900, 600}), 0U);
    game.RunFor(500);
    EXPECT_NE(game.Pixel({900, 600}), 0U);
}

} // namespace
} // namespace velto
