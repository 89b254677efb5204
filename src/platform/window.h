// The game's one window. Its client area is counted in the game's own pixels: 1024 × 768 in a window, the
// size of the display mode in full screen. The platform scales that area to the real one and maps the mouse
// back.
#pragma once

#include "platform/geometry.h"
#include "platform/input.h"

#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

namespace velto::platform {

/// Told what happens to the window, always from inside PumpEvents, a menu or a modal dialog.
class WindowListener {
public:
    virtual void OnKeyDown(KeyPress press) = 0; ///< Repeats while the key is held.
    virtual void OnKeyUp(Key key) = 0;          ///< Also for every held key when the focus is lost.
    virtual void OnMouseDown(MouseButton button) = 0;
    virtual void OnMouseUp(MouseButton button) = 0;
    virtual void OnMouseMove(Point position) = 0;
    virtual void OnWheel(WheelTurn turn, Modifiers modifiers) = 0; ///< Once for each whole notch.
    virtual void OnContextMenu() = 0;           ///< After the right button's release, and for the menu key.
    virtual void OnActivation(bool active) = 0; ///< Of the application; its own dialogs do not count.
    virtual void OnCloseRequest() = 0;          ///< The window stays until CloseWindow.
    virtual void OnFilesDropped(const std::vector<std::filesystem::path>& files) = 0;
    virtual void OnPaint() = 0; ///< The window has lost its picture and needs it presented again.

protected:
    ~WindowListener() = default;
};

struct DisplayMode {
    Size size; ///< In device pixels.
    int bitsPerPixel = 0;
    int refreshRate = 0;
    bool operator==(const DisplayMode&) const = default;
};

/// Shows the window, black and centred. The listener must outlive it.
void OpenWindow(WindowListener& listener);
void CloseWindow();

void SetWindowTitle(std::string_view title);
void AcceptDroppedFiles();

/// A ".cur" or ".ani" file. An empty path or an unreadable file gives the arrow.
void SetMouseCursor(const std::filesystem::path& file);

DisplayMode DesktopDisplayMode();

/// The modes offered for full screen. They are sizes of ours: the player's desktop is never changed.
std::vector<DisplayMode> AvailableDisplayModes();

/// Shows a client area of `size` in a borderless window over the whole screen, without the menu bar.
void EnterFullScreen(Size size);
void LeaveFullScreen();
Size ClientSize();

/// In full screen, lays the menu bar over the top of the picture or takes it away.
void RevealMenuBar(bool revealed);

/// The window itself has the focus; false while one of the dialogs has it.
bool IsWindowActive();

/// The window or one of the dialogs has the focus.
bool IsApplicationActive();

bool IsControlKeyDown();
bool IsLeftButtonDown();

/// Handles the pending events. Costs next to nothing when it ran less than a millisecond ago.
void PumpEvents();

/// Sleeps until there is an event, and handles it. The timers' ticks are put off meanwhile. False when the
/// time passed without one.
bool AwaitEvents(int milliseconds);

/// Runs `action` from the next PumpEvents.
void Post(std::function<void()> action);

/// Runs `tick` at that interval from whatever handles events, menus and modal dialogs included, until the
/// window closes. PumpEvents does nothing inside a tick, so a tick never finds a dialog nested in itself.
void StartTimer(int intervalMilliseconds, std::function<void()> tick);

} // namespace velto::platform
