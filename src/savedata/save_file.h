// The save files: one for each slot number, each a whole copy of the game-state block.
#pragma once

#include <string>

namespace velto {

// The player's own slots are 1 to 40.
inline constexpr int SAVE_SLOT_SYSTEM = 0;       ///< The flags that outlive a play.
inline constexpr int SAVE_SLOT_SCRIPT_TOP = 500; ///< In developer mode, the first wait of a script.
inline constexpr int SAVE_SLOT_BEFORE_JUMP = 600;
inline constexpr int SAVE_SLOT_TITLE = 700; ///< Never written; the title menu deletes it.
inline constexpr int SAVE_SLOT_QUICK = 800;
inline constexpr int SAVE_SLOT_LAST_CHOICE = 900;

/// "Save007.dat".
std::string SaveFileName(int slot);

/// Shows the menu items of the special slots whose files exist, with their times, and hides the others.
void UpdateSpecialSlotMenus();

} // namespace velto
