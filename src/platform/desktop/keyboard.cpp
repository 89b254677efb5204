/*
 * Translates Qt's key events into the game's keys. Press notes under each scan code which key it
 * stood for, and Release answers from that note, so the two agree even if the layout changes in
 * between. ReleaseAll empties the notes at once. A count of the Control keys held down is kept
 * alongside, and ToKeySequence translates the other way through the same table.
 */
#include "platform/desktop/keyboard.h"

#include <QKeyEvent>
#include <string_view>

namespace velto::platform {
namespace {

struct NamedKey {
    Qt::Key qt;
    Key key;
};

// Searched in both directions. Key::Enter occurs twice, and ToKeySequence takes the first,
// Qt::Key_Return.
constexpr NamedKey NAMED_KEYS[] = {
    {Qt::Key_Return, Key::Enter}, {Qt::Key_Enter, Key::Enter},   {Qt::Key_Escape, Key::Esc},
    {Qt::Key_Space, Key::Space},  {Qt::Key_PageUp, Key::PageUp}, {Qt::Key_PageDown, Key::PageDown},
    {Qt::Key_End, Key::End},      {Qt::Key_Home, Key::Home},     {Qt::Key_Left, Key::Left},
    {Qt::Key_Up, Key::Up},        {Qt::Key_Right, Key::Right},   {Qt::Key_Down, Key::Down},
    {Qt::Key_F1, Key::F1},        {Qt::Key_F2, Key::F2},         {Qt::Key_F3, Key::F3},
    {Qt::Key_F4, Key::F4},
};

/// The letter that a QWERTY keyboard has in that place. X11 and Wayland use the same scan codes.
Key LetterByPlace(quint32 scanCode)
{
    constexpr std::pair<quint32, std::string_view> ROWS[] = {
        {24, "QWERTYUIOP"}, {38, "ASDFGHJKL"}, {52, "ZXCVBNM"}};
    for (const auto& [first, letters] : ROWS) {
        // Scan code 40 lies in the row from 38, at index 2, and gives D. The cast needs the
        // letters in Key to have their ASCII codes.
        if (scanCode >= first && scanCode < first + letters.size())
            return static_cast<Key>(letters[scanCode - first]);
    }
    return Key::None;
}

/// Latin layouts go by the letter on the key. Kana, Cyrillic and the like have none, and go by its place.
Key ToKey(const QKeyEvent& event)
{
    const int code = event.key();
    if (code >= Qt::Key_A && code <= Qt::Key_Z)
        return static_cast<Key>(code);
    for (const NamedKey& named : NAMED_KEYS) {
        if (named.qt == code)
            return named.key;
    }
    // Qt numbers keys such as the arrows beyond Unicode, so the first test keeps them from the
    // script lookup. Digits and punctuation count as common script, which comes before Latin, and
    // give None.
    const bool otherScript = code <= QChar::LastValidCodePoint && QChar::script(code) > QChar::Script_Latin;
    return otherScript ? LetterByPlace(event.nativeScanCode()) : Key::None;
}

} // namespace

Modifiers ToModifiers(Qt::KeyboardModifiers modifiers)
{
    return {.shift = modifiers.testFlag(Qt::ShiftModifier),
            .ctrl = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier)};
}

QKeySequence ToKeySequence(KeyPress press)
{
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, press.modifiers.shift);
    modifiers.setFlag(Qt::ControlModifier, press.modifiers.ctrl);
    modifiers.setFlag(Qt::AltModifier, press.modifiers.alt);
    const auto* named = std::ranges::find(NAMED_KEYS, press.key, &NamedKey::key);
    return QKeyCombination(modifiers,
                           named != std::end(NAMED_KEYS) ? named->qt : static_cast<Qt::Key>(press.key));
}

Key Keyboard::Press(const QKeyEvent& event)
{
    if (event.isAutoRepeat()) {
        // A repeat stands for whatever the first press gave, and for nothing once ReleaseAll has
        // run.
        const auto held = held_.find(event.nativeScanCode());
        return held != held_.end() ? held->second : Key::None;
    }
    // Control keys are counted by their own events, so letting go of one of two leaves one. Other
    // keys only bring the count into line with their modifiers.
    if (event.key() == Qt::Key_Control)
        ++controlKeysDown_;
    else
        NoteModifiers(event.modifiers());

    const Key key = ToKey(event);
    if (key != Key::None)
        held_[event.nativeScanCode()] = key;
    return key;
}

Key Keyboard::Release(const QKeyEvent& event)
{
    if (event.isAutoRepeat())
        return Key::None;
    // A release whose press was never seen must not take the count below zero.
    if (event.key() == Qt::Key_Control && controlKeysDown_ > 0)
        --controlKeysDown_;
    const auto held = held_.extract(event.nativeScanCode());
    return held ? held.mapped() : Key::None;
}

std::vector<Key> Keyboard::ReleaseAll()
{
    std::vector<Key> keys;
    // Two scan codes may stand for one key, as with the two Enter keys, which is then listed
    // twice.
    for (const auto& [scanCode, key] : std::exchange(held_, {}))
        keys.push_back(key);
    controlKeysDown_ = 0;
    return keys;
}

void Keyboard::NoteModifiers(Qt::KeyboardModifiers modifiers)
{
    // Control held without a press seen here counts as one, and a count of two stays. Without the
    // modifier it drops to zero, which makes up for a missed release.
    controlKeysDown_ = modifiers.testFlag(Qt::ControlModifier) ? std::max(controlKeysDown_, 1) : 0;
}

} // namespace velto::platform
