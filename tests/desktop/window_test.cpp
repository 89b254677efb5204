/*
 * Tests the platform layer through a real window on a desktop of its own: where pictures land, how
 * mouse positions map back, and how the screen saver and cursor files are handled. Most tests open
 * a RealWindow, act through the platform functions or the X server, and then poll, because the
 * server answers in its own time. Halves, Present and FillsArea belong together: a picture with a
 * different colour at each end is shown, and its exact corners are looked for on the screen.
 */
#include "desktop/real_window.h"
#include "platform/desktop/cursor_file.h"
#include "platform/desktop/toolkit.h"
#include "platform/screen.h"
#include "platform/services.h"

#include <QDataStream>
#include <QFile>
#include <QPainter>
#include <QWidget>

namespace velto {
namespace {

using namespace platform;

/// Red on the left, blue on the right.
QImage Halves(QSize size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The rectangle runs past the right edge and is clipped there, so the blue reaches the last
    // column at any width.
    QPainter(&picture).fillRect(size.width() / 2, 0, size.width(), size.height(), Qt::blue);
    return picture;
}

// Source and target have the same size here, so any scaling seen on the screen comes from the
// window.
void Present(const QImage& picture, Point corner = {})
{
    const Size size{picture.width(), picture.height()};
    PresentPicture({reinterpret_cast<const uint32_t*>(picture.constBits()), size}, Rect::At({}, size),
                   Rect::At(corner, size));
}

/// Waits until the red and the blue reach exactly to the corners of the area.
bool FillsArea(const RealWindow& window, QRect area)
{
    return window.PumpUntil([&] {
        // The whole screen is captured, since the points just outside the area are examined too.
        const QImage screen = window.X.Capture(window.X.Screen());
        const auto is = [&](QPoint point, QColor colour) {
            // A point off the screen has no colour, so an area that touches the screen's edge
            // passes the checks on its outer neighbours.
            return screen.valid(point) && screen.pixelColor(point) == colour;
        };
        // The corners must have their colours and the pixels next to them must not, so a picture
        // one pixel too small, too large or shifted fails.
        return is(area.topLeft(), Qt::red) && is(area.bottomRight(), Qt::blue) &&
               !is(area.topLeft() - QPoint(1, 0), Qt::red) && !is(area.topLeft() - QPoint(0, 1), Qt::red) &&
               !is(area.bottomRight() + QPoint(1, 0), Qt::blue) &&
               !is(area.bottomRight() + QPoint(0, 1), Qt::blue);
    });
}

TEST(RealWindow, WithoutADisplayTheProgramIsToldSo)
{
    // A value inherited from the environment could select a Qt platform that needs no display.
    qunsetenv("QT_QPA_PLATFORM");
    for (const char* display : {"", "/nowhere:0"}) {
        qputenv("DISPLAY", display);
        qputenv("WAYLAND_DISPLAY", display);
        // Each capture has to be collected before the next one starts, so both calls stay inside
        // the loop.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(Desktop());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("there is no display"), std::string::npos);
    }
}

TEST(RealWindow, ShowsThePictureBelowTheMenuBarAndKeepsIt)
{
    RealWindow window;
    const DesktopWindow shown = window.X.ActiveWindow();
    EXPECT_EQ(shown.area.width(), SCREEN_WIDTH);
    // The window is higher than the picture because it also holds the menu bar.
    EXPECT_GT(shown.area.height(), SCREEN_HEIGHT);

    // Moved down as by a shake, with every alpha at zero.
    const std::vector<uint32_t> pixels(size_t{SCREEN_WIDTH} * SCREEN_HEIGHT, 0x00123456);
    // The upper 758 rows go to rows 10 to 767, and the ten rows left free at the top must be
    // black. The zero alpha must not show, so the expected colour is opaque.
    PresentPicture({pixels.data(), SCREEN_SIZE}, {0, 0, 1024, 758}, {0, 10, 1024, 768});
    QImage expected(SCREEN_WIDTH, SCREEN_HEIGHT, QImage::Format_RGB32);
    expected.fill(0xFF123456);
    QPainter(&expected).fillRect(0, 0, SCREEN_WIDTH, 10, Qt::black);
    EXPECT_TRUE(window.Shows(expected, PictureArea(shown)));

    // The picture is not presented again after this, so the window has to restore it by itself.
    // The area is still the one measured at the start, so the requested 500 × 400 must not change
    // it either.
    window.X.Xdotool({"windowsize", std::to_string(shown.id), "500", "400"});
    window.X.Xdotool({"windowminimize", std::to_string(shown.id)});
    ASSERT_TRUE(window.AwaitReport("inactive"));
    window.X.Xdotool({"windowactivate", std::to_string(shown.id)});
    ASSERT_TRUE(window.AwaitReport("active"));
    EXPECT_TRUE(window.Shows(expected, PictureArea(shown)));
}

TEST(RealWindow, FullScreenScalesTheModeAndMapsTheMouseBack)
{
    RealWindow window({1920, 1200});
    const QRect windowed = window.X.ActiveWindow().area;
    // 1600 × 900 grows by 1.2 to 1920 × 1080, and the remaining 120 rows are split into bands of
    // 60 above and below.
    const QRect scaled(0, 60, 1920, 1080);

    EnterFullScreen({1600, 900});
    EXPECT_TRUE(window.AwaitReport("paint"));
    Present(Halves({1600, 900}));
    ASSERT_TRUE(FillsArea(window, scaled));
    EXPECT_EQ(window.PointAt(scaled.topLeft()), (Point{0, 0}));
    // The last screen pixel lies 1919 and 1079 from the corner. Divided by 1.2 that is 1599.2 and
    // 899.2, so it must map to the last pixel of the mode and not beyond it.
    EXPECT_EQ(window.PointAt(scaled.bottomRight()), (Point{1599, 899}));

    // Row 2 lies in the upper band, which is black until the menu bar covers it.
    const auto topEdgeIsBlack = [&] {
        return window.X.Capture({900, 2, 1, 1}).pixelColor(0, 0) == Qt::black;
    };
    EXPECT_TRUE(topEdgeIsBlack());
    RevealMenuBar(true);
    EXPECT_TRUE(window.PumpUntil(std::not_fn(topEdgeIsBlack)));
    // The menu bar comes down over the band and must not move or resize the picture.
    EXPECT_TRUE(FillsArea(window, scaled));
    RevealMenuBar(false);
    EXPECT_TRUE(window.PumpUntil(topEdgeIsBlack));

    LeaveFullScreen();
    Present(Halves({1024, 768}));
    // The area was noted before full screen, so the window must return to the same place and size.
    EXPECT_TRUE(FillsArea(window, PictureArea({.area = windowed})));
}

struct ScaledDesktop {
    const char* scale;
    QSize screen;
    int leastWidth; ///< Of the picture, in device pixels.
};

// Gives gtest a readable name for a failing case, such as "1080p at 1.5". The screenshot takes its
// name from here too.
void PrintTo(const ScaledDesktop& desktop, std::ostream* out)
{
    *out << desktop.screen.height() << "p at " << desktop.scale;
}

using ScaledWindow = testing::TestWithParam<ScaledDesktop>;

TEST_P(ScaledWindow, ThePictureFillsTheLargestWindowThatFits)
{
    RealWindow window(GetParam().screen, GetParam().scale);
    EXPECT_EQ(DesktopDisplayMode().size, (Size{GetParam().screen.width(), GetParam().screen.height()}));
    QRect picture = window.X.ActiveWindow().area;
    EXPECT_TRUE(window.X.Screen().contains(picture));
    EXPECT_GE(picture.width(), GetParam().leastWidth);

    // Cuts the menu bar off: the picture sits at the bottom of the window and is 4:3, so a width
    // of 1280 leaves 960 rows. QRect's bottom is the last row inside, hence the + 1.
    picture.setTop(picture.bottom() + 1 - picture.width() * 3 / 4);
    Present(Halves({1024, 768}));
    EXPECT_TRUE(FillsArea(window, picture));
    EXPECT_EQ(window.PointAt(picture.topLeft()), (Point{0, 0}));
    // Three quarters of the way across is 768 of 1024, and down 576 of 768, at any scale. Rounding
    // to device pixels may cost one.
    const Point hit = window.PointAt(picture.topLeft() + QPoint(picture.width(), picture.height()) * 0.75);
    EXPECT_NEAR(hit.x, 768, 1);
    EXPECT_NEAR(hit.y, 576, 1);
    KeepScreenshot(window.X.Capture(window.X.Screen()), "scaled-" + testing::PrintToString(GetParam()));
}

// At 1.5 the full picture is 1536 × 1152, too high for 1080 rows, so the first case accepts a
// smaller one. The other two have room for the full width, 1024 × 1.5 = 1536 and 1024 × 2 = 2048.
INSTANTIATE_TEST_SUITE_P(, ScaledWindow,
                         testing::Values(ScaledDesktop{"1.5", {1920, 1080}, 1280},
                                         ScaledDesktop{"1.5", {2560, 1440}, 1536},
                                         ScaledDesktop{"2", {2880, 1800}, 2048}));

/// A cursor file with one green picture of 32 × 32, held at 3, 5.
QByteArray CursorFile()
{
    constexpr quint32 PIXELS = 32 * 32;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16{0} << quint16{2} << quint16{1};
    // The picture's size is 40 bytes of header, 4096 of colour and 128 of mask, 4264 together. It
    // starts at 22, after the 6 bytes above and the 16 of this entry.
    out << quint8{32} << quint8{32} << quint16{0} << quint16{3} << quint16{5} << 40 + PIXELS * 4 + PIXELS / 8
        << 22;
    // The height is given as 64 because it counts the rows of the mask along with those of the
    // colours.
    out << 40 << 32 << 64 << quint16{1} << quint16{32} << qint64{0} << qint64{0} << qint64{0};
    for (quint32 i = 0; i < PIXELS; ++i)
        out << 0xFF00FF00;
    return bytes + QByteArray(PIXELS / 8, 0);
}

TEST(RealWindow, WithoutASaverServiceTheServersOwnSaverIsHeldOff)
{
    // The desktop has no session bus, as under a plain window manager.
    RealWindow window;
    window.X.SetScreenSaverTimeout(1);
    // Shows first that the saver does come on with this timeout. Without that, its absence later
    // would prove nothing.
    ASSERT_TRUE(window.PumpUntil([&] { return window.X.ScreenSaverIsOn(); }));

    KeepDisplayAwake();
    window.X.SetScreenSaverTimeout(1);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    bool cameOn = false;
    (void)window.PumpUntil([&] {
        // Remembers which of the two conditions ended the wait, as PumpUntil's own answer would be
        // the same for both.
        cameOn = window.X.ScreenSaverIsOn();
        return cameOn || std::chrono::steady_clock::now() > until;
    });
    EXPECT_FALSE(cameOn);
    window.X.SetScreenSaverTimeout(0);
}

TEST(RealWindow, CursorFilesAreReadAndDamagedOnesRefused)
{
    RealWindow window;
    const QTemporaryDir folder;
    const auto read = [&](const QByteArray& bytes) {
        QFile file(folder.filePath("矢印.ani"));
        // The file is still open when it is read back by its path, so the bytes must be flushed
        // first.
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush());
        return ReadCursorFile(PathFromQString(file.fileName()));
    };
    // The length be100000 is little-endian for 4286, the 22 + 4264 bytes of CursorFile. The dots
    // stand where the container has lengths that the reader must do without.
    const QByteArray animation = "RIFF....ACONanih" + QByteArray::fromHex("03000000 01020300") +
                                 "LIST....framicon" + QByteArray::fromHex("be100000") + CursorFile();
    for (const QByteArray& bytes : {CursorFile(), animation}) {
        const std::optional<QCursor> cursor = read(bytes);
        ASSERT_TRUE(cursor);
        EXPECT_EQ(cursor->hotSpot(), QPoint(3, 5));
        EXPECT_EQ(cursor->pixmap().toImage().pixelColor(31, 31), Qt::green);

        // A file cut short within its first 100 bytes must be refused. One with a changed byte may
        // still be read, but then its hot spot has to lie inside the picture. In the plain file
        // this range covers all 62 bytes of headers.
        for (qsizetype at = 0; at < 100; ++at) {
            EXPECT_FALSE(read(bytes.first(at))) << at;
            if (const auto damaged = read(QByteArray(bytes).replace(at, 1, "\xFF"))) {
                EXPECT_TRUE(damaged->pixmap().rect().contains(damaged->hotSpot())) << at;
            }
        }
    }
    // This file never ends, so the reader must give up instead of reading on.
    EXPECT_FALSE(ReadCursorFile("/dev/zero"));
}

} // namespace
} // namespace velto
