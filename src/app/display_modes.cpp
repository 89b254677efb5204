/*
 * Keeps the list of usable full-screen modes and works out where the picture lies in the chosen
 * one. The list must be built first, because `Options.Display.Refresh` is an index into it.
 * Applying a mode sets the shared scene rectangle and scales before entering full screen, and
 * restoring the desktop resets them.
 */
#include "app/display_modes.h"

#include "data/numbers.h"
#include "data/text.h"
#include "display/display.h"
#include "settings/options.h"

#include <algorithm>

namespace velto {
namespace {

using platform::DisplayMode;

constexpr Size WIDE_MODE{1280, 768};
constexpr Size LARGE_MODE{1600, 900};

/// The values of `Display.FullType`.
enum FullType { FULL_CENTRED, FULL_KEEP_ASPECT, FULL_STRETCHED };

bool IsAcceptable(const DisplayMode& mode)
{
    return mode.bitsPerPixel == DesktopMode.bitsPerPixel && mode.size.width >= SCREEN_WIDTH &&
           (mode.size.height == SCREEN_HEIGHT || mode.size == LARGE_MODE);
}

bool IsModeListed(const DisplayMode& mode)
{
    return std::ranges::find(FullScreenModes, mode) != FullScreenModes.end();
}

const DisplayMode& ChosenMode()
{
    // A negative setting becomes a huge index here, so it falls back to the desktop's mode just
    // like one past the end.
    const auto index = static_cast<size_t>(Options.Display.Refresh);
    return index < FullScreenModes.size() ? FullScreenModes[index] : DesktopMode;
}

void PlaceUnscaled()
{
    SceneRect.reset();
    SceneScaleX = SceneScaleY = 1;
}

void PlaceCentred(Size mode, float scale)
{
    const Size picture{Truncate(scale * SCREEN_WIDTH), Truncate(scale * SCREEN_HEIGHT)};
    // A picture 1000 wide in a mode 1280 wide starts at 640 - 500 = 140.
    SceneRect = Rect::At({mode.width / 2 - picture.width / 2, mode.height / 2 - picture.height / 2}, picture);
    SceneScaleX = SceneScaleY = scale;
}

void PlacePicture(Size mode)
{
    if (mode == SCREEN_SIZE)
        return PlaceUnscaled();

    const float scaleX = static_cast<float>(mode.width) / SCREEN_WIDTH;
    const float scaleY = static_cast<float>(mode.height) / SCREEN_HEIGHT;
    // Without Direct3D the picture is not scaled, whatever the setting says.
    switch (Direct3DMode ? Options.Display.FullType : FULL_CENTRED) {
    case FULL_CENTRED: PlaceCentred(mode, 1); break;
    case FULL_KEEP_ASPECT: PlaceCentred(mode, std::min(scaleX, scaleY)); break;
    case FULL_STRETCHED:
        SceneRect = Rect::At({}, mode);
        SceneScaleX = scaleX;
        SceneScaleY = scaleY;
        break;
    }
}

} // namespace

void EnumerateFullScreenModes()
{
    // This comes before the loop, since IsAcceptable compares colour depths with it.
    DesktopMode = platform::DesktopDisplayMode();
    FullScreenModes.clear();
    for (const DisplayMode& mode : platform::AvailableDisplayModes()) {
        if (IsAcceptable(mode) && !IsModeListed(mode) && FullScreenModes.size() < FULLSCREEN_MODE_MAX)
            FullScreenModes.push_back(mode);
    }
}

std::vector<std::string> FullScreenModeLines()
{
    std::vector<std::string> lines;
    lines.reserve(FullScreenModes.size());
    for (const DisplayMode& mode : FullScreenModes)
        lines.push_back(Format("%4d × %d : %3dHz"_sj, mode.size.width, mode.size.height, mode.refreshRate));
    return lines;
}

void ChooseDefaultDisplayMode()
{
    const auto found = std::ranges::find_if(FullScreenModes, [](const DisplayMode& mode) {
        // The first match in the list wins, even if the game's own size comes later.
        return mode.size == SCREEN_SIZE ||
               (Direct3DMode && (mode.size == WIDE_MODE || mode.size == LARGE_MODE));
    });
    Options.Display.Refresh = 0;
    if (found == FullScreenModes.end())
        return;
    Options.Display.Refresh = static_cast<int>(found - FullScreenModes.begin());
    // Only a larger mode needs scaling, so the player's setting is left alone for the game's own
    // size.
    if (found->size != SCREEN_SIZE)
        Options.Display.FullType = FULL_KEEP_ASPECT;
}

void ApplyDisplayMode()
{
    const Size mode = ChosenMode().size;
    PlacePicture(mode);
    platform::EnterFullScreen(mode);
}

void RestoreDesktopMode()
{
    PlaceUnscaled();
    platform::LeaveFullScreen();
}

} // namespace velto
