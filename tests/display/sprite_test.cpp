/*
 * Checks how a sprite loads, moves, animates, zooms and blends, by setting it up in a slot,
 * presenting frames and measuring the colours in the window. Frames drive everything: a step or a
 * delay takes effect when the display presents, so the tests count frames with Follow. Tests on
 * both paths give one expected result where the paths agree and choose by Direct3DMode where they
 * do not. Rotation, orbits, loops and rain are checked on the accelerated path, and a software
 * test shows that they have no effect there.
 */
#include "display_fixture.h"

#include <climits>
#include <cmath>

namespace velto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Sprite = DisplayFixture;
using Software = DisplayFixture;

constexpr Rect SMALL{100, 100, 140, 120};

TEST_F(Sprite, AnEmptySlotGivesFixedAnswers)
{
    CDIBSprite& sprite = Block(0, SMALL, {RED, GREEN});
    sprite.SetZoom(2, 2);
    sprite.Release();
    // Calls on a released sprite are ignored, and the zoom of 2 set earlier is gone. The position
    // answers are the size of the screen, and both frame numbers are -1, in keeping with
    // IsAtLastFrame.
    sprite.SetVisible(true);
    sprite.SetAlpha(1);
    EXPECT_THAT((std::vector{sprite.GetX(), sprite.GetY(), sprite.GetWidth(), sprite.GetHeight(),
                             sprite.GetFrame(), sprite.GetLastFrame(), sprite.GetAlpha()}),
                ElementsAre(1024, 768, 1, 0, -1, -1, 255));
    EXPECT_EQ(sprite.GetZoomX(), 1);
    EXPECT_TRUE(sprite.IsAtLastFrame());
    EXPECT_FALSE(sprite.IsVisible() || sprite.HitTest(100, 100));
}

TEST_F(Sprite, TheSameNameKeepsThePixelsUnlessTheyWereTinted)
{
    const auto write = [&](uint32_t colour) {
        folder.Write("a.psd", authoring::MakeFlatPsd(authoring::Picture::Filled({2, 2}, colour)));
    };
    CDIBSprite& sprite = *Sprites[0];
    write(RED);
    sprite.LoadImage("a.psd");
    sprite.SetPos(50, 50);
    sprite.SetAlpha(0);
    write(GREEN);
    // Names match whatever their case. The file holds green by now, yet red is shown, so it was
    // not read again; position and alpha are reset all the same.
    sprite.LoadImage("A.PSD");
    EXPECT_EQ(NextExtent(RED), (Rect{0, 0, 2, 2}));

    // Tinted pixels no longer match the file, so the same name has to read it again. The true
    // below leaves the sprite hidden after loading.
    sprite.Tint(0, 0, 0);
    sprite.LoadImage("a.psd", true);
    EXPECT_FALSE(sprite.IsVisible());
    EXPECT_EQ(sprite.GetBitmap()->Pixels().Row(0)[0], OPAQUE_BLACK | GREEN);

    // A failed load also drops the picture the sprite had before.
    EXPECT_FALSE(sprite.LoadImage("none.bmp") || sprite.IsValid());
    EXPECT_THAT(headless::TakeBoxTexts(),
                ElementsAre(HasSubstr("(568)"), HasSubstr("(456)\nファイルが開けません none.bmp")));
}

