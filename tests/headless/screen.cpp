/*
 * Stands in for the window's surface and the accelerated device, drawing in software. Presenting
 * only stores a closure in `pending`, with copies of what it needs; `ShownPicture` runs it when a
 * test looks. `Upload` keeps the device's texture copies by revision, and `Rasteriser` paints a
 * draw list from them onto black. `RenderDrawList` takes the same path but draws at once, as its
 * caller wants the pixels. The flags in `Screen` decide whether the calls succeed and whether
 * anything is copied at all.
 */
#include "headless/screen.h"

#include "headless/headless.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>

namespace velto::headless {
namespace {

using namespace platform;

/// Alpha, red, green and blue, each 0 to 255.
using Colour = std::array<float, 4>;

/// By id. Like a real device this one draws from copies, so a missed revision shows as a stale picture.
using Textures = std::map<uint64_t, std::pair<uint64_t, std::shared_ptr<const Picture>>>;

// A texture's pixels are shared between this map and the `pending` closure, so dropping or
// replacing an entry leaves the last presented list drawable.
struct Device {
    Textures textures;
    std::function<Picture()> pending; ///< Makes the picture that was presented last.
    Picture presented;                ///< Its pixels, when it was no draw list.
    Picture shown;
};

/// Never destroyed, since images that live until the program ends still call ForgetTexture.
Device& TheDevice()
{
    static Device& device = *new Device;
    return device;
}

Colour Unpack(uint32_t pixel)
{
    // The shift binds tighter than the mask: 0x80FF0000 unpacks to 128, 255, 0, 0.
    const auto channel = [pixel](int shift) { return static_cast<float>(pixel >> shift & 0xFF); };
    return {channel(24), channel(16), channel(8), channel(0)};
}

Colour Between(const Colour& from, const Colour& to, float share)
{
    Colour colour;
    for (size_t i = 0; i < colour.size(); ++i)
        colour[i] = from[i] + (to[i] - from[i]) * share;
    return colour;
}

Picture Black(Size size)
{
    // Opaque black, which `Stretch` relies on when it merges colours in. Widening the width first
    // keeps the product out of `int`.
    return {size, std::vector<uint32_t>(static_cast<size_t>(size.width) * size.height, 0xFF000000)};
}

void CopyInto(Picture& copy, PictureView view, int pitch)
{
    // Sets the size of the copy and unpacks it in one go. The pitch counts pixels, not bytes, and
    // 0 means that the rows follow each other without a gap. Resizing lets a copy that is used
    // again keep its memory.
    const auto [width, height] = copy.size = view.size;
    copy.pixels.resize(static_cast<size_t>(width) * height);
    for (ptrdiff_t y = 0; y < height; ++y)
        std::memcpy(&copy.pixels[y * width], view.pixels + y * (pitch > 0 ? pitch : width),
                    sizeof(uint32_t) * width);
}

/// Reads only the last row: enough for the address sanitizer to see a picture that is gone or too small.
void Touch(PictureView view, int pitch)
{
    // Static, so that unwatched frames need no new memory each time.
    static Picture row;
    const auto [width, height] = view.size;
    CopyInto(row, {view.pixels + ptrdiff_t{height - 1} * (pitch > 0 ? pitch : width), {width, 1}}, 0);
}

std::shared_ptr<const Picture> Copy(PictureView view, int pitch)
{
    auto copy = std::make_shared<Picture>();
    CopyInto(*copy, view, pitch);
    return copy;
}

Colour Texel(const Picture& picture, int x, int y)
{
    // Coordinates beyond the edge repeat the edge texel, which `Sample` needs at the borders. The
    // picture must not be empty, or the limits would cross.
    const size_t row = std::clamp(y, 0, picture.size.height - 1);
    return Unpack(picture.pixels[row * picture.size.width + std::clamp(x, 0, picture.size.width - 1)]);
}

/// Filtered between the four texels whose centres lie around (u, v).
Colour Sample(const Picture& picture, double u, double v)
{
    // Finds the texel whose centre lies at or before u. For u = 2.75 that is 2, with `across`
    // 0.25. For u = 0.25 it is -1, with `across` 0.75; casting u - 0.5 directly would round
    // towards zero and give 0.
    const int x = static_cast<int>(u + 0.5) - 1;
    const int y = static_cast<int>(v + 0.5) - 1;
    const auto across = static_cast<float>(u - 0.5 - x);
    const auto down = static_cast<float>(v - 0.5 - y);
    // Right on a centre, as in an unscaled picture, one texel is the whole answer and three reads
    // are saved.
    if (across == 0 && down == 0)
        return Texel(picture, x, y);
    return Between(Between(Texel(picture, x, y), Texel(picture, x + 1, y), across),
                   Between(Texel(picture, x, y + 1), Texel(picture, x + 1, y + 1), across), down);
}

class Rasteriser {
public:
    // The textures are held by reference and must outlive the drawing.
    Rasteriser(Size size, const Textures& textures) : target_(Black(size)), textures_(textures) {}

