// The real display, drawing into the real window.
#include "desktop/real_window.h"
#include "display/display.h"
#include "settings/options.h"

#include <QPainter>

namespace velto {
namespace {

// The most that one pixel may differ between the software and the accelerated path. It stays below
// the four levels that overlapping soft edges could reach, so PutScene has to keep those edges
// apart.
constexpr int PATHS_TOLERANCE = 3;
constexpr int SPR_RAIN = SPR_PLANE3;

/// The display on one of its paths, and the sprites.
class Stage {
public:
    // The window must outlive the stage, which keeps a reference to it. Init takes the opposite
    // flag, true for the software path. Direct3DMode is checked as well, because a display that
    // stayed on the software path would otherwise be compared with itself.
    Stage(RealWindow& window, bool accelerated) : window_(window)
    {
        Dib = std::make_unique<CDIB>();
        EXPECT_TRUE(Dib->Init(!accelerated));
        EXPECT_EQ(Direct3DMode, accelerated);
        CreateSprites();
    }
    ~Stage()
    {
        // The reverse of the constructor: the sprites go while the display they were created under
        // still exists.
        DestroySprites();
        Dib.reset();
    }

    /// Presents frames, and returns the window's picture once the last has arrived there.
    QImage Shoot(int frames = 1) const
    {
        for (int i = 0; i < frames; ++i)
            EXPECT_TRUE(Dib->PresentFrame());
        // The image below wraps these pixels without copying them, so `drawn` has to live as long
        // as `expected`.
        const ScreenPicture drawn = Dib->CaptureScreen();
        const QImage expected(reinterpret_cast<const uchar*>(drawn.Pixels().pixels), SCREEN_WIDTH,
                              SCREEN_HEIGHT, QImage::Format_ARGB32);
        EXPECT_TRUE(window_.Shows(expected, window_.Picture()));
        // The result is what the screen shows, not what the display reports. The check before it
        // has already waited until the two agree.
        return window_.X.Capture(window_.Picture());
    }

private:
    RealWindow& window_;
};

// Fills a slot with the picture and shows it at the position. The sprites must exist, so a Stage
// comes first. The sprite is returned for settings such as mosaic or scrolling.
CDIBSprite& Put(int slot, Point position, const QImage& picture)
{
    CDIBSprite& sprite = *Sprites[slot];
    EXPECT_TRUE(sprite.CreateBox({picture.width(), picture.height()}));
    // One run of width × height pixels is enough, since rows of 32-bit pixels have no padding in a
    // QImage.
    std::copy_n(reinterpret_cast<const uint32_t*>(picture.constBits()), picture.width() * picture.height(),
                sprite.GetBitmap()->EditPixels().pixels);
    // The bounds depend on the pixels, so this has to follow the copy.
    sprite.GetBitmap()->ComputeOpaqueBounds();
    sprite.SetBitmapHasAlpha(true);
    sprite.SetPos(position.x, position.y);
    sprite.SetVisible(true);
    return sprite;
}

QImage Plain(QSize size, QRgb colour)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

/// Neighbouring pixels differ, so a picture that is off by one does not pass for the same.
QImage Background()
{
    QImage picture(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_ARGB32);
    for (int y = 0; y < SCREEN_HEIGHT; ++y) {
        // Green alone tells neighbours apart: one step right changes its pattern by +7 or -33, one
        // step down by +13 or -27, and the 60 of the 64-pixel checkerboard cannot cancel any of
        // these. It runs from 90 to 189, so no pixel is white.
        for (int x = 0; x < SCREEN_WIDTH; ++x)
            picture.setPixel(
                x, y, qRgb(x / 4, 90 + (x * 7 + y * 13) % 40 + (x / 64 + y / 64) % 2 * 60, 255 - y / 3));
    }
    return picture;
}

/// A head and a body that fade out towards their edges.
QImage Character(QColor colour)
{
    QImage picture = Plain({360, 700}, 0);
    QRadialGradient soft(0.5, 0.5, 0.5);
    // Centre and radius are fractions of the shape being filled, so one gradient fits both the
    // head and the body.
    soft.setCoordinateMode(QGradient::ObjectMode);
    soft.setColorAt(0, Qt::white);
    soft.setColorAt(0.7, colour);
    // The stop at 0.7 has already taken the opaque colour. The last stop differs from it in alpha
    // alone, so the edge fades out without changing hue.
    colour.setAlpha(0);
    soft.setColorAt(1, colour);
    QPainter painter(&picture);
    painter.fillRect(80, 20, 200, 220, soft);
    painter.fillRect(10, 190, 340, 510, soft);
    return picture;
}

/// The software path rounds each translucent layer down by up to two levels, so where soft edges overlap the
/// paths can be four apart. These characters stand side by side.
void PutScene()
{
    Put(SPR_BACKGROUND, {}, Background());
    // The pictures overlap by a few columns but the painted bodies do not. Each body covers
    // columns 10 to 349 of its picture, which puts them at -10 to 329, 341 to 680 and 694 to 1033
    // on the screen.
    Put(SPR_CHARA2, {-20, 68}, Character(QColor(0xE05060)));
    Put(SPR_CHARA1, {331, 68}, Character(QColor(0xF0C040)));
    Put(SPR_CHARA3, {684, 91}, Character(QColor(0x40B070)));
    EXPECT_TRUE(Sprites[SPR_MESSAGE_BOARD]->CreateMessageBox(32, 570, {960, 170}));
    Sprites[SPR_MESSAGE_BOARD]->SetVisible(true);
}

// Lays a line with ruby over the message board, on a surface of the board's own place and size. A
// failed ASSERT leaves only this function, and the calling test goes on.
void PutLine()
{
    Options.Font.Rim = 2;
    RubyFont = platform::Font("", 13);
    CDIBSprite& source = *Sprites[SPR_MESSAGE_SOURCE];
    ASSERT_TRUE(
        source.CreateText("「$rゆうだち$夕立が来る前に、$rえき$駅まで走ろう。」"_sj,
                          {.font = platform::Font("", 27), .columns = 30, .rows = 3, .isMessage = true}));
    source.SetPos(20, 30);
    CDIBSprite& surface = *Sprites[SPR_MESSAGE_TEXT];
    ASSERT_TRUE(surface.CreateBox({960, 170}));
    surface.SetBitmapHasAlpha(true);
    surface.SetPos(32, 570);
    surface.SetVisible(true);
    ASSERT_TRUE(source.LayoutMessage(surface));
}

/// The smallest rectangle around the pixels of that colour.
QRect Extent(const QImage& picture, QRgb colour)
{
    // Starts empty and grows by each match, so it stays empty when the colour does not occur. Only
    // exact matches count, which leaves out blended pixels.
    QRect extent;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (picture.pixel(x, y) == colour)
                extent |= QRect(x, y, 1, 1);
        }
    }
    return extent;
}

