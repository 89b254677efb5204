/*
 * Registers choices with def_sel, lets a select command wait for one and takes it by key, by mouse
 * or by auto mode. The answer arrives in the variable S, and the text of the chosen entry goes to
 * the backlog. At first nothing is highlighted: Down then goes to the first choice and Up to the
 * last, which many of the tests use to reach a certain one.
 */
#include "data/numbers.h"
#include "data/read_list.h"
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"
#include "sound/channels.h"

#include <gmock/gmock.h>
#include <set>

namespace velto {
namespace {

using testing::ElementsAre;

TEST(Choice, ResultCountsSkippedEntries)
{
    Game game(Windows + "def_sel 左  def_sel NULL  def_sel2 右 a b NULL  select2 1");
    // The NULL entry is not shown but keeps its number. Two steps down therefore reach 右, the
    // second on show, and the answer is 3.
    game.Press(Key::Down, Key::Down, Key::Enter);
    EXPECT_EQ(game.Variable('S'), 3);
    EXPECT_EQ(+SaveData.backlog.count, 1);
    EXPECT_EQ(ToUtf8(SaveData.backlog.Entry(1).text), "\n選択肢【右】\n\n");
}

TEST(Choice, OnlyAClickOnAChoiceTakesIt)
{
    Game game(
        Windows +
        "def_selmes 問 def_selmes2 誰 select_center_on def_sel 左 def_sel 右 select2 1 select_center_off");
    // This point lies on no choice, so the click must leave the game waiting.
    game.Click({10, 10});
    EXPECT_TRUE(game.IsWaiting());
    game.MoveMouse(PlaceOfChoice(1));
    EXPECT_EQ(game.Pixel(PlaceOfChoice(1)), 0x606060U);
    game.Click();
    EXPECT_EQ(game.Variable('S'), 2);
    EXPECT_FALSE(Sprites[SPR_CHOICE.first]->IsValid());
}

TEST(Choice, TheLitStyleDarkensTheOthers)
{
    Game game({.script = Windows + "def_sel 左 def_sel 右 select3 1",
               .files = {{"wav/_sel_se1.wav", ToneWave(100)}}});
    game.Press(Key::Up);
    // Up went to the last choice, so index 1 keeps full brightness and the first is dimmed to 128.
    EXPECT_EQ(Sprites[SPR_CHOICE[0]]->GetBrightness(), 128);
    EXPECT_EQ(Sprites[SPR_CHOICE[1]]->GetBrightness(), 255);
}

TEST(Choice, ShufflingChangesThePlacesButNotTheAnswers)
{
    Game game(Windows + "@again def_sel 一 def_sel 二 select 1 goto again");
    // The game already waits in the first select here, so the seed governs the rounds after it and
    // makes them repeatable.
    SeedRandom(1);
    std::set<int> answers;
    for (int round = 0; round < 12; ++round) {
        game.Press(Key::Down, Key::Enter);
        const int answer = game.Variable('S');
        // The script has looped and stands in the next select, so entry 1 belongs to that one and
        // entry 2 to the choice just taken. S must name the same text, wherever it was placed.
        EXPECT_EQ(ToUtf8(SaveData.backlog.Entry(2).text),
                  answer == 1 ? "\n選択肢【一】\n\n" : "\n選択肢【二】\n\n");
        answers.insert(answer);
    }
    EXPECT_THAT(answers, ElementsAre(1, 2));
}

TEST(Choice, TheOneTakenIsMarkedRead)
{
    Game game(Windows + "vo_sel 2 def_sel 左 def_sel 右 select2 1");
    game.Press(Key::Up, Key::Enter);
    // The two choices have read marks 1 and 2, and only that of the second, taken with Up, may be
    // set.
    EXPECT_FALSE(ReadList.IsRead(Script->FileName, 1));
    EXPECT_TRUE(ReadList.IsRead(Script->FileName, 2));
}

TEST(Choice, AutoModeTakesTheFirstUnlessThePlayerMoves)
{
    for (const bool moves : {false, true}) {
        Game game({.script = Windows + "F101=1 あ ret def_sel 左 def_sel 右 select3 1",
                   .files = {{"wav/_sel_se1.wav", ToneWave(100)}}});
        game.Press(Key::A);
        game.RunUntil([] { return Sprites[SPR_CHOICE.first]->IsValid(); });
        game.RunFrames(2);
        EXPECT_TRUE(SoundChannels[SOUND_CH_SYSTEM]->IsPlaying()) << "as the highlight moves to the first";
        EXPECT_EQ(Sprites[SPR_CHOICE[0]]->GetBrightness(), 255);
        if (moves)
            game.Press(Key::Down);
        // Auto mode takes the highlighted choice about three seconds after it appears: not yet
        // after 2800 ms, but after 400 more. A key press in between must stop that.
        game.RunFor(2800);
        EXPECT_EQ(game.Variable('S'), 0);
        game.RunFor(400);
        EXPECT_EQ(game.Variable('S'), moves ? 0 : 1);
    }
}

TEST(Choice, WhileTheScriptHidesTheWindowOnePressTakesAChoice)
{
    const Point onWindow{900, 600};
    for (const bool byMouse : {false, true}) {
        Game game(Windows +
                  "あ ret window_off def_sel 左 def_sel 右 select2 1 X=1 い ret X=2 window_on う ret");
        game.Click({10, 10});
        // Space otherwise hides the window and the next press merely brings it back. Here the
        // script has hidden it already, so Space must not use up the press that follows.
        game.Press(Key::Space);
        if (byMouse) {
            game.MoveMouse(PlaceOfChoice(1));
            game.Click();
        } else {
            game.Press(Key::Down, Key::Enter);
        }
        EXPECT_EQ(game.Variable('S'), byMouse ? 2 : 1);
        EXPECT_EQ(game.Variable('X'), 1);
        EXPECT_EQ(game.Pixel(onWindow), 0U);
        EXPECT_FALSE(Sprites[SPR_ICONS.first]->IsVisible()) << "nor its icons";
        game.Click({10, 10});
        EXPECT_EQ(game.Variable('X'), 2);
        EXPECT_NE(game.Pixel(onWindow), 0U);
    }
}

TEST(Choice, NoneOrTooManyAreReported)
{
    std::string script = Windows + "select 1 ";
    for (int i = 0; i < 11; ++i)
        script += "def_sel 案 ";
    Game game(script + "select2 2");
    // The first select finds no entries, the eleventh def_sel is refused, and window number 2 is
    // reported. The last select still asks, so Up and Enter give 10.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("選択肢が登録されていない", "選択肢はこれ以上登録できない",
                                               "現在サポートされていないウィンドウＮｏ． 2"));
    game.Press(Key::Up, Key::Enter);
    EXPECT_EQ(game.Variable('S'), 10);
}

} // namespace
} // namespace velto
