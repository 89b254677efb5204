/*
 * Turns one character of a named face into a grid of coverage values: Fontconfig picks the font
 * file and FreeType draws it. Render decodes the character, takes a face from a cache shared by
 * all Fonts, scales it to the cell, then loads, styles and renders the glyph, in that order. The
 * pixel size is kept on the shared face, so it has to be settled again before each load. When
 * decoding, finding, scaling or drawing fails, the glyph comes back empty.
 */
#include "platform/font.h"

#include "platform/encoding.h"
#include "platform/sanitizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <map>
#include <string>
#include <tuple>

#ifdef VELTO_ADDRESS_SANITIZER
/// Fontconfig holds parts of its configuration by offsets, which the leak check cannot follow.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    // LeakSanitizer looks this function up by name, hence the C linkage and the default
    // visibility.
    return "leak:libfontconfig";
}

// Keeps the sanitizer from listing the suppressions it used when the program ends.
extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}
#endif

namespace velto::platform {

struct Font::Description {
    std::string face;
    // In pixels, from 1 to MAX_CELL_HEIGHT, as the constructor clamps it.
    int cellHeight;
    bool bold;
    bool italic;
};

namespace {

constexpr int MAX_CELL_HEIGHT = 1024;

/// Its half-width characters are exactly half as wide, as the game's text grid expects.
constexpr const char* PREFERRED_FALLBACK = "IPAGothic";

// The freeing function is part of the type, so the deleter holds no state and none has to be
// passed when a pointer is made.
template <typename Object, auto Free>
struct FreeWith {
    void operator()(Object* object) const { Free(object); }
};

template <typename Object, auto Free>
using Owned = std::unique_ptr<Object, FreeWith<Object, Free>>;

using Pattern = Owned<FcPattern, FcPatternDestroy>;

const FcChar8* FcText(const char* text)
{
    return reinterpret_cast<const FcChar8*>(text);
}

/// The installed font that comes closest. It may be of quite another family.
Pattern Match(std::initializer_list<const char*> families, bool bold, bool italic)
{
    const Pattern wanted(FcPatternCreate());
    // The order counts: Fontconfig prefers the families that were added first.
    for (const char* family : families)
        FcPatternAddString(wanted.get(), FC_FAMILY, FcText(family));
    // A wish and not a filter. The match may still lack Japanese, which is why Open and
    // HasJapaneseFont test it.
    FcPatternAddString(wanted.get(), FC_LANG, FcText("ja"));
    FcPatternAddBool(wanted.get(), FC_OUTLINE, FcTrue);
    FcPatternAddInteger(wanted.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(wanted.get(), FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // FcFontMatch expects both substitutions beforehand: first the rules of the configuration,
    // then defaults for whatever is still unset.
    FcConfigSubstitute(nullptr, wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    return Pattern(FcFontMatch(nullptr, wanted.get(), &result));
}

Pattern MatchFallback(bool bold, bool italic)
{
    return Match({PREFERRED_FALLBACK, "monospace"}, bold, italic);
}

// One kana and one kanji stand for the whole script. A null font answers false.
bool ShowsJapanese(const Pattern& font)
{
    // Points into the pattern, which goes on owning it, so it is not destroyed here.
    FcCharSet* characters = nullptr;
    return font && FcPatternGetCharSet(font.get(), FC_CHARSET, 0, &characters) == FcResultMatch &&
           FcCharSetHasChar(characters, U'あ') && FcCharSetHasChar(characters, U'漢');
}

// A font can carry several names, for instance in two languages, so they are tried until the index
// runs past the last. The font must not be null.
bool IsOfFamily(const Pattern& font, const std::string& family)
{
    FcChar8* name = nullptr;
    for (int i = 0; FcPatternGetString(font.get(), FC_FAMILY, i, &name) == FcResultMatch; ++i) {
        if (FcStrCmpIgnoreCase(name, FcText(family.c_str())) == 0)
            return true;
    }
    return false;
}

/// The faces that have drawn so far.
class FaceCache {
public:
    // If FreeType cannot start, the library stays null and Open then answers null for any face.
    FaceCache()
    {
        FT_Library library = nullptr;
        if (FT_Init_FreeType(&library) == 0)
            library_.reset(library);
    }

    /// Null when there is no font at all.
    FT_Face Find(const std::string& face, bool bold, bool italic)
    {
        // A new entry starts as null and stays so if opening fails. A missing font thus costs one
        // search, not one for each character.
        const auto [entry, isNew] = faces_.try_emplace({face, bold, italic});
        if (isNew)
            entry->second = Open(ToUtf8(face), bold, italic);
        return entry->second;
    }

private:
    FT_Face Open(const std::string& family, bool bold, bool italic) const
    {
        Pattern font = Match({family.c_str()}, bold, italic);
        // Fontconfig answers with its nearest font even when the family is not installed, so the
        // name is checked too. ShowsJapanese comes first because it also catches a null font.
        if (!ShowsJapanese(font) || !IsOfFamily(font, family))
            font = MatchFallback(bold, italic);
        FcChar8* file = nullptr;
        if (!library_ || !font || FcPatternGetString(font.get(), FC_FILE, 0, &file) != FcResultMatch)
            return nullptr;
        // A collection holds several faces in one file. The index stays 0 if the pattern names
        // none.
        int index = 0;
        FcPatternGetInteger(font.get(), FC_INDEX, 0, &index);
        FT_Face face = nullptr;
        return FT_New_Face(library_.get(), reinterpret_cast<const char*>(file), index, &face) == 0 ? face
                                                                                                   : nullptr;
    }

    Owned<FT_LibraryRec_, FT_Done_FreeType> library_; ///< It owns the faces.
    // Keyed by the name as it was given, before ToUtf8, and by the wanted style, not the style
    // that was found.
    std::map<std::tuple<std::string, bool, bool>, FT_Face> faces_;
};

/// Scales the face so that its ascent and descent together fill the cell. Answers the ascent, or 0 on
/// failure.
int FitToCell(FT_Face face, int cellHeight)
{
    // Without usable Windows metrics the face's general ones serve. Their descender is negative
    // below the baseline, hence the sign change. With ascent 900, descent 300, 1000 units per em
    // and a cell of 24 pixels, the em becomes 24600 / 1200 = 20 pixels and the ascent 22200 / 1200
    // = 18.
    const auto* const metrics = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const bool hasCell = metrics && metrics->usWinAscent > 0;
    const long ascent = hasCell ? metrics->usWinAscent : face->ascender;
    const long cell = ascent + (hasCell ? metrics->usWinDescent : -face->descender);
    if (cell <= 0)
        return 0;
    const auto inPixels = [&](long units) {
        return static_cast<int>((units * cellHeight + cell / 2) / cell);
    };
    const int em = inPixels(face->units_per_EM);
    // The face keeps its last size, so it is set only when another cell height was drawn in
    // between.
    const bool isSized = face->size->metrics.y_ppem == em || FT_Set_Pixel_Sizes(face, 0, em) == 0;
    return isSized ? inPixels(ascent) : 0;
}

/// 0 when the bytes are not exactly one character.
FcChar32 CodePoint(std::string_view character)
{
    constexpr FcChar32 REPLACEMENT = 0xFFFD;
    const std::string utf8 = ToUtf8(character);
    const int length = static_cast<int>(utf8.size());
    FcChar32 code = 0;
    // The decoder answers how many bytes it used. Two characters use fewer than the whole length
    // and give 0; empty text matches in length but leaves the code at 0.
    return FcUtf8ToUcs4(FcText(utf8.c_str()), &code, length) == length && code != REPLACEMENT ? code : 0;
}

// FreeType measures bitmap_top upwards from the baseline, while the glyph's position counts down
// from the top of the cell: with an ascent of 18 and a top of 15, the bitmap starts at row 3.
Glyph ToGlyph(const FT_GlyphSlotRec& slot, int ascent)
{
    const FT_Bitmap& bitmap = slot.bitmap;
    Glyph glyph{{slot.bitmap_left, ascent - slot.bitmap_top},
                {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)}};
    glyph.coverage.reserve(size_t{bitmap.width} * bitmap.rows);
    for (int y = 0; y < glyph.size.height; ++y) {
        // Rows lie `pitch` bytes apart, which may be more than the width. Adding 127 rounds to the
        // nearest step, and 255 becomes exactly FULL_COVERAGE.
        for (int x = 0; x < glyph.size.width; ++x)
            glyph.coverage.push_back(
                static_cast<uint8_t>((bitmap.buffer[y * bitmap.pitch + x] * FULL_COVERAGE + 127) / 255));
    }
    return glyph;
}

} // namespace

// No font is looked for here; that waits until the first Render.
Font::Font(std::string_view face, int cellHeight, bool bold, bool italic)
    : description_(std::make_shared<Description>(
          Description{std::string(face), std::clamp(cellHeight, 1, MAX_CELL_HEIGHT), bold, italic}))
{}

int Font::CellHeight() const
{
    return description_ ? description_->cellHeight : 0;
}

Glyph Font::Render(std::string_view character) const
{
    static FaceCache faces;
    const FcChar32 code = CodePoint(character);
    // Also catches the 0 that CodePoint gives for undecodable text.
    if (!description_ || code < U' ')
        return {};
    FT_Face face = faces.Find(description_->face, description_->bold, description_->italic);
    const int ascent = face ? FitToCell(face, description_->cellHeight) : 0;
    // Index 0 is the font's "missing" glyph, so such a character draws nothing instead of a box.
    const FT_UInt index = ascent > 0 ? FT_Get_Char_Index(face, code) : 0;
    if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) != 0)
        return {};

    // Few Japanese families come in more than one style.
    if (description_->bold && !(face->style_flags & FT_STYLE_FLAG_BOLD))
        FT_GlyphSlot_Embolden(face->glyph);
    // Like the emboldening, this changes the outline in the slot, so it belongs between loading
    // and rendering. The next load replaces the slot, so the effect does not build up.
    if (description_->italic && !(face->style_flags & FT_STYLE_FLAG_ITALIC))
        FT_GlyphSlot_Oblique(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0)
        return {};
    return ToGlyph(*face->glyph, ascent);
}

// Asks about the fallback, since Open resorts to it whenever the named face will not do.
bool HasJapaneseFont()
{
    return ShowsJapanese(MatchFallback(false, false));
}

} // namespace velto::platform