TEST_F(Sprite, PixelsAreTestedCopiedAndComposedWithinBounds)
{
    // Three columns by eight rows, starting at -1, so column 0 of the screen is column 1 of the
    // picture.
    CDIBSprite& piece = Block(1, {-1, 1, 2, 9}, {RED, BLUE});
    // Held to the last frame, 1, which the hit tests and ApplyBitmap then use.
    piece.SetFrame(99);
    piece.GetBitmap()->EditPixels(1).Row(0)[1] = 0;
    piece.GetBitmap()->EditPixels(1).Row(1)[1] = 0x80000000 | BLUE;
    // Any alpha above zero counts as a hit, so the half-transparent pixel does and the erased one
    // does not. (2, 2) is just past the right edge, and the extreme numbers must not wrap into the
    // picture.
    EXPECT_THAT((std::vector{piece.HitTest(0, 1), piece.HitTest(0, 2), piece.HitTest(2, 2),
                             piece.HitTest(INT_MIN, INT_MAX)}),
                ElementsAre(false, true, false, false));

    CDIBSprite& panel = *Sprites[0];
    panel.CreateBox({3, 3});
    // The piece is drawn at its own position: row 0 of the panel stays empty and the piece's first
    // column is cut off.
    piece.ApplyBitmap(*panel.GetBitmap());
    // Read again after the clearing and copying below, which write into these same pixels.
    const ConstSurface pixels = panel.GetBitmap()->Pixels();
    EXPECT_THAT(std::vector(pixels.pixels, pixels.pixels + 9),
                ElementsAre(0, 0, 0, 0, 0xFF0000FF, 0, 0x800000FF, 0xFF0000FF, 0));

    // Clearing blackens the colours but keeps alpha, which is why 0x80000000 remains at the end.
    ClearSpriteSurface(0);
    // From column 2 and row 6 one column and two rows are left: INT_MAX is cut to 1, and -1 takes
    // all the remaining rows. Red shows that frame 0 is read, though frame 1 is current.
    EXPECT_TRUE(panel.CopyFromBitmap(*piece.GetBitmap(), {2, 6}, 0, 0, {INT_MAX, -1}));
    // Nothing is within reach here, so nothing is copied, and the call still returns true.
    EXPECT_TRUE(panel.CopyFromBitmap(*piece.GetBitmap(), {INT_MIN, INT_MAX}, 7, -1));
    EXPECT_THAT(std::vector(pixels.pixels, pixels.pixels + 9),
                ElementsAre(0xFFFF0000, 0, 0, 0xFFFF0000, OPAQUE_BLACK, 0, 0x80000000, OPAQUE_BLACK, 0));
}

TEST_F(Sprite, SavedVisibilityShowsAgainWhatWasVisible)
{
    for (const int slot : {29, 30, 79})
        Block(slot, SMALL, {RED});
    // NO_SLOT in the list is passed over.
    ShowSprites({30, NO_SLOT}, false);
    const auto visible = [] {
        return std::vector{Sprites[29]->IsVisible(), Sprites[30]->IsVisible(), Sprites[79]->IsVisible()};
    };
    // Slot 29 lies below the range this covers and keeps its state throughout.
    SavedVisibility saved(SPR_WINDOW);
    saved.SaveAndHide();
    EXPECT_THAT(visible(), ElementsAre(true, false, false));
    // Slot 30 was already hidden when the state was saved, so it stays hidden.
    saved.Restore();
    EXPECT_THAT(visible(), ElementsAre(true, false, true));
}

TEST_P(BothPaths, MotionAndFadesStopAtTheirTargets)
{
    CDIBSprite& sprite = Block(0, {0, 0, 4, 4}, {RED});
    sprite.SetMoveTarget(100, -10);
    sprite.SetMoveStep(30 * FIXED_ONE, -FIXED_ONE / 2);
    EXPECT_THAT(Follow(5, [&] { return sprite.GetX(); }), ElementsAre(30, 60, 90, 100, 100));
    EXPECT_EQ(sprite.GetMoveStepX(), 0);
    // Five half steps make -2.5, which is rounded down and not towards zero. This axis is still
    // moving although the other has arrived.
    EXPECT_EQ(sprite.GetY(), -3);

    sprite.SetAlpha(100);
    sprite.FadeAlpha(300, 90);
    EXPECT_THAT(Follow(3, [&] { return sprite.GetAlpha(); }), ElementsAre(190, 280, 300));
    // Eight frames have passed, so y is -4 and the four rows have just left the screen.
    EXPECT_THAT(Shown(101, 0), LooksLike(0u)) << "it has moved off the top";
    // Setting the position also ends the climb; otherwise the next frame would be drawn at -1.
    sprite.SetPos(0, 0);
    EXPECT_EQ(NextExtent(RED), (Rect{0, 0, 4, 4})) << "an alpha above 255 draws as 255";

    sprite.SetBrightness(100);
    sprite.SetBrightnessStep(-40);
    EXPECT_THAT(Follow(3, [&] { return sprite.GetBrightness(); }), ElementsAre(60, 20, 0));

    sprite.SetZoomTarget(2, 2);
    // Adding 1e-20 to 1 leaves a float unchanged, so the height goes straight to its target.
    sprite.SetZoomStep(0.5f, 1e-20f);
    EXPECT_THAT(Follow(2, [&] { return sprite.GetZoomX(); }), ElementsAre(1.5f, 2));
    EXPECT_EQ(sprite.GetZoomY(), 2) << "a step that changes nothing must not last for ever";
    EXPECT_FALSE(sprite.GetAlphaStep() || sprite.GetBrightnessStep() || sprite.GetZoomStepX() ||
                 sprite.GetZoomStepY());
}

