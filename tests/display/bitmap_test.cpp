#include "display_fixture.h"
#include "support/os2_bitmap.h"

#include <climits>

namespace velto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using Bitmap = DisplayFixture;

struct BmpFile {
    Size size;
    int depth = 24;
    Bytes rows;
    uint32_t compression = 0;
    uint32_t infoSize = 40;
    std::optional<uint32_t> statedOffset;
    std::vector<uint32_t> masks; ///< After the shortest header, or inside a longer one.
};

/// At 8 bits and fewer the palette has ten entries, and entry n is the blue n.
Bytes Make(const BmpFile& file)
{
    const uint32_t paletteEntries = file.depth <= 8 ? 10 : 0;
    const uint32_t masksAfter = file.infoSize == 40 ? 4 * file.masks.size() : 0;
    const uint32_t offset = 14 + file.infoSize + masksAfter + 4 * paletteEntries;
    Bytes bytes{'B', 'M'};
    const auto put = [&bytes](uint32_t value) {
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<uint8_t>(value >> shift));
    };
    for (const int64_t field : std::initializer_list<int64_t>{
             0, 0, file.statedOffset.value_or(offset), file.infoSize, file.size.width, file.size.height,
             file.depth << 16 | 1, file.compression})
        put(static_cast<uint32_t>(field));
    bytes.resize(14 + 40);
    for (const uint32_t mask : file.masks)
        put(mask);
    bytes.resize(14 + file.infoSize + masksAfter);
    for (uint32_t entry = 0; entry < paletteEntries; ++entry)
        put(entry);
    bytes.insert(bytes.end(), file.rows.begin(), file.rows.end());
    return bytes;
}

/// At 8 bits and fewer the palette has ten entries, and entry n is the blue n.
Bytes MakeOs2(Size size, int depth, const Bytes& rows)
{
    Bytes palette;
    for (uint8_t blue = 0; depth <= 8 && blue < 10; ++blue)
        palette.insert(palette.end(), {blue, 0, 0});
    return Os2Bitmap(size, depth, palette, rows);
}

/// The blue of each opaque pixel as a digit, with a slash after each row.
std::string Blues(ConstSurface pixels)
{
    std::string text;
    for (int y = 0; y < pixels.height; ++y) {
        for (const uint32_t pixel : pixels.Row(y))
            text += AlphaOf(pixel) == 255 ? static_cast<char>('0' + BlueOf(pixel)) : '?';
        text += '/';
    }
    return text;
}

TEST_F(Bitmap, ReadsEachKindOfBmp)
{
    const Bytes rgb{1, 0, 0, 2, 0, 0, 9, 9, 3, 0, 0, 4, 0, 0, 9, 9};
    const struct {
        const char* name;
        BmpFile file;
        const char* blues;
    } cases[] = {
        {"24 bits", {{2, 2}, 24, rgb}, "34/12/"},
        {"top down", {{2, -2}, 24, rgb}, "12/34/"},
        {"longer header", {{2, 2}, 24, rgb, 0, 124}, "34/12/"},
        {"offset inside the header", {{2, 2}, 24, rgb, 0, 40, 0}, "34/12/"},
        {"offset beyond the file", {{2, 2}, 24, rgb, 0, 40, 9999}, "34/12/"},
        {"8 bits", {{3, 2}, 8, {1, 2, 3, 9, 4, 5, 6}, 0, 108}, "456/123/"},
        {"index beyond the palette", {{2, 1}, 8, {200, 7}}, "07/"},
        {"runs",
         {{5, 3}, 8, {0, 3, 1, 2, 3, 0, 2, 4, 0, 0, 0, 2, 2, 1, 1, 5, 0, 1, 1, 9}, 1},
         "00500/00000/12344/"},
        {"runs into the padding, move beyond the picture",
         {{2, 2}, 8, {4, 1, 0, 0, 1, 2, 0, 2, 255, 255, 9, 9}, 1},
         "20/11/"},
        {"runs cut short", {{2, 1}, 8, {1, 1, 0, 9, 2}, 1}, "10/"},
        {"runs beyond the row and above the picture",
         {{2, 2}, 8, {5, 1, 0, 3, 2, 2, 2, 0, 0, 0, 1, 2, 0, 0, 9, 9}, 1},
         "20/11/"},
        {"unknown compression", {{2, 1}, 8, {1, 2, 0, 0}, 7}, "00/"},
    };
    for (const auto& c : cases) {
        folder.Write("cg/a.bmp", Make(c.file));
        CDIBitmap image;
        EXPECT_TRUE(image.Load("cg\\A.BMP") && image.GetHasAlpha()) << c.name;
        EXPECT_EQ(Blues(image.Pixels()), c.blues) << c.name;
    }
}

