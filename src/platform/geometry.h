/*
 * Integer points, sizes and rectangles that work in constant expressions, and the game's picture
 * size stated in them.
 */
#pragma once

namespace velto {

struct Point {
    int x = 0;
    int y = 0;
    constexpr Point operator+(Point other) const { return {x + other.x, y + other.y}; }
    bool operator==(const Point&) const = default;
};

struct Size {
    int width = 0;
    int height = 0;
    bool operator==(const Size&) const = default;
};

/// `right` and `bottom` lie just outside.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    // At({10, 20}, {30, 40}) has right 40 and bottom 60, so Width() gives 30 again.
    static constexpr Rect At(Point corner, Size size)
    {
        return {corner.x, corner.y, corner.x + size.width, corner.y + size.height};
    }
    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    // Also true for reversed edges, where Width() or Height() is negative.
    constexpr bool Empty() const { return right <= left || bottom <= top; }
    constexpr bool Contains(Point p) const
    {
        // Neighbouring rectangles share no point: SCREEN_RECT holds x = 1023 but not 1024.
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    bool operator==(const Rect&) const = default;
};

/// The picture that the game composes.
inline constexpr int SCREEN_WIDTH = 1024;
inline constexpr int SCREEN_HEIGHT = 768;
inline constexpr Size SCREEN_SIZE{SCREEN_WIDTH, SCREEN_HEIGHT};
inline constexpr Rect SCREEN_RECT = Rect::At({}, SCREEN_SIZE);

} // namespace velto