TEST_P(BothPaths, AnimationLoopsOrHoldsItsLastFrame)
{
    CDIBSprite& sprite = Block(0, {0, 0, 1, 1}, {1, 2, 3});
    sprite.SetFrameDelay(2);
    EXPECT_THAT(Follow(7, [] { return Shown(0, 0); }), ElementsAre(1, 1, 2, 2, 3, 3, 1));
    sprite.SetPlayOnce(true);
    // The first frame had been shown once of its two times, so 1 comes only once more before the
    // animation goes on.
    EXPECT_THAT(Follow(7, [] { return Shown(0, 0); }), ElementsAre(1, 2, 2, 3, 3, 3, 3));

    sprite.SetFrame(0);
    sprite.SetVisible(false);
    // A hidden sprite does not animate.
    EXPECT_THAT(Follow(3, [&] { return sprite.GetFrame(); }), ElementsAre(0, 0, 0));
    sprite.SetVisible(true);
    sprite.SetPos(0, SCREEN_HEIGHT);
    // Below the screen the accelerated path goes on counting frames, while the software path
    // stands still.
    EXPECT_EQ(Follow(4, [&] { return sprite.GetFrame(); }).back(), Direct3DMode ? 2 : 0);
}

TEST_P(BothPaths, LayersAreClippedAndKeepTheirPlaceInThePicture)
{
    authoring::Picture layer = authoring::Picture::Filled({100, 10}, OPAQUE_BLACK | RED);
    layer.pixels[99] = OPAQUE_BLACK | GREEN;
    folder.Write("a.psd", authoring::MakeLayeredPsd({300, 200}, {{layer, {20, 30}}}));
    Sprites[0]->LoadImage("a.psd");
    // The position is that of the whole picture, and the layer adds its own 20 and 30: it starts
    // at -50, 763. The screen cuts it to 50 columns and 5 rows, with the green pixel at -50 + 99 =
    // 49.
    Sprites[0]->SetPos(-70, 733);
    EXPECT_EQ(NextExtent(RED), (Rect{0, 763, 50, 768}));
    EXPECT_EQ(ShownExtent(GREEN), (Rect{49, 763, 50, 764}));

    Sprites[0]->SetPos(0, 0);
    // The bounds are in the picture's coordinates and may reach beyond the layer. Only the overlap
    // with its 20 to 120 by 30 to 40 is drawn.
    Sprites[0]->GetBitmap()->SetOpaqueBounds({110, -5, 999, 32});
    EXPECT_EQ(NextExtent(RED), (Rect{110, 30, 120, 32}));
}

