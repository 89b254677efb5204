// What the layout of text is told, by the script and by the caller of CDIBSprite::LayoutMessage.
#pragma once

#include "platform/encoding.h"
#include "platform/font.h"

#include <cstdint>
#include <functional>
#include <string>

namespace velto {

/// Text of any other colour counts as read, and is drawn in the grey of the settings.
inline constexpr uint32_t UNREAD_TEXT_COLOUR = 0xFFFFFF;

inline constexpr int NO_INDENT = -1;

/// Two-byte characters: those that begin a hanging indent, and those that may hang in a line's last column.
inline std::string IndentChars = "「"_sj;
inline std::string KinsokuChars = "」"_sj;

/// Whether one of the two tables above lists the character.
bool IsKinsokuChar(std::string_view table, std::string_view character);

inline platform::Font RubyFont;

/// Drops one blank at the start of every line but the first.
inline bool ZenSpaceCut = false;

/// The grid in which a text is laid out.
struct TextFormat {
    platform::Font font;
    uint32_t colour = UNREAD_TEXT_COLOUR;
    int fontSize = 27;   ///< The width of a cell.
    int lineHeight = 34; ///< Cells of 28 pixels and more always get 68.
    int columns = 0;
    int rows = 0;
    bool isMessage = false; ///< Keeps the last column for KinsokuChars, indents, and reports overflow.
};

struct LayoutOptions {
    int indentColumn = NO_INDENT;    ///< Carried over from the message's previous part.
    bool indentContinuation = false; ///< Ordinary characters keep out of the indent column.

    /// Called after each full-width character until `frames` is 0. It may handle events.
    std::function<void(int& frames)> wait;
    int waitFrames = 0;

    bool backlogOpen = false;           ///< Silences the developer's reports.
    std::function<void()> stopSkipping; ///< Called after such a report, so that the place can be seen.
};

} // namespace velto
