#include "platform/window.h"

#include "platform/desktop/cursor_file.h"
#include "platform/desktop/event_pump.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/toolkit.h"
#include "platform/screen.h"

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
    TheWindow->Client().setCursor(ReadCursorFile(file).value_or(Qt::ArrowCursor));
}

DisplayMode DesktopDisplayMode()
{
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

void PresentPicture(PictureView picture, Rect source, Rect destination)
{
    constexpr uint32_t OPAQUE = 0xFF000000;
    const QRect part =
        QRect(source.left, source.top, std::max(source.Width(), 0), std::max(source.Height(), 0)) &
        QRect(0, 0, picture.size.width, picture.size.height);

    Canvas& canvas = TheWindow->Client();
    const std::span<uint32_t> buffer = canvas.PictureBuffer({part.width(), part.height()});
    if (buffer.empty()) {
        canvas.ShowPicture({});
        return;
    }
    uint32_t* out = buffer.data();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        const uint32_t* row = picture.pixels + ptrdiff_t{y} * picture.size.width + part.left();
        out = std::transform(row, row + part.width(), out, [](uint32_t pixel) { return pixel | OPAQUE; });
    }
    canvas.ShowPicture(destination.Empty() ? Rect{} : destination);
}

} // namespace velto::platform
