// How a sprite moves from frame to frame, and what it adds to a frame on each of the two paths.
#include "data/numbers.h"
#include "display/compositor.h"
#include "display/pixels.h"
#include "display/rain.h"
#include "display/sprite.h"

namespace velto {
namespace {

using platform::Vertex;

constexpr Point SCREEN_CENTRE{SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2};

/// Beyond this a float no longer tells one pixel from the next.
constexpr float FARTHEST_CORNER = 1 << 24;

/// Moves `value` by `step`. Once it has passed `target` it stops there, and the step becomes 0.
template <typename Value>
void Approach(Value& value, int& step, int64_t target)
{
    const int64_t next = int64_t{value} + step;
    // Landing exactly on the target is not passing. From 250, a step of 10 towards 255 ends at 255
    // with step 0; from 245 it lands on 255 and keeps its step until the next call.
    const bool passed = (step > 0 && next > target) || (step < 0 && next < target);
    value = static_cast<Value>(passed ? target : next);
    if (passed)
        step = 0;
}

// Keeps a looping position within one period at or before 0, for steps shorter than the period.
// With a length of 640, moving left to -640 starts again at 0, and moving right to 0 starts again
// at -640.
void WrapAxis(int64_t& position, int step, int length)
{
    const int64_t period = int64_t{length} * FIXED_ONE;
    if (step < 0 && position <= -period)
        position += period;
    else if (step > 0 && position >= 0)
        position -= period;
}

// Blocks above 1 have even sizes: levels 16 to 47 give 2, 48 to 79 give 4, and 255 gives 16.
int MosaicBlock(int level)
{
    return level < 16 ? 1 : (level / 16 + 1) / 2 * 2;
}

/// Turns vectors anticlockwise, as seen on the screen.
class Rotation {
public:
    explicit Rotation(double degrees)
        : cos_(static_cast<float>(std::cos(Radians(degrees)))),
          sin_(static_cast<float>(std::sin(Radians(degrees))))
    {}

