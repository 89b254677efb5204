// The screen of the headless platform. A draw list is only rasterised when someone looks at it.
#pragma once

#include "platform/screen.h"

#include <cstddef>

namespace velto::headless {

/// Tests read and write the fields.
struct ScreenState {
    bool deviceAvailable = true; ///< Whether the accelerated device can be opened.
    bool deviceLost = false;
    bool drawingFails = false;

    /// Without a watcher nothing is copied or rasterised, which is where a long play's time goes. Every
    /// picture is black then.
    bool watched = true;

    bool deviceOpen = false;
    int presents = 0; ///< Pictures and draw lists that reached the window.
    int renders = 0;  ///< Draw lists drawn into memory.
};

inline ScreenState Screen;

struct Picture {
    /// As 0xRRGGBB.
    uint32_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y) * size.width + x) & 0xFFFFFF; }

    Size size;
    std::vector<uint32_t> pixels;
};

/// The client area as it was last presented; black before that. Good until the next present.
const Picture& ShownPicture();

/// How many textures the device holds copies of.
size_t TextureCount();

/// Back to a black window and a working device that is not open.
void ResetScreen();

} // namespace velto::headless
