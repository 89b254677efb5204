/*
 * Checks how Shift-JIS text turns into pixels: glyphs, message layout with ruby, rim and waits,
 * and labels. Most tests put the text into a source sprite, lay it out into a box sprite of 300 by
 * 200, and read back the ink, the colours or the end of the pen. Sprites and settings are globals
 * shared with the layout code, so a test sets them before the call that should see them, and they
 * stay set for its later calls.
 */
#include "display/glyphs.h"
#include "display_fixture.h"

#include <climits>
#include <set>

namespace velto {
namespace {

using platform::Font;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int CELL = 27;
constexpr int LINE = 34;
constexpr Point ORIGIN{10, 20};

Font Gothic(int height = CELL, bool bold = false, bool italic = false)
{
    return {"ＭＳ ゴシック"_sj, height, bold, italic};
}

Rect Inked(ConstSurface pixels)
{
    return Extent(pixels, [](uint32_t pixel) { return pixel != 0; });
}

class Text : public DisplayFixture {
protected:
    Text() { RubyFont = Gothic(13); }

    bool Lay(std::string_view utf8, const LayoutOptions& options = {})
    {
        return LayBytes(ToSjis(utf8), options);
    }

    // Takes raw bytes, so a test can pass broken Shift-JIS that no conversion would produce. The
    // box is made anew on each call, which keeps earlier ink out of the readings.
    bool LayBytes(std::string_view text, const LayoutOptions& options = {})
    {
        Sprites[SPR_MESSAGE_TEXT]->CreateBox({300, 200});
        Source().CreateText(text, format);
        Source().SetPos(ORIGIN.x, ORIGIN.y);
        return Source().LayoutMessage(*Sprites[SPR_MESSAGE_TEXT], options);
    }

    static CDIBSprite& Source() { return *Sprites[SPR_MESSAGE_SOURCE]; }
    static ConstSurface Pixels() { return Sprites[SPR_MESSAGE_TEXT]->GetBitmap()->Pixels(); }
    static Point End() { return {Source().GetEndX() - ORIGIN.x, Source().GetEndY() - ORIGIN.y}; }

    /// The first three lines, with # for each cell that holds something.
    static std::string Cells()
    {
        std::string cells;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 5; ++column) {
                const Rect cell = Rect::At({ORIGIN.x + column * CELL, ORIGIN.y + row * LINE}, {CELL, CELL});
                cells += Inked(Pixels().Part(cell)).Empty() ? '.' : '#';
            }
            cells += row < 2 ? " " : "";
        }
        return cells;
    }

    // Reads the box as one run of pixels, which needs rows without padding. The set is sorted, so
    // its last entry has the highest alpha byte.
    static std::set<uint32_t> Colours() { return {Pixels().pixels, Pixels().pixels + 300 * 200}; }

    TextFormat format{.font = Gothic(), .columns = 4, .rows = 3, .isMessage = true};
};

TEST(Fonts, AMissingFaceFallsBackToJapaneseThatFillsTheCell)
{
    ASSERT_TRUE(platform::HasJapaneseFont());
    for (const int height : {13, 27, 81}) {
        const platform::Glyph glyph = Gothic(height).Render("■"_sj);
        const Rect box = Rect::At(glyph.offset, glyph.size);
        EXPECT_EQ(Intersection(box, {0, 0, height, height}), box);
        EXPECT_GT(box.Height(), height * 2 / 3);
        EXPECT_EQ(std::ranges::max(glyph.coverage), platform::FULL_COVERAGE);
        EXPECT_LE(Gothic(height).Render("W").size.width, height / 2 + 2);
    }
    EXPECT_GT(Gothic(CELL, true).Render("|").size.width + Gothic(81, true).Render("|").size.width,
              Gothic().Render("|").size.width + Gothic(81).Render("|").size.width);
    EXPECT_GT(Gothic(CELL, false, true).Render("|").size.width, Gothic().Render("|").size.width);
    // Besides blanks, these are a lone Shift-JIS lead byte, a lead byte with an impossible trail
    // byte, and a pair that stands for no character.
    for (const char* nothing : {"", " ", "\t", "\x81", "\x81\x20", "\xFC\xFC"})
        EXPECT_TRUE(Gothic().Render(nothing).coverage.empty());
    EXPECT_TRUE(Font().Render("A").coverage.empty());
}

TEST(Glyphs, CoverageGivesGreyAndTwoLevelsOfAlpha)
{
    // Grey is the coverage out of 64 times the level: 31 * 255 / 64 is 123, or 0x7B. Alpha is 0x80
    // for coverage 31 and 0xFF from half coverage, 32.
    EXPECT_THAT(
        (std::vector{GlyphToArgb(0, 255), GlyphToArgb(31, 255), GlyphToArgb(32, 128), GlyphToArgb(64, 255)}),
        ElementsAre(0, 0x807B7B7B, 0xFF404040, 0xFFFFFFFF));
}