TEST(RealScene, BothPathsShowTheSame)
{
    RealWindow window;
    const auto play = [&](bool accelerated) {
        // Each run has a display and sprites of its own, gone before the next run starts. Only the
        // window is shared.
        const Stage stage(window, accelerated);
        std::map<std::string, QImage> shots;
        PutScene();
        shots["bare"] = stage.Shoot();
        PutLine();
        shots["line"] = stage.Shoot();
        Sprites[SPR_BACKGROUND]->SetMonochrome(true);
        Sprites[SPR_CHARA1]->SetMonochrome(true);
        shots["monochrome"] = stage.Shoot();
        ReleaseSprites(SPR_SCENE);
        Put(SPR_BACKGROUND, {}, Background()).SetMosaic(255);
        shots["mosaic"] = stage.Shoot();
        return shots;
    };
    const auto software = play(false);
    const auto accelerated = play(true);

    for (const auto& [name, shot] : accelerated) {
        KeepScreenshot(software.at(name), "scene-" + name + "-software");
        KeepScreenshot(shot, "scene-" + name + "-accelerated");
        EXPECT_LE(LargestDifference(shot, software.at(name)), PATHS_TOLERANCE) << name;
    }

    // Two paths that draw nothing would agree too.
    const auto differs = [&](const char* first, const char* second, QRect area) {
        // Far above the tolerance, so rounding between frames cannot pass for a drawn line.
        return LargestDifference(accelerated.at(first).copy(area), accelerated.at(second).copy(area)) > 100;
    };
    // The line starts at 32 + 20 = 52 and its opening bracket is 27 wide, so the first word begins
    // at 79. Its two characters take 2 × 27 = 54 pixels, and the four ruby characters above them 4
    // × 13 = 52.
    EXPECT_TRUE(differs("bare", "line", {79, 587, 52, 12})) << "ruby";
    EXPECT_TRUE(differs("bare", "line", {79, 602, 54, 25})) << "text";
    EXPECT_EQ(accelerated.at("bare").pixel(1000, 10), Background().pixel(1000, 10));
    // The characters begin at row 68, so these rows show the background alone, which is coloured
    // unless the monochrome setting works.
    EXPECT_TRUE(accelerated.at("monochrome").copy(0, 0, SCREEN_WIDTH, 68).allGray());
    // This is the far corner of the 16-pixel block that begins at 16, 32, and the whole block
    // takes the colour of its first pixel.
    EXPECT_EQ(accelerated.at("mosaic").pixel(31, 47), Background().pixel(16, 32));
}

