#pragma once

#include "platform/input.h"

#include <QKeySequence>
#include <map>
#include <vector>

class QKeyEvent;

namespace velto::platform {

Modifiers ToModifiers(Qt::KeyboardModifiers modifiers);
QKeySequence ToKeySequence(KeyPress press);

/// Turns Qt's key events into the game's keys, and remembers which are held.
class Keyboard {
public:
    /// Key::None for a key that the game does not know, and for the repeats of one pressed in another window.
    Key Press(const QKeyEvent& event);

    /// What the key was pressed as, whatever the layout or the modifiers have become since.
    Key Release(const QKeyEvent& event);

    /// The keys that were held.
    std::vector<Key> ReleaseAll();

    /// Catches up with a Ctrl key that went down or up while another window had the keyboard.
    void NoteModifiers(Qt::KeyboardModifiers modifiers);

    bool IsControlDown() const { return controlKeysDown_ > 0; }

private:
    std::map<quint32, Key> held_; ///< By scan code.
    int controlKeysDown_ = 0;
};

} // namespace velto::platform
