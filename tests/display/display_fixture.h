/*
 * Builds a display with its sprites for a single test, lets it draw onto a simulated screen and
 * desktop, and measures the picture the window ends up showing. Start makes the display on either
 * drawing path, Block puts coloured boxes into sprite slots, and NextExtent and Follow present
 * frames before they read a result back. The display, the sprites, the placement and the options
 * are globals, so the destructor has to put them back or the next test would start from what this
 * one left.
 */
#pragma once

#include "authoring/psd_writer.h"
#include "display/display.h"
#include "display/pixels.h"
#include "headless/headless.h"
#include "headless/screen.h"
#include "settings/developer.h"
#include "settings/options.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>

namespace velto {

inline constexpr uint32_t RED = 0xFF0000;
inline constexpr uint32_t GREEN = 0x00FF00;
inline constexpr uint32_t BLUE = 0x0000FF;
inline constexpr uint32_t WHITE = 0xFFFFFF;

inline void PrintTo(const Rect& area, std::ostream* out)
{
    *out << area.left << ", " << area.top << " to " << area.right << ", " << area.bottom;
}

/// The smallest rectangle around the pixels that pass `test`.
template <typename Test>
Rect Extent(ConstSurface pixels, Test test)
{
    // Stays empty until a pixel passes, so no match gives Rect{} and the first match is joined
    // with itself, not with the origin.
    std::optional<Rect> found;
    for (int y = 0; y < pixels.height; ++y) {
        for (int x = 0; x < pixels.width; ++x) {
            if (const Rect here = Rect::At({x, y}, {1, 1}); test(pixels.Row(y)[x]))
                found = Union(found.value_or(here), here);
        }
    }
    return found.value_or(Rect{});
}

inline int ColourDistance(uint32_t a, uint32_t b)
{
    // The largest gap of the three channels counts and alpha is left out: 0x80007F against
    // 0x7F0080 gives 1.
    const auto apart = [=](auto channel) { return std::abs(static_cast<int>(channel(a) - channel(b))); };
    return std::max({apart(RedOf), apart(GreenOf), apart(BlueOf)});
}

/// The two paths round differently.
MATCHER_P(LooksLike, colour, "")
{
    return ColourDistance(arg, colour) <= 3;
}

enum class Path { Software, Accelerated };

inline void PrintTo(Path path, std::ostream* out)
{
    *out << (path == Path::Software ? "Software" : "Accelerated");
}

/// A display with its sprites, in an empty game folder.
class DisplayFixture : public testing::Test {
protected:
    explicit DisplayFixture(Path path = Path::Software) { Start(path); }

    ~DisplayFixture() override
    {
        DestroySprites();
        Dib.reset();
        DeviceLost = FrameCapture = DebugMode = LayoutCheck = BackgroundOff = ZenSpaceCut = false;
        HasMMX = true;
        CaptureFrameCount = 0;
        Place(std::nullopt);
        Options = {};
        headless::Reset();
    }

    static void Start(Path path)
    {
        InitSaveData(SaveData);
        // Destroys the old display before the new one is constructed, which the assignment alone
        // would do in the other order. A test can call Start again to change paths.
        Dib.reset();
        Dib = std::make_unique<CDIB>();
        Dib->Init(path == Path::Software);
        CreateSprites();
    }

    static void Place(std::optional<Rect> scene, Size client = SCREEN_SIZE)
    {
        SceneRect = scene;
        // Without a scene both scales are 1. A scene from 200 to 1400 gives 1200 / 1024, about
        // 1.17.
        SceneScaleX = static_cast<float>(scene.value_or(SCREEN_RECT).Width()) / SCREEN_WIDTH;
        SceneScaleY = static_cast<float>(scene.value_or(SCREEN_RECT).Height()) / SCREEN_HEIGHT;
        headless::Desk.fullScreen = client;
    }

    /// An opaque block, with a frame for each colour.
    static CDIBSprite& Block(int slot, Rect area, std::initializer_list<uint32_t> colours)
    {
        CDIBSprite& sprite = *Sprites[slot];
        sprite.CreateBox({area.Width(), area.Height()}, static_cast<int>(colours.size()), true);
        int frame = 0;
        // The colours come without alpha, so it is added here.
        for (const uint32_t colour : colours)
            sprite.GetBitmap()->Fill(OPAQUE_BLACK | colour, frame++);
        sprite.SetPos(area.left, area.top);
        return sprite;
    }

    static uint32_t Shown(int x, int y) { return headless::ShownPicture().At(x, y); }

    /// Where the window shows this colour.
    static Rect ShownExtent(uint32_t colour)
    {
        const auto& [size, pixels] = headless::ShownPicture();
        return Extent({pixels.data(), size.width, size.height, size.width},
                      [colour](uint32_t pixel) { return ColourDistance(pixel, colour) <= 3; });
    }

    /// Presents a frame first.
    static Rect NextExtent(uint32_t colour)
    {
        Dib->PresentFrame();
        return ShownExtent(colour);
    }

    /// What `read` gives after each of the next frames.
    template <typename Read>
    static auto Follow(int frames, Read read)
    {
        std::vector<decltype(read())> values;
        for (int i = 0; i < frames; ++i) {
            // Reading follows presenting, so the first value already includes one step of any
            // motion.
            Dib->PresentFrame();
            values.push_back(read());
        }
        return values;
    }

    // Made before the constructor's body and removed after the destructor's, so it is there for as
    // long as the display is.
    GameFolder folder;
};

class Accelerated : public DisplayFixture {
protected:
    Accelerated() : DisplayFixture(Path::Accelerated) {}
};

class BothPaths : public DisplayFixture, public testing::WithParamInterface<Path> {
protected:
    // GoogleTest sets the parameter before it constructs the fixture, so the base can be given it
    // here.
    BothPaths() : DisplayFixture(GetParam()) {}
};

} // namespace velto
