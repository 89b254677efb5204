#pragma once

namespace velto::platform {

/// The keys that the game tells apart, by their virtual-key codes.
// clang-format off
enum class Key {
    None = 0,
    Enter = 0x0D,
    Esc = 0x1B,
    Space = 0x20, PageUp, PageDown, End, Home, Left, Up, Right, Down,
    A = 0x41, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 0x70, F2, F3, F4,
};
// clang-format on

struct Modifiers {
    bool shift = false;
    bool ctrl = false;
    bool alt = false;
    bool operator==(const Modifiers&) const = default;
};

struct KeyPress {
    Key key = Key::None;
    Modifiers modifiers;
    bool operator==(const KeyPress&) const = default;
};

enum class MouseButton { Left, Middle, Right };

/// Away from the player is up.
enum class WheelTurn { Up, Down };

} // namespace velto::platform
