/*
 * Checks what the display presents, when it presents and how long it waits, on the software path,
 * the accelerated path or both. The tests put blocks into sprite slots, change the display or the
 * simulated screen and desktop, and compare coloured rectangles, counters and the clock. Desk.now
 * moves by the waits or by hand, so a wait can be checked exactly. Tests on both paths branch on
 * Direct3DMode where the expected pictures differ.
 */
#include "display_fixture.h"

namespace velto {
namespace {

using headless::Desk;
using headless::Screen;
using testing::ElementsAre;

using Display = DisplayFixture;

constexpr Rect BLOCK{200, 200, 210, 210};

Rect Moved(Rect area, int dx, int dy)
{
    return Rect::At({area.left + dx, area.top + dy}, {area.Width(), area.Height()});
}

Rect ExtentOf(ConstSurface pixels, uint32_t colour)
{
    return Extent(pixels, [colour](uint32_t pixel) { return ColourDistance(pixel, colour) <= 3; });
}

Rect ExtentInFile(std::string_view path, uint32_t colour)
{
    CDIBitmap picture;
    EXPECT_TRUE(picture.Load(path));
    // A saved picture has the size of the screen, however the scene is placed in the window.
    EXPECT_EQ(picture.GetSize(), SCREEN_SIZE);
    return ExtentOf(picture.Pixels(), colour);
}

TEST_F(Display, TakesTheAcceleratedPathOnlyWhenAllowedAndAvailable)
{
    EXPECT_FALSE(Direct3DMode || Screen.deviceOpen);
    Start(Path::Accelerated);
    EXPECT_TRUE(Direct3DMode);
    // With no device the display falls back to software quietly: it is ready and no message box
    // appears.
    Screen.deviceAvailable = false;
    Start(Path::Accelerated);
    EXPECT_TRUE(!Direct3DMode && Dib->IsReady() && Desk.boxes.empty());
}

TEST_F(Display, PacesFramesByTheSetting)
{
    // The wait counts from the previous frame. With 5 already gone, setting 1 sleeps the other 61
    // of 66 and setting 2 the other 28 of 33. Setting 4 has nothing left to sleep, and -7 behaves
    // like 3.
    for (const auto& [drawWait, sleep] : {std::pair{1, 61u}, {2, 28u}, {3, 11u}, {4, 0u}, {-7, 11u}}) {
        Options.Display.DrawWait = drawWait;
        Dib->PresentFrame();
        Desk.now += 5;
        const uint32_t start = Desk.now;
        Dib->PresentFrame();
        EXPECT_EQ(Desk.now - start, sleep) << drawWait;
    }
    Block(0, BLOCK, {RED});
    const uint32_t start = Desk.now;
    // With false as the second argument the call succeeds, but it neither waits nor shows the new
    // block.
    EXPECT_TRUE(Dib->PresentFrame(true, false));
    EXPECT_EQ(Desk.now, start);
    EXPECT_EQ(ShownExtent(RED), Rect{});
}

TEST_F(Display, KeyStepWaitsForAPressOrForTheEnd)
{
    Options.Display.DrawWait = 0;
    int steps = 0;
    // The first hook runs at each step of the wait and ends it by returning false; the second
    // reports a press. The press at step 3 releases the first frame, the end at step 10 the
    // second.
    Dib->SetHooks({[&] { return ++steps < 10; }, [&] { return steps == 3; }});
    EXPECT_THAT(Follow(2, [&] { return steps; }), ElementsAre(3, 10));
}

TEST_P(BothPaths, ThePanRampsAndMovesDistantSlotsLess)
{
    Dib->SetPanTarget(-100);
    Dib->SetPanStep(-30);
    // The last step is cut short, to -100 instead of -120, and the step then becomes 0.
    EXPECT_THAT(Follow(5, [] { return Dib->GetPan(); }), ElementsAre(-30, -60, -90, -100, -100));
    EXPECT_EQ(Dib->GetPanStep(), 0);
    // A slot follows the whole pan, a third of it (-100 / 3 is -33) or none of it.
    for (const auto& [slot, dx] : {std::pair{9, -33}, {10, -100}, {20, 0}, {28, -100}, {29, 0}, {409, 0}}) {
        Block(slot, BLOCK, {RED});
        EXPECT_EQ(NextExtent(RED), Moved(BLOCK, dx, 0)) << slot;
        // A block left in place would widen the extent measured for the next slot.
        ReleaseSprites({slot});
    }
}

TEST_P(BothPaths, MaskAndDimmerLieBetweenSceneAndWindows)
{
    Block(28, SCREEN_RECT, {WHITE});
    Block(29, {0, 0, 10, 768}, {RED});
    const auto replay = NewSaveData();
    Dib->SetGameState(replay.get());
    // This flag alone masks nothing. White begins at column 10 because the red block in slot 29
    // lies over it.
    replay->flags[FLAG_MASK + 1] = 88;
    EXPECT_EQ(NextExtent(WHITE), (Rect{10, 0, 1024, 768}));
    replay->flags[FLAG_MASK] = 8;
    replay->flags[FLAG_NOVEL_DIMMER] = 127;
    // The mask takes 64 rows at the top and the bottom, and the dimmer leaves white at about 255 *
    // 128 >> 8, which is 127. The red block keeps its full height and colour.
    EXPECT_EQ(NextExtent(0x7F7F7F), (Rect{10, 64, 1024, 704}));
    EXPECT_EQ(ShownExtent(RED), (Rect{0, 0, 10, 768}));
}

TEST_P(BothPaths, OnlyChangedFramesArePresented)
{
    CDIBSprite& sprite = Block(0, BLOCK, {RED});
    // Each entry starts from the state the one before it left, so the order matters. The number is
    // how many presents the change and the three frames after it may cause. What changes while the
    // display is covered is held back and shown once the cover is gone.
    const std::pair<std::function<void()>, int> changes[] = {
        {[] {}, 1},
        {[] {}, 0},
        {[&] { sprite.SetPos(BLOCK.left, BLOCK.top); }, 0},
        {[&] { sprite.GetBitmap()->Fill(OPAQUE_BLACK | GREEN); }, 1},
        {[] { Block(0, BLOCK, {BLUE}); }, 1},
        {[] { Dib->CaptureScreen(); }, 0},
        {[] { Dib->Repaint(); }, 1},
        {[&] { sprite.SetAlpha(99), Dib->PresentFrame(false, true, true); }, 1},
        {[] {
             Place(Rect{128, 0, 1152, 768}, {1280, 768});
         },
         1},
        {[&] { Dib->SetCovered(true), sprite.SetAlpha(255), Dib->Repaint(); }, 0},
        {[] { Dib->SetCovered(false); }, 1},
        {[] { Dib->SetSuspended(true); }, 0},
        {[] { Dib->SetSuspended(false); }, 1},
    };
    for (const auto& change : changes) {
        // Reset before the change runs, because one of the changes presents a frame itself.
        Screen.presents = 0;
        change.first();
        Follow(3, [] { return 0; });
        EXPECT_EQ(Screen.presents, change.second) << "change " << &change - changes;
    }
    // Releasing frees the textures but presents nothing, so the window goes on showing the blue
    // block.
    sprite.Release();
    EXPECT_EQ(headless::TextureCount(), 0u);
    EXPECT_EQ(ShownExtent(BLUE), Moved(BLOCK, 128, 0));
}

TEST_P(BothPaths, AShakeMovesThePictureInsideItsPlace)
{
    Place(Rect{128, 0, 1152, 768}, {1280, 768});
    Block(0, SCREEN_RECT, {WHITE});
    Block(30, BLOCK, {RED});
    Dib->PresentFrame();
    Dib->SetOffsetX(-10);
    const uint32_t start = Desk.now;
    Dib->PresentShake();
    EXPECT_EQ(Desk.now - start, 16u);
    // The picture is clipped at the left edge of its place, 128, and its right edge moves from
    // 1152 to 1142.
    EXPECT_EQ(ShownExtent(WHITE), (Rect{128, 0, 1142, 768}));
    // Slot 30 stands still on the accelerated path; in software it moves with the rest.
    EXPECT_EQ(ShownExtent(RED), Moved(BLOCK, Direct3DMode ? 128 : 118, 0));
    Dib->SetOffsetY(20);
    Dib->PresentShake();
    EXPECT_EQ(ShownExtent(WHITE), (Rect{128, 20, Direct3DMode ? 1142 : 1152, 768}));
}

TEST_P(BothPaths, CapturesAreUnscaledAndLeaveEverythingAlone)
{
    // The accelerated path scales by 1200 / 1024, so column 200 lands at 200 + 234 = 434. The
    // software path gets an unscaled scene in the middle of the window: (1600 - 1024) / 2 is 288.
    Place(Direct3DMode ? Rect{200, 0, 1400, 900} : Rect{288, 66, 1312, 834}, {1600, 900});
    CDIBSprite& sprite = Block(0, BLOCK, {RED});
    EXPECT_EQ(NextExtent(RED), Direct3DMode ? (Rect{434, 234, 446, 246}) : Moved(BLOCK, 288, 66));
    // A pending fade reveals whether a capture steps the sprites: alpha must still be 255 at the
    // end.
    sprite.FadeAlpha(0, -100);
    const uint32_t start = Desk.now;
    EXPECT_EQ(ExtentOf(Dib->CaptureScreen().Pixels(), RED), BLOCK);
    EXPECT_TRUE(Dib->SaveScreenshot("shot.bmp"));
    EXPECT_EQ(ExtentInFile("shot.bmp", RED), BLOCK);
    EXPECT_TRUE(Desk.now == start && Screen.presents == 1 && sprite.GetAlpha() == 255);
}

TEST_P(BothPaths, FrameCaptureSavesEverySecondFrameWithoutWaiting)
{
    Block(0, BLOCK, {RED, GREEN, BLUE, WHITE});
    FrameCapture = true;
    const uint32_t start = Desk.now;
    EXPECT_THAT(Follow(4, [] { return CaptureFrameCount; }), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(Desk.now, start);
    // Counts 0 and 2 are saved as 00 and 01, so the second file holds the third colour. Count 60
    // moves on to the first part of the name.
    EXPECT_EQ(ExtentInFile("0000_00.bmp", RED), BLOCK);
    EXPECT_EQ(ExtentInFile("0000_01.bmp", BLUE), BLOCK);
    EXPECT_FALSE(folder.Has("0000_02.bmp"));
    CaptureFrameCount = 60;
    Dib->PresentFrame();
    EXPECT_TRUE(folder.Has("0001_00.bmp"));
}

TEST_P(BothPaths, GivenPixelsStandInForTheSpritesUntilTheNextFrame)
{
    Place(Rect{128, 0, 1152, 768}, {1280, 768});
    Block(0, BLOCK, {RED});
    Dib->PresentFrame();
    ScreenPicture picture;
    FillArgb(picture.EditPixels().Part(BLOCK), GREEN);
    const uint32_t start = Desk.now;
    Dib->PresentPixels(picture.Pixels());
    Dib->Repaint();
    // The two calls together cost one wait, and the repaint shows the given pixels again, not the
    // sprites.
    EXPECT_EQ(Desk.now - start, 16u);
    EXPECT_EQ(ShownExtent(GREEN), Moved(BLOCK, 128, 0));
    EXPECT_EQ(NextExtent(RED), Moved(BLOCK, 128, 0));
}

TEST_P(BothPaths, TheSnapshotHoldsThePannedSceneWithoutVeilOrWindows)
{
    Block(SPR_BACKGROUND, BLOCK, {RED});
    Block(SPR_CHARA4, BLOCK, {GREEN});
    Block(SPR_WINDOW_PICTURE, BLOCK, {BLUE});
    Dib->SetPan(60);
    SaveData.flags[FLAG_NOVEL_DIMMER] = 200;
    Dib->TakeSnapshot();
    // Cleared so that any dimming seen below could come only from the snapshot.
    SaveData.flags[FLAG_NOVEL_DIMMER] = 0;
    ReleaseSprites({SPR_BACKGROUND, SPR_CHARA4, SPR_WINDOW_PICTURE});
    // The pan is already in the snapshot, 60 / 3 for the background, and is not applied a second
    // time.
    EXPECT_EQ(NextExtent(RED), Moved(BLOCK, 20, 0));
    EXPECT_EQ(ShownExtent(GREEN), Moved(BLOCK, 60, 0));
    EXPECT_EQ(ShownExtent(BLUE), Rect{});
}

TEST_F(Accelerated, CaptureToLayerFollowsTheSceneAndRestsWithIt)
{
    CDIBSprite& character = Block(SPR_CHARA1, BLOCK, {RED});
    CDIBSprite& copy = Block(SPR_CHARA4, SCREEN_RECT, {BLUE});
    Dib->SetCaptureLayer(true, SPR_CHARA4);
    character.SetMoveTarget(BLOCK.left + 5, BLOCK.top);
    character.SetMoveStep(3 * FIXED_ONE, 0);
    // The character moves by 3 and then by the remaining 2, with one render for each. After that
    // nothing is drawn again.
    EXPECT_THAT(Follow(4, [] { return Screen.renders; }), ElementsAre(1, 2, 2, 2));
    EXPECT_EQ(ShownExtent(RED), Moved(BLOCK, 5, 0));
    EXPECT_EQ(ExtentOf(copy.GetBitmap()->Pixels(), RED), Moved(BLOCK, 5, 0));
    EXPECT_FALSE(character.IsVisible());

    Screen.drawingFails = true;
    character.SetPos(0, 0);
    Dib->PresentFrame();
    // When drawing fails the copy is given up, so the character it replaced has to become visible
    // again.
    EXPECT_TRUE(character.IsVisible() && !copy.IsValid() && !Sprites[SPR_SNAPSHOT]->IsValid());
}

TEST_F(Accelerated, ALostDeviceIsWaitedForAndLosesNoPicture)
{
    Block(SPR_CHARA4, BLOCK, {RED});
    Dib->PresentFrame();
    int steps = 0;
    // The device stays lost until step 5, while the false returned at step 3 breaks off the first
    // wait.
    Dib->SetHooks({[&] {
        Screen.deviceLost = ++steps < 5;
        return steps != 3; // As when the program quits.
    }});
    Screen.deviceLost = true;
    EXPECT_FALSE(Dib->PresentFrame());
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(Dib->PresentFrame());
    EXPECT_EQ(NextExtent(RED), BLOCK);
    // One present came before the loss and one after it.
    EXPECT_EQ(Screen.presents, 2);
    EXPECT_FALSE(DeviceLost);
}

TEST_F(Accelerated, DrawingThatKeepsFailingIsReportedOnceAndEndsAllDrawing)
{
    CDIBSprite& sprite = Block(0, BLOCK, {RED});
    Screen.drawingFails = true;
    EXPECT_THAT(Follow(1, [] { return DeviceLost; }), ElementsAre(false));
    // A single failure is tolerated; the loss is declared somewhere within the next 30 frames.
    EXPECT_TRUE(Follow(30, [] { return DeviceLost; }).back());
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("Direct3Dを喪失しました。\nゲームを終了して下さい。"));
    EXPECT_FALSE(Dib->PresentFrame() || sprite.IsValid() || sprite.CreateBox({1, 1}));
}

} // namespace
} // namespace velto
