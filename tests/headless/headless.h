// The platform without a desktop: a virtual clock, scripted input and recorded message boxes. The real engine
// plays whole scripts on it in milliseconds.
#pragma once

#include "platform/clock.h"
#include "platform/menu.h"
#include "platform/services.h"
#include "platform/window.h"

#include <deque>
#include <optional>

namespace velto::headless {

/// A message box or a question that was shown. Its texts are UTF-8, as the tests write them.
struct Box {
    std::string caption;
    std::string text;
};

/// What the game sees of the desktop, and what it has done to it. Tests read and write the fields.
struct Desktop {
    uint32_t now = 1'000'000;
    std::time_t calendarStart = 1'078'815'902; ///< The wall clock when `now` was 0: March 2004.

    /// A loop that never sleeps still takes time, or nothing could ever interrupt it.
    int pumpsPerMillisecond = 1000;

    std::vector<Box> boxes;
    std::deque<bool> answers; ///< For the coming questions. Without one the preselected answer is taken,
    std::function<bool(const Box&)> onQuestion; ///< or this one's.
    std::optional<platform::FontChoice> fontChoice;

    platform::WindowListener* window = nullptr; ///< Null while there is no window.
    std::optional<Point> pointer; ///< Where it rests, in the client area, when the window opens under it.
    std::string title;
    bool active = true;
    bool controlKeyDown = false;
    bool leftButtonDown = false;
    bool acceptsDrops = false;
    std::filesystem::path cursor;

    platform::DisplayMode desktopMode{{1920, 1080}, 32, 60};
    std::vector<platform::DisplayMode> displayModes{
        {{1024, 768}, 32, 60}, {{1280, 768}, 32, 60}, {{1366, 768}, 32, 60}, {{1600, 900}, 32, 60}};
    std::optional<Size> fullScreen;
    bool menuBarRevealed = false;

    platform::Menu menuBar;
    std::optional<platform::Menu> popup; ///< The last one opened.

    std::string clipboard;
    std::vector<std::string> opened;                ///< Addresses and documents.
    std::vector<std::vector<std::string>> programs; ///< Each with its arguments.
    bool canOpenThings = true;
    std::vector<std::filesystem::path> volumes;

    /// Runs each time the clock has advanced. This is where a test takes its turn.
    std::function<void()> onClockAdvanced;
};

inline Desktop Desk;

/// Back to a fresh desktop, without pending events or timers.
void Reset();

/// Calls `follower` with every advance of the clock, for the rest of the process.
void FollowClock(std::function<void(uint32_t milliseconds)> follower);

/// The texts of the boxes shown since the last call.
std::vector<std::string> TakeBoxTexts();

} // namespace velto::headless
