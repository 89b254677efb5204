/*
 * Checks which full-screen modes are offered, where the picture lands in them, and how the game
 * moves between window and full screen. The mode tests fill Desk.displayModes or use the headless
 * desktop's own list, and `Refresh` in the settings picks an entry by its position. Results are
 * read from Desk, from the scene rectangle and its scales, and from the options. The later tests
 * drive one running game through keys, menus, activation and a restart.
 */
#include "app/display_modes.h"
#include "app/main_form.h"
#include "display/display.h"
#include "engine/game.h"
#include "script/script.h"
#include "settings/options.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using headless::Desk;
using testing::ElementsAre;

TEST(DisplayModes, OnlyFittingOnesAreListedOnceEachAndThirtyAtMost)
{
    // Seven modes leave two lines. 800 is too narrow and 720 too low for the picture, and 1366 ×
    // 768 at 60 Hz is listed once although it occurs three times.
    Desk.displayModes = {{{800, 768}, 32, 60},  {{1280, 720}, 32, 60},  {{1366, 768}, 16, 60},
                         {{1366, 768}, 32, 60}, {{1600, 1200}, 32, 60}, {{1600, 900}, 32, 144},
                         {{1366, 768}, 32, 60}};
    EnumerateFullScreenModes();
    EXPECT_THAT(FullScreenModeLines(), ElementsAre("1366 × 768 :  60Hz"_sj, "1600 × 900 : 144Hz"_sj));

    // 31 different rates, one more than the list may hold.
    for (int rate = 0; rate < 31; ++rate)
        Desk.displayModes.push_back({SCREEN_SIZE, 32, rate});
    EnumerateFullScreenModes();
    EXPECT_EQ(FullScreenModes.size(), 30U);
}

TEST(DisplayModes, TheDefaultIsAWideOneOnlyWhereThePictureCanBeScaled)
{
    for (bool accelerated : {false, true}) {
        Game game(
            {.accelerated = accelerated, .prepare = [](const GameFolder&) {
                 // Entry 1 is 1280 × 768 and entry 2 the picture's own size, which are the two
                 // defaults expected below.
                 Desk.displayModes = {{{1366, 768}, 32, 60}, {{1280, 768}, 32, 60}, {SCREEN_SIZE, 32, 60}};
             }});
        EXPECT_EQ(Options.Display.Refresh, accelerated ? 1 : 2);
        EXPECT_EQ(Options.Display.FullType, accelerated ? 1 : 0);
    }
}

TEST(DisplayModes, PlaceThePicture)
{
    // On 1600 × 900, type 0 centres the picture unscaled: (1600 - 1024) / 2 = 288 and (900 - 768)
    // / 2 = 66. Type 1 keeps its shape: 900 / 768 = 1.171875 makes it 1200 wide, with 200 left at
    // each side. Type 2 fills the screen, with 1600 / 1024 = 1.5625 across. Without acceleration
    // type 2 only centres. Refresh 99 is beyond the list and still yields a usable mode.
    const struct {
        bool accelerated;
        int refresh;
        int fullType;
        Size mode;
        std::optional<Rect> scene;
        float scaleX;
        float scaleY;
    } cases[] = {
        {true, 0, 2, {1024, 768}, std::nullopt, 1, 1},
        {true, 2, 1, {1366, 768}, Rect{171, 0, 1195, 768}, 1, 1},
        {true, 3, 0, {1600, 900}, Rect{288, 66, 1312, 834}, 1, 1},
        {true, 3, 1, {1600, 900}, Rect{200, 0, 1400, 900}, 1.171875, 1.171875},
        {true, 3, 2, {1600, 900}, Rect{0, 0, 1600, 900}, 1.5625, 1.171875},
        {false, 1, 2, {1280, 768}, Rect{128, 0, 1152, 768}, 1, 1},
        {true, 99, 1, {1920, 1080}, Rect{240, 0, 1680, 1080}, 1.40625, 1.40625},
    };
    for (const auto& expected : cases) {
        const std::string settings =
            Format("[Display]\nWindow=0\nRefresh=%d\nFullType=%d\n", expected.refresh, expected.fullType);
        SCOPED_TRACE(settings);
        Game game({.settings = settings, .accelerated = expected.accelerated});
        EXPECT_EQ(Desk.fullScreen, expected.mode);
        EXPECT_EQ(SceneRect, expected.scene);
        // Exact comparison works because these scales are all sums of a few powers of two, such as
        // 75 / 64.
        EXPECT_EQ(SceneScaleX, expected.scaleX);
        EXPECT_EQ(SceneScaleY, expected.scaleY);
    }
}

TEST(FullScreen, IsSwitchedByKeyAndMenusKeepsTheSnapshotAndIsRemembered)
{
    Game game({.script = Windows + "文\nret", .settings = "[Display]\nRefresh=1\n"});
    Dib->TakeSnapshot();
    game.Press(Alt(Key::Enter));
    EXPECT_EQ(Desk.fullScreen, (Size{1280, 768}));
    EXPECT_FALSE(MainForm->MnWindow.Checked);
    EXPECT_TRUE(Sprites[SPR_SNAPSHOT]->IsValid());
    game.RunFrames(2);

    game.Choose("ウィンドウ(");
    EXPECT_FALSE(Desk.fullScreen || SceneRect);
    // Choosing the same item again changes nothing, whereas the popup's item below toggles.
    game.Choose("ウィンドウ(");
    EXPECT_FALSE(Desk.fullScreen);
    game.ChooseFromPopup("ウィンドウ⇔全画面");
    game.Quit();
    // The settings file is not written anew here, so the mode comes from what Quit saved.
    game.Restart();
    EXPECT_TRUE(Desk.fullScreen);
}

TEST(FullScreen, GivesWayToOtherWindowsAndShowsTheMenuBarAtTheTopEdge)
{
    Game game({.settings = "[Display]\nWindow=0\n"});
    game.MoveMouse({500, 8});
    EXPECT_TRUE(Desk.menuBarRevealed);
    game.MoveMouse({500, 9});
    EXPECT_FALSE(Desk.menuBarRevealed);

    game.SetActive(false);
    game.RunFor(300);
    EXPECT_FALSE(Desk.fullScreen);
    // The desktop is released, but the game still counts as full screen and so returns to it when
    // activated.
    EXPECT_FALSE(Dib->IsWindowed());
    game.SetActive(true);
    game.RunFor(300);
    EXPECT_TRUE(Desk.fullScreen);
}

TEST(Suspend, IsRefusedOnlyOnTheAcceleratedPath)
{
    for (bool accelerated : {false, true}) {
        Game game({.accelerated = accelerated});
        EXPECT_EQ(MainForm->WMPowerBroadcast(), !accelerated);
        EXPECT_EQ(game.TakeBoxes().size(), accelerated ? 1U : 0U);
    }
}

} // namespace
} // namespace velto
