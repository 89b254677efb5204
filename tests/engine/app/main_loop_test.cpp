/*
 * Checks the life of the program around the script: standing still in the background, quitting,
 * and returning to the title. A question that has no queued answer counts as No, so a test sets
 * Desk.answers where it wants Yes. What was saved is judged by the files in the game's folder,
 * velto.ini for the settings and SaveXXX.dat for the read marks.
 */
#include "display/sprite.h"
#include "engine/game.h"
#include "script/script.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

const std::string Story = Windows + "vo NULL\n一つ目\nret\nvo NULL\n二つ目\nret\n";

TEST(MainLoop, StandsStillInTheBackgroundUnlessToldOtherwise)
{
    // The script counts without end, so any running shows in A. It starts paused, or A would
    // already have grown before the window goes inactive.
    Game game({.script = "@top\nA+=1\ngoto top", .paused = true});
    game.SetActive(false);
    game.RunFor(1000);
    EXPECT_EQ(game.Variable('A'), 0);
    Options.System.NoActive = true;
    game.RunFor(5);
    EXPECT_GT(game.Variable('A'), 0);
}

TEST(Quit, NoChangesNothingAndYesWritesSettingsAndReadMarks)
{
    Game game(Story);
    game.Press(Key::Enter, Key::X);
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("本当に終了してもよろしいですか？"));
    EXPECT_THAT(game.Page(), HasSubstr("二つ目"));
    EXPECT_FALSE(game.Folder().Has("velto.ini"));

    Options.Volume.Bgm = 42;
    game.Quit();
    EXPECT_TRUE(game.Folder().Has("SaveXXX.dat"));
    // The restarted game has to read the volume back from the file that quitting wrote.
    game.Restart();
    EXPECT_EQ(Options.Volume.Bgm, 42);
}

TEST(Quit, AFileThatCannotBeWrittenIsReportedAndTheOtherStillIs)
{
    const std::pair<std::string, std::string> cases[] = {{"velto.ini", "SaveXXX.dat"},
                                                         {"SaveXXX.dat", "velto.ini"}};
    for (const auto& [blocked, other] : cases) {
        Game game(Story);
        // Writing a file below this name turns the name into a folder, so the program cannot open
        // it as a file. Both orders are tried, because a failure on one must not stop the other.
        game.Folder().Write(blocked + "/in the way", "");
        game.Quit();
        EXPECT_THAT(game.TakeBoxes(),
                    ElementsAre(MatchesRegex("ファイルに書き込めません\n(" + blocked + ")?")));
        EXPECT_TRUE(game.Folder().Has(other));
    }
}

TEST(Quit, AScriptErrorEndsTheProgramWithItsReadMarksButNotItsSettings)
{
    Game game(Story + "goto nowhere");
    game.Press(Key::Enter, Key::Enter);
    EXPECT_TRUE(game.Exited());
    EXPECT_THAT(game.TakeErrors(), ElementsAre(HasSubstr("ラベルが見つからない")));
    EXPECT_TRUE(game.Folder().Has("SaveXXX.dat"));
    EXPECT_FALSE(game.Folder().Has("velto.ini"));
}

TEST(ReturnToTitle, AsksAndThenStartsTheTopScriptOnACleanSlate)
{
    Game game({.script = Story + "change play",
               .scripts = {{"play", "A=5 F0007=1 F1500=1 bg1 room bgm1 tune\nvo NULL\n本編\nret"}},
               .files = {{"cg/room.bmp", PlainBmp(0x336699)}, {"wav/tune.wav", ToneWave(200)}}});
    // Two presses pass the waits of the top script and reach play. The question that T raises is
    // answered No, so the state must survive; it is the first of the two boxes taken below.
    game.Press(Key::Enter, Key::Enter, Key::T);
    ASSERT_EQ(game.Variable('A'), 5);
    ASSERT_TRUE(SoundChannels[SOUND_CH_BGM]->IsPlaying());

    Desk.answers = {true};
    game.Choose("タイトル画面に戻る");
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("タイトル画面に戻りますか？", "タイトル画面に戻りますか？"));
    EXPECT_THAT(game.Page(), HasSubstr("一つ目"));
    EXPECT_EQ(SaveData.scriptName.View(), "_Open");
    EXPECT_EQ(game.Variable('A') + game.Flag(7) + game.Flag(1500), 0);
    EXPECT_EQ(game.Pixel({10, 10}), 0U);
    EXPECT_FALSE(SoundChannels[SOUND_CH_BGM]->IsPlaying());
}

TEST(ReturnToTitle, AlsoWorksAfterTheScriptHasEnded)
{
    Game game("A+=1 nonsense");
    Desk.answers = {true};
    game.Press(Key::T);
    EXPECT_EQ(game.TakeErrors().size(), 2U);
    // The top script has run twice and failed twice, but the variables were cleared in between, so
    // A is 1 and not 2.
    EXPECT_EQ(game.Variable('A'), 1);
    game.TakeBoxes();
}

} // namespace
} // namespace velto
