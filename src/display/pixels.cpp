/*
 * Blends, copies, fills and tints 32-bit pixels on the CPU. Many of the public functions build a
 * small lambda for one pixel and hand it to a loop: Map for the plain form, MapWide for the vector
 * one, or BlendWide, which also skips or copies uniform runs of the source. The lambdas treat a
 * pixel's channels together through Mix, Scale and Subtract, and WithColour then puts back the
 * alpha that has to survive. No state is kept between calls.
 */
#include "display/pixels.h"

#include "data/numbers.h"

#include <cmath>

// The inner loops have no branches, so the compiler vectorises them. This has it do so a second time for the
// wider units, and pick one when the program starts.
#if defined(__x86_64__) && !defined(__clang__)
#define VECTORISED __attribute__((target_clones("avx2", "default"), flatten))
#else
#define VECTORISED
#endif

namespace velto {
namespace {

constexpr uint32_t ALPHA_MASK = ~RGB_MASK;

/// Every other channel, which leaves each of the two room for a product of bytes.
constexpr uint32_t TWO_CHANNELS = 0x00FF00FF;

/// (s × a + d × (255 − a)) / 256 in all four channels.
constexpr uint32_t Mix(uint32_t d, uint32_t s, uint32_t a)
{
    // A channel's two products add up to at most 255 × 255 = 65025, which fits in 16 bits, so
    // nothing carries into the next channel. The weights add up to 255 but the shift divides by
    // 256: s = 255 at a = 255 gives 254, and d = 200 at a = 0 gives 199.
    const auto mixTwo = [a](uint32_t under, uint32_t over) {
        return (over & TWO_CHANNELS) * a + (under & TWO_CHANNELS) * (255 - a);
    };
    // The second pair was shifted down before the multiplication, so its result already sits in
    // the right bytes and needs only the mask.
    return (mixTwo(d, s) >> 8 & TWO_CHANNELS) | (mixTwo(d >> 8, s >> 8) & ~TWO_CHANNELS);
}

/// × factor / 256 in all four channels.
constexpr uint32_t Scale(uint32_t pixel, uint32_t factor)
{
    // `factor` may go up to 256, which leaves the pixel unchanged: 255 × 256 = 65280 still fits in
    // 16 bits.
    return ((pixel & TWO_CHANNELS) * factor >> 8 & TWO_CHANNELS) |
           ((pixel >> 8 & TWO_CHANNELS) * factor & ~TWO_CHANNELS);
}

constexpr uint32_t Subtract(uint32_t pixel, uint32_t amount)
{
    // Taking the larger value first stops the difference at 0: 200 less 50 is 150, and 40 less 50
    // is 0. The alpha returned is 0, so callers restore it with WithColour.
    const auto less = [amount](uint32_t channel) { return std::max(channel, amount) - amount; };
    return Argb(0, less(RedOf(pixel)), less(GreenOf(pixel)), less(BlueOf(pixel)));
}

constexpr uint32_t WithColour(uint32_t pixel, uint32_t colour)
{
    return (pixel & ALPHA_MASK) | (colour & RGB_MASK);
}

constexpr uint32_t Byte(int value)
{
    return static_cast<uint32_t>(ClampToByte(value));
}

template <typename... Others>
constexpr Size CommonSize(Surface dst, Others... others)
{
    return {std::min({dst.width, others.width...}), std::min({dst.height, others.height...})};
}

// Each pixel depends only on its own place and is read before it is written, so a source may be
// the destination itself.
template <typename Operation, typename... Pixels>
void MapRow(uint32_t* dst, int width, Operation operation, const Pixels*... sources)
{
    for (int x = 0; x < width; ++x)
        dst[x] = operation(dst[x], sources[x]...);
}

/// Each pixel of `dst` becomes `operation` of itself and of the sources' pixels at the same place.
template <typename Operation, typename... Sources>
void Map(Surface dst, Operation operation, Sources... sources)
{
    const Size size = CommonSize(dst, sources...);
    for (int y = 0; y < size.height; ++y)
        MapRow(dst.Row(y).data(), size.width, operation, sources.Row(y).data()...);
}

// Where VECTORISED is set, `flatten` pulls Map and the operation into this function, so that the
// loop itself is compiled for each target.
template <typename Operation, typename... Sources>
VECTORISED void MapWide(Surface dst, Operation operation, Sources... sources)
{
    Map(dst, operation, sources...);
}

/// MapWide for a blend that transparent pixels have no part in. Most of a picture is either wholly
/// transparent or wholly opaque, and finding such a run costs far less than blending it.
template <typename Operation>
VECTORISED void BlendWide(Surface dst, ConstSurface src, Operation blend, bool copiesOpaque)
{
    constexpr int RUN = 64;
    const Size size = CommonSize(dst, src);
    for (int y = 0; y < size.height; ++y) {
        uint32_t* d = dst.Row(y).data();
        const uint32_t* s = src.Row(y).data();
        // A width of 1000 gives 15 runs and leaves 40 pixels, at which both pointers stand when
        // the loop ends.
        for (int runs = size.width / RUN; runs > 0; --runs, d += RUN, s += RUN) {
            // The alpha of the OR is 0 only if all 64 alphas are 0, and that of the AND is 255
            // only if all of them are 255.
            uint32_t inAny = 0;
            uint32_t inAll = ~0u;
            for (int x = 0; x < RUN; ++x) {
                inAny |= s[x];
                inAll &= s[x];
            }
            // `copiesOpaque` suits only a blend that returns opaque pixels as they are. One that
            // dims or fades must pass false, or whole runs would come out brighter than mixed
            // ones. The skipping relies on a blend that returns `d` at alpha 0.
            if (copiesOpaque && AlphaOf(inAll) == 255)
                std::copy_n(s, RUN, d);
            else if (AlphaOf(inAny) != 0)
                MapRow(d, RUN, blend, s);
        }
        MapRow(d, size.width % RUN, blend, s);
    }
}

auto BlendAt(int alpha)
{
    return [k = Byte(alpha)](uint32_t d, uint32_t s) {
        // At alpha 255 an opaque pixel weighs 255 × 255 >> 8 = 254, so the destination keeps a
        // weight of 1.
        const uint32_t a = AlphaOf(s) * k >> 8;
        const uint32_t mixed = WithColour(d, Mix(d, s, a));
        // Mix at weight 0 would still darken `d` slightly. Both results are worked out before the
        // choice, which keeps branches out of the loop.
        return a == 0 ? d : mixed;
    };
}

auto CopyAt(int brightness)
{
    return
        [loss = 255 - Byte(brightness)](uint32_t d, uint32_t s) { return WithColour(d, Subtract(s, loss)); };
}

/// Where only one picture has a pixel, it keeps its colour and only its alpha fades.
auto CrossFadeAt(int level)
{
    return [k = Byte(level)](uint32_t, uint32_t a, uint32_t b) {
        // The upper byte of the product lands on the alpha byte, which divides by 256: alpha 255
        // at k = 128 is 0x7F80 and becomes 0x7F. WithColour drops the rest.
        const uint32_t onlyA = WithColour(AlphaOf(a) * k << 16, a);
        const uint32_t onlyB = WithColour(AlphaOf(b) * (255 - k) << 16, b);
        const uint32_t both = Mix(b, a, k);
        const uint32_t withA = AlphaOf(b) == 0 ? onlyA : both;
        return AlphaOf(a) == 0 ? onlyB : withA;
    };
}

/// One axis of a zoomed blit: the destination's indexes that it covers, and where each comes from.
struct ZoomedAxis {
    // Starting at 0 cuts off what lies before the destination. With position −2, zoom 0.5 and 10
    // source pixels, `end` is 3, and indexes 0, 1 and 2 read source pixels 4, 6 and 8. With
    // nothing inside, `sources` stays empty.
    ZoomedAxis(int position, float zoom, int sourceLength, int targetLength) : first(std::max(position, 0))
    {
        const int64_t end = int64_t{position} + Truncate(double{zoom} * sourceLength);
        const double inverse = 1 / zoom;
        // The inverse is rounded, so the last index could come out one too high; the minimum holds
        // it to the last source pixel.
        for (int64_t i = first; i < std::min<int64_t>(end, targetLength); ++i)
            sources.push_back(
                std::min(Truncate(static_cast<double>(i - position) * inverse), sourceLength - 1));
    }

