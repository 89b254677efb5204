// Glyphs from the fonts installed on the machine.
#pragma once

#include "platform/geometry.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace velto::platform {

inline constexpr int FULL_COVERAGE = 64;

struct Glyph {
    Point offset; ///< Of its top left corner, from that of the character's cell.
    Size size;
    std::vector<uint8_t> coverage; ///< 0 to FULL_COVERAGE, in rows from the top without padding.
};

/// Cheap to make and to copy: a face is looked up when it first draws, and then stays open.
class Font {
public:
    /// A font that draws nothing.
    Font() = default;

    /// A face that is not installed, or has no Japanese, gives a fixed-pitch Japanese one.
    Font(std::string_view face, int cellHeight, bool bold = false, bool italic = false);

    int CellHeight() const;

    /// `character` is one or two bytes. The glyph is empty for a blank and for what the font cannot draw.
    Glyph Render(std::string_view character) const;

private:
    struct Description;
    std::shared_ptr<const Description> description_;
};

/// False when no installed font can show Japanese.
bool HasJapaneseFont();

} // namespace velto::platform
