/*
 * Carries out the engine's window calls on the one TheWindow, or on the canvas that its Client()
 * returns. Nothing here checks the pointer, so the window must exist before these calls.
 */
#include "platform/window.h"

#include "platform/desktop/cursor_file.h"
#include "platform/desktop/event_pump.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/toolkit.h"

#include <QApplication>
#include <QScreen>

namespace velto::platform {

void OpenWindow(WindowListener& listener)
{
    TheWindow->Open(listener);
}

void CloseWindow()
{
    TheWindow->Close();
    CancelPendingWork();
}

void SetWindowTitle(std::string_view title)
{
    TheWindow->setWindowTitle(ToQString(title));
}

void AcceptDroppedFiles()
{
    TheWindow->Client().setAcceptDrops(true);
}

void SetMouseCursor(const std::filesystem::path& file)
{
    // A file that yields no cursor gives the plain arrow.
    TheWindow->Client().setCursor(ReadCursorFile(file).value_or(Qt::ArrowCursor));
}

DisplayMode DesktopDisplayMode()
{
    // Halving before the rounding makes the result even: 1200 rows at a ratio of 1.75 are reported
    // as 686, and 686 × 0.875 rounds to 600, giving 1200, where 686 × 1.75 would round to 1201.
    const QScreen& screen = *TheWindow->screen();
    // Qt has rounded the size to logical pixels. A real screen's is even.
    const QSize size = screen.size() * (screen.devicePixelRatio() / 2) * 2;
    constexpr int USUAL_RATE = 60;
    const int rate = qRound(screen.refreshRate());
    return {{size.width(), size.height()}, screen.depth(), rate > 0 ? rate : USUAL_RATE};
}

std::vector<DisplayMode> AvailableDisplayModes()
{
    const DisplayMode desktop = DesktopDisplayMode();
    std::vector<DisplayMode> modes;
    // A fixed list, not compared with the screen's size; only depth and rate come from the
    // desktop.
    for (const Size size : {SCREEN_SIZE, Size{1280, 768}, Size{1366, 768}, Size{1600, 900}})
        modes.push_back({size, desktop.bitsPerPixel, desktop.refreshRate});
    return modes;
}

void EnterFullScreen(Size size)
{
    TheWindow->EnterFullScreen(size);
}

void LeaveFullScreen()
{
    TheWindow->LeaveFullScreen();
}

Size ClientSize()
{
    return TheWindow->Client().ClientSize();
}

void RevealMenuBar(bool revealed)
{
    TheWindow->RevealMenuBar(revealed);
}

bool IsWindowActive()
{
    // False also while a dialog of the program is the active window.
    return QApplication::activeWindow() == TheWindow;
}

bool IsApplicationActive()
{
    return TheWindow->IsApplicationActive();
}

bool IsControlKeyDown()
{
    return TheWindow->Client().IsControlKeyDown();
}

bool IsLeftButtonDown()
{
    return TheWindow->Client().IsLeftButtonDown();
}

} // namespace velto::platform
