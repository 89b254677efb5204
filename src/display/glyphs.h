// Putting single characters into a picture.
#pragma once

#include "display/surface.h"
#include "platform/font.h"

namespace velto {

/// How text of one colour looks under the present settings.
struct Ink {
    explicit Ink(uint32_t textColour);

    uint32_t grey;
    uint32_t rim; ///< The rim's pixel, or 0 when there is no rim.
};

/// Text has two levels of alpha; its grey does the rest of the smoothing.
constexpr uint32_t GlyphToArgb(uint32_t coverage, uint32_t grey)
{
    const uint32_t alpha = coverage == 0 ? 0 : coverage < platform::FULL_COVERAGE / 2 ? 0x80 : 0xFF;
    return alpha << 24 | Grey(grey * coverage / platform::FULL_COVERAGE);
}

/// Replaces every pixel of the glyph's box, also those that it does not cover.
void DrawGlyph(Surface target, const platform::Font& font, std::string_view character, uint32_t grey,
               Point cell);

/// Gives `rim` to the pixels that are 0 and lie beside an opaque one.
void DrawRim(Surface cell, uint32_t rim);

} // namespace velto