TEST(RealScene, TheAcceleratedPathZoomsAndRotates)
{
    RealWindow window;
    const Stage stage(window, true);
    constexpr QRgb BAR = 0xFFFFFFFF;
    constexpr QRgb TIP = 0xFFFF0000;
    QImage arrow = Plain({200, 100}, BAR);
    // The temporary painter ends with this statement, so the picture is finished before Put copies
    // it.
    QPainter(&arrow).fillRect(180, 0, 20, 100, QColor(TIP));
    Put(SPR_BACKGROUND, {}, Background());
    CDIBSprite& sprite = Put(SPR_CHARA1, {300, 300}, arrow);

    // Filtering blends the two pixels where the bar meets its tip.
    sprite.SetZoomOrigin(ZOOM_ANCHOR::OBJECT_CENTER);
    // The centre stays at 400, 350, so the doubled sprite covers 200 to 599 across and 250 to 449
    // down. The bar meets the tip at 200 + 2 × 180 = 560. Columns 559 and 560 are blends, which
    // leaves 359 and 39 pure columns.
    sprite.SetZoom(2, 2);
    const QImage zoomed = stage.Shoot();
    EXPECT_EQ(Extent(zoomed, BAR), QRect(200, 250, 359, 200));
    EXPECT_EQ(Extent(zoomed, TIP), QRect(561, 250, 39, 200));

    // About the same centre the 400 × 200 shape now covers 300 to 499 across and 150 to 549 down,
    // with the tip at the top.
    sprite.SetAngle(90);
    const QImage turned = stage.Shoot();
    EXPECT_EQ(Extent(turned, TIP), QRect(300, 150, 200, 39));

    PutScene();
    Sprites[SPR_CHARA1]->SetAngle(30);
    Sprites[SPR_CHARA3]->SetZoom(1.4F, 1.4F);
    KeepScreenshot(stage.Shoot(), "scene-zoom-and-rotation");
}

TEST(RealScene, TheAcceleratedPathLoopsAndRains)
{
    RealWindow window;
    const Stage stage(window, true);
    CDIBSprite& background = Put(SPR_BACKGROUND, {}, Background());
    background.SetScrollLoop(SCROLL_LOOP::LOOP);
    background.SetMoveStep(-300 * FIXED_ONE, 0);

    // Four frames move the picture 4 × 300 = 1200 pixels to the left, which is one whole width of
    // 1024 and 176 more.
    constexpr int SHIFT = 4 * 300 - SCREEN_WIDTH;
    // Copying past the right edge leaves the last 176 columns empty, and the next statement fills
    // them with the start of the picture.
    QImage wrapped = Background().copy(SHIFT, 0, SCREEN_WIDTH, SCREEN_HEIGHT);
    QPainter(&wrapped).drawImage(SCREEN_WIDTH - SHIFT, 0, Background());
    EXPECT_EQ(LargestDifference(stage.Shoot(4), wrapped), 0);

    // CaptureScreen shows the rain's next step, so it is held still by a long delay.
    constexpr QRgb WHITE = 0xFFFFFFFF;
    ASSERT_TRUE(Sprites[SPR_RAIN]->CreateRain(300, 70, 1000, WHITE));
    const QImage rain = stage.Shoot(2);
    KeepScreenshot(rain, "scene-loop-and-rain");
    // The background holds no white, so the extent is that of the drops alone. They have to reach
    // across most of the picture.
    EXPECT_TRUE(Extent(rain, WHITE).contains(QRect(100, 100, 824, 350)));
}

} // namespace
} // namespace velto