    Vertex operator()(Vertex v) const { return {v.x * cos_ + v.y * sin_, v.y * cos_ - v.x * sin_}; }

private:
    float cos_;
    float sin_;
};

Vertex ToVertex(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

Vertex operator+(Vertex a, Vertex b)
{
    return {a.x + b.x, a.y + b.y};
}

Vertex operator-(Vertex a, Vertex b)
{
    return {a.x - b.x, a.y - b.y};
}

Vertex operator*(Vertex a, Vertex b)
{
    return {a.x * b.x, a.y * b.y};
}

// Rejects a quad whose corners all lie beyond the same edge. Corners outside on different sides
// still pass, as the quad may cover the screen. NaN fails the first test.
bool CanBeSeen(const std::array<Vertex, 4>& corners)
{
    const auto all = [&corners](auto test) { return std::ranges::all_of(corners, test); };
    return all([](Vertex v) { return std::abs(v.x) < FARTHEST_CORNER && std::abs(v.y) < FARTHEST_CORNER; }) &&
           !all([](Vertex v) { return v.x <= 0; }) && !all([](Vertex v) { return v.x >= SCREEN_WIDTH; }) &&
           !all([](Vertex v) { return v.y <= 0; }) && !all([](Vertex v) { return v.y >= SCREEN_HEIGHT; });
}

/// The device takes any zoom that is a number and not 0. A negative one turns the picture over.
bool DeviceCanZoom(Vertex zoom)
{
    return zoom.x != 0 && zoom.y != 0 && std::isfinite(zoom.x) && std::isfinite(zoom.y);
}

} // namespace

// From 1 by 0.25 towards 1.5, the value goes to 1.25 and then ends at 1.5. A step that points away
// from the target also ends there at once.
void CDIBSprite::Ramp::Advance()
{
    if (step == 0)
        return;
    // A step too small to change the value would never arrive, so it arrives at once.
    const float next = value + step;
    if (next != value && (step > 0 ? next < target : next > target))
        value = next;
    else
        *this = At(target);
}

// Without stopAtTarget the position runs past its target, and it is left to WrapAround to bring it
// back.
void CDIBSprite::Step(bool stopAtTarget)
{
    if (stopAtTarget) {
        Approach(x_, play_.motionX.step, play_.motionX.target);
        Approach(y_, play_.motionY.step, play_.motionY.target);
    } else {
        x_ += play_.motionX.step;
        y_ += play_.motionY.step;
    }
    Approach(brightness_, play_.brightnessStep, play_.brightnessStep > 0 ? 255 : 0);
    Approach(alpha_, play_.alphaStep, alphaTarget_);
    state_.zoomX.Advance();
    state_.zoomY.Advance();
    state_.angle.Advance();
}

// Holds a frame for frameDelay calls: with 3, the counter goes from 3 to 2 to 1 and the third call
// changes the frame. With playOnce the last frame stays.
void CDIBSprite::StepAnimation()
{
    if (!play_.animate)
        return;
    if (play_.delayCounter > 1) {
        --play_.delayCounter;
        return;
    }
    play_.delayCounter = play_.frameDelay;
    if (!IsAtLastFrame())
        ++play_.frame;
    else if (!play_.playOnce)
        play_.frame = 0;
}

void CDIBSprite::WrapAround()
{
    const int dx = play_.motionX.step;
    if (state_.scrollLoop == SCROLL_LOOP::LOOP) {
        WrapAxis(x_, dx, GetWidth());
        WrapAxis(y_, play_.motionY.step, GetHeight());
    } else if (state_.scrollLoop == SCROLL_LOOP::LOOP_X) {
        const int64_t centredX = int64_t{SCREEN_CENTRE.x - GetWidth() / 2} * FIXED_ONE;
        // AddQuads lays copies one width apart along the turned rows, so this is their horizontal
        // distance: about 400 for a width of 800 at 60 degrees. After moving that far, a copy
        // stands where the picture began, and the jump back goes unseen if the vertical step
        // follows the slope.
        const int64_t reach =
            int64_t{Truncate(GetWidth() * std::cos(Radians(state_.angle.value)))} * FIXED_ONE;
        if ((dx < 0 && x_ <= centredX - reach) || (dx > 0 && x_ >= centredX + reach)) {
            x_ = centredX;
            y_ = int64_t{SCREEN_CENTRE.y - GetHeight() / 2} * FIXED_ONE;
        }
    }
}

Vertex CDIBSprite::Zoom() const
{
    return {state_.zoomX.value, state_.zoomY.value};
}

// Moves the corner so that the anchor stays in place: a width of 200 has its anchor at 100, which
// zoom 0.5 brings to 50, so the corner moves by 50.
Vertex CDIBSprite::ZoomShift() const
{
    const bool under = state_.zoomAnchor == ZOOM_ANCHOR::OBJECT_UNDER;
    const Vertex anchor = ToVertex(GetWidth() / 2, under ? GetHeight() : GetHeight() / 2);
    return anchor - anchor * Zoom();
}

// The software path.

void CDIBSprite::Draw(Point offset, Stepping stepping, std::vector<Blit>& blits)
{
    if (!state_.visible || !IsValid())
        return;
    // Movement comes before the off-screen test, so a sprite outside can travel back into view,
    // though its animation waits.
    if (stepping != Stepping::None)
        Step(true);

    const Point corner{Position().x + offset.x, Position().y + offset.y};
    const Rect bounds = bitmap_->GetOpaqueBounds(play_.frame);
    // Corner positions that leave some opaque part on the screen. If that part ends before column
    // 50, a corner x of -49 still shows its last column.
    const Rect reach{1 - bounds.right, 1 - bounds.bottom, SCREEN_WIDTH - bounds.left,
                     SCREEN_HEIGHT - bounds.top};
    play_.offScreen = !reach.Contains(corner);
    if (play_.offScreen)
        return;
    AddBlit(corner, blits);
    if (stepping != Stepping::None)
        StepAnimation();
}

void CDIBSprite::AddBlit(Point corner, std::vector<Blit>& blits) const
{
    Blit blit{.stamp = bitmap_->GetStamp(play_.frame),
              .source = bitmap_->Pixels(play_.frame),
              .hasAlpha = bitmap_->GetHasAlpha(),
              .alpha = ClampToByte(alpha_),
              .brightness = brightness_,
              .mosaicBlock = MosaicBlock(play_.mosaic),
              .monochrome = play_.monochrome,
              .zoomX = Zoom().x,
              .zoomY = Zoom().y};
    if (blit.IsZoomed()) {
        if (!IsDrawableZoom(blit.zoomX, blit.zoomY))
            return;
        const Vertex moved = ToVertex(corner.x, corner.y) + ZoomShift();
        blit.position = {Truncate(moved.x), Truncate(moved.y)};
    } else {
        // A picture without alpha, or one in mosaic, is added even at alpha 0 or with a blank
        // frame.
        const bool blends = blit.hasAlpha && blit.mosaicBlock == 1;
        if (blends && (blit.alpha == 0 || bitmap_->IsBlank(play_.frame)))
            return;
        // The position moves by the same bounds that trim the source. A zoomed blit keeps the
        // whole frame, from whose corner ZoomShift measures.
        const Rect bounds = bitmap_->GetOpaqueBounds(play_.frame);
        blit.source = blit.source.Part(bounds);
        blit.position = {corner.x + bounds.left, corner.y + bounds.top};
    }
    blits.push_back(blit);
}

// The accelerated path.

void CDIBSprite::DrawD3D(Point offset, Stepping stepping, platform::DrawList& list)
{
    if (!state_.visible)
        return;
    // Rain needs no picture, so it comes before the IsValid test.
    if (rain_) {
        list.emplace_back(rain_->Lines());
        if (stepping != Stepping::None)
            rain_->Advance();
    }
    if (!IsValid())
        return;

    // A looping sprite ignores its motion target, as WrapAround brings it back. Wrapping and orbit
    // run on any stepping but None, movement and animation on Update alone.
    if (stepping == Stepping::Update)
        Step(state_.scrollLoop == SCROLL_LOOP::NOLOOP);
    if (stepping != Stepping::None) {
        WrapAround();
        state_.orbitAngle += state_.orbitStep;
    }
    AddQuads(offset, list);
    if (stepping == Stepping::Update)
        StepAnimation();
}

Vertex CDIBSprite::PlacedCorner() const
{
    Vertex corner = ToVertex(Position().x, Position().y);
    // An orbitStep of 0 leaves out the orbit, whatever the angle. Radii of 100 and 50 at angle 90
    // give (0, 50), which a tilt of 90 turns to (50, 0).
    if (state_.orbitStep != 0) {
        const double angle = Radians(state_.orbitAngle);
        const Vertex onEllipse{static_cast<float>(state_.orbitRadius.x * std::cos(angle)),
                               static_cast<float>(state_.orbitRadius.y * std::sin(angle))};
        corner = corner + Rotation(state_.orbitTilt)(onEllipse);
    }
    if (state_.zoomAnchor != ZOOM_ANCHOR::DISPLAY_CENTER)
        return corner + ZoomShift();
    const Vertex centre = ToVertex(SCREEN_CENTRE.x, SCREEN_CENTRE.y);
    return centre + (corner - centre) * Zoom();
}

// Measured from the zoomed corner. A 200 by 100 picture at zoom 0.5 turns about (50, 50) with
// OBJECT_UNDER and about (50, 25) by its own centre.
Vertex CDIBSprite::Pivot(Vertex corner) const
{
    if (state_.rotationCentre == ROTATION_CENTRE::DISPLAY_CENTER)
        return ToVertex(SCREEN_CENTRE.x, SCREEN_CENTRE.y) - corner;
    const bool under = state_.rotationCentre == ROTATION_CENTRE::OBJECT_UNDER;
    return ToVertex(GetWidth(), GetHeight()) * Zoom() * Vertex{0.5f, under ? 1 : 0.5f};
}

void CDIBSprite::AddQuads(Point offset, platform::DrawList& list) const
{
    if (alpha_ <= 0 || bitmap_->IsBlank(play_.frame) || !DeviceCanZoom(Zoom()))
        return;

    // The transparent border is left out: it would cost the device memory and time, and shows nothing.
    const Rect bounds = bitmap_->GetOpaqueBounds(play_.frame);
    const ConstSurface pixels = bitmap_->Pixels(play_.frame).Part(bounds);
    const CDIBitmap::Stamp stamp = bitmap_->GetStamp(play_.frame);
    platform::DrawQuad quad{
        .texture = {stamp.id, stamp.revision, {pixels.pixels, pixels.GetSize()}, pixels.pitch},
        .colour = Argb(ClampToByte(alpha_), brightness_, brightness_, brightness_),
        .mosaicBlock = MosaicBlock(play_.mosaic),
        .monochrome = play_.monochrome};

    const Vertex corner = PlacedCorner();
    const Vertex pivot = Pivot(corner);
    const Rotation turn(state_.angle.value);
    // A copy is moved either before it is turned, along the picture's own rows, or afterwards.
    const auto add = [&](Vertex before, Vertex after) {
        // The offset is added after the turn, so it shifts the picture along the screen's axes at
        // any angle.
        const auto place = [&](int x, int y) {
            return corner + ToVertex(offset.x, offset.y) + after + pivot +
                   turn(ToVertex(x, y) * Zoom() + before - pivot);
        };
        quad.corners = {place(bounds.left, bounds.top), place(bounds.right, bounds.top),
                        place(bounds.right, bounds.bottom), place(bounds.left, bounds.bottom)};
        if (!pixels.Empty() && CanBeSeen(quad.corners))
            list.emplace_back(quad);
    };

    add({}, {});
    if (state_.scrollLoop == SCROLL_LOOP::LOOP) {
        // WrapAxis keeps a moving axis at or before 0, so the gap opens on the right or below,
        // where the copy goes.
        if (play_.motionX.step != 0)
            add({}, ToVertex(GetWidth(), 0));
        if (play_.motionY.step != 0)
            add({}, ToVertex(0, GetHeight()));
        if (play_.motionX.step != 0 && play_.motionY.step != 0)
            add({}, ToVertex(GetWidth(), GetHeight()));
    } else if (state_.scrollLoop == SCROLL_LOOP::LOOP_X) {
        // Moved left by almost a width, the picture has its first copy near the centre and needs
        // the second one to its right. Moving before the turn keeps the copies on the slope.
        for (const int widths : {-1, 1, -2, 2})
            add(ToVertex(widths * GetWidth(), 0), {});
    }
}

} // namespace velto
