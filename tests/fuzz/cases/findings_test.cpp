// What the fuzz targets and the random player have found, each as small as it can be made.
#include "fuzz/play/small_game.h"
#include "script/script.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(Finding, AGameWithoutAHomePageOffersNone)
{
    Game game("");
    EXPECT_THROW(game.Choose("Corvath ホームページ"), std::runtime_error);
}

TEST(Finding, AnUnservedReturnBeforeTheJumpDoesNotFollowThePlayerToTheTitle)
{
    GameSetup setup = SmallGame();
    setup.script = "menu change story";
    setup.scripts["story"] = Windows + "vo v 一 ret vo v 二 ret_noskip wait 60";
    setup.settings = "[Select]\nUnread=0\nJumpYesNo=0\n[Voice]\nAutoClick=0\n";
    setup.paused = false;
    Game game(setup);
    game.MoveMouse({500, 300});
    game.Press(Key::Down, Key::Enter, Shift(Key::Down));
    ASSERT_TRUE(game.Folder().Has("Save600.dat"));

    game.KeyDown(Key::Enter);
    game.RunUntil([] { return Script->Token == "wait"; });
    game.KeyDown(Key::R);
    game.RunUntil([] { return Script->ReturnBeforeJumpRequest; });
    headless::Desk.answers = {true};
    game.Press(Key::T);
    game.TakeBoxes();
    EXPECT_TRUE(Script->InTitleMenu);
}

} // namespace
} // namespace velto
