// The one way in which the player's input reaches the interpreter: the main form sets bits in two words, and
// every waiting loop tests them.
#pragma once

#include <cstdint>

namespace velto {

enum InputBit : uint32_t {
    INPUT_UP = 0x1,
    INPUT_DOWN = 0x2,
    INPUT_LEFT = 0x4,
    INPUT_RIGHT = 0x8,
    INPUT_DECIDE = 0x10,
    INPUT_CANCEL = 0x20,
    INPUT_SKIP = 0x40,   ///< Ctrl.
    INPUT_MIDDLE = 0x80, ///< The middle button or Home.
    INPUT_WHEEL_UP = 0x100,
    INPUT_WHEEL_DOWN = 0x200,
    INPUT_F1 = 0x400,
    INPUT_F2 = 0x800,
    INPUT_QUICK_LOAD = 0x1000,
    INPUT_QUICK_SAVE = 0x2000,
    INPUT_NEXT_CHOICE = 0x4000,
    INPUT_PREV_CHOICE = 0x8000,
    INPUT_END = 0x10000,
};

inline uint32_t InputHeld = 0;   ///< The keys and buttons that are down.
inline uint32_t InputEvents = 0; ///< The presses that nobody has acted on yet.

/// A press.
inline void SetInput(uint32_t bits)
{
    InputHeld |= bits;
    InputEvents |= bits;
}

/// A release. The press stays pending.
inline void ClearInput(uint32_t bits)
{
    InputHeld &= ~bits;
}

inline bool IsInputHeld(uint32_t bits)
{
    return (InputHeld & bits) != 0;
}

inline bool IsInputPending(uint32_t bits)
{
    return (InputEvents & bits) != 0;
}

inline void DiscardInputEvents()
{
    InputEvents = 0;
}

/// True when one of the presses is pending. Acting on a press drops all the others with it.
inline bool TakeInput(uint32_t bits)
{
    if (!IsInputPending(bits))
        return false;
    DiscardInputEvents();
    return true;
}

/// In the message window and the backlog the arrow keys turn the wheel.
inline void TurnArrowsIntoWheel()
{
    if (TakeInput(INPUT_DOWN))
        InputEvents = INPUT_WHEEL_DOWN;
    else if (TakeInput(INPUT_UP))
        InputEvents = INPUT_WHEEL_UP;
}

} // namespace velto
