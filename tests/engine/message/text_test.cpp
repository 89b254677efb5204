/*
 * Runs scripts up to their first stop and compares what the message window holds, both as page
 * text and as pixels in the sprites. Characters such as ■ fill their cell, so the brightness of a
 * cell tells whether something was written there and whether it is greyed as already read.
 * Brightest and Cell do this in the coordinates of the text sprite, whose top lies at y = 558 on
 * the screen. The tests of the window itself follow: hiding it, novel mode, a missing picture,
 * extreme measures and faces.
 */
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;

/// The brightest grey in a sprite's picture, within `area`.
uint32_t Brightest(int slot, Rect area = SCREEN_RECT)
{
    // Green stands for all three channels, which holds only for grey text. An area without text
    // gives 0.
    const ConstSurface pixels = Sprites[slot]->GetBitmap()->Pixels().Part(area);
    uint32_t brightest = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (const uint32_t pixel : pixels.Row(y))
            brightest = std::max(brightest, GreenOf(pixel));
    }
    return brightest;
}

/// Of the message window in `Windows`.
Rect Cell(int column, int row)
{
    // Columns are 27 apart and rows 34, so Cell(1, 1) begins at (91, 74).
    return Rect::At({64 + 27 * column, 40 + 34 * row}, {27, 27});
}

TEST(Message, LinesJoinIntoAPage)
{
    // A line end in the script stays in the page, while a blank only separates words and
    // disappears. A quoted ret is still the command, or the game would not wait there. In the last
    // case auto_ret_on lets both ret and key pass without a stop, so the first wait already has
    // all three characters.
    const struct {
        std::string script;
        std::string page;
    } cases[] = {
        {"一\n\n二\n$abc\nret", "一\n二\n$abc\n"},
        {"一 二 ret", "一二"},
        {"msg \"two words\"\n\"$quoted line\"\nret", "two words\n$quoted line\n"},
        {"一\n\"ret\"", "一\n"},
        {"一\nmsg3\n二\nret", "一\n二\n"},
        {"一\ncls 二 ret", "二"},
        {"auto_ret_on 一 ret 二 key auto_ret_off 三 ret", "一二三"},
    };
    for (const auto& [script, page] : cases) {
        Game game(Windows + script);
        EXPECT_EQ(game.Page(), page) << script;
        EXPECT_TRUE(game.IsWaiting()) << script;
    }
}

TEST(Message, KeyGoesOnInTheSameLineAndRetClearsThePage)
{
    Game game(Windows + R"(vo "" ■■ key vo "" ■ ret vo "" ■ ret)");
    // The third cell fills only after the press, which proves that key continues the same line.
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(2, 0)), 0U);
    game.Press(Key::Enter);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(0, 0)), 255U);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(2, 0)), 255U);
    EXPECT_EQ(game.Pixel({64 + 13, 598 + 13}), 0xFFFFFFU);
    game.Press(Key::Enter);
    // The new page has a single ■ in cell 0, so anything in cell 1 would be left over from the
    // page before.
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(1, 0)), 0U);
}

TEST(Message, AnOverlongPageIsCutBetweenCharacters)
{
    // With two bytes for 表 and one for the $, a line has over 800 bytes. Two lines fit into the
    // page, and the third is cut short without splitting a character.
    std::string line = "$";
    for (int i = 0; i < 400; ++i)
        line += "表";
    Game game(Windows + line + " \n" + line + " \n" + line + " ret");
    EXPECT_EQ(Script->PageText.size(), 1999U);
    EXPECT_THAT(game.Page(), testing::EndsWith("表"));
}

TEST(Message, TextReadInAnEarlierRunIsGrey)
{
    Game game(Windows + "vo \"\" ■ ret vo \"\" ■ ret");
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT), 255U);
    game.Quit();
    game.Restart();
    // Quit has written the read mark of the first message, the only one shown in that run. The
    // second is therefore still white after the next press.
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT), 128U);
    game.Press(Key::Enter);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT), 255U);
}

TEST(Message, AClickWhileTextAppearsShowsTheRestAndDoesNotEndTheWait)
{
    Game game(
        {.script = Windows + "■■■■■■■■■■ ret X=1", .settings = "[Message]\nSpeed=80\n", .paused = true});
    // The game was paused before its first statement, so these frames count from the very start
    // and catch the text between its third and fourth character.
    game.RunFrames(25);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(2, 0)), 255U);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(3, 0)), 0U);

    // Called directly, because MoveMouse would Settle and the text would be complete before the
    // press.
    headless::Desk.window->OnMouseMove({500, 700});
    game.MouseDown();
    game.RunFrames(3);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(9, 0)), 255U);
    game.MouseUp();
    game.RunFrames(3);
    // One press and its release have only completed the text. The wait itself needs a click of its
    // own.
    EXPECT_EQ(game.Variable('X'), 0);
    game.Click();
    EXPECT_EQ(game.Variable('X'), 1);
}

