/*
 * Starts games from folders that lack files, hold overlays or carry unusual settings, and checks
 * what is reported and whether the script still runs. Most tests describe the folder in a
 * GameSetup, whose `prepare` runs after the files are written and the process state is reset, but
 * before the form is built. Changes to Desk, Dialogs or Speakers that the start-up must see are
 * therefore made there. Boxes and errors are taken by the test, since any left over are reported
 * when the game ends.
 */
#include "app/main_form.h"
#include "authoring/archive_writer.h"
#include "authoring/script_writer.h"
#include "data/data_file.h"
#include "display/display.h"
#include "engine/game.h"
#include "headless/audio_output.h"
#include "script/script.h"
#include "settings/developer.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Gives a `prepare` function that deletes files which Game has just written. The names are
// captured by value because it is called after this function has returned. A name that no longer
// exists is no error, so it can run again at a Restart.
std::function<void(const GameFolder&)> Without(std::vector<std::string> names)
{
    return [names](const GameFolder& folder) {
        for (const std::string& name : names)
            std::filesystem::remove(folder.Path() / name);
    };
}

TEST(StartUp, RunsTheTopScriptInTheGamesOwnWindow)
{
    // The settings say "hand.cur" and the file is "Hand.cur", so the name has to be found
    // regardless of case.
    Game game({.script = "A=7",
               .files = {{"Hand.cur", Bytes{0}}},
               .settings = "[Mouse]\nType=1\nName=hand.cur\n",
               .profile = "Title=雨の駅\n"});
    EXPECT_EQ(game.Variable('A'), 7);
    EXPECT_EQ(Desk.title, "雨の駅　");
    EXPECT_EQ(Desk.cursor, game.Folder().Path() / "Hand.cur");
    EXPECT_TRUE(std::filesystem::equivalent(".", game.Folder().Path()));
    EXPECT_FALSE(Desk.fullScreen);
}

TEST(StartUp, SwitchesAreMatchedExactlyAndTheLastOneWins)
{
    // Neither another case nor a leading slash is accepted. The last row shows that a switch
    // behind an empty one has no effect.
    const std::pair<std::vector<std::string>, bool> cases[] = {
        {{"OpenDebugMode"}, true},
        {{"opendebugmode", "/OpenDebugMode"}, false},
        {{"OpenDebugMode", "CloseDebugMode"}, false},
        {{"CloseDebugMode", "other", "OpenDebugMode"}, true},
        {{"", "OpenDebugMode"}, false},
    };
    for (const auto& [switches, developer] : cases) {
        SCOPED_TRACE(testing::PrintToString(switches));
        Game game({.switches = switches});
        EXPECT_EQ(DebugMode, developer);
        EXPECT_EQ(Desk.acceptsDrops, developer);
        EXPECT_EQ(Desk.menuBar.back()->Visible, developer);
    }
    for (bool accelerated : {false, true}) {
        Game game({.accelerated = accelerated});
        EXPECT_EQ(Direct3DMode, accelerated);
    }
}

TEST(StartUp, ReportsWhatItCanDoWithoutInOrderAndGoesOn)
{
    // The speakers are disconnected inside `prepare`, because Start resets them just before it.
    // The script still runs, as scr/_Open.scr lies loose in the folder.
    Game game({.script = "A=7", .prepare = [](const GameFolder& folder) {
                   Without({"scr.chs", "cg.dat"})(folder);
                   headless::Speakers.connected = false;
               }});
    std::vector<std::string> boxes = game.TakeBoxes();
    // Stops the test here if boxes are missing, as the erase below needs a first element.
    ASSERT_EQ(boxes.size(), 4U);
    boxes.erase(boxes.begin()); // The sound device's own.
    EXPECT_THAT(boxes, ElementsAre("Direct Sound が使用できません", "データファイルが読めません\nscr.chs",
                                   "データファイルが読めません\ncg.dat"));
    EXPECT_EQ(game.Variable('A'), 7);
}

TEST(StartUp, OverlaysReplaceEntriesAndAMissingKeyIsNamed)
{
    const auto scripts = [](std::string_view source) {
        return authoring::MakeArchive({{"_Open.scr", authoring::MakeScript(source)}}, TEST_ARCHIVE_KEY);
    };
    // The loose _Open.scr is removed so that the script comes from the archives. Both hold an
    // entry of that name: scr.chs would give A=1, and scr2.dat, which is laid over it, gives 2.
    Game game({.files = {{"scr.chs", scripts("A=1\n")}, {"scr2.dat", scripts("A=2\n")}},
               .prepare = Without({"scr/_Open.scr"})});
    EXPECT_EQ(game.Variable('A'), 2);

    // Restart does not write the setup's files again, so the emptied Game.ini is what the second
    // start reads.
    game.Folder().Write("Game.ini", "");
    game.Restart();
    EXPECT_THAT(game.TakeBoxes(), Contains(AllOf(HasSubstr("scr.chs"), HasSubstr("ArchiveKey"))));
    EXPECT_THAT(game.TakeErrors(), ElementsAre("オープンできません"));
}

