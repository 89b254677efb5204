#pragma once

#include "data/bytes.h"
#include "platform/geometry.h"

namespace velto::authoring {

/// 0xAARRGGBB, not premultiplied, top row first.
struct Picture {
    static Picture Filled(Size size, uint32_t colour)
    {
        return {size, std::vector<uint32_t>(static_cast<size_t>(size.width) * size.height, colour)};
    }

    Size size;
    std::vector<uint32_t> pixels;
};

struct PsdLayer {
    Picture picture;
    Point corner; ///< On the canvas, which the layer may overhang.

    /// Only red, green and blue, as Photoshop writes the bottom layer "Background". Only the first may be.
    bool background = false;
};

enum class PsdRows { Plain, Packed };

/// One opaque frame.
Bytes MakeFlatPsd(const Picture& picture, PsdRows rows = PsdRows::Packed);

/// A frame with transparency for each layer, of which there is at least one.
Bytes MakeLayeredPsd(Size canvas, const std::vector<PsdLayer>& layers, PsdRows rows = PsdRows::Packed);

} // namespace velto::authoring
