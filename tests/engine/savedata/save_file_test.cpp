/*
 * Plays small scripts, saves and loads them, and checks the page, variables, flags and message
 * boxes that result. Most tests go through the quick save in Save800.dat: Shift+F2 or SaveGame
 * writes it, RewriteQuickSave may alter it on disk, and Shift+F1 reads it back. Flags that outlast
 * a load are kept apart in Save000.dat, which flag_update writes and flag_load reads. The Jump
 * tests move between choices, and the Recall tests cover the summary script that runs between a
 * load and the saved message.
 */
#include "engine/game.h"
#include "savedata/save_file.h"
#include "script/script.h"
#include "script/shell.h"
#include "sound/channels.h"

#include <csignal>
#include <gmock/gmock.h>
#include <sys/resource.h>

namespace velto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// X tells which message has been reached. F1500 is set on the way to the second one, so a test can
// see a load take X back while the flag stays.
const std::string STORY = Windows + R"(
X=1 vo "" 一 ret
X=2 F1500=1 vo "" 二 ret
X=3 vo "" 三 ret
vo_sel 2 def_sel 左 def_sel 右 select2 1
X=4 vo "" 四 ret
)";

/// Writes the quick save again after `change`, with the checksum that goes with it.
void RewriteQuickSave(const Game& game, const std::function<void(tagSAVE_DATA&)>& change)
{
    const auto block = NewSaveData();
    // Needs a quick save on disk already, no longer than the block it is copied into.
    std::ranges::copy(game.Folder().Read("Save800.dat"), BytesOf(*block).begin());
    change(*block);
    // Summed after the change, so that the load accepts the block and gets as far as the altered
    // field.
    block->checksum = ComputeChecksum(*block);
    game.Folder().Write("Save800.dat", BytesOf(*block));
}

/// While it lives, the disk is full after half a save.
class FullDisk {
public:
    FullDisk()
    {
        // A write past the file size limit raises SIGXFSZ, which ends the process by default. Once
        // it is ignored, the write fails with an error, as it would on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &before_);
        // Only the soft limit is lowered. The hard one stays as it was, so the destructor may
        // raise the soft limit again without privileges.
        const rlimit half{sizeof(tagSAVE_DATA) / 2, before_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &half);
    }
    ~FullDisk() { setrlimit(RLIMIT_FSIZE, &before_); }

private:
    rlimit before_{};
};

TEST(Save, ALoadKeepsTheUnlocksEarnedSince)
{
    Game game(STORY);
    game.Press(Shift(Key::F2));
    game.RunFor(1100);
    EXPECT_EQ(game.Folder().Read("Save800.dat").size(), 1'088'475U);
    // Enter moves on to the second message, which sets X to 2 and F1500 to 1. The load then takes
    // X back to 1 but must leave F1500 set.
    game.Press(Key::Enter, Shift(Key::F1));
    EXPECT_EQ(game.Page(), "一");
    EXPECT_EQ(game.Variable('X'), 1);
    EXPECT_EQ(game.Flag(1500), 1);
}

TEST(Save, ALoadBringsBackThePageWithThePlayersNameAndTheMenuItems)
{
    Game game({.script = Windows + "vo \"\" ●名● key vo \"\" 二 ret", .settings = "[User]\nName=x\n"});
    game.Press(Key::Enter);
    // Taken at the end of the second part, after key. The load must put the cursor back here, not
    // just the text, or later text would land in the wrong place.
    const Point end = Script->TextCursor;
    game.Press(Shift(Key::F2));
    game.RunFor(1100);
    game.Press(Shift(Key::F1));
    EXPECT_EQ(game.Page(), "x二");
    EXPECT_EQ(Script->TextCursor, end);
    EXPECT_TRUE(Shell->MnNext.Visible && Shell->MnQSave.Visible);
}

TEST(Save, LeavesTheRunningGameAlone)
{
    Game game(
        {.script = Windows + "vo \"\" bg1_ room 一 ret", .files = {{"cg/room.bmp", PlainBmp(0xFF0000)}}});
    ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
    EXPECT_EQ(SaveData.layers.name[0].View(), "room");
    // The saved block holds the layers from before bg1_ ran, while the live block still names the
    // room. The callback only looks, so the file is written back with the same content.
    RewriteQuickSave(game, [](tagSAVE_DATA& saved) { EXPECT_TRUE(saved.layers.name[0].Empty()); });
}