    // Callable on a temporary or moved object only, since it gives the target away.
    Picture Draw(const DrawList& list) &&
    {
        // Without a watcher the copies from `Upload` may hold no picture, so no quad may be drawn
        // and the target stays black.
        if (Screen.watched) {
            for (const auto& item : list)
                std::visit([this](const auto& shape) { Add(shape); }, item);
        }
        return std::move(target_);
    }

private:
    void Add(const DrawFill& fill)
    {
        // Clipped here because `Blend` does not check its coordinates. The right and bottom edges
        // are exclusive.
        for (int y = std::max(fill.area.top, 0); y < std::min(fill.area.bottom, target_.size.height); ++y) {
            for (int x = std::max(fill.area.left, 0); x < std::min(fill.area.right, target_.size.width); ++x)
                Blend(x, y, Unpack(fill.colour));
        }
    }

    void Add(const DrawLines& lines)
    {
        // Two ends make a line; a single one left over is ignored.
        for (size_t i = 0; i + 1 < lines.ends.size(); i += 2) {
            const Vertex from = lines.ends[i];
            const Vertex to = lines.ends[i + 1];
            // One step for each pixel along the longer axis, taken at its middle. From (0, 0) to
            // (4, 2) there are 4 steps, which paint (0, 0), (1, 0), (2, 1) and (3, 1). A line
            // without length paints nothing.
            const int steps =
                static_cast<int>(std::lround(std::max(std::abs(to.x - from.x), std::abs(to.y - from.y))));
            for (int step = 0; step < steps; ++step) {
                const float share = (static_cast<float>(step) + 0.5f) / static_cast<float>(steps);
                // Rounding down, not towards zero, keeps a point at -0.5 outside the picture
                // instead of moving it to 0.
                const Point point{static_cast<int>(std::floor(std::lerp(from.x, to.x, share))),
                                  static_cast<int>(std::floor(std::lerp(from.y, to.y, share)))};
                if (Rect::At({}, target_.size).Contains(point))
                    Blend(point.x, point.y, Unpack(lines.colour));
            }
        }
    }

    /// Our quads are parallelograms, so three corners say where each pixel's centre lies in the texture.
    void Add(const DrawQuad& quad)
    {
        const Picture& texture = *textures_.at(quad.texture.id).second;
        // Corner 1 ends the top edge and corner 3 the left one. Corner 2 follows from them and
        // matters just for the bounding box.
        const Vertex origin = quad.corners[0];
        const Vertex across{quad.corners[1].x - origin.x, quad.corners[1].y - origin.y};
        const Vertex down{quad.corners[3].x - origin.x, quad.corners[3].y - origin.y};
        // The signed area, so a mirrored quad works too: the signs cancel in u and v. With origin
        // (10, 10), edges (20, 0) and (0, 40) and a texture of 10 by 10, the area is 800, and
        // pixel (14, 10) gets u = 4.5 * 40 * 10 / 800 = 2.25. An area of 0 makes u and v infinite
        // or not a number, which the test below rejects.
        const double area = double{across.x} * down.y - double{across.y} * down.x;
        const Rect box = Surrounding(quad.corners);
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const double dx = x + 0.5 - origin.x;
                const double dy = y + 0.5 - origin.y;
                const double u = (dx * down.y - dy * down.x) * texture.size.width / area;
                const double v = (dy * across.x - dx * across.y) * texture.size.height / area;
                if (u >= 0 && u < texture.size.width && v >= 0 && v < texture.size.height)
                    Blend(x, y, Shade(quad, texture, u, v));
            }
        }
    }