TEST_P(BothPaths, AlphaBrightnessMonochromeAndMosaicShow)
{
    Block(0, {0, 0, 64, 64}, {BLUE});
    CDIBSprite& sprite = Block(1, {0, 0, 32, 32}, {RED});
    const auto next = [] { return Follow(1, [] { return Shown(3, 3); })[0]; };
    sprite.SetAlpha(128);
    EXPECT_THAT(next(), LooksLike(0x80007Fu));
    sprite.SetMonochrome(true);
    // Red becomes a grey of about 75. Half of that is near 0x26, and half of the blue below raises
    // the last channel to about 0xA5.
    EXPECT_THAT(next(), LooksLike(0x2626A5u));
    sprite.SetAlpha(255);
    sprite.SetBrightness(128);
    EXPECT_THAT(next(), LooksLike(0x262626u));

    sprite.SetMonochrome(false);
    sprite.SetBrightness(255);
    sprite.GetBitmap()->EditPixels().Row(0)[0] = OPAQUE_BLACK | GREEN;
    // A block takes the colour of its top left pixel, so the green corner grows to the block's
    // size. The side doubles at certain levels and is 16 for 999.
    for (const auto& [level, side] : {std::pair{15, 1}, {16, 2}, {47, 2}, {48, 4}, {999, 16}}) {
        sprite.SetMosaic(level);
        EXPECT_EQ(NextExtent(GREEN), (Rect{0, 0, side, side})) << level;
    }
}

TEST_P(BothPaths, ZoomKeepsItsAnchorInPlace)
{
    // The block of 40 by 20 doubles about its centre, (500, 310), or about the middle of its lower
    // edge. About the screen's centre, 480 goes to 512 - 32 * 2 = 448; the software path uses the
    // block's centre for this one too.
    const std::pair<ZOOM_ANCHOR, Rect> cases[] = {
        {ZOOM_ANCHOR::OBJECT_CENTER, {460, 290, 540, 330}},
        {ZOOM_ANCHOR::OBJECT_UNDER, {460, 280, 540, 320}},
        {ZOOM_ANCHOR::DISPLAY_CENTER, Direct3DMode ? Rect{448, 216, 528, 256} : Rect{460, 290, 540, 330}},
    };
    CDIBSprite& sprite = Block(0, {480, 300, 520, 320}, {RED});
    sprite.SetZoom(2, 2);
    for (const auto& [anchor, extent] : cases) {
        sprite.SetZoomOrigin(anchor);
        EXPECT_EQ(NextExtent(RED), extent);
    }
}

TEST_P(BothPaths, AbsurdNumbersDrawNothingAndHarmNothing)
{
    CDIBSprite& sprite = Block(0, SMALL, {RED});
    for (const float zoom : {0.0f, -0.0f, NAN, INFINITY, -INFINITY}) {
        sprite.SetZoom(zoom, 1);
        EXPECT_EQ(NextExtent(RED), Rect{}) << zoom;
        sprite.SetZoom(1, zoom);
        EXPECT_EQ(NextExtent(RED), Rect{}) << zoom;
    }
    for (const int far : {INT_MIN, INT_MAX, 65536}) {
        sprite.SetZoom(1, 1);
        sprite.SetPos(far, far);
        EXPECT_EQ(NextExtent(RED), Rect{}) << far;

        // Close to the largest float, so multiplying by the picture's size overflows to infinity.
        sprite.SetZoom(3e38f, 3e38f);
        sprite.SetPos(0, 0);
        sprite.SetAngle(static_cast<float>(far));
        sprite.FadeAlpha(far, far);
        sprite.SetFrameDelay(far);
        Dib->SetOffsetY(far);
        EXPECT_EQ(NextExtent(RED), Rect{}) << far;
        // Left in place, the offset could hide the block in the next round and mask a wrong
        // position.
        Dib->SetOffsetY(0);
    }
}

