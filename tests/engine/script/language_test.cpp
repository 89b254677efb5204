/*
 * Runs short scripts through a complete Game and checks what the language makes of them. Check
 * builds a fresh Game for each row of a table, so no variable or flag carries over; the
 * constructor has to run the script, as the results are read straight afterwards. Tests that
 * depend on the clock start the Game paused and advance it themselves.
 */
#include "display/display.h"
#include "engine/game.h"
#include "script/keywords.h"
#include "script/script.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

/// A script, the value it leaves in variable X, and the errors on its way.
struct Case {
    std::string script;
    int32_t x;
    std::vector<std::string> errors;
};

void Check(std::initializer_list<Case> cases, bool endsProgram = false)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 100));
        Game game({.script = c.script, .interfacePictures = false});
        EXPECT_EQ(game.Variable('X'), c.x);
        // The match is exact in number and order, so a row without errors also demands that none
        // were reported.
        EXPECT_THAT(game.TakeErrors(), ElementsAreArray(c.errors));
        EXPECT_EQ(game.Exited(), endsProgram);
    }
}

// No operator binds tighter than another: 1+2*3 is 3*3=9, and A^Bee|8&13 goes 6^3=5, 5|8=13,
// 13&13=13. Bee reads what Bxyz set, as the first letter decides. Flags are clamped to 0..255:
// F1=300 keeps 255 and F2=-4 keeps 0, which makes X 255.
TEST(Expression, IsWorkedOutFromLeftToRight)
{
    Check({
        {"X=1+2*3", 9},
        {"X=-7/2", -3},
        {"X=-7%2", -1},
        {"X=5*-2", 3},
        {"A=6 Bxyz=3 X=A^Bee|8&13", 13},
        {"F=4 F0012=7 X=F*F12", 28},
        {"X=2147483647+1", INT32_MIN},
        {"A=-2147483647-1 B=-1 X=A/B", INT32_MIN},
        {"X=5 X+=3 X*=4 X-=2 X/=4", 7},
        {"F1=300 F2=-4 F2-=1 X=F1+F2", 255},
        {"A=2 F100+A=9 X=F102", 9},
        {"define 好感 F0020\ndefine 五 5\n好感=五+1\n好感+=好感\nX=F20", 12},
    });
}

// Division by zero yields 0 and the rest is still worked out, so 7/0+1 is 1.
TEST(Expression, FaultsAreReportedAndTheScriptGoesOn)
{
    Check({
        {"X=F2048", EXPRESSION_ERROR, {"フラグの範囲を超えている F2048"}},
        {"X=A+", EXPRESSION_ERROR, {"パラメータが不正 A+"}},
        {"X=(1)", EXPRESSION_ERROR, {"パラメータが不正 (1)"}},
        {"X=7/0+1", 1, {"パラメータが不正 7/0+1"}},
        {"X=7 X/=0", 0, {"パラメータが不正 X/=0"}},
    });
}

// & and | run from left to right too: with A=1, A=1|B=1&C=1 is (1|0)&0 and fails. In Shift-JIS the
// second byte of 本 equals {, so a skipped block must be stepped over by characters, or its braces
// would not balance.
TEST(Condition, ChoosesItsBlock)
{
    Check({
        {"A=3 [A>=3]{ X=1 } [A<=2]{ X=2 } [A>2]{X+=10 } [A<3]{ X=4 }", 11},
        {"A=1 [A!=1]{ X=1 } [A!1]{ X=2 }", 1},
        {"F10=1 [F0010]{ X=1 }", 0},
        {"F0=1 F=5 [F=1]{ X=1 }", 1},
        {"A=1 [A=1|B=1&C=1]{ X=1 } [B=1&C=1|A=1]{ X+=2 }", 2},
        {"[0=1]{ [1=1]{ X=1 } ; }\n 本} X+=2", 2},
        {"[1=1]\n; why\n{ X=1 }X+=1", 2},
        {"define 旗 F0005\nF5=2 [旗=2]{ X=1 }", 1},
        {"[A =0]{ X=1 }", 1, {"余分なスペースが入っている"}},
        {"[F2048=0]{ X=1 } X+=2", 2, {"フラグの範囲を超えている F2048"}},
    });
}

// Labels are case-sensitive and the first match counts: goto a passes @A, adds 4 and goes on to
// @b, which makes 5. The break leaves both nested blocks, so X=2 is skipped as well.
TEST(Flow, GotoAndBreak)
{
    Check({
        {"@top X+=1 [X<5]{ goto top }", 5},
        {"goto a X=1 @A X=2 @a X+=4 goto b @a X=100 @b X+=1", 5},
        {"[0=0]{ [0=0]{ break X=1 ; }\n } X=2 } X+=4", 4},
        {"[0=0]{ break X=1", 0},
        {"change nowhere X=1", 1, {"ファイルが存在しない scr\\nowhere.scr"}},
        {"kaisou_end X=1", 1},
    });
}

// A token holds 63 bytes, and what follows is read as a new one, here X=3. A line holds 1023: 3
// characters and 1020 blanks pass, one blank more is reported.
TEST(Lexer, SurvivesWhateverTheTextHolds)
{
    Check({
        {"X=1 ; X=2\nBG1 X+=1", 2, {"未定義のコマンド BG1"}},
        {"macro \"two words\" X=1", 1},
        {"X=1 macro \"never closed X=2", 1},
        {"X=1 ; never ended", 1},
        {"macro " + std::string(63, 'a') + "X=3", 3, {"トークンが長すぎる"}},
        {"X=1" + std::string(1020, ' ') + "\nX+=1", 2},
        {"X=1" + std::string(1021, ' ') + "\nX+=1", 2, {"１行が１０２４文字を超えている"}},
        {"vo_sel 99999999999 X=1", 1},
    });
}

