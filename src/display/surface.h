// Pixels are 0xAARRGGBB words, not premultiplied, in rows from the top.
#pragma once

#include "platform/geometry.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace velto {

inline constexpr uint32_t OPAQUE_BLACK = 0xFF000000;
inline constexpr uint32_t OPAQUE_WHITE = 0xFFFFFFFF;
inline constexpr uint32_t RGB_MASK = 0x00FFFFFF;

/// Each component must lie in 0 to 255.
constexpr uint32_t Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue)
{
    return alpha << 24 | red << 16 | green << 8 | blue;
}

constexpr uint32_t Grey(uint32_t level)
{
    return level * 0x010101;
}

constexpr uint32_t AlphaOf(uint32_t pixel)
{
    return pixel >> 24;
}
constexpr uint32_t RedOf(uint32_t pixel)
{
    return pixel >> 16 & 0xFF;
}
constexpr uint32_t GreenOf(uint32_t pixel)
{
    return pixel >> 8 & 0xFF;
}
constexpr uint32_t BlueOf(uint32_t pixel)
{
    return pixel & 0xFF;
}

constexpr double Radians(double degrees)
{
    return degrees * std::numbers::pi / 180;
}

constexpr Rect Intersection(Rect a, Rect b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

/// The smallest rectangle that holds both.
constexpr Rect Union(Rect a, Rect b)
{
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

/// A rectangle of pixels that belong to someone else.
template <typename Pixel>
struct BasicSurface {
    constexpr bool Empty() const { return width <= 0 || height <= 0; }
    constexpr Size GetSize() const { return {width, height}; }
    constexpr Rect Area() const { return {0, 0, width, height}; }

    constexpr std::span<Pixel> Row(int y) const
    {
        return {pixels + static_cast<ptrdiff_t>(y) * pitch, static_cast<size_t>(width)};
    }

    /// As much of `area` as lies inside.
    constexpr BasicSurface Part(Rect area) const
    {
        const Rect kept = Intersection(area, Area());
        if (kept.Empty())
            return {};
        return {Row(kept.top).data() + kept.left, kept.Width(), kept.Height(), pitch};
    }

    constexpr operator BasicSurface<const Pixel>() const { return {pixels, width, height, pitch}; }
    bool operator==(const BasicSurface&) const = default;

    Pixel* pixels = nullptr;
    int width = 0;
    int height = 0;
    int pitch = 0; ///< From one row to the next, in pixels.
};

using Surface = BasicSurface<uint32_t>;
using ConstSurface = BasicSurface<const uint32_t>;

/// The parts of the two that lie over each other when the source's corner is put at `position`.
constexpr std::pair<Surface, ConstSurface> Overlap(Surface dst, ConstSurface src, Point position)
{
    if (!Rect{1 - src.width, 1 - src.height, dst.width, dst.height}.Contains(position))
        return {};
    return {dst.Part(Rect::At(position, src.GetSize())),
            src.Part(Rect::At({-position.x, -position.y}, dst.GetSize()))};
}

/// 1024 × 768 pixels of its own. Being a value, it is not touched by what happens to the sprites.
class ScreenPicture {
public:
    ScreenPicture() : pixels_(size_t{SCREEN_WIDTH} * SCREEN_HEIGHT) {}

    ConstSurface Pixels() const { return {pixels_.data(), SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH}; }
    Surface EditPixels() { return {pixels_.data(), SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_WIDTH}; }

private:
    std::vector<uint32_t> pixels_;
};

} // namespace velto
