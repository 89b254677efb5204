/*
 * Plays short scripts, opens the message log over them and checks where the game stands after
 * leaving it. PageUp or a wheel turn opens the viewer on the newest entry, and further keys and
 * buttons move to older ones. End or the Continue button then runs the script again from the place
 * stored with the shown entry. The checks read the page text, variables, flags and SaveData, since
 * a jump sets back most of the play but not all of it.
 */
#include "engine/game.h"
#include "script/script.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

// Leaves the game waiting at message number messages + 1, if it stood at the first.
void Read(Game& game, int messages)
{
    for (int i = 0; i < messages; ++i)
        game.Press(Key::Enter);
}

TEST(Backlog, KeepsTheLast256Messages)
{
    std::string script = Windows;
    // X names the message on show. The last one ends in ret_noskip, so held Ctrl cannot run past
    // message 300.
    for (int i = 1; i <= 300; ++i)
        script += Format("X=%d vo \"\" 文%d %s\n", i, i, i < 300 ? "ret" : "ret_noskip");
    Game game(script);
    game.HoldCtrl();
    game.RunUntil([&] { return game.Variable('X') == 300; });
    game.HoldCtrl(false);
    // The unary plus passes a plain value, because EXPECT_EQ would otherwise bind a reference to
    // the member itself.
    EXPECT_EQ(+SaveData.backlog.count, 256);

    game.Press(Key::PageUp);
    game.Click(PlaceOf(LogButton::Top));
    game.Click(PlaceOf(LogButton::Continue));
    // Of 300 messages the last 256 remain, so the oldest is 300 - 255 = 45. Going back to it drops
    // the entries after it, which leaves a count of 1.
    EXPECT_EQ(game.Page(), "文45");
    EXPECT_EQ(game.Variable('X'), 45);
    EXPECT_EQ(+SaveData.backlog.count, 1);
}

TEST(Backlog, TheWheelMovesByPagesAndTheButtonsByMessages)
{
    // Three pages: 一二, 三四五 and 六. Five presses lead to 六, where the viewer opens. Up goes to the
    // last message of the page before, while two clicks on Prev pass 五 and stop at 四, so the page
    // then reads 三四.
    const std::string story =
        Windows + "vo \"\" 一 key vo \"\" 二 ret vo \"\" 三 key vo \"\" 四 key vo \"\" 五 ret vo \"\" 六 ret";
    const struct {
        std::vector<Key> keys;
        int olderClicks;
        std::string page;
    } cases[] = {
        {{Key::Up}, 0, "三四五"},
        {{Key::Up, Key::Up}, 0, "一二"},
        {{Key::Up, Key::Up, Key::Down}, 0, "三四五"},
        {{Key::Up, Key::Up, Key::Up, Key::Up}, 0, "一"},
        {{}, 2, "三四"},
    };
    for (const auto& c : cases) {
        Game game(story);
        Read(game, 5);
        game.Wheel(WheelTurn::Up);
        for (const Key key : c.keys)
            game.Press(key);
        for (int i = 0; i < c.olderClicks; ++i)
            game.Click(PlaceOf(LogButton::Prev));
        game.Press(Key::End);
        EXPECT_EQ(game.Page(), c.page);
    }
}

TEST(Backlog, ClosingReturnsToTheShownEntryOnlyIfTheSettingsSaySo)
{
    for (const bool exitJumps : {true, false}) {
        Game game({.script = Windows + "vo \"\" 一 ret vo \"\" 二 ret",
                   .settings = Format("[Log]\nExit=%d\n", exitJumps)});
        // Enter leads to 二, the first PageUp opens the viewer there and the second moves to 一.
        // Only then does Esc make a difference between the two settings.
        game.Press(Key::Enter, Key::PageUp, Key::PageUp, Key::Esc);
        EXPECT_EQ(game.Page(), exitJumps ? "一" : "二");
    }
}

TEST(Backlog, AJumpBackKeepsUnlocksButNotThePlay)
{
    Game game({.script = Windows + "change one",
               .scripts = {{"one", " vo \"\" 一 ret F5=1 F1024=1 F2020=1 A=7 change two"},
                           {"two", " vo \"\" 二 ret"}}});
    game.Press(Key::Enter, Key::PageUp, Key::PageUp, Key::End);
    EXPECT_EQ(game.Page(), "一");
    // Both were set after 一, so the jump takes them back to 0. Flags 1024 and 2020 were set at the
    // same point and have to outlive it.
    EXPECT_EQ(game.Flag(5) + game.Variable('A'), 0);
    EXPECT_EQ(game.Flag(1024) + game.Flag(2020), 2);
}

