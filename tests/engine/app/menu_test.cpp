/*
 * Opens the popup and the menus of a game on the headless desktop, and checks which items a state
 * offers and where a click or key ends up. Each test builds a Game, sets flags of the running
 * script or points ReplayScript at a script of its own, and then calls the window's handlers
 * directly. What came of it is read from Desk, MainForm or the scripts. ReplayScript refers to an
 * object on the test's stack, so it is cleared before that object goes.
 */
#include "app/main_form.h"
#include "engine/game.h"
#include "script/script.h"
#include "settings/game_profile.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;
using testing::ElementsAre;
using testing::StartsWith;

/// The popup's captions between its first item and those that are always there.
std::vector<std::string> ChangingPopupItems()
{
    // Opened anew at each call, so that the captions follow flags the test has just changed.
    Desk.window->OnContextMenu();
    std::vector<std::string> captions;
    for (const platform::MenuItem* item : Desk.popup.value()) {
        // An entry may be null, hence the check before Visible.
        if (item && item->Visible)
            captions.push_back(ToUtf8(item->Caption));
    }
    // Needs at least one visible item, because the first is skipped unconditionally. The caption
    // that is searched for is itself left out.
    return {captions.begin() + 1, std::ranges::find(captions, "詳細オプション(&O)...")};
}

TEST(Popup, OffersWhatTheStateOfTheGameAllows)
{
    Game game(Windows + "vo NULL\n文\nret");
    EXPECT_THAT(ChangingPopupItems(), ElementsAre("ウィンドウを隠す(&H)", "クイックセーブ(&2)",
                                                  "次の選択肢へ(&W)", "自動再生(&A)", "スキップ(&S)"));
    EXPECT_EQ(Desk.popup->back()->Caption, "ゲームの終了(&X)"_sj);

    game.ChooseFromPopup("ウィンドウを隠す");
    EXPECT_THAT(ChangingPopupItems(), ElementsAre("ウィンドウを表示する(&H)"));
    game.ChooseFromPopup("ウィンドウを表示する");
    game.ChooseFromPopup("クイックセーブ");

    Script->InTitleMenu = true;
    EXPECT_THAT(ChangingPopupItems(), ElementsAre(StartsWith("クイックロード")));
    // InTitleMenu is still set, so this also shows that a recollection takes precedence over the
    // title menu.
    Script->InRecollection = true;
    EXPECT_THAT(ChangingPopupItems(),
                ElementsAre("ウィンドウを隠す(&H)", "メニューに戻る(&Q)", "自動再生(&A)", "スキップ(&S)"));
}

TEST(Popup, CannotShowWhatTheScriptHides)
{
    Game game(Windows + "window_off\nret");
    EXPECT_THAT(ChangingPopupItems(), testing::IsEmpty());

    // In a replay it is the replay's script that hides it.
    const auto state = NewSaveData();
    state->flags[FLAG_WINDOW_HIDDEN] = 1;
    CScript replay(*state);
    ReplayScript = &replay;
    Script->InRecollection = true;
    EXPECT_THAT(ChangingPopupItems(), ElementsAre("自動再生(&A)", "スキップ(&S)"));
    // The replay sees this change although it was built earlier, so `state` has to outlive it.
    state->flags[FLAG_WINDOW_HIDDEN] = 0;
    EXPECT_THAT(ChangingPopupItems(),
                ElementsAre("ウィンドウを表示する(&H)", "自動再生(&A)", "スキップ(&S)"));
    // `replay` is destroyed before `game`, whose destructor runs the engine once more, so the
    // pointer must not remain.
    ReplayScript = nullptr;
}

TEST(Menus, InAReplayTheStorysCommandsGoToTheReplay)
{
    Game game({.paused = true});
    Desk.window->OnKeyDown({Key::Q});
    // Without a replay the same key leaves the flag alone. The second press below differs only in
    // the recollection.
    EXPECT_FALSE(MainForm->FReturnToMenu);

    const auto state = NewSaveData();
    state->scriptName = "scene";
    CScript replay(*state);
    ReplayScript = &replay;
    Script->InRecollection = true;
    Desk.window->OnContextMenu();
    Desk.popup->at(1)->OnClick();
    Desk.window->OnKeyDown({Key::C});
    Desk.window->OnKeyDown({Key::Q});
    ReplayScript = nullptr;

    EXPECT_TRUE(replay.ToggleWindowRequest);
    EXPECT_EQ(Desk.clipboard, "scene (1)\r\n");
    EXPECT_TRUE(MainForm->FReturnToMenu);
}

TEST(Help, NamesTheGameAndOpensOnlyWebAddresses)
{
    Game game({.profile = "Title=雨の駅\nMaker=R&D\nHomePage=HTTPS://example.org/\n"});
    game.Choose("バージョン情報");
    EXPECT_THAT(game.TakeBoxes(), ElementsAre("VELTO ver 4.10\n雨の駅\nR&D"));

    game.Choose("R&&D ホームページ");
    for (const char* address : {"file:///bin/sh", "evil.desktop", "httpx://a", ""}) {
        Profile.HomePage = address;
        game.Choose("R&&D ホームページ");
        EXPECT_THAT(game.TakeBoxes(), ElementsAre("起動エラー"));
    }
    EXPECT_THAT(Desk.opened, ElementsAre("HTTPS://example.org/"));
}

} // namespace
} // namespace velto
