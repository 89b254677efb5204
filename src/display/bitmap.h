#pragma once

#include "display/bmp.h"
#include "display/surface.h"

#include <memory>
#include <string_view>
#include <vector>

namespace velto {

/// An image: up to 200 frames of one size. The pixels live in memory on both drawing paths; the accelerated
/// device only keeps copies. A frame that does not exist has no pixels and an empty rectangle.
class CDIBitmap {
public:
    static constexpr int MAX_FRAMES = 200;

    /// Names one frame with one content. Two stamps are equal only when nothing was written in between.
    struct Stamp {
        uint64_t id = 0;
        uint64_t revision = 0;
        bool operator==(const Stamp&) const = default;
    };

    CDIBitmap() = default;
    CDIBitmap(const CDIBitmap&) = delete;
    CDIBitmap& operator=(const CDIBitmap&) = delete;
    ~CDIBitmap() { Release(); }

    /// Transparent frames without `hasAlpha`, or opaque black ones with it. An absurd size is reported.
    bool Create(Size size, int frames = 1, bool opaqueBlack = false);

    /// A BMP when the path ends in ".bmp", else a PSD: the loose file, or else the picture archive's.
    /// Failures are reported. With `keepAlive` the accelerated display goes on presenting frames meanwhile.
    bool Load(std::string_view path, bool keepAlive = false);

    /// The content of a BMP file. `path` is only for the reports.
    bool DecodeBmp(std::span<const uint8_t> file, std::string_view path);

    bool SaveBmp(std::string_view path, int frame = 0, BmpSize preset = BmpSize::Full,
                 bool alphaAsGrey = false) const;

    void Release();

    bool IsValid() const;
    Size GetSize() const { return IsValid() ? size_ : Size{}; }
    int GetWidth() const { return GetSize().width; }
    int GetHeight() const { return GetSize().height; }
    int GetFrameCount() const { return IsValid() ? static_cast<int>(frames_.size()) : 0; }

    /// Whether the software path blends the image or copies it. True for every loaded picture.
    bool GetHasAlpha() const { return hasAlpha_; }
    void SetHasAlpha(bool hasAlpha) { hasAlpha_ = hasAlpha; }

    ConstSurface Pixels(int frame = 0) const;

    /// This call is what tells the display that the frame changed, so ask anew after every presented frame.
    Surface EditPixels(int frame = 0);

    /// For recolouring the first frame: its transparent border is left alone, and so costs no memory.
    Surface EditOpaquePart() { return EditPixels().Part(GetOpaqueBounds()); }

    void Fill(uint32_t argb, int frame = 0);
    Stamp GetStamp(int frame = 0) const;

    /// Only this part of a frame is drawn. It is the whole frame, except in a picture loaded from a PSD.
    Rect GetOpaqueBounds(int frame = 0) const;
    void SetOpaqueBounds(Rect bounds, int frame = 0);

    /// Shrinks each frame's bounds to what is not transparent. A wholly transparent frame keeps all.
    void ComputeOpaqueBounds();

    /// ComputeOpaqueBounds found the frame wholly transparent, and nothing was written since.
    bool IsBlank(int frame) const;

private:
    struct FreePixels {
        void operator()(uint32_t* pixels) const;
        size_t bytes;
    };

    struct Frame {
        std::unique_ptr<uint32_t[], FreePixels> pixels;
        Stamp stamp;
        Rect opaqueBounds;
        bool blank = false;
    };

    bool HasFrame(int frame) const { return frame >= 0 && frame < GetFrameCount(); }
    bool AddFrames(Size size, int count);
    void ShrinkBounds(int frame, Rect painted);
    bool LoadBmp(std::string_view path);
    bool LoadPsd(std::string_view path, bool keepAlive);

    std::vector<Frame> frames_;
    Size size_;
    bool hasAlpha_ = false;
};

} // namespace velto
