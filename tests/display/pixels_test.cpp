/*
 * Holds the pixel routines to their exact arithmetic, rounding included. Blits and darkening run
 * over seeded random pictures and are compared with a formula for each channel, while the other
 * routines have small cases with the numbers written out. Over lends a vector to a routine as a
 * surface, and At and FromChannels take pixels apart and put them together. A plain routine and
 * its Mmx partner can have different formulas, so each has its own entry.
 */
#include "display/pixels.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <functional>
#include <random>

namespace velto {
namespace {

using testing::ElementsAre;
using Pixels = std::vector<uint32_t>;

// The surface only points into the vector, whose size has to be a multiple of the width.
Surface Over(Pixels& pixels, int width)
{
    return {pixels.data(), width, static_cast<int>(pixels.size()) / width, width};
}

/// Half of them are wholly transparent or wholly opaque, in runs, as in real pictures.
Pixels RandomPixels(size_t count, unsigned seed)
{
    // This generator gives the same numbers for a seed on every platform, so a failure can be
    // repeated.
    std::mt19937 random(seed);
    Pixels pixels(count);
    unsigned kind = 0;
    for (uint32_t& pixel : pixels) {
        // The kind is drawn anew about once in 80 pixels, which makes the runs. Kind 1 is opaque,
        // kind 2 is transparent but keeps a random colour, and 0 and 3 leave alpha random.
        kind = random() % 80 == 0 ? random() % 4 : kind;
        pixel = (random() | (kind == 1 ? OPAQUE_BLACK : 0)) & (kind == 2 ? RGB_MASK : ~0u);
    }
    return pixels;
}

/// One channel of the two pixels, with the source's alpha and the routine's parameter.
struct Inputs {
    int s, d, a, k;
};

// A routine and what it must make of one channel. An entry without the last function expects the
// destination's alpha to stay.
struct Formula {
    const char* name;
    std::function<void(Surface, ConstSurface, int)> routine;
    std::function<int(Inputs)> colour;
    std::function<int(Inputs)> alpha = [](Inputs in) { return in.d; };
};

int Blend(int s, int d, int a)
{
    // Zero alpha needs its own case, because the shift divides by 256: d = 200 would become 200 *
    // 255 >> 8 = 199. An opaque source does lose that one.
    return a == 0 ? d : (s * a + d * (255 - a)) >> 8;
}

std::vector<Formula> Formulas()
{
    const auto faded = [](Inputs in) { return Blend(in.s, in.d, in.a * in.k >> 8); };
    // Darkens by subtraction and stops at 0: k = 155 takes off 100.
    const auto darkCopy = [](Inputs in) { return std::max(0, in.s - (255 - in.k)); };
    // Without a case for zero alpha, even a transparent source lowers 200 to 199.
    const auto unzoomed = [](Inputs in) { return (in.s * in.a + in.d * (255 - in.a)) >> 8; };
    // For an opaque source AlphaBlitMmx copies exactly, while AlphaBlit loses one to rounding.
    // AlphaBlitDarkMmx multiplies the source before blending, while AlphaBlitDark subtracts
    // afterwards. TintMmx counts in 64ths: k = 155 means +27, a factor of 64 + 17 = 81, and 100
    // becomes 126.
    return {
        {"AlphaBlit", [](Surface d, ConstSurface s, int) { AlphaBlit(d, s); },
         [](Inputs in) { return Blend(in.s, in.d, in.a); }},
        {"AlphaBlitMmx", [](Surface d, ConstSurface s, int) { AlphaBlitMmx(d, s); },
         [](Inputs in) { return in.a == 255 ? in.s : Blend(in.s, in.d, in.a); },
         [](Inputs in) { return in.a == 0 ? in.d : 255; }},
        {"AlphaBlitConst", AlphaBlitConst, faded},
        {"AlphaBlitConstMmx", AlphaBlitConstMmx, faded},
        {"AlphaBlitDark", AlphaBlitDark,
         [](Inputs in) { return in.a == 0 ? in.d : std::max(0, Blend(in.s, in.d, in.a) - (255 - in.k)); }},
        {"AlphaBlitDarkMmx", AlphaBlitDarkMmx, [](Inputs in) { return Blend(in.s * in.k >> 8, in.d, in.a); }},
        {"DarkCopy", DarkCopy, darkCopy},
        {"DarkCopyMmx", DarkCopyMmx, darkCopy},
        {"ZoomBlitMmx", [](Surface d, ConstSurface s, int) { ZoomBlitMmx(d, s, {}, 1, 1); }, unzoomed,
         unzoomed},
        {"DarkenMmx", [](Surface d, ConstSurface, int k) { DarkenMmx(d, -k); },
         [](Inputs in) { return in.d * (255 - in.k) >> 8; },
         [](Inputs in) { return in.k > 0 ? in.d * 255 >> 8 : in.d; }},
        {"TintMmx", [](Surface d, ConstSurface, int k) { TintMmx(d, k - 128, k - 128, k - 128); },
         [](Inputs in) { return std::min(255, in.d * ((64 + (in.k - 128) * 64 / 100) & 255) >> 6); }},
    };
}

template <typename Channel>
uint32_t FromChannels(Channel channel)
{
    return Argb(channel(24), channel(16), channel(8), channel(0));
}

int At(uint32_t pixel, int shift)
{
    return static_cast<int>(pixel >> shift & 0xFF);
}

// A row takes 1204 bytes, so neighbouring rows differ in their 8-byte alignment. The widest area,
// 299, still leaves a border of one pixel.
constexpr int PITCH = 301;
constexpr int ROWS = 12;

TEST(Pixels, RoutinesEqualTheirFormulasAndStayInsideTheirArea)
{
    Pixels source = RandomPixels(PITCH * ROWS, 1);
    const Pixels before = RandomPixels(PITCH * ROWS, 2);
    for (const Formula& formula : Formulas()) {
        // Odd widths leave one pixel over for code that handles two at a time, as many as an MMX
        // register holds.
        for (const int width : {1, 7, 33, 299}) {
            for (const int k : {0, 1, 128, 155, 254}) {
                const Rect area = Rect::At({1, 1}, {width, ROWS - 2});
                // Pixels outside the area are expected unchanged, so a write past its edge fails
                // the same comparison.
                Pixels expected = before;
                for (int i = 0; i < PITCH * ROWS; ++i) {
                    if (area.Contains({i % PITCH, i / PITCH})) {
                        expected[i] = FromChannels([&](int shift) {
                            return (shift == 24 ? formula.alpha : formula.colour)(
                                {At(source[i], shift), At(before[i], shift), At(source[i], 24), k});
                        });
                    }
                }
                Pixels actual = before;
                // The source reaches beyond the destination, so a routine must take its size from
                // the destination.
                formula.routine(Over(actual, PITCH).Part(area), Over(source, PITCH).Part({1, 1, PITCH, ROWS}),
                                k);
                ASSERT_EQ(actual, expected) << formula.name << ", width " << width << ", parameter " << k;
            }
        }
    }
}

TEST(Pixels, CrossFadeKeepsTheColourWhereOnlyOnePictureShows)
{
    Pixels a = RandomPixels(PITCH * ROWS, 3);
    Pixels b = RandomPixels(PITCH * ROWS, 4);
    for (const int k : {0, 77, 255}) {
        Pixels expected(a.size());
        std::ranges::transform(a, b, expected.begin(), [k](uint32_t first, uint32_t second) {
            // A transparent pixel's colour must not leak into the mix. The visible pixel keeps its
            // colour and only its alpha fades: 200 at k = 77 becomes 200 * 178 >> 8 = 139.
            if (AlphaOf(first) == 0)
                return (second & RGB_MASK) | (AlphaOf(second) * (255 - k) >> 8) << 24;
            if (AlphaOf(second) == 0)
                return (first & RGB_MASK) | (AlphaOf(first) * k >> 8) << 24;
            return FromChannels(
                [=](int shift) { return (At(first, shift) * k + At(second, shift) * (255 - k)) >> 8; });
        });
        for (const auto blend : {BlendTwo, BlendTwoMmx}) {
            Pixels actual(a.size());
            blend(Over(actual, PITCH), Over(a, PITCH), Over(b, PITCH), k);
            ASSERT_EQ(actual, expected) << k;
        }
    }
}

TEST(Pixels, GreyIsLuminanceWithAVectorUnitAndGreenWithout)
{
    Pixels colours{0xFFFF0000, 0x8000FF00, 0x000000FF};
    Pixels grey(3);
    // Without the vector unit green alone decides. With it, full red, green and blue give 75, 149
    // and 28.
    HasMMX = false;
    MonoCopy(Over(grey, 3), Over(colours, 3));
    EXPECT_THAT(grey, ElementsAre(0xFF000000, 0x80FFFFFF, 0));
    // This also leaves the global switched on for the tests that follow.
    HasMMX = true;
    MonoCopy(Over(grey, 3), Over(colours, 3));
    EXPECT_THAT(grey, ElementsAre(0xFF4B4B4B, 0x80959595, 0x001C1C1C));
}

TEST(Pixels, MosaicAndAverageTouchOnlyWholeBlocks)
{
    Pixels pixels{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    // A size of 3 works in blocks of 2 here, and source and target are the same pixels. The fifth
    // column and the third row fill no block and stay as they are.
    Mosaic(Over(pixels, 5), Over(pixels, 5), 3);
    EXPECT_THAT(pixels, ElementsAre(1, 1, 3, 3, 5, 1, 1, 3, 3, 10, 11, 12, 13, 14, 15));

    pixels = {0x10FF0001, 0x20FF0002, 9, 0x30000003, 0x40000405, 9};
    // Blue is (1 + 2 + 3 + 5) / 4, rounded down to 2, and each pixel keeps its own alpha.
    Average2x2(Over(pixels, 3));
    EXPECT_THAT(pixels, ElementsAre(0x107F0102, 0x207F0102, 9, 0x307F0102, 0x407F0102, 9));
}

TEST(Pixels, ZoomIsClippedToSourceAndDestination)
{
    Pixels source{0xFF000002, 0xFF000003, 0xFF000004, 0xFF000005};
    // Gives the blue of each target pixel as a digit. Blending takes one off, as 2 * 255 >> 8 is
    // 1, so the source reads 1, 2, 3, 4 and a 0 was not drawn.
    const auto zoomed = [&](Point position, float zoom) {
        Pixels target(16);
        ZoomBlitMmx(Over(target, 4), Over(source, 2), position, zoom, zoom);
        std::string blues;
        for (const uint32_t pixel : target)
            blues += static_cast<char>('0' + BlueOf(pixel));
        return blues;
    };
    EXPECT_EQ(zoomed({-1, -1}, 2), "1220"
                                   "3440"
                                   "3440"
                                   "0000");
    EXPECT_EQ(zoomed({3, 1}, 2), "0000"
                                 "0001"
                                 "0001"
                                 "0003");
    // The start is far outside, but the zoom stretches the first source pixel over the whole
    // target.
    EXPECT_EQ(zoomed({-1000, -1000}, 1e30f), std::string(16, '1'));
    for (const float zoom : {0.0f, -2.0f, 1e-45f, NAN, INFINITY})
        EXPECT_EQ(zoomed({}, zoom), std::string(16, '0')) << zoom;
    // Adding a size to these positions must not overflow and bring the picture back into view.
    for (const int far : {INT_MIN, INT_MAX})
        EXPECT_EQ(zoomed({far, far}, 2), std::string(16, '0'));
}

TEST(Pixels, RuleDecidesByItsGreen)
{
    Pixels rule{0xFF00FF, 0x006400, 0x006500};
    Pixels source{1, 2, 3};
    Pixels target{7, 8, 9};
    // The limit is inclusive: green 100 takes the source and 101 keeps the target. Red and blue do
    // not count.
    MaskThresholdCopy(100, Over(rule, 3), Over(source, 3), Over(target, 3));
    EXPECT_THAT(target, ElementsAre(1, 2, 9));
}

TEST(Pixels, ColourChangesKeepAlpha)
{
    // Hue is in degrees and wraps around: INT_MIN + 8 is whole turns and -120, so red becomes
    // blue. Results beyond a channel's range are held at 255.
    const struct {
        uint32_t from;
        int hue, saturation, value;
        uint32_t to;
    } cases[] = {
        {0x80FF0000, 120, 0, 0, 0x8000FF00},  {0x80FF0000, -120, 0, 0, 0x800000FF},
        {0x01FF00FF, 120, 0, 0, 0x01FFFF00},  {0xFFFF0000, 30, 0, 0, 0xFFFF7F00},
        {0xFF00FF00, 0, -100, 0, 0xFFFFFFFF}, {0xFF0000FF, 0, 0, -50, 0xFF00007F},
        {0xFF008080, 0, 99, 127, 0xFF00FFFF}, {0xFFFF0000, INT_MIN + 8, 0, 0, 0xFF0000FF},
    };
    for (const auto& c : cases) {
        // The black pixel must stay black even with value at +127, so value scales a colour and
        // does not add to it.
        Pixels pixels{c.from, c.from, OPAQUE_BLACK};
        AdjustHsvPixels(Over(pixels, 3), c.hue, c.saturation, c.value);
        EXPECT_THAT(pixels, ElementsAre(c.to, c.to, OPAQUE_BLACK)) << std::hex << c.from;
    }
    Pixels pixel{0x80C8C8C8};
    TintMmx(Over(pixel, 1), 100, -50, -100);
    // Red doubles and is held at 255, green halves to 100 and blue falls to 0.
    EXPECT_EQ(pixel[0], 0x80FF6400);
}

TEST(Cpu, EveryProcessorWeRunOnHasAVectorUnit)
{
    tagCPU_INFO info;
    DetectCpu(info);
    EXPECT_TRUE(info.mmx);
    // The CPUID instruction gives a vendor name of 12 characters.
    EXPECT_EQ(info.vendor.size(), info.hasCpuid ? 12u : 0u);
}

} // namespace
} // namespace velto