TEST(Save, OneThatCannotBeLoadedIsRefusedAndTheGameGoesOn)
{
    Game game(STORY);
    ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
    const std::string sound = game.Folder().Read("Save800.dat");
    game.Press(Key::Enter);
    // The save was made at the first message and the game stands at the second, so a load that
    // wrongly succeeded would show 一. The intact file is put back for the next case.
    const auto load = [&] {
        game.Press(Shift(Key::F1));
        EXPECT_EQ(game.Page(), "二");
        game.Folder().Write("Save800.dat", sound);
    };

    game.Folder().Write("Save800.dat", sound.substr(0, 5000));
    load();
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(HasSubstr("セーブデータが壊れています")));

    RewriteQuickSave(game, [](tagSAVE_DATA& saved) { saved.version = 999; });
    load();
    EXPECT_THAT(game.TakeBoxes(), ElementsAre(HasSubstr("セーブデータのバージョンが違います")));

    // This block passes the version and checksum tests and fails only when its script is opened,
    // hence a script error and not a message box.
    RewriteQuickSave(game, [](tagSAVE_DATA& saved) { saved.scriptName = "gone"; });
    load();
    EXPECT_THAT(game.TakeErrors(), ElementsAre("オープンできません"));

    game.Press(Key::Enter);
    EXPECT_EQ(game.Page(), "三");
}

TEST(Save, NonsenseWithAGoodChecksumLoadsSafely)
{
    Game game(STORY);
    ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
    RewriteQuickSave(game, [](tagSAVE_DATA& saved) {
        // Must come before the next line, since count and index lie inside the backlog and would
        // be overwritten. The load is expected to cut the count of 1,000,000 down to BACKLOG_SIZE.
        std::memset(&saved.backlog, 0xFF, sizeof saved.backlog);
        saved.backlog.count = saved.backlog.index = saved.messageIndex = 1'000'000;
        saved.window.height = -5;
    });
    game.Press(Key::Enter, Shift(Key::F1));
    EXPECT_EQ(game.Page(), "一");
    EXPECT_EQ(+SaveData.backlog.count, BACKLOG_SIZE);
}

TEST(Save, AnEmptyBacklogStaysEmpty)
{
    Game game({.script = Windows + "bg1_ room X+=1 sleep 5", .files = {{"cg/room.bmp", PlainBmp(0xFF0000)}}});
    ASSERT_TRUE(Script->SaveGame(1));
    ASSERT_TRUE(Script->LoadGame(1, false));
    EXPECT_EQ(SaveData.layers.name[0].View(), "room");
    EXPECT_EQ(SaveData.backlog.count + SaveData.backlog.index, 0);
}

TEST(Save, AFailureHalfWayLeavesTheEarlierSaveLoadable)
{
    Game game(STORY);
    ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
    game.Press(Key::Enter);
    {
        // The limit holds for every file the process writes, so it lives in a block of its own and
        // is lifted before the load below.
        const FullDisk fullDisk;
        EXPECT_FALSE(Script->SaveGame(SAVE_SLOT_QUICK));
        EXPECT_THAT(game.TakeBoxes(), ElementsAre(HasSubstr("セーブできませんでした")));

        EXPECT_TRUE(Script->CmdFlagUpdate());
        EXPECT_FALSE(Script->SaveGame(SAVE_SLOT_LAST_CHOICE));
        // The flag update and the last-choice save both run on the full disk, yet only one box
        // appears. TakeBoxes has already removed the one from the quick save.
        EXPECT_EQ(game.TakeBoxes().size(), 1U) << "automatic saves report once";
    }
    game.Press(Shift(Key::F1));
    EXPECT_EQ(game.Page(), "一");
}

TEST(Save, FlagLoadBringsOnlyTheLastingFlags)
{
    // X is worked out before the flags are set, so the first run gives 0. After the restart F1500
    // is back but F5 and A are not: 1*100+0+0 is 100, while 101 or 102 would show that one or both
    // had leaked through.
    Game game("flag_load 0 X=F1500*100+F5+A  F1500+=1 F5=1 A=1 flag_update");
    EXPECT_EQ(game.Variable('X'), 0);
    game.Restart();
    EXPECT_EQ(game.Variable('X'), 100);

    game.Folder().Write("Save000.dat", std::string(sizeof(tagSAVE_DATA), '\xFF'));
    game.Restart();
    EXPECT_EQ(+SaveData.version, SAVE_DATA_VERSION);
    EXPECT_EQ(SaveData.scriptName.View(), "_Open");
}

TEST(Save, ReadModeRefusesQuickSaves)
{
    Game game("set_read_mode 1 " + STORY);
    game.Press(Shift(Key::F2));
    EXPECT_FALSE(game.Folder().Has("Save800.dat"));
}