TEST(Message, TheNamesThatThePlayerGivesReplaceThePlaceholders)
{
    Game game(
        {.script = Windows +
                   "name FIRST name LAST name MIDDLE name_center_on msg2 ●名● ▲氏▲●名●だ ret name_center_off",
         .prepare = [](const GameFolder&) {
             // The names must be there before the start, because the script asks for them on its
             // way to the first stop.
             Dialogs.names = {"花子", "山"};
         }});
    EXPECT_THAT(game.TakeErrors(), ElementsAre("パラメータが不正 MIDDLE"));
    EXPECT_EQ(ToUtf8(SaveData.backlog.Entry(1).text), "山花子だ");
    EXPECT_EQ(ToUtf8(SaveData.backlog.Entry(1).speaker), "花子");
    EXPECT_EQ(Sprites[SPR_NAME_TEXT]->GetWidth(), 81);
    EXPECT_EQ(Sprites[SPR_NAME_TEXT]->GetX(), 40 + 12 - 27);
    game.Press(Key::Enter);
}

TEST(Message, TheScriptSetsSizeAndLineRules)
{
    Game game(Windows +
              "def_indent 『 def_kinsoku 。 zen_space_cut_on 『■\n■ ret zen_space_cut_off moji 4 ■ ret");
    // The line after 『 is indented by one cell, so its ■ stands in column 1 and column 0 stays
    // empty.
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(0, 1)), 0U);
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT, Cell(1, 1)), 255U);
    game.Press(Key::Enter);
    // At moji 4 one character is 54 wide, twice the usual 27.
    EXPECT_EQ(Script->TextCursor.x, 64 + 54);
}

TEST(Window, OffTwiceAndOnBringsBackWhatWasVisible)
{
    Game game(
        Windows +
        "window 7 0 0 0 0 0 0 0 0 x 0 0 window_off window_off X=1 sleep 1 window_on X=2 sleep 1 window0_set 1");
    EXPECT_THAT(game.TakeErrors(), ElementsAre("現在サポートされていないウィンドウＮｏ． 7"));
    // Had the second window_off noted the already hidden window as the state to restore, window_on
    // would bring nothing back.
    EXPECT_TRUE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
    EXPECT_EQ(Sprites[SPR_WINDOW_PICTURE]->GetX(), 32);
    EXPECT_EQ(game.Flag(FLAG_NOVEL_MODE), 0);
}

TEST(Window, ItsPictureStaysHiddenInNovelMode)
{
    Game game(Windows + "novel_on vo \"\" 一 ret");
    // These keys start auto mode, hide the text and show it again, and open and close the log.
    // None of these ways back may show the picture that novel mode hides.
    for (const Key key : {Key::A, Key::Space, Key::Space, Key::PageUp, Key::Esc}) {
        game.Press(key);
        game.RunFrames(2);
        EXPECT_FALSE(Sprites[SPR_WINDOW_PICTURE]->IsVisible());
    }
    EXPECT_EQ(game.Flag(FLAG_NOVEL_MODE), 1);
}

TEST(Window, AMissingPictureIsReportedAndTheTextStillShows)
{
    Game game("window 0 0 558 1024 210 64 40 30 3 gone 0 0 ■ ret");
    EXPECT_THAT(game.TakeErrors(), ElementsAre("ファイルが存在しない cg\\gone.psd"));
    EXPECT_THAT(game.TakeBoxes(), testing::Contains(testing::HasSubstr("ファイルが開けません")));
    EXPECT_EQ(Brightest(SPR_MESSAGE_TEXT), 255U);
}

TEST(Window, AbsurdMeasuresDoNoHarm)
{
    // The first two lie at the ends of the int32 range, where adding a position and a size no
    // longer fits the type.
    for (const std::string n : {"2147483647", "-2147483647", "100000", "0"}) {
        SCOPED_TRACE(n);
        std::string script;
        for (const int number : {0, 2})
            script += Format("window %d %s %s %s %s %s %s %s %s NULL 0 0\n", number, n, n, n, n, n, n, n, n);
        Game game({.script = script + "vo \"\" msg2 名 一 key vo \"\" 二 ret", .settings = "[Log]\nOld=1\n"});
        game.Press(Key::Enter, Key::PageUp, Key::Esc);
        EXPECT_EQ(game.Page(), "一二");
        // Only the boxes are expected here and must be taken, or the destructor reports them. A
        // script error is left to fail the test.
        game.TakeBoxes();
    }
}

TEST(Window, ShowsTheFaceOfWhoeverSpeaks)
{
    Game game({.script = Windows + "sp1_ xab01 forth_kao_win vo xab9 あ ret vo yyy1 い ret msg3 kab01 う ret",
               .files = {{"cg/xab01.psd", PlainPsd(0xFF00FF00, {8, 8})},
                         {"cg/kab01.psd", PlainPsd(0xFFFF0000, {50, 60})}}});
    // The face is 50 by 60 in the lower left corner, so y = 713 lies within it. A speaker xab9
    // brings up kab01, yyy1 has no face, and msg3 names the picture directly. The green xab01 has
    // no red and cannot be mistaken for it.
    for (const uint32_t red : {255, 0, 255}) {
        EXPECT_EQ(RedOf(game.Pixel({5, 768 - 55})), red);
        game.Press(Key::Enter);
    }
}

} // namespace
} // namespace velto
