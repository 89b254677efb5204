// What each of the 410 sprite slots is for. The slot number is also the drawing order, from the back.
#pragma once

#include "script/state/save_data.h"

#include <array>

namespace velto {

inline constexpr int SPRITE_SLOTS = 410;
inline constexpr int NO_SLOT = -1;

/// Consecutive slots, for `for (int slot : SPR_WINDOW)` and `SPR_SCREEN[3]`.
struct SlotRange {
    struct Iterator {
        constexpr int operator*() const { return slot; }
        constexpr void operator++() { ++slot; }
        bool operator==(const Iterator&) const = default;
        int slot;
    };

    constexpr Iterator begin() const { return {first}; }
    constexpr Iterator end() const { return {last + 1}; }
    constexpr int Count() const { return last - first + 1; }
    constexpr bool Contains(int slot) const { return slot >= first && slot <= last; }
    constexpr int operator[](int index) const { return first + index; }

    int first;
    int last;
};

inline constexpr SlotRange SPR_ALL{0, SPRITE_SLOTS - 1};

// The scene. The slot after each layer's holds the outgoing picture during a cross-fade.
inline constexpr SlotRange SPR_SCENE{0, 29};
inline constexpr int SPR_BACKGROUND = 0;
inline constexpr int SPR_PLANE1 = 2;
inline constexpr int SPR_PLANE2 = 4;
inline constexpr int SPR_PLANE3 = 6;
inline constexpr int SPR_CHARA1_BEHIND = 10;
inline constexpr int SPR_CHARA2 = 12;
inline constexpr int SPR_CHARA3 = 14;
inline constexpr int SPR_CHARA1 = 16;
inline constexpr int SPR_CHARA4 = 18;
inline constexpr int SPR_SNAPSHOT = 20;

// The message window, hidden and shown as a block.
inline constexpr SlotRange SPR_WINDOW{30, 79};
inline constexpr int SPR_MESSAGE_BOARD = 30;
inline constexpr int SPR_WINDOW_PICTURE = 31;
inline constexpr int SPR_WINDOW_OVERLAY = 32;
inline constexpr int SPR_FACE = 33;
inline constexpr int SPR_MESSAGE_TEXT = 34;
inline constexpr int SPR_MESSAGE_SOURCE = 35;
inline constexpr int SPR_NAME_BOARD = 40;
inline constexpr int SPR_NAME_PICTURE = 41;
inline constexpr int SPR_NAME_OVERLAY = 42;
inline constexpr int SPR_NAME_TEXT = 43;
inline constexpr int SPR_NAME_SOURCE = 44;
inline constexpr SlotRange SPR_ICONS{50, 63}; ///< The bar's back, its icons and their help text.
inline constexpr SlotRange SPR_KOUKANDO{65, 67};
inline constexpr int SPR_KOUKANDO_PANEL = 65;
inline constexpr int SPR_KOUKANDO_PIECE = 66;
inline constexpr int SPR_KOUKANDO_CLOSE = 67;
inline constexpr int SPR_WAIT_ICON = 79; ///< While the backlog is open, its dimmer.

inline constexpr SlotRange SPR_BACKLOG{80, 129};
inline constexpr int SPR_LOG_WINDOW = 83;
inline constexpr int SPR_LOG_NAME_PICTURE = 91;

// Title menu, bonus screens and choices.
inline constexpr SlotRange SPR_SCREEN{130, 329};
inline constexpr SlotRange SPR_CHOICE{140, 179};

inline constexpr SlotRange SPR_SAVELOAD{330, 395};

inline constexpr int SPR_QUICKSAVE_NOTE = 406;
inline constexpr int SPR_OVERLAY = 407; ///< Flashes, whole-screen fades and the mark of jump mode.
inline constexpr int SPR_FPS = 409;

inline constexpr std::array<int, LAYER_COUNT> SCENE_LAYER_SLOT = {
    SPR_BACKGROUND, SPR_CHARA1, SPR_CHARA2, SPR_CHARA3, SPR_CHARA4, SPR_PLANE1, SPR_PLANE2, SPR_PLANE3};

/// The slot in which a scene layer is drawn. What is no layer counts as the fourth character.
inline int SceneLayerSlot(const tagSAVE_DATA& state, int layer)
{
    if (layer == LAYER_CHARA1 && state.flags[FLAG_SP1_BEHIND])
        return SPR_CHARA1_BEHIND;
    return layer >= 0 && layer < LAYER_COUNT ? SCENE_LAYER_SLOT[layer] : SPR_CHARA4;
}

} // namespace velto
