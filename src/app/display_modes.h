// The modes offered for full screen, and where the 1024 × 768 picture goes in each.
#pragma once

#include "platform/window.h"

#include <string>
#include <vector>

namespace velto {

inline constexpr size_t FULLSCREEN_MODE_MAX = 30;

inline platform::DisplayMode DesktopMode;

/// `Display.Refresh` is an index into these. One that names none of them means DesktopMode.
inline std::vector<platform::DisplayMode> FullScreenModes;

void EnumerateFullScreenModes();

/// For the option dialog: line n describes mode n.
std::vector<std::string> FullScreenModeLines();

/// For a player who has not chosen a mode yet: the first in which the picture looks right.
void ChooseDefaultDisplayMode();

/// Goes to full screen in the chosen mode, and places the picture as `Display.FullType` says.
void ApplyDisplayMode();

/// Back to a window that the picture fills.
void RestoreDesktopMode();

} // namespace velto