TEST_F(Text, LinesBreakAndIndentByTheRulesOfJapanese)
{
    // In message mode a full-width character wraps after three of the four columns, while a
    // closing bracket or half-width letters may still use the room beyond. A newline right after a
    // wrapped character is swallowed, so in the third case the last character lands beside the
    // wrapped one. In the fifth case the $ vanishes and six half-width characters of 13 pixels
    // follow the first cell, which puts the end at 27 + 78 = 105.
    const struct {
        const char* text;
        const char* cells;
        Point end;
        LayoutOptions options = {};
    } cases[] = {
        {"国国国国", "###.. #.... .....", {CELL, LINE}},
        {"国国国」\n国", "####. #.... .....", {CELL, LINE}},
        {"国国国国\n国", "###.. ##... .....", {2 * CELL, LINE}},
        {"国　国\r\n国\\N国\\ ", "#.#.. #.... #....", {CELL, 2 * LINE}},
        {"国$AB   C", "##.#. ..... .....", {CELL + 6 * 13, 0}},
        {"国国国ABCD", "##### ..... .....", {3 * CELL + 4 * 13, 0}},
        {"「国国国", "###.. #.... .....", {CELL, LINE}},
        {"「国国国\n\n「", "###.. .#... .#...", {2 * CELL, 2 * LINE}, {.indentContinuation = true}},
        {"国", ".#... ..... .....", {2 * CELL, 0}, {.indentColumn = 0, .indentContinuation = true}},
        {"国\n\n国\n国国", "#.... ..... #....", {0, 3 * LINE}},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(Lay(c.text, c.options));
        EXPECT_EQ(Cells(), c.cells) << c.text;
        EXPECT_EQ(End(), c.end) << c.text;
    }
    Lay("「国");
    EXPECT_EQ(Source().GetIndentColumn(), 0);

    // Outside message mode all four columns are filled. The full-width space that falls on the
    // break is dropped, so the last character starts line two.
    ZenSpaceCut = true;
    format.isMessage = false;
    Lay("「国国国　国");
    EXPECT_EQ(Cells(), "####. #.... .....");
    EXPECT_EQ(Source().GetIndentColumn(), NO_INDENT);

    format.fontSize = 40;
    Lay("国\n国\n国");
    // Each line of size 40 advances by two rows of 34, so two newlines put the pen at 4 * 34 =
    // 136, below the grid.
    EXPECT_EQ(End(), (Point{0, 136})) << "a large line takes two of the three rows";
    EXPECT_TRUE(headless::Desk.boxes.empty());
}

TEST_F(Text, RubyStandsAboveWhatFollowsIt)
{
    Lay("　$r■■$");
    const Rect plain = Inked(Pixels());
    EXPECT_EQ(Intersection(plain, Rect::At({ORIGIN.x + CELL, ORIGIN.y - 13}, {26, 13})), plain);
    EXPECT_GT(plain.Width(), 20);
    EXPECT_EQ(End(), (Point{CELL, 0}));
    Lay("　$r++-x■■");
    EXPECT_EQ(Inked(Pixels()).left, plain.left + 6);
    Lay("　　　$r■■$");
    // After three spaces the next full-width character would wrap, so the ruby moves to the start
    // of line two: one cell left of the first example and one line below it.
    EXPECT_EQ(Inked(Pixels()),
              (Rect{plain.left - CELL, plain.top + LINE, plain.right - CELL, plain.bottom + LINE}));
}

TEST_F(Text, ColourAndRimFollowTheSettings)
{
    Lay("■");
    EXPECT_THAT(Colours(), Contains(0xFFFFFFFF));
    const Rect bare = Inked(Pixels());

    Options.Window.Alpha = 64;
    Options.Message.ReadedLumi2 = 0x11;
    format.colour = 0xFEFEFE;
    Lay("■");
    EXPECT_EQ(*Colours().rbegin(), 0xFF808080);
    EXPECT_THAT(Colours(), Contains(0x80111111));
    EXPECT_GT(Inked(Pixels()).Width() + Inked(Pixels()).Height(), bare.Width() + bare.Height());

    Options.Font.Rim = 1;
    Lay("■");
    // With Rim at 1 the ink shrinks back to the bare square. BackgroundOff then brings the dark
    // colour back at alpha 0xFE, though Rim is unchanged.
    EXPECT_EQ(Inked(Pixels()), bare);
    BackgroundOff = true;
    Lay("■");
    EXPECT_THAT(Colours(), Contains(0xFE111111));
}

TEST_F(Text, WaitsFollowFullWidthCharactersUntilTheyAreEnded)
{
    format.columns = 20;
    std::vector<std::string> seen;
    // Layout hands over its own frame count by reference, so what the callback leaves there
    // decides whether the next character waits.
    const auto wait = [&](int& frames) {
        seen.push_back(Cells().substr(0, 5));
        --frames;
    };
    Lay("国　AB$rあ$国$n国", {.wait = wait, .waitFrames = 9});
    EXPECT_THAT(seen, ElementsAre("#....", "#.##."));
    seen.clear();
    Lay("国国国", {.wait = wait, .waitFrames = 1});
    EXPECT_THAT(seen, ElementsAre("#...."));
    EXPECT_EQ(Cells(), "###.. ..... .....");
}

