/*
 * Holds the frames of an image in memory, fills them from BMP or PSD files, and tracks which part
 * of each frame is worth drawing. Loading releases the old frames, creates cleared ones through
 * Create, and decodes into the surfaces that EditPixels hands out. Each frame carries a stamp
 * whose revision is renewed when its pixels are handed out for writing or its bounds are set, so
 * that copies elsewhere can be recognised as stale. While DeviceLost is set, the accessors behave
 * as if there were no frames, though the memory stays until Release.
 */
#include "display/bitmap.h"

#include "data/data_file.h"
#include "data/psd.h"
#include "data/system_error.h"
#include "data/text.h"
#include "display/display.h"
#include "display/pixels.h"
#include "platform/memory.h"
#include "platform/sanitizer.h"

#include <sys/mman.h>

namespace velto {
namespace {

constexpr int PLACE_NO_BITMAP = 203;
constexpr int PLACE_UNREADABLE_BMP = 568;
constexpr int PLACE_COLOUR_DEPTH = 623;

constexpr int MAX_SIDE = 16384;
// At 4 bytes a pixel this allows 128 MiB for a frame, and the next limit 1 GiB for an image.
// Frames of 8192 × 4096 reach the first limit, and eight of them the second.
constexpr int64_t MAX_FRAME_PIXELS = 32 << 20;
constexpr int64_t MAX_IMAGE_PIXELS = 256 << 20;

// A large frame is mapped: its pages cost nothing until they are written, and most of an interface picture
// never is. The heap would have to clear them. Only the heap is watched by the address sanitizer, though.
#ifdef VELTO_ADDRESS_SANITIZER
constexpr size_t SMALLEST_MAPPED_FRAME = SIZE_MAX;
#else
// 64 KiB, so a frame of 128 × 128 is the smallest square one to be mapped. Allocation and release
// must both decide by this same number.
constexpr size_t SMALLEST_MAPPED_FRAME = 64 << 10;
#endif

/// Ids and revisions come from one count, so none is ever used twice.
uint64_t NextSerial()
{
    // The first value handed out is 1, so no frame's id equals the 0 of an empty Stamp.
    static uint64_t serial = 0;
    return ++serial;
}

bool IsSoundSize(Size size, int frames)
{
    // Multiplied in 64 bits, because the sides are not checked yet. The product with `frames`
    // comes last, when both factors are known to be small.
    const int64_t pixels = int64_t{size.width} * size.height;
    return size.width > 0 && size.width <= MAX_SIDE && size.height > 0 && size.height <= MAX_SIDE &&
           frames > 0 && frames <= CDIBitmap::MAX_FRAMES && pixels <= MAX_FRAME_PIXELS &&
           pixels * frames <= MAX_IMAGE_PIXELS;
}

uint32_t* AllocateCleared(size_t bytes)
{
    if (bytes < SMALLEST_MAPPED_FRAME)
        return static_cast<uint32_t*>(std::calloc(bytes, 1));
    void* const pages = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return pages == MAP_FAILED ? nullptr : static_cast<uint32_t*>(pages);
}

/// The rows of `pixels` are about to be written for the first time.
Surface Prepared(Surface pixels)
{
    // The last row counts only to its width, not its pitch, as the surface may be part of a larger
    // one. A part 10 wide and 3 high in a frame 100 wide spans 210 pixels.
    if (!pixels.Empty())
        platform::PrepareToFill(
            pixels.pixels, sizeof(uint32_t) * (pixels.pitch * (pixels.height - size_t{1}) + pixels.width));
    return pixels;
}

/// The smallest rectangle around the pixels of `area` that are not transparent. Empty when there are none.
Rect FindOpaque(ConstSurface pixels, Rect area)
{
    const auto shows = [](uint32_t pixel) { return AlphaOf(pixel) != 0; };
    area = Intersection(area, pixels.Area());
    // Starts inside out, so that the first row with a visible pixel sets the edges. If no row has
    // one, it stays that way and the caller sees it as empty.
    Rect found{area.right, area.bottom, area.left, area.top};
    for (int y = area.top; y < area.bottom && !area.Empty(); ++y) {
        const auto row = pixels.Row(y);
        int left = area.left;
        while (left < area.right && !shows(row[left]))
            ++left;
        if (left == area.right)
            continue;
        int right = area.right;
        // Pixels left of found.right cannot widen the result, so the scan stops there. With
        // found.right at 40, a row painted from 10 to 20 is scanned from the right only down to
        // 40.
        while (right > std::max(left, found.right) && !shows(row[right - 1]))
            --right;
        found = Union(found, {left, y, right, y + 1});
    }
    return area.Empty() ? Rect{} : found;
}

} // namespace

void CDIBitmap::FreePixels::operator()(uint32_t* pixels) const
{
    // The size kept with the pointer tells which allocator the pixels came from, and munmap needs
    // it as the length.
    if (bytes < SMALLEST_MAPPED_FRAME)
        std::free(pixels);
    else
        munmap(pixels, bytes);
}

bool CDIBitmap::Create(Size size, int frames, bool opaqueBlack)
{
    Release();
    if (!IsSoundSize(size, frames) || !AddFrames(size, frames)) {
        Release();
        ShowSystemError(ERROR_SOURCE, PLACE_NO_BITMAP, "ビットマップが作成できません"_sj);
        return false;
    }
    // Transparent frames need no filling, since AllocateCleared returns zeroed memory.
    hasAlpha_ = opaqueBlack;
    for (int frame = 0; opaqueBlack && frame < frames; ++frame)
        FillArgb(Prepared(EditPixels(frame)), OPAQUE_BLACK);
    return true;
}

// Stops at the first failed allocation and leaves that frame in the list without pixels, so the
// caller must Release.
bool CDIBitmap::AddFrames(Size size, int count)
{
    size_ = size;
    const size_t bytes = sizeof(uint32_t) * size.width * size.height;
    for (int frame = 0; frame < count; ++frame) {
        frames_.push_back(
            {{AllocateCleared(bytes), FreePixels{bytes}}, {NextSerial(), 0}, Rect::At({}, size)});
        if (!frames_.back().pixels)
            return false;
    }
    return true;
}

void CDIBitmap::Release()
{
    // The ids are lost with the frames, so the textures have to be dropped first. This walks
    // frames_ directly and so also works while DeviceLost is set.
    for (const Frame& frame : frames_)
        platform::ForgetTexture(frame.stamp.id);
    frames_.clear();
    hasAlpha_ = false;
}

bool CDIBitmap::Load(std::string_view path, bool keepAlive)
{
    Release();
    return EndsWithNoCase(path, ".bmp") ? LoadBmp(path) : LoadPsd(path, keepAlive);
}

bool CDIBitmap::LoadBmp(std::string_view path)
{
    return DecodeBmp(ReadPictureFile(path, "BM").bytes, path);
}

bool CDIBitmap::DecodeBmp(std::span<const uint8_t> file, std::string_view path)
{
    Release();
    // The accelerated path reads every depth, as a texture loader does.
    const BmpReader reader(file, Direct3DMode ? BmpReader::Depths::Every : BmpReader::Depths::Software);
    if (reader.GetStatus() == BmpReader::Status::UnsupportedDepth) {
        ShowSystemError(ERROR_SOURCE, PLACE_COLOUR_DEPTH, "サポートされない色数"_sj, path);
        return false;
    }
    // Create has already reported its own failure. A damaged file skips it, so EditPixels yields
    // an empty surface, Decode returns false, and the one report below covers the case.
    if (reader.GetStatus() == BmpReader::Status::Ok && !Create(reader.GetSize()))
        return false;
    if (!reader.Decode(Prepared(EditPixels()))) {
        Release();
        ShowSystemError(ERROR_SOURCE, PLACE_UNREADABLE_BMP, "メモリが足りない、またはファイルが開けない"_sj,
                        path);
        return false;
    }
    hasAlpha_ = true;
    return true;
}

bool CDIBitmap::LoadPsd(std::string_view path, bool keepAlive)
{
    CPSD psd;
    if (!psd.Load(path) || !Create({psd.GetWidth(), psd.GetHeight()}, psd.GetFrameCount()))
        return false;
    for (int frame = 0; frame < psd.GetFrameCount(); ++frame) {
        if (keepAlive && Direct3DMode && Dib)
            Dib->PresentFrame(true, false);
        // Asked for after PresentFrame, so that the new revision is later than anything that call
        // may have shown.
        const Surface target = EditPixels(frame);
        const std::span pixels(target.pixels, static_cast<size_t>(target.pitch) * target.height);
        Prepared(target.Part(psd.GetFrameArea(frame)));
        // If the device is lost, `target` has no pixels, so this check must come before
        // DecodeFrame.
        if (!IsValid()) {
            Release();
            return false;
        }
        // A frame that fails has been reported, and keeps what was written of it. The others are shown.
        psd.DecodeFrame(pixels, frame, target.pitch);
        // Only the frame's own area is searched, as the rest is still clear from the allocation.
        ShrinkBounds(frame, psd.GetFrameArea(frame));
    }
    hasAlpha_ = true;
    return true;
}

bool CDIBitmap::SaveBmp(std::string_view path, int frame, BmpSize preset, bool alphaAsGrey) const
{
    return WriteBitmapFile(path, Pixels(frame), preset, alphaAsGrey);
}

bool CDIBitmap::IsValid() const
{
    return !frames_.empty() && !DeviceLost;
}

ConstSurface CDIBitmap::Pixels(int frame) const
{
    if (!HasFrame(frame))
        return {};
    return {frames_[frame].pixels.get(), size_.width, size_.height, size_.width};
}

Surface CDIBitmap::EditPixels(int frame)
{
    if (!HasFrame(frame))
        return {};
    // Both marks are set when the surface is handed out, before the caller writes. Writes through
    // a surface kept from earlier change neither.
    frames_[frame].stamp.revision = NextSerial();
    frames_[frame].blank = false;
    return {frames_[frame].pixels.get(), size_.width, size_.height, size_.width};
}

void CDIBitmap::Fill(uint32_t argb, int frame)
{
    FillArgb(EditPixels(frame), argb);
}

CDIBitmap::Stamp CDIBitmap::GetStamp(int frame) const
{
    return HasFrame(frame) ? frames_[frame].stamp : Stamp{};
}

Rect CDIBitmap::GetOpaqueBounds(int frame) const
{
    return HasFrame(frame) ? frames_[frame].opaqueBounds : Rect{};
}

void CDIBitmap::SetOpaqueBounds(Rect bounds, int frame)
{
    if (!HasFrame(frame))
        return;
    const Rect kept = Intersection(bounds, Rect::At({}, size_));
    frames_[frame].opaqueBounds = kept.Empty() ? Rect{} : kept;
    frames_[frame].stamp.revision = NextSerial(); // The device's copy holds only this part.
}

void CDIBitmap::ComputeOpaqueBounds()
{
    for (int frame = 0; frame < GetFrameCount(); ++frame)
        ShrinkBounds(frame, Rect::At({}, size_));
}

// `frame` must exist, as it is not checked here. A blank frame gets full bounds, and only the flag
// tells it from a fully painted one. Reading through Pixels rather than EditPixels matters, since
// EditPixels would clear that flag.
void CDIBitmap::ShrinkBounds(int frame, Rect painted)
{
    const Rect found = FindOpaque(Pixels(frame), painted);
    frames_[frame].blank = found.Empty();
    SetOpaqueBounds(found.Empty() ? Rect::At({}, size_) : found, frame);
}

bool CDIBitmap::IsBlank(int frame) const
{
    return HasFrame(frame) && frames_[frame].blank;
}

} // namespace velto