TEST_P(BothPaths, TheAcceleratedPathReadsEveryDepth)
{
    constexpr uint32_t MAGENTA = 0xFFFF00FF, OPAQUE_GREEN = 0xFF00FF00;
    const Bytes argb{1, 2, 3, 0x40};
    const struct {
        const char* name;
        BmpFile file;
        std::vector<uint32_t> pixels; ///< Top row first.
    } cases[] = {
        {"1 bit", {{3, 1}, 1, {0b1010'0000, 0, 0, 0}}, {OPAQUE_BLACK | 1, OPAQUE_BLACK, OPAQUE_BLACK | 1}},
        {"4 bits", {{3, 1}, 4, {0x12, 0x30, 0, 0}}, {OPAQUE_BLACK | 1, OPAQUE_BLACK | 2, OPAQUE_BLACK | 3}},
        {"4-bit runs",
         {{4, 2}, 4, {3, 0x12, 0, 0, 0, 3, 0x45, 0x60, 0, 1}, 2},
         {OPAQUE_BLACK | 4, OPAQUE_BLACK | 5, OPAQUE_BLACK | 6, OPAQUE_BLACK, OPAQUE_BLACK | 1,
          OPAQUE_BLACK | 2, OPAQUE_BLACK | 1, OPAQUE_BLACK}},
        {"16 bits, 5 of each", {{2, 1}, 16, {0x1F, 0x7C, 0xE0, 0x03}}, {MAGENTA, OPAQUE_GREEN}},
        {"16 bits, 5-6-5 fields",
         {{2, 1}, 16, {0xE0, 0x07, 0x10, 0x84}, 3, 40, {}, {0xF800, 0x07E0, 0x001F}},
         {OPAQUE_GREEN, 0xFF848284}},
        {"32 bits are opaque", {{1, 1}, 32, argb}, {0xFF030201}},
        {"32 bits, fields without transparency",
         {{1, 1}, 32, argb, 3, 40, {}, {0xFF, 0xFF00, 0xFF0000}},
         {0xFF010203}},
        {"32 bits, fields with transparency",
         {{1, 1}, 32, argb, 3, 108, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
         {0x40030201}},
        {"32 bits, four fields after the short header",
         {{1, 1}, 32, argb, 6, 40, {}, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}},
         {0x40030201}},
    };
    for (const auto& c : cases) {
        CDIBitmap image;
        const bool loaded = image.DecodeBmp(Make(c.file), "a.bmp");
        if (GetParam() == Path::Software) {
            EXPECT_FALSE(loaded) << c.name;
            EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre(HasSubstr("(623)\nサポートされない色数")))
                << c.name;
            continue;
        }
        ASSERT_TRUE(loaded) << c.name;
        const ConstSurface pixels = image.Pixels();
        std::vector<uint32_t> shown;
        for (int y = 0; y < pixels.height; ++y)
            shown.insert(shown.end(), pixels.Row(y).begin(), pixels.Row(y).end());
        EXPECT_THAT(shown, testing::ElementsAreArray(c.pixels)) << c.name;
    }
}

TEST_P(BothPaths, TheAcceleratedPathReadsTheBitmapsOfOs2)
{
    const struct {
        const char* name;
        Bytes file;
        std::vector<uint32_t> pixels; ///< Top row first.
    } cases[] = {
        {"1 bit",
         MakeOs2({3, 1}, 1, {0b1010'0000, 0, 0, 0}),
         {OPAQUE_BLACK | 1, OPAQUE_BLACK, OPAQUE_BLACK | 1}},
        {"4 bits",
         MakeOs2({3, 1}, 4, {0x12, 0x30, 0, 0}),
         {OPAQUE_BLACK | 1, OPAQUE_BLACK | 2, OPAQUE_BLACK | 3}},
        {"8 bits",
         MakeOs2({3, 2}, 8, {1, 2, 3, 0, 4, 5, 6, 0}),
         {OPAQUE_BLACK | 4, OPAQUE_BLACK | 5, OPAQUE_BLACK | 6, OPAQUE_BLACK | 1, OPAQUE_BLACK | 2,
          OPAQUE_BLACK | 3}},
        {"24 bits", MakeOs2({2, 1}, 24, {1, 2, 3, 4, 5, 6, 0, 0}), {0xFF030201, 0xFF060504}},
    };
    for (const auto& c : cases) {
        CDIBitmap image;
        const bool loaded = image.DecodeBmp(c.file, "a.bmp");
        if (GetParam() == Path::Software) {
            // It reads the fields where the longer header has them.
            EXPECT_FALSE(loaded) << c.name;
            EXPECT_THAT(headless::TakeBoxTexts(), testing::SizeIs(1)) << c.name;
            continue;
        }
        ASSERT_TRUE(loaded) << c.name;
        EXPECT_THAT(headless::TakeBoxTexts(), testing::IsEmpty()) << c.name;
        const ConstSurface pixels = image.Pixels();
        std::vector<uint32_t> shown;
        for (int y = 0; y < pixels.height; ++y)
            shown.insert(shown.end(), pixels.Row(y).begin(), pixels.Row(y).end());
        EXPECT_THAT(shown, testing::ElementsAreArray(c.pixels)) << c.name;
    }
}

TEST_F(Bitmap, RefusesWhatItCannotRead)
{
    const std::pair<Bytes, const char*> cases[] = {
        {Make({{1, 1}, 32, Bytes(4)}), "(623)\nサポートされない色数 a.bmp"},
        {Make({{2, 2}, 24, Bytes(13)}), "(568)\nメモリが足りない、またはファイルが開けない a.bmp"},
        {Make({{INT_MAX, INT_MAX}, 24, Bytes(99)}), "(568)"},
        {Make({{1, INT_MIN}, 8, Bytes(4)}), "(568)"},
        {Make({{1, 1}, 8, Bytes(4), 0, 40, 9999}), "(568)"},
        {Make({{30000, 30000}, 8, {0, 1}, 1}), "(203)\nビットマップが作成できません"},
        {Bytes{'B', 'M', 0}, "(568)"},
    };
    for (const auto& [bytes, report] : cases) {
        CDIBitmap image;
        EXPECT_FALSE(image.DecodeBmp(bytes, "a.bmp") || image.IsValid());
        EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre(HasSubstr(report)));
    }
}

TEST_F(Bitmap, RefusesAbsurdSizes)
{
    const std::pair<Size, int> cases[] = {{{0, 1}, 1},        {{1, -1}, 1},        {{1, 1}, 0},
                                          {{1, 1}, 201},      {{65536, 65536}, 1}, {{16384, 16384}, 1},
                                          {{4096, 4096}, 200}};
    for (const auto& [size, frames] : cases) {
        EXPECT_FALSE(Sprites[0]->CreateBox(size, frames) || Sprites[0]->IsValid());
        EXPECT_THAT(headless::TakeBoxTexts(),
                    ElementsAre(HasSubstr("(203)"), HasSubstr("(542)\nボックスが作れません")));
    }
}

TEST_F(Bitmap, LayersBecomeFramesWithTheirOpaqueBounds)
{
    using authoring::Picture;
    const Picture diamond{{4, 4},
                          {0, 0, 0, 0, 0, 0, 0x01000000, 0, 0, 0xFF000000, 0, 0, 0, 0, 0x80000000, 0}};
    folder.Write("a.psd",
                 authoring::MakeLayeredPsd({20, 10}, {{diamond, {3, 2}},
                                                      {Picture::Filled({9, 9}, OPAQUE_BLACK), {15, -4}},
                                                      {Picture::Filled({2, 2}, WHITE), {1, 1}}}));
    CDIBitmap image;
    ASSERT_TRUE(image.Load("a.psd"));
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_THAT(
            (std::vector{image.GetOpaqueBounds(0), image.GetOpaqueBounds(1), image.GetOpaqueBounds(2)}),
            ElementsAre(Rect{4, 3, 6, 6}, Rect{15, 0, 20, 5}, Rect{0, 0, 20, 10}));
        image.ComputeOpaqueBounds();
    }
    EXPECT_TRUE(image.IsBlank(2));
    image.Fill(OPAQUE_BLACK, 2);
    EXPECT_FALSE(image.IsBlank(2));
    EXPECT_TRUE(image.Pixels(3).Empty());
}

/// Writes a picture whose pixels tell where they lie, and reads it back.
std::unique_ptr<CDIBitmap> WriteAndRead(Size size, BmpSize preset)
{
    auto image = std::make_unique<CDIBitmap>();
    image->Create(size);
    const Surface pixels = image->EditPixels();
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x)
            pixels.Row(y)[x] = static_cast<uint32_t>(y << 12 | x);
    }
    EXPECT_TRUE(image->SaveBmp("out.bmp", 0, preset) && image->Load("out.bmp"));
    return image;
}

