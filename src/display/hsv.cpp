/*
 * Shifts hue, saturation and value across a surface and keeps each pixel's alpha. A colour is
 * taken apart by RgbToHsv, adjusted, and put together again by HsvToRgb; the result is reused
 * until the colour changes.
 */
#include "display/pixels.h"

#include <array>

namespace velto {
namespace {

struct Hsv {
    int hue = 0; ///< In whole degrees.
    double saturation = 0;
    double value = 0;
};

Hsv RgbToHsv(uint32_t pixel)
{
    const double red = RedOf(pixel) / 255.0;
    const double green = GreenOf(pixel) / 255.0;
    const double blue = BlueOf(pixel) / 255.0;
    const double value = std::max({red, green, blue});
    const double range = value - std::min({red, green, blue});
    // A grey has no hue, and its range of 0 must not reach the division below.
    if (range == 0)
        return {0, 0, value};

    const auto lack = [=](double channel) { return (value - channel) / range; };
    const double sector = value == red     ? lack(blue) - lack(green)
                          : value == green ? 2 + lack(red) - lack(blue)
                                           : 4 + lack(green) - lack(red);
    // Magenta has sector 0 - 1 = -1, which gives -60 + 360 = 300 degrees.
    return {static_cast<int>(sector * 60 + (sector < 0 ? 360 : 0)), range / value, value};
}

uint32_t HsvToRgb(Hsv colour)
{
    const auto level = [&](double loss) {
        return static_cast<uint32_t>(colour.value * (1 - colour.saturation * loss) * 255);
    };
    const double fraction = colour.hue % 60 / 60.0;
    const uint32_t v = level(0);
    const uint32_t p = level(1);
    const uint32_t q = level(fraction);
    const uint32_t t = level(1 - fraction);
    const std::array sectors = {Argb(0, v, t, p), Argb(0, q, v, p), Argb(0, p, v, t),
                                Argb(0, p, q, v), Argb(0, t, p, v), Argb(0, v, p, q)};
    // The hue must lie within 0 to 359 to index the six sectors. Blue, at 240, picks the fifth
    // with a fraction of 0.
    return sectors[colour.hue / 60];
}

double Raise(double part, int percent)
{
    // The change is relative: 0.5 raised by 20 percent is 0.6, and -100 percent gives 0.
    return std::clamp(part + part * percent * 0.01, 0.0, 1.0);
}

} // namespace

void AdjustHsvPixels(Surface pixels, int hueShift, int saturationPercent, int valuePercent)
{
    // Drawn pictures have long runs of one colour. Black stays black, so it can be the first.
    uint32_t from = 0;
    uint32_t to = 0;
    for (int y = 0; y < pixels.height; ++y) {
        for (uint32_t& pixel : pixels.Row(y)) {
            if ((pixel & RGB_MASK) != from) {
                from = pixel & RGB_MASK;
                const Hsv colour = RgbToHsv(from);
                // The remainder is taken twice to keep a negative shift in range: hue 10 shifted
                // by -30 becomes 340.
                to = HsvToRgb({(colour.hue + hueShift % 360 + 360) % 360,
                               Raise(colour.saturation, saturationPercent),
                               Raise(colour.value, valuePercent)});
            }
            // The new colour carries an alpha of 0, so the pixel's own survives.
            pixel = (pixel & ~RGB_MASK) | to;
        }
    }
}

} // namespace velto
