// What the name and comment edits accept.
#pragma once

#include <string>
#include <string_view>

namespace velto {

inline constexpr size_t NAME_MAX_CHARS = 3;
inline constexpr size_t COMMENT_MAX_BYTES = 120;

/// The text of an edit, on either side of its caret.
struct EditText {
    std::string before;
    std::string after;
};

// Both make room by dropping what stands just before the caret, which is what was typed last.

/// Only double-byte characters, and not the full-width space.
EditText FilterName(const EditText& text);

/// Anything but the backslash, which would begin a control code when the comment is drawn.
EditText FilterComment(const EditText& text);

} // namespace velto