TEST_F(Text, SurvivesWhateverHappensToItsSpritesDuringAWait)
{
    const std::function<void()> upsets[] = {
        [] { ReleaseSprites({SPR_MESSAGE_TEXT}); },
        [] {
            Sprites[SPR_MESSAGE_TEXT]->CreateBox({1, 1});
        },
        [&] { Source().CreateText("x", format); },
        CreateSprites,
    };
    for (const auto& upset : upsets) {
        int waits = 0;
        // The count is not lowered here, so the first four characters each wait and the upset
        // strikes at the bracket. Layout must then give up without a fifth wait.
        EXPECT_FALSE(
            Lay("国国国」\n国", {.wait = [&](int&) { ++waits == 4 ? upset() : void(); }, .waitFrames = 1}));
        EXPECT_EQ(waits, 4);
    }
    EXPECT_TRUE(Lay("国国", {.wait = [](int&) { Source().SetFont({}); }, .waitFrames = 1}));
    EXPECT_EQ(Cells(), "#.... ..... .....");
}

TEST_F(Text, EndsCleanlyOnBrokenTextAndImpossibleGrids)
{
    for (const char* text : {"A\x88", "A\\", "A$", "A$r", "A$r\x88"}) {
        EXPECT_TRUE(LayBytes(text));
        EXPECT_EQ(End(), (Point{13, 0})) << text;
    }
    const TextFormat sound = format;
    for (int TextFormat::*field :
         {&TextFormat::columns, &TextFormat::rows, &TextFormat::lineHeight, &TextFormat::fontSize}) {
        for (const int value : {0, -1, INT_MIN}) {
            format = sound;
            // With nearly endless rows, layout cannot rely on running out of them to stop. This is
            // set before the tested field, or it would overwrite the value when that field is rows
            // itself.
            format.rows = INT_MAX;
            format.*field = value;
            EXPECT_TRUE(Lay("国国"));
            EXPECT_EQ(Inked(Pixels()), Rect{});
        }
    }
    format = sound;
    Options.Font.Rim = 2;
    for (const int edge : {-14, 290, INT_MAX - 5, INT_MIN}) {
        Lay("");
        Source().CreateText("$r国$■"_sj, format);
        // At -14 a cell of 27 pixels still shows 13 of them, and at 290, 190 the last ten of the
        // box. Near the limits of int nothing is drawn.
        Source().SetPos(edge, edge == 290 ? 190 : edge);
        Source().LayoutMessage(*Sprites[SPR_MESSAGE_TEXT]);
        EXPECT_EQ(Inked(Pixels()).Empty(), edge != -14 && edge != 290);
    }
    EXPECT_TRUE(headless::Desk.boxes.empty());
}

TEST_F(Text, ReportsEachFaultOnce)
{
    DebugMode = LayoutCheck = true;
    int stops = 0;
    LayoutOptions options{.stopSkipping = [&] { ++stops; }};
    const char* const text = "国\\x\n」\n　国\n国";
    Lay(text, options);
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre(HasSubstr("(1832)\n不正な制御コード [x]"),
                                                      HasSubstr("(1762)\n体裁が悪い\n 」\n　国"),
                                                      HasSubstr("(1777)\nメッセージがあふれました")));
    EXPECT_EQ(stops, 2);

    LayoutCheck = false;
    // Neither pass may report anything: the first has the check switched off, the second has it on
    // but backlogOpen set, although its fourth line overflows again.
    Source().LayoutMessage(*Sprites[SPR_MESSAGE_TEXT], options);
    LayoutCheck = options.backlogOpen = true;
    Lay("\n　\n\n国", options);
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre());
}

TEST_F(Text, ALabelGivesEachByteThirteenPixels)
{
    CDIBSprite& label = *Sprites[SPR_FPS];
    ASSERT_TRUE(label.CreateLabel("■\n■"_sj, Gothic()));
    const ConstSurface pixels = label.GetBitmap()->Pixels();
    // Five bytes take 5 * 13 = 65 pixels, and 4 more are added in each direction. The newline
    // breaks no line but leaves 13 blank pixels, so the second square starts at 3 * 13 = 39.
    EXPECT_EQ(pixels.GetSize(), (Size{69, 31}));
    EXPECT_EQ(Inked(pixels.Part({26, 0, 39, 31})), Rect{});
    EXPECT_EQ(Inked(pixels.Part({39, 0, 69, 31})), Inked(pixels.Part({0, 0, 30, 31})));
    EXPECT_GT(NextExtent(WHITE).Width(), 55);
}

} // namespace
} // namespace velto