TEST_F(Bitmap, ReductionsKeepTheirRowsAndColumns)
{
    const struct {
        BmpSize preset;
        Size source, written;
        Point first, last; ///< Where the two corner pixels come from.
    } cases[] = {
        {BmpSize::Full, {3, 2}, {3, 2}, {0, 0}, {2, 1}},
        {BmpSize::Preset400x300, {800, 600}, {400, 300}, {0, 0}, {798, 598}},
        {BmpSize::Preset320x240, {800, 600}, {320, 240}, {2, 2}, {798, 598}},
        {BmpSize::Preset200x150, {800, 600}, {200, 150}, {0, 0}, {796, 596}},
        {BmpSize::Preset160x120, {800, 600}, {160, 120}, {4, 4}, {796, 596}},
        {BmpSize::Preset120x90, {800, 600}, {120, 90}, {4, 4}, {796, 596}},
        {BmpSize::Preset400x300, SCREEN_SIZE, {400, 300}, {0, 0}, {798, 598}},
        {BmpSize::Preset120x90, {9, 9}, {120, 90}, {4, 4}, {0, 0}},
        {BmpSize::Thumbnail, SCREEN_SIZE, {400, 300}, {0, 2}, {1022, 766}},
    };
    const auto origin = [](uint32_t pixel) { return Point{int(pixel & 0xFFF), int(pixel >> 12 & 0xFFF)}; };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.preset));
        const auto image = WriteAndRead(c.source, c.preset);
        ASSERT_EQ(image->GetSize(), c.written);
        EXPECT_EQ(origin(image->Pixels().Row(0).front()), c.first);
        EXPECT_EQ(origin(image->Pixels().Row(c.written.height - 1).back()), c.last);
    }
}

TEST_F(Bitmap, WritesTheStandardHeadersAndAnswersFailure)
{
    CDIBitmap image;
    image.Create({1, 2});
    image.Fill(0x40010203);
    ASSERT_TRUE(image.SaveBmp("out.bmp", 0, BmpSize::Full, true));
    Bytes expected = Make({{1, 2}, 24, {0x40, 0x40, 0x40, 0, 0x40, 0x40, 0x40, 0}});
    expected[2] = 62; // The file's size.
    expected[34] = 8; // That of its rows.
    EXPECT_EQ(folder.Read("out.bmp"), AsText(expected));

    EXPECT_FALSE(image.SaveBmp("out.bmp\\inside.bmp"));
    EXPECT_FALSE(image.SaveBmp("other.bmp", 1));
}

} // namespace
} // namespace velto
