// A player who does whatever a row of bytes says, without waiting for the game.
#pragma once

#include "engine/game.h"

namespace velto {

enum class Deed : uint8_t {
    Enter,
    Key,      ///< The detail chooses among PLAYER_KEYS,
    ShiftKey, ///< and so it does here.
    Point,    ///< At the middle of a sprite that shows; the detail says which.
    Wander,   ///< To a place of a coarse grid, which reaches beyond the window.
    Click,
    PointAndClick,
    OtherButton,
    Wheel,
    Menu,  ///< The detail chooses among the commands offered,
    Popup, ///< and so it does here.
    Ctrl,
    Desktop, ///< Leaves the window for a moment, or switches to full screen and back.
    Nothing,
    Count,
};

struct Move {
    Deed deed;
    uint8_t detail = 0;
};

Move KeyMove(Key key);
Move ShiftKeyMove(Key key);

/// Answers no when asked whether to quit.
class Player {
public:
    explicit Player(Game& game);
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player();

    /// No time passes. A key or a button stays down until the next move.
    void Make(Move move);
    void LetGo();

private:
    void Hold(KeyPress press);
    void Hold(MouseButton button);

    Game& game_;
    std::function<void()> release_;
    bool agrees_ = true;
};

} // namespace velto