TEST(StartUp, SoundsComeFromTheDiscWhenTheyAreNotInTheFolder)
{
    // Declared before the game, so that the disc's folder outlives it.
    const GameFolder disc;
    disc.Write("IMAGE/WAV.DAT", authoring::MakeArchive({{"a.wav", {1}}, {"b.wav", {2}}}));
    disc.Write("IMAGE/wav2.dat", authoring::MakeArchive({{"b.wav", {3}}}));
    Game game({.prepare = [&](const GameFolder& folder) {
        Without({"wav.dat"})(folder);
        Dialogs.drives = {disc.Path()};
    }});
    // "a.wav" is in the first archive alone and is still found there. "b.wav" is in both, and the
    // overlay's 3 replaces the 2.
    EXPECT_EQ(ReadDataFile("wav\\a.wav", WavArchive.get()).bytes, Bytes{1});
    EXPECT_EQ(ReadDataFile("wav\\b.wav", WavArchive.get()).bytes, Bytes{3});
}

TEST(StartUp, AFatalFailureLeavesAnEmptyWindowThatClosesWithoutAQuestion)
{
    const std::pair<std::string, std::string> cases[] = {
        {"wav.dat", "データファイルが読めません\nwav.dat"},
        {"scr/_Open.scr", "シナリオが初期化できません"},
    };
    for (const auto& [missing, report] : cases) {
        Game game({.script = "A=7", .prepare = Without({missing})});
        EXPECT_THAT(game.TakeBoxes(), ElementsAre(report));
        // Empties the list, or the errors would be reported at the end of the game.
        game.TakeErrors();

        // None of these may do anything in the empty window: the program stays, and no option form
        // opens.
        game.Press(Key::A, Key::C, Key::O, Key::T, Alt(Key::Enter));
        game.Choose("詳細オプション");
        game.Click(MouseButton::Right);
        EXPECT_FALSE(game.Exited());
        EXPECT_EQ(Dialogs.optionFormShown, 0);

        // The exit comes without an answer being prepared. The script has not run, so A is still
        // 0, and no settings file has been written.
        game.Press(Key::X);
        EXPECT_TRUE(game.Exited());
        EXPECT_EQ(game.Variable('A'), 0);
        EXPECT_FALSE(game.Folder().Has("velto.ini"));
    }
}

TEST(StartUp, TheDesktopMustHoldThePicture)
{
    // 1024 × 768 at 16 bits is just enough. The other two each fall short in one respect, colour
    // depth or height.
    const std::pair<platform::DisplayMode, bool> cases[] = {
        {{{1024, 768}, 16, 60}, true}, {{{1024, 768}, 8, 60}, false}, {{{1024, 600}, 32, 60}, false}};
    for (const auto& [mode, enough] : cases) {
        Game game({.prepare = [desktop = mode](const GameFolder&) { Desk.desktopMode = desktop; }});
        EXPECT_EQ(game.Exited(), !enough);
        if (!enough) {
            EXPECT_THAT(game.TakeBoxes(),
                        ElementsAre("デスクトップを 1024 × 768 ハイカラー以上にして下さい"));
        }
    }
}

TEST(StartUp, ADeveloperNeedsNoFilesAndCanDropAScriptLater)
{
    Game game({.scripts = {{"trial", "A=7"}},
               .switches = {"OpenDebugMode"},
               .prepare = Without({"scr.chs", "cg.dat", "wav.dat", "scr/_Open.scr"})});
    // No boxes are taken here, so one about a missing archive would be reported when the game
    // ends.
    EXPECT_THAT(game.TakeErrors(), ElementsAre("オープンできません"));
    game.Drop({game.Folder().Path() / "scr/trial.scr"});
    EXPECT_EQ(game.Variable('A'), 7);
}

TEST(StartUp, TheTimerKeepsSoundGoingWhileADialogIsOpen)
{
    Game game({.script = "bgm1 tune", .files = {{"wav/tune.wav", ToneWave(500)}}});
    CDSB& music = *SoundChannels[SOUND_CH_BGM];
    ASSERT_TRUE(music.StartFade(100, -10));
    // Runs while the game's own loop is held up inside the dialog. Pumping events lets the timer
    // carry the fade on, and by the end of the 200 passes the music must have stopped.
    Dialogs.inOptionForm = [&] {
        for (int pass = 0; pass < 200; ++pass) {
            platform::Sleep(1);
            platform::PumpEvents();
        }
        EXPECT_FALSE(music.IsPlaying());
    };
    game.Press(Key::O);
    game.RunFor(200);
    // Makes sure that the callback ran, for otherwise its expectation would have been skipped
    // unnoticed.
    EXPECT_EQ(Dialogs.optionFormShown, 1);
}

TEST(Fonts, TheChosenFontIsKeptAndUsedAtTheCurrentTextSize)
{
    Game game("moji 4");
    Desk.fontChoice = {.face = "IPAMincho", .bold = true, .italic = true};
    MainForm->MnFontClick();
    EXPECT_TRUE(MainForm->FFontChanged);
    EXPECT_EQ(MainForm->FMessageFont.CellHeight(), 54);
    // The settings are read after the program has exited. Bold and italic together are stored as
    // style 3.
    game.Quit();
    EXPECT_THAT(game.Folder().Read("velto.ini"), HasSubstr("Name=IPAMincho\r\nStyle=3\r\n"));
}

} // namespace
} // namespace velto
