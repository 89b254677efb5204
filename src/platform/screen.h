// Getting pictures into the window: as finished pixels, or as a list that the accelerated device draws.
// Pixels are 0xAARRGGBB words, not premultiplied, in rows from the top without padding.
#pragma once

#include "platform/geometry.h"

#include <array>
#include <cstdint>
#include <span>
#include <variant>
#include <vector>

namespace velto::platform {

struct PictureView {
    const uint32_t* pixels = nullptr;
    Size size;
    bool operator==(const PictureView&) const = default;
};

/// Shows the `source` part of `picture` over `destination` of the client area, and black around it. Alpha is
/// ignored. Works with and without the accelerated device, and keeps no pointer.
void PresentPicture(PictureView picture, Rect source, Rect destination);

struct Vertex {
    float x = 0;
    float y = 0;
    bool operator==(const Vertex&) const = default;
};

/// The pixels stay with their owner. The device keeps a copy for each `id`, and takes a new one when
/// `revision` has changed, so a lost device loses no picture.
struct Texture {
    uint64_t id = 0;
    uint64_t revision = 0;
    PictureView picture;
    int pitch = 0; ///< From row to row, in pixels, when the picture is cut out of a wider one; else 0.
    bool operator==(const Texture&) const = default;
};

/// A whole texture, filtered, multiplied by `colour` and blended by its alpha.
struct DrawQuad {
    Texture texture;
    std::array<Vertex, 4> corners; ///< Where its top left, top right, bottom right and bottom left go.
    uint32_t colour = 0xFFFFFFFF;
    int mosaicBlock = 1;     ///< Each square of that many texels takes its top left one.
    bool monochrome = false; ///< (29 blue + 150 green + 76 red) / 256.
    bool operator==(const DrawQuad&) const = default;
};

/// Lines one pixel wide, two ends each, blended by the colour's alpha.
struct DrawLines {
    std::vector<Vertex> ends;
    uint32_t colour = 0;
    bool operator==(const DrawLines&) const = default;
};

/// A plain rectangle, blended by the colour's alpha.
struct DrawFill {
    Rect area;
    uint32_t colour = 0;
    bool operator==(const DrawFill&) const = default;
};

/// Drawn in order over opaque black. A pixel's edges lie at whole coordinates.
using DrawList = std::vector<std::variant<DrawQuad, DrawLines, DrawFill>>;

/// False when there is no usable one. Until this is called no graphics driver is loaded.
bool OpenAcceleratedDevice();
void CloseAcceleratedDevice();

/// False while the device is lost; each call tries to get it back.
bool IsAcceleratedDeviceReady();

/// Draws the list into the client area and shows it. False when drawing failed.
bool PresentDrawList(const DrawList& list);

/// Draws the list into `size` opaque pixels, leaving the window alone. False when drawing failed.
bool RenderDrawList(const DrawList& list, Size size, std::span<uint32_t> pixels);

/// Frees the device's copy, if it has one. May be called without a device.
void ForgetTexture(uint64_t id);

} // namespace velto::platform