TEST_P(BothPaths, ANegativeZoomTurnsThePictureOverOnTheAcceleratedPathAlone)
{
    using enum ZOOM_ANCHOR;
    struct Case {
        float zoomX;
        float zoomY;
        ZOOM_ANCHOR anchor;
        Rect corner; ///< Where the picture's top left corner goes.
        Rect whole;
    };
    // Turning about the centre keeps the block's place and moves the green corner to the other
    // side. Turning about the lower edge, 120, puts the block below it, and turning about the
    // screen's centre sends 100 to 1024 - 100 = 924.
    const Case cases[] = {
        {-1, 1, OBJECT_CENTER, {130, 100, 140, 105}, SMALL},
        {1, -1, OBJECT_CENTER, {100, 115, 110, 120}, SMALL},
        {-1, -1, OBJECT_CENTER, {130, 115, 140, 120}, SMALL},
        {-1, -1, OBJECT_UNDER, {130, 135, 140, 140}, {100, 120, 140, 140}},
        {-2, 1, OBJECT_CENTER, {141, 100, 160, 105}, {80, 100, 160, 120}}, // Filtered: the seam is a blend.
        {-1, 1, DISPLAY_CENTER, {914, 100, 924, 105}, {884, 100, 924, 120}},
    };
    CDIBSprite& sprite = Block(0, SMALL, {RED});
    FillArgb(sprite.GetBitmap()->EditPixels().Part({0, 0, 10, 5}), OPAQUE_BLACK | GREEN);
    EXPECT_EQ(NextExtent(GREEN), (Rect{100, 100, 110, 105}));
    for (const Case& mirror : cases) {
        SCOPED_TRACE(Format("%g %g %d", mirror.zoomX, mirror.zoomY, static_cast<int>(mirror.anchor)));
        sprite.SetZoomOrigin(mirror.anchor);
        sprite.SetZoom(mirror.zoomX, mirror.zoomY);
        // In software a negative zoom draws nothing at all.
        EXPECT_EQ(NextExtent(GREEN), Direct3DMode ? mirror.corner : Rect{});
        EXPECT_EQ(Union(ShownExtent(GREEN), ShownExtent(RED)), Direct3DMode ? mirror.whole : Rect{});
    }
}

TEST_F(Software, APictureWithoutAlphaIsCopiedAndDarkenedBySubtraction)
{
    CDIBSprite& sprite = Block(0, SMALL, {0xC8A064});
    sprite.SetBitmapHasAlpha(false);
    sprite.SetAlpha(0);
    sprite.SetBrightness(100);
    // The alpha of 0 is ignored, and 255 - 100 = 155 comes off each channel: 200, 160 and 100
    // become 45, 5 and 0. Multiplying would have left 78 of the red.
    EXPECT_EQ(NextExtent(0x2D0500), SMALL);
}

TEST_F(Software, HasNoRotationLoopOrRainButStepsWithoutUpdate)
{
    CDIBSprite& sprite = Block(0, SMALL, {RED});
    sprite.SetAngle(90);
    sprite.SetScrollLoop(SCROLL_LOOP::LOOP_X);
    sprite.SetOrbit(10, 0);
    sprite.SetOrbitRadius(50, 50);
    // Reports success although this path draws no rain.
    EXPECT_TRUE(sprite.CreateRain(100, 90, 1, WHITE));
    EXPECT_EQ(sprite.GetScrollLoop(), SCROLL_LOOP::NOLOOP);
    sprite.SetMoveTarget(200, 100);
    sprite.SetMoveStep(FIXED_ONE, 0);
    // False holds motion back on the accelerated path, but in software the block still moves on to
    // 101.
    Dib->PresentFrame(false);
    EXPECT_EQ(ShownExtent(RED), (Rect{101, 100, 141, 120}));
}

TEST_F(Accelerated, RotatesAnticlockwiseAboutItsCentreWhateverThePlacement)
{
    // A block of 40 by 20 turned by 90 degrees covers 20 by 40. About the screen's centre it would
    // reach from 756 to 796, so the screen cuts it at 768.
    const std::pair<ROTATION_CENTRE, Rect> cases[] = {
        {ROTATION_CENTRE::OBJECT_CENTER, {110, 90, 130, 130}},
        {ROTATION_CENTRE::OBJECT_UNDER, {100, 100, 120, 140}},
        {ROTATION_CENTRE::DISPLAY_CENTER, {228, 756, 248, 768}}};
    CDIBSprite& sprite = Block(0, SMALL, {RED});
    sprite.SetAngleTarget(90);
    sprite.SetAngleStep(50);
    // Takes no step, so the first angle read below is 50 and not 90.
    Dib->PresentFrame(false);
    EXPECT_THAT(Follow(2, [&] { return sprite.GetAngle(); }), ElementsAre(50, 90));
    for (const auto& [centre, extent] : cases) {
        sprite.SetRotationCentre(centre);
        Place(std::nullopt);
        EXPECT_EQ(NextExtent(RED), extent);
        Place(Rect{128, 0, 1152, 768}, {1280, 768});
        EXPECT_EQ(NextExtent(RED), (Rect{extent.left + 128, extent.top, extent.right + 128, extent.bottom}));
    }
}

