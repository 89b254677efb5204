/*
 * Checks what the game window reports for keyboard, mouse, wheel and dropped files. Most input
 * comes from xdotool and passes through the X server and Qt as a user's would; Send hands Qt the
 * events that cannot be made that way. RealWindow collects the reports as text in order of
 * arrival, and taking them removes them, so an unexpected report shifts the following ones and
 * shows up in a later comparison.
 */
#include "desktop/real_window.h"
#include "platform/desktop/game_window.h"

#include <QApplication>
#include <QMimeData>
#include <QWheelEvent>
#include <gmock/gmock.h>

namespace velto {
namespace {

using namespace platform;
using testing::ElementsAre;

/// For what xdotool cannot produce.
void Send(QEvent&& event)
{
    // sendEvent delivers before it returns and does not take ownership, so a temporary event is
    // enough.
    QApplication::sendEvent(&TheWindow->Client(), &event);
}

TEST(RealInput, KeysArriveWithTheirModifiers)
{
    RealWindow window;
    const std::pair<const char*, const char*> cases[] = {
        {"a", "down A"},
        {"shift+h", "down H shift"},
        {"ctrl+t", "down T ctrl"},
        {"KP_Enter", "down Enter"},
        {"alt+Return", "down Enter alt"},
        {"shift+F1", "down #112 shift"},
        {"Next", "down #34"},
        {"Escape", "down #27"},
    };
    for (const auto& [keys, report] : cases) {
        window.X.Press("Tab"); // Means nothing to the game, and must not move the focus.
        window.X.Press(keys);
        // Exactly two reports are taken per case. Had Tab caused one, it would stand first here
        // and fail the comparison.
        EXPECT_THAT(window.Reports(2), ElementsAre(report, testing::StartsWith("up "))) << keys;
    }
    window.X.Press("Menu");
    window.X.Press("alt+F4");
    EXPECT_THAT(window.Reports(2), ElementsAre("menu", "close"));
    // The close report is only a request, so the window must still be there afterwards.
    EXPECT_TRUE(TheWindow->isVisible());
}

TEST(RealInput, TheWindowKnowsWhereThePointerRestsWhenItAppears)
{
    // Under the window, and off it above and to the left.
    for (const QPoint pointer : {QPoint(640, 512), QPoint(5, 5)}) {
        // The pointer is placed before the window opens and is not moved again, so its position
        // has to become known without any motion. For the pointer at (5, 5), a picture corner at
        // (128, 140) would mean (-123, -135).
        RealWindow window({1280, 1024}, "1", pointer);
        const QPoint corner = window.Picture().topLeft();
        ASSERT_TRUE(window.PumpUntil([&] { return window.Mouse().has_value(); }));
        EXPECT_EQ(window.Mouse(), (Point{pointer.x() - corner.x(), pointer.y() - corner.y()})) << pointer.x();
    }
}

TEST(RealInput, LettersGoByTheLayoutOrElseByTheirPlace)
{
    RealWindow window;
    const auto press = [](int key, quint32 scanCode) {
        Send(QKeyEvent(QEvent::KeyPress, key, {}, scanCode, 0, 0));
    };
    press(Qt::Key_Comma, 58); // A French keyboard has a comma where QWERTY has M,
    press(Qt::Key_A, 24);     // and A in the place of Q.
    // These two letters are not Latin, so their scan codes decide: 39 is the place of S and 43
    // that of H. The comma above must leave no report, since going by its place would put "down M"
    // first.
    press(u'Ы', 39);
    press(u'ク', 43);
    EXPECT_THAT(window.Reports(3), ElementsAre("down A", "down S", "down H"));
}

TEST(RealInput, HeldKeysRepeatAndAreReleasedWithTheFocus)
{
    RealWindow window;
    window.PointAt(window.Picture().center());
    window.X.Hold(VirtualDesktop::Left);
    window.X.Hold("Control_L");
    window.X.Hold("Return");
    // On a busy machine Qt may take a repeat for a release and a new press, so releases are passed over.
    for (const char* report : {"down left", "down Enter ctrl", "down Enter ctrl", "down Enter ctrl"})
        ASSERT_TRUE(window.AwaitReport(report));
    EXPECT_TRUE(IsControlKeyDown() && IsLeftButtonDown());

    // The id has to be noted now, because a minimised window is no longer the active one.
    const std::string id = std::to_string(window.X.ActiveWindow().id);
    window.X.Xdotool({"windowminimize", id});
    const std::vector<std::string> reports = window.ReportsUpTo("inactive");
    // With fewer reports, end() - 3 would lie before the beginning, so the test stops here.
    ASSERT_GE(reports.size(), 3U);
    EXPECT_THAT(std::vector(reports.end() - 3, reports.end()),
                ElementsAre("up Enter", "up left", "inactive"));
    EXPECT_FALSE(IsControlKeyDown() || IsLeftButtonDown() || IsWindowActive() || IsApplicationActive());

    // Ctrl has been down all the while.
    window.X.Release("Return");
    // Return went up while the window was minimised, so Ctrl alone is still held when the focus
    // comes back, and its state has to be picked up without a new press.
    window.X.Xdotool({"windowactivate", id});
    EXPECT_TRUE(window.AwaitReport("active"));
    EXPECT_TRUE(window.PumpUntil(IsControlKeyDown));
    window.X.Release("Control_L");
    EXPECT_TRUE(window.PumpUntil([] { return !IsControlKeyDown(); }));
}

TEST(RealInput, TheMenuIsAskedForAfterTheRightButtonsRelease)
{
    RealWindow window;
    EXPECT_EQ(window.PointAt(window.Picture().topLeft()), (Point{0, 0}));
    // The right and bottom of a QRect are its last pixels, so a picture of 1024 by 768 ends at
    // (1023, 767).
    EXPECT_EQ(window.PointAt(window.Picture().bottomRight()), (Point{1023, 767}));
    // Qt makes a double click of a quick second press. The second middle click must still arrive
    // as an ordinary press and release.
    for (const auto button : {VirtualDesktop::Right, VirtualDesktop::Middle, VirtualDesktop::Middle})
        window.X.Click(button);
    EXPECT_THAT(window.Reports(7), ElementsAre("down right", "up right", "menu", "down middle", "up middle",
                                               "down middle", "up middle"));
}

TEST(RealInput, WheelsTurnInWholeNotches)
{
    RealWindow window;
    window.PointAt(window.Picture().center());
    window.X.Click(VirtualDesktop::WheelDown);
    EXPECT_THAT(window.Reports(1), ElementsAre("wheel down"));

    // A notch is 120. The first three turns add up to 150, which gives one notch and leaves 30;
    // with 220 that makes 250, two more notches and 10 left over. The turn back must drop these
    // 10, because only -60 and -60 on their own reach the -120 of a notch down.
    for (const int eighthsOfDegrees : {50, 50, 50, 220, -60, -60})
        Send(QWheelEvent({}, {}, {}, {0, eighthsOfDegrees}, {}, Qt::ShiftModifier, Qt::NoScrollPhase, false));
    EXPECT_THAT(window.Reports(4),
                ElementsAre("wheel up shift", "wheel up shift", "wheel up shift", "wheel down shift"));
}

TEST(RealInput, OnlyLocalFilesAreDropped)
{
    RealWindow window;
    AcceptDroppedFiles();
    QMimeData data;
    data.setUrls({QUrl("https://example.com/a.scr"), QUrl::fromLocalFile("/games/第 1 章.scr")});
    // The web address comes first in the list, so it would be the first report if it were not left
    // out.
    Send(QDragEnterEvent({}, Qt::CopyAction, &data, {}, {}));
    Send(QDropEvent({}, Qt::CopyAction, &data, {}, {}));
    EXPECT_THAT(window.Reports(1), ElementsAre("dropped /games/第 1 章.scr"));
}

} // namespace
} // namespace velto
