#pragma once

#include "data/bytes.h"
#include "platform/geometry.h"

#include <array>
#include <optional>
#include <string>

namespace velto {

class ByteReader;

/// Layers beyond these are left out.
inline constexpr int PSD_MAX_FRAMES = 200;

/// Reads 8-bit RGB Photoshop documents. Each layer of a layered document is a frame; a flat one has a single
/// frame. Every failure is reported in the system-error box.
class CPSD {
public:
    CPSD() = default;
    CPSD(const CPSD&) = delete;
    CPSD& operator=(const CPSD&) = delete;

    /// From the disk or the picture archive.
    bool Load(std::string_view path);
    void Release();

    int GetWidth() const { return size_.width; }
    int GetHeight() const { return size_.height; }
    int GetFrameCount() const { return frameCount_; }

    /// Whether the frames have transparency of their own.
    bool IsLayered() const { return !layers_.empty(); }

    /// The frame's layer, which may reach beyond the picture. DecodeFrame writes nothing outside it.
    Rect GetFrameArea(int frame) const { return IsLayered() ? layers_.at(frame).area : Rect::At({}, size_); }

    /// Into 0xAARRGGBB pixels, top row first, with `pitch` pixels from one row to the next. Pixels outside a
    /// layer's rectangle stay as they are, and so does what was written before a failure.
    bool DecodeFrame(std::span<uint32_t> pixels, int frame, size_t pitch) const;

private:
    struct Layer {
        Rect area;
        int channelCount = 0;
        bool validExtras = false;
        std::array<std::optional<ByteView>, 4> channels; ///< In the order of the bytes of a pixel.
    };

    bool Parse();
    bool ParseLayers(ByteReader& reader, int count);
    bool DecodeLayer(std::span<uint32_t> pixels, int frame, size_t pitch) const;
    bool DecodeMerged(std::span<uint32_t> pixels, size_t pitch) const;

    std::string name_;
    Bytes image_;
    Size size_;
    int frameCount_ = 0;
    std::vector<Layer> layers_; ///< Empty when the merged picture is the only frame.
    ByteView merged_;
};

} // namespace velto
