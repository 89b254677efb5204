#pragma once

#include "desktop/harness/process.h"
#include "desktop/harness/wait.h"

#include <QImage>
#include <QTemporaryDir>
#include <memory>

struct xcb_connection_t;

namespace velto {

struct DesktopWindow {
    uint32_t id = 0;   ///< 0 for no window.
    std::string title; ///< In UTF-8.
    QRect area;        ///< On the screen, without the frame.
};

/// An X server without a monitor, and a window manager on it. The environment points at it, so this process
/// and those it starts open their windows there and nowhere near the user's own desktop.
/// Whatever goes wrong with the desktop itself is thrown.
class VirtualDesktop {
public:
    explicit VirtualDesktop(QSize screen = {1280, 1024});

    QRect Screen() const { return {QPoint(), screen_}; }
    DesktopWindow Window(uint32_t id) const;
    DesktopWindow ActiveWindow() const;
    QImage Capture(QRect area) const;

    /// Keys go by their X names: "Return", "alt+Return", "Control_L".
    void Press(const std::string& keys) const { Xdotool({"key", keys}); }
    void Hold(const std::string& keys) const { Xdotool({"keydown", keys}); }
    void Release(const std::string& keys) const { Xdotool({"keyup", keys}); }

    /// Gives the keyboard a key for each character. Do so before a program starts: xdotool would borrow a key
    /// for a moment, which a busy program misses.
    void AddKeysFor(std::string_view utf8) const;
    void Type(std::string_view utf8) const { Xdotool({"type", std::string(utf8)}); }

    enum Button { Left = 1, Middle, Right, WheelUp, WheelDown };
    void MoveMouse(QPoint position) const;
    void Click(Button button) const { Xdotool({"click", std::to_string(button)}); }
    void Hold(Button button) const { Xdotool({"mousedown", std::to_string(button)}); }
    void Release(Button button) const { Xdotool({"mouseup", std::to_string(button)}); }

    void Xdotool(std::vector<std::string> arguments) const;

    /// The server's own screen saver: it starts after this many seconds without input, counted from now.
    void SetScreenSaverTimeout(int seconds) const;
    bool ScreenSaverIsOn() const;

private:
    void StartServer();
    void StartWindowManager();
    std::string Property(uint32_t window, std::string_view name) const;

    QSize screen_;
    QTemporaryDir home_;
    std::optional<Process> server_;
    std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection_;
    uint32_t root_ = 0;
    std::optional<Process> windowManager_;
};

/// Where a window on an unscaled desktop has the game's picture: below its menu bar.
QRect PictureArea(const DesktopWindow& window);

/// The largest difference in any channel of any pixel; 256 for pictures of different sizes.
int LargestDifference(const QImage& first, const QImage& second);

/// Writes screenshots/NAME.png in the build folder, for people to look at.
void KeepScreenshot(const QImage& picture, const std::string& name);

} // namespace velto
