// Menus are plain data. The game changes the fields whenever it likes; the desktop reads them each time a
// menu opens, and keeps the menu bar in step while events are handled.
#pragma once

#include "platform/input.h"

#include <functional>
#include <string>
#include <vector>

namespace velto::platform {

struct MenuItem;

/// A null entry is a separator. Separators with nothing visible between them are shown as one.
using Menu = std::vector<MenuItem*>;

struct MenuItem {
    std::string Caption; ///< "&" marks the access key.
    KeyPress Shortcut;   ///< Only shown. The key itself arrives like any other.
    bool Visible = true;
    bool Enabled = true;
    bool Checked = false;
    std::function<void()> OnClick; ///< Runs after the menu has closed.
    Menu Submenu;
};

/// The items must outlive the window.
void SetMenuBar(const Menu& menu);

/// Opens at the pointer, and returns when the menu has closed and the chosen command has run.
void ShowPopupMenu(const Menu& menu);

} // namespace velto::platform