// Reading F2048 is survivable, but assigning to it ends the program. The unclosed [A=1]{ fails
// because A is 0 and the skipping finds no closing brace.
TEST(Statement, GraveFaultsEndTheProgram)
{
    Check(
        {
            {"F2048=1 X=1", 0, {"フラグの範囲を超えている F2048"}},
            {"x=1 X=1", 0, {"代入できない x"}},
            {"[A=0] X=1", 0, {"複文が開始されていない"}},
            {"[A=1]{ X=1", 0, {"スクリプトの終わりになった"}},
            {"[A=1] } X=1", 0, {"括弧が閉じていない"}},
            {"[A=]{ X=1 }", 0, {"演算が途中で終わっている"}},
            {"[a=1]{ X=1 }", 0, {"不正な文字"}},
            {"goto nowhere X=1", 0, {"ラベルが見つからない nowhere"}},
        },
        true);
}

// random 6 must reach 5 without exceeding it, so the script loops until R is 5 or more. 257 and
// 258 wrap to 1 and 2 here, whereas a flag assignment clamps.
TEST(Statement, SmallCommands)
{
    Check({
        {"F771=30 F772=28 F773=30 param_calc X=F0*10+F1", 12},
        {"F772=14 F775=16 param_calc X=F0*10+F1", 52},
        {"R=9 random 0 X=R", 0},
        {"@more random 6 [R=5]{ X=1 } [R>5]{ X=2 } [X=0]{ goto more }", 1},
        {"name_check X=V", 1},
        {"set_read_mode 257 X=F2023", 1},
        {"def_sp_left 258 def_sp_center 1 def_sp_right 2 def_sp_left3 3 def_sp_right3 4 X=F2024*10+F2025+F2032",
         25},
        {"timer_reset sleep 2.5 timer_get X=A", 2},
        {"minigame map char_sel \\n \\i \\k font_rim_on font_rim_off ending a set_ff b set_all_fade c X=1",
         1},
    });
}

TEST(Keywords, EachIsFoundByItsOwnWord)
{
    // Comparing addresses also catches a word that is listed twice, since a lookup returns a
    // single entry.
    for (const Keyword& keyword : SCRIPT_COMMAND_TABLE)
        EXPECT_EQ(FindKeyword(keyword.word), &keyword) << keyword.word;
}

TEST(Report, NamesTheScriptTheLineAndItsText)
{
    Game game({.script = "change next", .scripts = {{"next", "goto on\n\n@on\n  A=1 oops B=2\n"}}});
    ASSERT_EQ(Dialogs.errors.size(), 1U);
    EXPECT_EQ(Dialogs.errors[0].place, "next (4)");
    EXPECT_EQ(Dialogs.errors[0].line, "oops B=2");
    game.TakeErrors();
}

TEST(Flow, ALabelIsLookedUpAfreshInEachScript)
{
    Game game({.script = "goto end X=1 @end change next",
               .scripts = {{"next", "X=2 Y=1 Z=1 goto end X=3 @end X+=4"}}});
    EXPECT_EQ(game.Variable('X'), 6);
}

// If the state survived the title, the second run would leave 2 in X and in F1500.
TEST(Flow, TitleStartsOverWithAClearedState)
{
    Game game(Windows + "X+=1 F1500+=1 vo \"\" あ ret moji 2 pan 60 pan_wait title");
    game.Press(Key::Enter);
    EXPECT_EQ(game.Variable('X'), 1);
    EXPECT_EQ(game.Flag(1500), 1);
    // The unary plus passes a promoted copy, so the macro binds no reference to the field itself.
    EXPECT_EQ(+SaveData.backlog.count, 1);
    EXPECT_EQ(Dib->GetPan(), 0);
}

TEST(Wait, LastsItsTimeUnlessThePlayerMayCutItShort)
{
    const struct {
        std::string script;
        std::string settings;
        uint32_t milliseconds;
        int clicked;
    } cases[] = {
        {"wait 1.5", "", 1500, 1},
        {"wait 2", "[Effect]\nClickCancel=1\n", 200, 1},
        {"sleep 2", "[Effect]\nClickCancel=1\nWaitCancel=1\n", 2000, 0},
        {"wait 2", "[Effect]\nWaitCancel=1\n", 0, 0},
        {"timer_reset sleep 1 timer_wait 3", "", 3000, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script + c.settings);
        // The closing sleep keeps the script from ending before the results are read.
        Game game({.script = c.script + " X=1 sleep 9", .settings = c.settings, .paused = true});
        const uint32_t start = game.Now();
        // The key goes down after 200 ms, or at once if the wait is already over. That is why the
        // row that may be clicked away expects 200, and the timer row 3000: its sleep counts
        // towards the 3 seconds.
        game.RunUntil([&] { return game.Variable('X') == 1 || game.Now() - start >= 200; });
        game.KeyDown(Key::Enter);
        game.RunUntil([&] { return game.Variable('X') == 1; });
        EXPECT_NEAR(game.Now() - start, c.milliseconds, 50);
        EXPECT_EQ(game.Variable('C'), c.clicked);
    }
}

TEST(Define, AFullListIsReported)
{
    std::string script;
    // The loop makes 1001 definitions; the first 1000 fit, so exactly one error is expected.
    for (int i = 0; i <= 1000; ++i)
        script += Format("define 名%d 1\n", i);
    Game game(script);
    EXPECT_THAT(game.TakeErrors(), ElementsAre("これ以上登録できない"));
}

} // namespace
} // namespace velto
