/*
 * Draws single characters in grey and edges them with a rim. Ink derives both shades from the text
 * colour and the settings, DrawGlyph turns the font's coverage into pixels, and DrawRim works on
 * the finished cell. The rim must come after the glyph, and relies on uncovered pixels being
 * exactly 0.
 */
#include "display/glyphs.h"

#include "data/numbers.h"
#include "display/pixels.h"
#include "display/text_layout.h"
#include "settings/developer.h"
#include "settings/options.h"

namespace velto {
namespace {

constexpr int RIM_AUTOMATIC = 0;
constexpr int RIM_ALWAYS = 2;

/// A window this faint no longer sets the text off from the scene.
constexpr int FAINT_WINDOW_ALPHA = 64;

bool WantsRim()
{
    return BackgroundOff || Options.Font.Rim == RIM_ALWAYS ||
           (Options.Font.Rim == RIM_AUTOMATIC && Options.Window.Alpha <= FAINT_WINDOW_ALPHA);
}

} // namespace

Ink::Ink(uint32_t textColour)
{
    const bool unread = (textColour & RGB_MASK) == UNREAD_TEXT_COLOUR;
    grey = unread ? 255 : ClampToByte(Options.Message.ReadedLumi);
    // Never opaque, or the rim would get a rim.
    const uint32_t rimAlpha = BackgroundOff ? 0xFE : 0x80;
    // A black rim is still 0x80000000 and not 0, so it stays distinct from having no rim.
    rim = WantsRim() ? rimAlpha << 24 | Grey(unread ? 0 : ClampToByte(Options.Message.ReadedLumi2)) : 0;
}

void DrawGlyph(Surface target, const platform::Font& font, std::string_view character, uint32_t grey,
               Point cell)
{
    const platform::Glyph glyph = font.Render(character);
    std::vector<uint32_t> pixels(glyph.coverage.size());
    std::ranges::transform(glyph.coverage, pixels.begin(),
                           [grey](uint8_t coverage) { return GlyphToArgb(coverage, grey); });
    const auto [dst, src] =
        Overlap(target, {pixels.data(), glyph.size.width, glyph.size.height, glyph.size.width},
                {cell.x + glyph.offset.x, cell.y + glyph.offset.y});
    CopyPixels(dst, src);
}

void DrawRim(Surface cell, uint32_t rim)
{
    // The outermost pixels are not used as centres, so all four neighbours exist. A cell under
    // three pixels wide or high is left alone.
    for (int y = 1; y < cell.height - 1; ++y) {
        const auto row = cell.Row(y);
        for (int x = 1; x < cell.width - 1; ++x) {
            if (AlphaOf(row[x]) != 255)
                continue;
            for (uint32_t* neighbour : {&cell.Row(y - 1)[x], &row[x - 1], &row[x + 1], &cell.Row(y + 1)[x]}) {
                // Half-transparent glyph pixels are not 0 and keep their own shade.
                if (*neighbour == 0)
                    *neighbour = rim;
            }
        }
    }
}

} // namespace velto