    static Colour Shade(const DrawQuad& quad, const Picture& texture, double u, double v)
    {
        // A mosaic shows the top left texel of each block, unfiltered: with blocks of 8, u = 21.6
        // reads column 16. Sizes of 0 and 1 mean no mosaic.
        const int block = quad.mosaicBlock;
        Colour colour = block > 1 ? Texel(texture, static_cast<int>(u) / block * block,
                                          static_cast<int>(v) / block * block)
                                  : Sample(texture, u, v);
        // The sum is complete before the channels are overwritten. The weights add up to 255, so
        // white comes out at about 254.
        if (quad.monochrome)
            colour[1] = colour[2] = colour[3] = (76 * colour[1] + 150 * colour[2] + 29 * colour[3]) / 256;
        // The quad's colour scales all four channels, so its alpha fades the texture and 255
        // leaves a channel as it is.
        const Colour factor = Unpack(quad.colour);
        for (size_t i = 0; i < colour.size(); ++i)
            colour[i] *= factor[i] / 255;
        return colour;
    }

    Rect Surrounding(const std::array<Vertex, 4>& corners) const
    {
        const auto within = [](float value, int limit) {
            // Clamped before the cast, since converting a float that does not fit an `int` is
            // undefined.
            return static_cast<int>(std::clamp(value, 0.0f, static_cast<float>(limit)));
        };
        const auto [left, right] = std::minmax({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        const auto [top, bottom] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        const auto [width, height] = target_.size;
        // The ends are exclusive, hence the 1: a right edge at 12.3 gives 13, and pixel 12 is
        // still visited.
        return {within(left, width), within(top, height), within(right + 1, width),
                within(bottom + 1, height)};
    }

    void Blend(int x, int y, const Colour& colour)
    {
        // The caller must have checked that the point lies inside the target.
        uint32_t& pixel = target_.pixels[static_cast<size_t>(y) * target_.size.width + x];
        const Colour mixed = Between(Unpack(pixel), colour, colour[0] / 255);
        const auto level = [&mixed](size_t channel) {
            // Rounds to the nearest level: 127.5 becomes 256 / 2 = 128, and 127.4 becomes 255 / 2
            // = 127.
            return static_cast<uint32_t>(2 * mixed[channel] + 1) / 2;
        };
        pixel = 0xFF000000 | level(1) << 16 | level(2) << 8 | level(3);
    }

    Picture target_;
    const Textures& textures_;
};

// Scales by picking the nearest earlier pixel: from a width of 400 to 800, offset 5 reads column
// 2. Offsets count from the unclipped destination, so a part beyond the window shifts nothing. An
// empty destination skips the loops and thus the divisions.
Picture Stretch(const Picture& picture, Rect source, Rect destination, Size size)
{
    Picture target = Black(size);
    for (int y = std::max(destination.top, 0); y < std::min(destination.bottom, size.height); ++y) {
        const int row = source.top + (y - destination.top) * source.Height() / destination.Height();
        for (int x = std::max(destination.left, 0); x < std::min(destination.right, size.width); ++x) {
            const int column = source.left + (x - destination.left) * source.Width() / destination.Width();
            // `At` strips the alpha and the target is opaque black, so merging the bits stores the
            // colour and keeps alpha at 255.
            target.pixels[static_cast<size_t>(y) * size.width + x] |= picture.At(column, row);
        }
    }
    return target;
}

/// Brings the copies that the list needs up to date, and answers them.
Textures Upload(const DrawList& list)
{
    Textures needed;
    for (const auto& item : list) {
        if (const auto* const quad = std::get_if<DrawQuad>(&item)) {
            const Texture& texture = quad->texture;
            // Creates the entry if there is none, so `TextureCount` is right even while nothing is
            // watched.
            auto& copy = TheDevice().textures[texture.id];
            if (!Screen.watched)
                Touch(texture.picture, texture.pitch);
            else if (!copy.second || copy.first != texture.revision)
                copy = {texture.revision, Copy(texture.picture, texture.pitch)};
            needed[texture.id] = copy;
        }
    }
    return needed;
}

Size ClientSize()
{
    return Desk.fullScreen.value_or(SCREEN_SIZE);
}

bool CanDraw()
{
    // Asking for the device first lets a lost one drop its textures even when drawing is set to
    // fail.
    return IsAcceleratedDeviceReady() && !Screen.drawingFails;
}

} // namespace

const Picture& ShownPicture()
{
    Device& device = TheDevice();
    // Drawn once for each present: the closure is dropped afterwards, which also frees its
    // textures, and further calls return the same picture.
    if (device.pending)
        device.shown = device.pending();
    else if (device.shown.pixels.empty())
        device.shown = Black(ClientSize());
    device.pending = nullptr;
    return device.shown;
}

size_t TextureCount()
{
    return TheDevice().textures.size();
}

void ResetScreen()
{
    Screen = {};
    TheDevice() = {};
}

} // namespace velto::headless