TEST_F(Accelerated, OrbitsOnATiltedEllipse)
{
    CDIBSprite& sprite = Block(0, SMALL, {RED});
    const auto corner = [] { return Point{ShownExtent(RED).left, ShownExtent(RED).top}; };
    sprite.SetOrbit(90, 0);
    sprite.SetOrbitRadius(50, 20);
    // The corner circles around (100, 100): 50 to the left, then 20 up, then 50 to the right.
    EXPECT_THAT(Follow(3, corner), ElementsAre(Point{50, 100}, Point{100, 80}, Point{150, 100}));
    // The tilt turns the long radius upright. The orbit also starts anew, since a fourth step of
    // the old one would have used the short radius.
    sprite.SetOrbit(90, 90);
    EXPECT_THAT(Follow(1, corner), ElementsAre(Point{100, 150}));
}

TEST_F(Accelerated, LoopsWrapAndRepeatThePicture)
{
    CDIBSprite& sprite = Block(0, {0, 0, 100, 10}, {RED});
    sprite.SetScrollLoop(SCROLL_LOOP::LOOP);
    sprite.SetMoveStep(-40 * FIXED_ONE, 0);
    // Two copies side by side: at -40 they end at 160 and at -80 at 120. At -120 the picture wraps
    // by its width to -20, and they end at 180.
    EXPECT_THAT(Follow(3, [] { return ShownExtent(RED).right; }), ElementsAre(160, 120, 180));

    sprite.SetScrollLoop(SCROLL_LOOP::LOOP_X);
    sprite.SetPos(462, 379);
    // Here the sprite goes on moving after SetPos. The third step would pass a whole width from
    // the centred position, 462, so it returns there.
    EXPECT_THAT(Follow(3, [&] { return sprite.GetX(); }), ElementsAre(422, 382, 462));
    // Five copies in a row, two on either side of the sprite: 462 - 200 is 262.
    EXPECT_EQ(ShownExtent(RED), (Rect{262, 379, 762, 389}));
    sprite.SetMoveStep(0, 0);
    sprite.SetAngle(90);
    // The row turns as a whole about its centre, (512, 384), and becomes a column 500 high.
    EXPECT_EQ(NextExtent(RED), (Rect{507, 134, 517, 634}));
}

TEST_F(Accelerated, RainFallsInALoopOfSixtyFramesAndOutlivesTheSameCall)
{
    CDIBSprite& sprite = *Sprites[0];
    sprite.CreateRain(500, 60, 0, WHITE);
    // Each call also steps the rain by one frame.
    const auto lines = [&] {
        platform::DrawList list;
        sprite.DrawD3D({}, Stepping::Update, list);
        return std::get<platform::DrawLines>(list.at(0)).ends;
    };
    const auto first = lines();
    // Two ends for each line, so 300 lines come from a request for 500.
    ASSERT_EQ(first.size(), 600u);
    EXPECT_LT(first[1].x, first[0].x);
    EXPECT_GT(first[1].y, first[0].y);
    // Asks for the same rain in other numbers. Had it started afresh, the loop would not close
    // after 60 frames.
    sprite.CreateRain(300, 60, 1, WHITE);
    for (int frame = 1; frame < 60; ++frame) {
        const auto ends = lines();
        EXPECT_NE(ends, first);
        EXPECT_TRUE(std::ranges::all_of(ends, [](auto end) { return end.x >= 0 && end.x < SCREEN_WIDTH; }));
    }
    EXPECT_EQ(lines(), first);
    EXPECT_GT(NextExtent(WHITE).Width(), 900);
}

// Supplies the paths for the BothPaths tests of display_test.cpp as well, as the fixture class is
// shared; a test added in either place runs on both.
INSTANTIATE_TEST_SUITE_P(Display, BothPaths, testing::Values(Path::Software, Path::Accelerated));

} // namespace
} // namespace velto