TEST(Backlog, AMessageWithoutAVoiceCommandSharesThePlaceOfTheOneBefore)
{
    Game game(Windows + "A=5 vo \"\" 一 ret 二 ret");
    // 二 has no vo of its own, so going back to it lands at the vo before 一. A=5 stands ahead of
    // that vo and is therefore already in force.
    game.Press(Key::Enter, Key::PageUp, Key::PageDown);
    EXPECT_EQ(game.Page(), "一");
    EXPECT_EQ(game.Variable('A'), 5);
}

TEST(Backlog, WithNoWayBackTheViewerClosesAndChangesNothing)
{
    // Three ways to have an entry without a usable place: no vo at all, a vo under set_read_mode
    // 1, and a script whose file disappears.
    for (const std::string start : {"", "set_read_mode 1 vo \"\" ", "change gone"}) {
        SCOPED_TRACE(start);
        const std::string rest = " A=5 msg2 名 一 ret X=1";
        Game game({.script = Windows + "bg1_ room " + start + rest,
                   .scripts = {{"gone", " vo \"\" bg1_ sky" + rest}},
                   .files = {{"cg/room.bmp", PlainBmp(0xFF0000)}, {"cg/sky.bmp", PlainBmp(0x0000FF)}}});
        // Removed only now that the script is loaded and waiting, so it is the way back that
        // misses the file, which gives the one expected error.
        std::filesystem::remove(game.Folder().Path() / "scr/gone.scr");
        const auto before = std::make_unique<tagSAVE_DATA>(SaveData);
        const uint32_t scene = game.Pixel({10, 300});

        game.Press(Key::PageUp, Key::Esc);
        EXPECT_EQ(game.TakeErrors().size(), start == "change gone" ? 1U : 0U);
        EXPECT_EQ(std::memcmp(before.get(), &SaveData, sizeof SaveData), 0);
        EXPECT_EQ(game.Pixel({10, 300}), scene);
        game.Press(Key::Enter);
        EXPECT_EQ(game.Variable('X'), 1);
    }
}

TEST(Backlog, ReplaysVoicesButTheMessageRunsAgainWithoutItsOwn)
{
    Game game({.script = Windows + "vo line 一 ret",
               .files = {{"wav/line.wav", ToneWave(3000)}},
               .settings = "[Voice]\nAutoClick=0\n[Log]\nVoice=0\nWindowOff=0\nLumiCancel=0\n"});
    game.RunUntil([] { return !IsVoicePlaying(); });
    game.Press(Key::PageUp);
    EXPECT_FALSE(IsVoicePlaying());
    game.Press(Key::Home);
    EXPECT_TRUE(IsVoicePlaying());
    game.Click(PlaceOf(LogButton::Close));
    EXPECT_FALSE(IsVoicePlaying() || BacklogOpen);
}

TEST(Backlog, OnlyTheMessageThatRunsAgainLosesItsVoice)
{
    Game game({.script = Windows + "vo line sleep 1 一 ret",
               .files = {{"wav/line.wav", ToneWave(5000)}},
               .settings = "[Voice]\nAutoClick=0\n[Log]\nVoice=0\n"});
    game.Press(Key::PageUp);
    // Only the key going down, since Press would Settle and let the message finish. The game is to
    // be caught in the sleep, with the silence for this message still in force.
    game.KeyDown(Key::Esc);
    game.RunFor(200);
    // Set beforehand, because the question comes up and is answered within Press. The voice heard
    // afterwards shows that the silence did not outlast its message.
    headless::Desk.answers = {true};
    game.Press(Key::T);
    game.TakeBoxes();
    EXPECT_TRUE(IsVoicePlaying());
}

TEST(Backlog, AJumpBackLeavesAChoiceWithoutAResult)
{
    Game game(Windows + "vo \"\" 一 ret vo_sel 2 def_sel 左 def_sel 右 select2 1");
    game.Press(Key::Enter, Key::PageUp, Key::PageUp, Key::End);
    EXPECT_EQ(game.Page(), "一");
    // The choices must be gone from the screen too, not just the wait for them.
    EXPECT_EQ(game.Pixel(PlaceOfChoice(0)), 0U);
    game.Press(Key::Enter, Key::Up, Key::Enter);
    EXPECT_EQ(game.Variable('S'), 2);
}

} // namespace
} // namespace velto