namespace velto::platform {

using namespace headless;

void PresentPicture(PictureView picture, Rect source, Rect destination)
{
    ++Screen.presents;
    // Counted but not copied; reading the last row still checks the caller's memory.
    if (!Screen.watched)
        return Touch(picture, 0);
    Picture& copy = TheDevice().presented;
    CopyInto(copy, picture, 0);
    // The copy can be captured by reference because the device lives on, and a later picture that
    // overwrites it replaces this closure too. The window's size is taken now, as it may change
    // before anyone looks.
    TheDevice().pending = [=, &copy, size = ClientSize()] {
        return Stretch(copy, source, destination, size);
    };
}

bool OpenAcceleratedDevice()
{
    // A failed attempt also closes a device that was open.
    Screen.deviceOpen = Screen.deviceAvailable;
    return Screen.deviceOpen;
}

void CloseAcceleratedDevice()
{
    Screen.deviceOpen = false;
    TheDevice().textures.clear();
}

bool IsAcceleratedDeviceReady()
{
    // Asking has an effect: a lost device forgets its textures here, so they are copied afresh
    // once it is back.
    if (Screen.deviceLost)
        TheDevice().textures.clear();
    return Screen.deviceOpen && !Screen.deviceLost;
}

bool PresentDrawList(const DrawList& list)
{
    // On failure `pending` is untouched, so the window keeps what it showed before.
    if (!CanDraw())
        return false;
    ++Screen.presents;
    // The textures are copied now and the drawing waits, so later changes by the game do not reach
    // this frame.
    TheDevice().pending = [list, textures = Upload(list), size = ClientSize()] {
        return Rasteriser(size, textures).Draw(list);
    };
    return true;
}

bool RenderDrawList(const DrawList& list, Size size, std::span<uint32_t> pixels)
{
    // The buffer may be larger than the picture; the rest is left alone.
    if (!CanDraw() || pixels.size() < static_cast<size_t>(size.width) * size.height)
        return false;
    ++Screen.renders;
    // The uploaded textures are a temporary that lives until the end of this statement, just long
    // enough for the rasteriser that refers to them.
    std::ranges::copy(Rasteriser(size, Upload(list)).Draw(list).pixels, pixels.begin());
    return true;
}

void ForgetTexture(uint64_t id)
{
    // An unknown id does nothing, and a picture still to be drawn keeps its own share.
    TheDevice().textures.erase(id);
}

} // namespace velto::platform
