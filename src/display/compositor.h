// The software path. A frame is first a list of what to draw, so that an unchanged one need not be composed.
#pragma once

#include "display/bitmap.h"

#include <array>
#include <vector>

namespace velto {

/// One sprite's share of a frame.
struct Blit {
    bool IsZoomed() const { return zoomX != 1 || zoomY != 1; }

    CDIBitmap::Stamp stamp;
    ConstSurface source;
    Point position; ///< Of the source's top left corner. It may lie anywhere.
    bool hasAlpha = true;
    int alpha = 255;
    int brightness = 255;
    int mosaicBlock = 1;
    bool monochrome = false;
    float zoomX = 1;
    float zoomY = 1;
    bool operator==(const Blit&) const = default;
};

/// What lies between the scene and the windows.
struct Veil {
    std::array<Rect, 2> bars; ///< The letterbox mask; empty without one.
    int dimmer = 0;           ///< Novel mode's darkening, 0 to 255.
    bool operator==(const Veil&) const = default;
};

struct SoftwareFrame {
    std::vector<Blit> scene;
    Veil veil;
    std::vector<Blit> front;
    bool operator==(const SoftwareFrame&) const = default;
};

void DrawBlit(Surface target, const Blit& blit);

/// Replaces every pixel of `target`.
void Compose(Surface target, const SoftwareFrame& frame);

} // namespace velto
