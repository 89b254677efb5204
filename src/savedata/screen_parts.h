// What the title menu, the save screen and the bonus screens have in common.
#pragma once

#include "script/script.h"

#include <optional>
#include <string>
#include <utility>

namespace velto {

/// The slots of the title menu and the bonus screens.
inline constexpr SlotRange SPR_MENU{130, 229};
inline constexpr int SPR_MENU_BACK = 130;

/// The frames of a button's picture. A selected button is neither lit nor hit.
enum ButtonFrame { BUTTON_NORMAL, BUTTON_LIT, BUTTON_SELECTED };

/// The first of these buttons that the pointer can press, or NO_SLOT.
int ButtonUnderMouse(const CScript& script, SlotRange buttons);

/// Lights the one in `litSlot` and puts the others out, leaving selected ones alone.
void LightButton(SlotRange buttons, int litSlot);

/// A screen's background, which the developer can switch off.
void LoadScreenBack(int slot, std::string_view path);

/// Keys and pointer share one highlight: the pointer takes it only when it moves.
class MouseWatch {
public:
    bool HasMoved(const CScript& script) { return std::exchange(last_, script.Mouse()) != script.Mouse(); }

private:
    std::optional<Point> last_;
};

// Where the screens were left.
inline int LoadScreenPage = 0;
inline int SaveScreenPage = 0;
inline int CurrentExtrasTab = 0;

/// The music of the title and the bonus screens. Empty until the title page has been shown.
inline std::string MenuBgm;

/// Without menu music, whatever plays fades out.
void PlayMenuBgm();
void FadeOutSound(int channel, int fromLevel);

/// Unlocks are flags of the running game. A table's flag 0 means none.
bool IsFlagSet(int flag);

/// The same, unless the developer has asked to see everything.
bool IsUnlocked(int flag);

} // namespace velto