    int first;
    std::vector<int> sources;
};

} // namespace

void AlphaBlit(Surface dst, ConstSurface src)
{
    const auto blend = [](uint32_t d, uint32_t s) {
        const uint32_t mixed = WithColour(d, Mix(d, s, AlphaOf(s)));
        return AlphaOf(s) == 0 ? d : mixed;
    };
    Map(dst, blend, src);
}

void AlphaBlitMmx(Surface dst, ConstSurface src)
{
    const auto blend = [](uint32_t d, uint32_t s) {
        const uint32_t mixed = Mix(d, s, AlphaOf(s)) | ALPHA_MASK;
        // Mix would turn 255 into 254. Taking opaque pixels as they are also makes mixed runs
        // agree with those that BlendWide copies.
        const uint32_t drawn = AlphaOf(s) == 255 ? s : mixed;
        return AlphaOf(s) == 0 ? d : drawn;
    };
    BlendWide(dst, src, blend, true);
}

void AlphaBlitConst(Surface dst, ConstSurface src, int alpha)
{
    Map(dst, BlendAt(alpha), src);
}

void AlphaBlitConstMmx(Surface dst, ConstSurface src, int alpha)
{
    BlendWide(dst, src, BlendAt(alpha), false);
}

// The loss comes after the blending, so the destination's share darkens too. With s = 200, d =
// 100, a = 128 and brightness 205, this gives 149 − 50 = 99, while AlphaBlitDarkMmx dims only the
// source and gives 129.
void AlphaBlitDark(Surface dst, ConstSurface src, int brightness)
{
    const auto blend = [loss = 255 - Byte(brightness)](uint32_t d, uint32_t s) {
        const uint32_t mixed = WithColour(d, Subtract(Mix(d, s, AlphaOf(s)), loss));
        return AlphaOf(s) == 0 ? d : mixed;
    };
    Map(dst, blend, src);
}

void AlphaBlitDarkMmx(Surface dst, ConstSurface src, int brightness)
{
    const auto blend = [factor = Byte(brightness)](uint32_t d, uint32_t s) {
        const uint32_t mixed = WithColour(d, Mix(d, Scale(s, factor), AlphaOf(s)));
        return AlphaOf(s) == 0 ? d : mixed;
    };
    BlendWide(dst, src, blend, false);
}

void DarkCopy(Surface dst, ConstSurface src, int brightness)
{
    Map(dst, CopyAt(brightness), src);
}

void DarkCopyMmx(Surface dst, ConstSurface src, int brightness)
{
    MapWide(dst, CopyAt(brightness), src);
}

// The plain form takes green alone as the grey. The weights of the other add up to 255, so white
// becomes 254 there.
void MonoCopy(Surface dst, ConstSurface src)
{
    const auto byGreen = [](uint32_t, uint32_t s) { return WithColour(s, Grey(GreenOf(s))); };
    const auto byLuminance = [](uint32_t, uint32_t s) {
        return WithColour(s, Grey((29 * BlueOf(s) + 150 * GreenOf(s) + 76 * RedOf(s)) >> 8));
    };
    if (HasMMX)
        MapWide(dst, byLuminance, src);
    else
        Map(dst, byGreen, src);
}

void Mosaic(Surface dst, ConstSurface src, int block)
{
    const int side = std::clamp(block, 2, 16) / 2 * 2;
    const Size size = CommonSize(dst, src);
    // What lies beyond the last whole square is left alone: at side 16, a width of 100 is cut to
    // 96.
    const int width = size.width - size.width % side;
    for (int top = 0; top + side <= size.height; top += side) {
        uint32_t* const first = dst.Row(top).data();
        // Filling a square changes no other square, so in place the next one still finds its own
        // top left pixel.
        for (int x = 0; x < width; x += side)
            std::fill_n(first + x, side, uint32_t{src.Row(top)[x]});
        for (int y = top + 1; y < top + side; ++y)
            std::copy_n(first, width, dst.Row(y).data());
    }
}

bool IsDrawableZoom(float zoomX, float zoomY)
{
    // NaN fails the comparisons. Zero must not pass, as ZoomedAxis divides by the factor.
    return zoomX > 0 && zoomY > 0 && std::isfinite(zoomX) && std::isfinite(zoomY);
}

void ZoomBlitMmx(Surface dst, ConstSurface src, Point position, float zoomX, float zoomY)
{
    if (!IsDrawableZoom(zoomX, zoomY))
        return;
    const ZoomedAxis columns(position.x, zoomX, src.width, dst.width);
    const ZoomedAxis rows(position.y, zoomY, src.height, dst.height);
    const int width = static_cast<int>(columns.sources.size());
    std::vector<uint32_t> line(width);
    const auto blend = [](uint32_t d, uint32_t s) { return Mix(d, s, AlphaOf(s)); };

    int y = rows.first;
    for (const int sourceY : rows.sources) {
        // The row is first gathered at the destination's scale, so that the blend runs over
        // adjacent pixels.
        const auto row = src.Row(sourceY);
        std::ranges::transform(columns.sources, line.begin(), [row](int x) { return row[x]; });
        MapWide(dst.Part(Rect::At({columns.first, y++}, {width, 1})), blend,
                ConstSurface{line.data(), width, 1, width});
    }
}

void ComposeOver(Surface dst, ConstSurface src, int alpha)
{
    const auto over = [k = Byte(alpha)](uint32_t d, uint32_t s) {
        const uint32_t above = AlphaOf(s) * k / 255;
        // From here on above + below is at least 1, so `mean` can divide by it.
        if (above == 0)
            return d;
        // The destination counts only for what the source leaves uncovered. For 200 over 100, both
        // at alpha 128 with k = 255, above is 128, below is 63, the colour is 31900 / 191 = 167
        // and the alpha 191.
        const uint32_t below = AlphaOf(d) * (255 - above) / 255;
        const auto mean = [&](auto channel) {
            return (channel(s) * above + channel(d) * below) / (above + below);
        };
        return Argb(above + below, mean(RedOf), mean(GreenOf), mean(BlueOf));
    };
    Map(dst, over, src);
}

void CopyPixels(Surface dst, ConstSurface src)
{
    const Size size = CommonSize(dst, src);
    for (int y = 0; y < size.height; ++y)
        std::copy_n(src.Row(y).data(), size.width, dst.Row(y).data());
}

void CopyScreen1024(Surface dst, ConstSurface src)
{
    CopyPixels(dst, src.Part(SCREEN_RECT));
}

void BlendTwo(Surface dst, ConstSurface a, ConstSurface b, int level)
{
    Map(dst, CrossFadeAt(level), a, b);
}

void BlendTwoMmx(Surface dst, ConstSurface a, ConstSurface b, int level)
{
    MapWide(dst, CrossFadeAt(level), a, b);
}

void MaskThresholdCopy(int threshold, ConstSurface rule, ConstSurface src, Surface dst)
{
    const auto choose = [threshold](uint32_t d, uint32_t order, uint32_t s) {
        // The cast keeps the comparison signed: a negative threshold chooses nothing, where an
        // unsigned one would choose everything.
        return static_cast<int>(GreenOf(order)) <= threshold ? s : d;
    };
    MapWide(dst, choose, rule, src);
}

void DarkenMmx(Surface pixels, int amount)
{
    const uint32_t factor = 255 + std::clamp(amount, -255, 0);
    // A negative amount also takes alpha 255 to 254, while 256 keeps alpha exact when nothing is
    // darkened.
    const uint32_t alphaFactor = amount < 0 ? 255 : 256;
    MapWide(pixels, [=](uint32_t d) { return WithColour(AlphaOf(d) * alphaFactor << 16, Scale(d, factor)); });
}

void FillArgb(Surface pixels, uint32_t argb)
{
    MapWide(pixels, [argb](uint32_t) { return argb; });
}

void FillRgbKeepAlpha(Surface pixels, uint32_t rgb)
{
    MapWide(pixels, [rgb](uint32_t d) { return WithColour(d, rgb); });
}

void Average2x2(Surface pixels)
{
    for (int y = 0; y + 1 < pixels.height; y += 2) {
        const auto upper = pixels.Row(y);
        const auto lower = pixels.Row(y + 1);
        for (int x = 0; x + 1 < pixels.width; x += 2) {
            const auto mean = [&](auto channel) {
                return (channel(upper[x]) + channel(upper[x + 1]) + channel(lower[x]) +
                        channel(lower[x + 1])) /
                       4;
            };
            // Worked out before any of the four pixels is written, since they are the input as
            // well. Each keeps its own alpha.
            const uint32_t colour = Argb(0, mean(RedOf), mean(GreenOf), mean(BlueOf));
            for (uint32_t* pixel : {&upper[x], &upper[x + 1], &lower[x], &lower[x + 1]})
                *pixel = WithColour(*pixel, colour);
        }
    }
}

void Bgr24ToArgb(std::span<uint32_t> dst, std::span<const uint8_t> src)
{
    // Bytes that make no whole pixel are ignored: 10 bytes give 3 pixels.
    const size_t count = std::min(dst.size(), src.size() / 3);
    for (size_t x = 0; x < count; ++x)
        dst[x] = Argb(255, src[3 * x + 2], src[3 * x + 1], src[3 * x]);
}

void TintMmx(Surface pixels, int red, int green, int blue)
{
    const auto factor = [](int percent) {
        // 64 means unchanged: −100 gives 0, 50 gives 96 and 100 gives 128. Percentages from −100
        // to 299 fit the byte that is kept.
        return static_cast<uint32_t>(64 + int64_t{percent} * 64 / 100) & 0xFF;
    };
    MapWide(pixels, [r = factor(red), g = factor(green), b = factor(blue)](uint32_t d) {
        const auto times = [](uint32_t channel, uint32_t k) { return std::min(channel * k >> 6, 255u); };
        return Argb(AlphaOf(d), times(RedOf(d), r), times(GreenOf(d), g), times(BlueOf(d), b));
    });
}

} // namespace velto
