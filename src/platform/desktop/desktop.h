// The program's connection to the player's desktop. Clock, window, menus, dialogs and services need it.
#pragma once

namespace velto::platform {

/// Connected from construction to destruction: create it before the forms, so that it outlives them.
class Desktop {
public:
    /// With `withoutOpenGL` not even the window's frame loads a graphics driver, as it does on Wayland.
    explicit Desktop(bool withoutOpenGL = false);
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;
    ~Desktop();

    /// False when there is no display. That has then been said on standard error, and the program should end.
    explicit operator bool() const;
};

} // namespace velto::platform