TEST(Jump, ToTheNextChoiceBackToTheLastAndBackToBeforeIt)
{
    Game game({.script = STORY, .settings = "[Select]\nUnread=0\n"});
    game.Press(Shift(Key::Down));
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("選択肢ジャンプしますか？"));
    EXPECT_EQ(game.Variable('X'), 1);

    // One answer for each question to come: the jump ahead, the jump back with Shift+Up, and the
    // return with R.
    headless::Desk.answers = {true, true, true};
    game.Click(PlaceOf(BarIcon::Next));
    EXPECT_EQ(game.Variable('X'), 3);
    game.Click(PlaceOfChoice(1));
    EXPECT_EQ(game.Page(), "四");

    game.Press(Shift(Key::Up));
    EXPECT_EQ(game.Variable('S'), 0);
    EXPECT_NE(game.Pixel(PlaceOfChoice(1)), 0U);

    game.Press(Key::R);
    EXPECT_EQ(game.Page(), "四");
    EXPECT_EQ(game.TakeBoxes().back(), "選択肢ジャンプ前に戻りますか？");
}

TEST(Jump, StopsAtUnreadText)
{
    Game game({.script = STORY, .settings = "[Select]\nJumpYesNo=0\n"});
    // Messages one and two have now been shown, so after the restart the jump passes both and
    // stops at the third.
    game.Press(Key::Enter);
    game.Quit();
    game.Restart();
    game.Press(Shift(Key::Down));
    EXPECT_EQ(game.Page(), "三");
    EXPECT_THAT(game.TakeBoxes(), IsEmpty());
}

TEST(Jump, TheMessageThatEndsItKeepsItsSpeakerInTheBacklog)
{
    Game game({.script = Windows + "vo \"\" 一 ret vo \"\" msg2 甲 二 ret_noskip",
               .settings = "[Select]\nUnread=0\nJumpYesNo=0\n"});
    game.Press(Shift(Key::Down));
    EXPECT_EQ(ToUtf8(SaveData.backlog.Entry(1).speaker), "甲");
}

TEST(Recall, IsToldAfterALoadAndKeepsTheLiveUnlocks)
{
    Game game({.script = "flag_update moji 2 " + STORY,
               .scripts = {{"recall", " def_cg room F1600 ev1_ room 粗筋 ret kaisou_end"}},
               .files = {{"cg/room.bmp", PlainBmp(0xFF0000)}},
               .settings = "[Save]\nRecall=1\n"});
    ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
    game.Press(Key::Enter, Shift(Key::F1));
    EXPECT_EQ(game.Page(), "粗筋");
    // Each flag is one byte. 1500 was earned by reading on after the save and 1600 by the event
    // picture in the summary, so a sum of 2 means that both reached the disk.
    const std::string lasting = game.Folder().Read("Save000.dat").substr(offsetof(tagSAVE_DATA, flags));
    EXPECT_EQ(lasting[1500] + lasting[1600], 2);

    game.Press(Key::Enter);
    EXPECT_EQ(game.Page(), "一");
    // The picture and text size of the summary must be gone: the saved message had no background,
    // and its size came from moji 2.
    EXPECT_EQ(game.Pixel({10, 300}), 0U);
    EXPECT_EQ(Script->MessageFontSize(), 40);
}

TEST(Recall, IsSilentUntilTheSavedMusicComesBack)
{
    // Music that restarts from a loop point must not restart under the summary.
    const struct {
        // With two loads, the second is made while the music brought back by the first is playing,
        // so the summary has to silence it.
        const char* music;
        int loads;
    } cases[] = {{"bgm3 tune", 1}, {"bgm1 tune", 2}, {"bgm_loop_set 1 tune 4410\nbgm3 tune", 1}};
    for (const auto& [music, loads] : cases) {
        SCOPED_TRACE(music);
        Game game({.script = "flag_update " + std::string(music) + "\n" + STORY,
                   .scripts = {{"recall", Windows + "vo \"\" 粗筋 ret kaisou_end"}},
                   .files = {{"wav/tune.wav", ToneWave(300)}},
                   .settings = "[Save]\nRecall=1\n"});
        ASSERT_TRUE(Script->SaveGame(SAVE_SLOT_QUICK));
        for (int load = 0; load < loads; ++load) {
            game.Press(Key::Enter, Shift(Key::F1));
            ASSERT_EQ(game.Page(), "粗筋");
            bool heard = false;
            // Looks on each frame, because music that started and stopped again within the second
            // would escape a single check at the end.
            game.OnEachFrame([&] { heard = heard || SoundChannels[SOUND_CH_BGM]->IsPlaying(); });
            game.RunFor(1000);
            EXPECT_FALSE(heard);
            // The callback holds a reference to heard, which dies at the end of this round, so it
            // must be removed first.
            game.OnEachFrame({});
            game.Press(Key::Enter);
            EXPECT_EQ(game.Page(), "一");
            EXPECT_TRUE(SoundChannels[SOUND_CH_BGM]->IsPlaying());
        }
    }
}

} // namespace
} // namespace velto
