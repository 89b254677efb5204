// What a sprite holds, and its accessors. Drawing is in sprite_drawing.cpp and text in sprite_text.cpp.
#include "display/sprite.h"

#include "data/numbers.h"
#include "data/system_error.h"
#include "display/display.h"
#include "display/pixels.h"
#include "display/rain.h"
#include "settings/developer.h"
#include "settings/options.h"

namespace velto {
namespace {

constexpr int PLACE_LOAD = 456;
constexpr int PLACE_BOX = 542;
constexpr int PLACE_MESSAGE_BOX = 614;

} // namespace

CDIBSprite::CDIBSprite() = default;
CDIBSprite::~CDIBSprite() = default;

// A lost device gives false without a message. If the file can't be loaded, the slot is left
// empty, as the old picture goes first.
bool CDIBSprite::LoadImage(std::string_view path, bool inBackground)
{
    if (DeviceLost)
        return false;
    // A picture that is kept also keeps its zoom, angle and orbit, since Start resets only the
    // playback, position, alpha and brightness.
    if (!bitmap_ || state_.modified || !EqualsNoCase(state_.name, path)) {
        Release();
        auto picture = std::make_shared<CDIBitmap>();
        if (!picture->Load(path, inBackground)) {
            ShowSystemError(ERROR_SOURCE, PLACE_LOAD, "ファイルが開けません"_sj, path);
            return false;
        }
        Hold(std::move(picture));
        // Has to follow Hold, which clears the state and the name with it.
        state_.name = path;
    }
    Start(!inBackground);
    return true;
}

bool CDIBSprite::CreateBox(Size size, int frames, bool opaqueBlack)
{
    if (DeviceLost)
        return false;
    if (HoldNewPicture(size, frames, opaqueBlack))
        return true;
    ShowSystemError(ERROR_SOURCE, PLACE_BOX, "ボックスが作れません"_sj);
    return false;
}

bool CDIBSprite::CreateMessageBox(int x, int y, Size size)
{
    if (DeviceLost)
        return false;
    if (!HoldNewPicture(size, 1, false)) {
        ShowSystemError(ERROR_SOURCE, PLACE_MESSAGE_BOX, "メッセージボックスが作れません"_sj);
        return false;
    }
    const auto& window = Options.Window;
    // The pixels themselves are opaque; the window's translucency comes from the sprite's alpha
    // below. All these settings come after HoldNewPicture, which would reset them.
    bitmap_->Fill(Argb(255, ClampToByte(window.Red), ClampToByte(window.Green), ClampToByte(window.Blue)));
    bitmap_->SetHasAlpha(true);
    state_.name = "MESSAGE_BOX";
    SetPos(x, y);
    SetAlpha(window.Alpha);
    return true;
}

bool CDIBSprite::CreateRain(int drops, int angle, int frameDelay, uint32_t colour)
{
    if (DeviceLost)
        return false;
    // Counts as success, so a caller need not tell the paths apart, and leaves the slot as it was.
    if (!Direct3DMode)
        return true;
    // Scripts usually give six digits, and mean them to be seen.
    const uint32_t argb = AlphaOf(colour) == 0 ? colour | OPAQUE_BLACK : colour;
    const Rain::Settings settings{std::clamp(drops, 1, Rain::MAX_DROPS), angle, std::max(frameDelay, 1),
                                  BackgroundOff ? OPAQUE_WHITE : argb};
    // Compared after the limits are applied, so asking for 300 drops and then 500 keeps the same
    // rain.
    if (rain_ && rain_->GetSettings() == settings)
        return true;
    Release();
    rain_ = std::make_unique<Rain>(settings);
    // Set directly, because SetVisible does nothing without a picture.
    state_.visible = true;
    return true;
}

// Position, alpha, brightness and the indent column outlive this. Start resets the first three
// when a picture comes in.
void CDIBSprite::Release()
{
    bitmap_.reset();
    text_.reset();
    rain_.reset();
    state_ = {};
    play_ = {};
    end_ = {};
}

void CDIBSprite::Hold(std::shared_ptr<CDIBitmap> picture)
{
    Release(); // Again: a load in the background handles events, which may have filled the slot.
    bitmap_ = std::move(picture);
}

// The slot is emptied before the new picture is made, so a failure leaves it empty.
bool CDIBSprite::HoldNewPicture(Size size, int frames, bool opaqueBlack)
{
    Release();
    auto picture = std::make_shared<CDIBitmap>();
    if (!picture->Create(size, frames, opaqueBlack))
        return false;
    Hold(std::move(picture));
    Start(true);
    return true;
}

void CDIBSprite::Start(bool visible)
{
    play_ = {};
    state_.visible = visible;
    x_ = y_ = 0;
    alpha_ = alphaTarget_ = brightness_ = 255;
}

bool CDIBSprite::IsValid() const
{
    return bitmap_ && bitmap_->IsValid();
}

Point CDIBSprite::Position() const
{
    // The shift rounds down, not towards zero: half a pixel left of 0 is −32768 and gives −1.
    return {static_cast<int>(x_ >> 16), static_cast<int>(y_ >> 16)};
}

// Bypasses Set because a text source has a position but no picture. The widening comes before the
// multiplication: 40000 × 65536 would overflow an int.
void CDIBSprite::SetPos(int x, int y)
{
    x_ = play_.motionX.target = int64_t{x} * FIXED_ONE;
    y_ = play_.motionY.target = int64_t{y} * FIXED_ONE;
    end_ = {x, y};
}

void CDIBSprite::SetMoveStep(int dx, int dy)
{
    Set(play_.motionX.step, dx);
    Set(play_.motionY.step, dy);
}

// Takes whole pixels, unlike SetMoveStep: a target of 100 is stored as 6553600, and a step of
// 65536 is one pixel a frame.
void CDIBSprite::SetMoveTarget(int x, int y)
{
    Set(play_.motionX.target, int64_t{x} * FIXED_ONE);
    Set(play_.motionY.target, int64_t{y} * FIXED_ONE);
}

void CDIBSprite::SetScrollLoop(SCROLL_LOOP mode)
{
    // The software path turns LOOP_X into NOLOOP and takes the other modes as they are.
    state_.scrollLoop = mode == SCROLL_LOOP::LOOP_X && !Direct3DMode ? SCROLL_LOOP::NOLOOP : mode;
}

void CDIBSprite::SetScrollSpeed(float speed)
{
    if (Direct3DMode)
        Set(state_.scrollSpeed, speed);
}

// Works on an empty slot, but LoadImage and CreateBox then clear the values again through Release,
// so set the orbit after filling the slot.
void CDIBSprite::SetOrbit(float step, int tilt)
{
    if (!Direct3DMode)
        return;
    state_.orbitAngle = ORBIT_AT_REST;
    state_.orbitStep = step;
    state_.orbitTilt = tilt;
}

void CDIBSprite::SetOrbitRadius(int x, int y)
{
    if (Direct3DMode)
        state_.orbitRadius = {x, y};
}

void CDIBSprite::SetOrbitAngle(float degrees)
{
    if (Direct3DMode)
        state_.orbitAngle = degrees;
}

void CDIBSprite::SetAlpha(int alpha)
{
    Set(alpha_, ClampToByte(alpha));
    // Ends a running fade, which would otherwise carry the new alpha on towards its old target.
    FadeAlpha(alpha_, 0);
}

void CDIBSprite::FadeAlpha(int target, int step)
{
    Set(alphaTarget_, target);
    Set(play_.alphaStep, step);
}

// Unlike SetAlpha, this leaves the step alone, so a running brightness fade isn't stopped.
void CDIBSprite::SetBrightness(int brightness)
{
    Set(brightness_, ClampToByte(brightness));
}

void CDIBSprite::SetMosaic(int level)
{
    Set(play_.mosaic, ClampToByte(level));
}

void CDIBSprite::SetBitmapHasAlpha(bool on)
{
    if (IsValid())
        bitmap_->SetHasAlpha(on);
}

// Ramp::At makes the value its own target and sets the step to 0. Call this before SetZoomStep and
// SetZoomTarget, or it undoes them. SetAngle works the same way.
void CDIBSprite::SetZoom(float x, float y)
{
    Set(state_.zoomX, Ramp::At(x));
    Set(state_.zoomY, Ramp::At(y));
}

void CDIBSprite::SetZoomStep(float x, float y)
{
    Set(state_.zoomX.step, x);
    Set(state_.zoomY.step, y);
}

void CDIBSprite::SetZoomTarget(float x, float y)
{
    Set(state_.zoomX.target, x);
    Set(state_.zoomY.target, y);
}

void CDIBSprite::SetAngle(float degrees)
{
    if (Direct3DMode)
        Set(state_.angle, Ramp::At(degrees));
}

void CDIBSprite::SetAngleStep(float step)
{
    if (Direct3DMode)
        Set(state_.angle.step, step);
}

void CDIBSprite::SetFrame(int frame)
{
    // With four frames, 9 becomes 3 and −1 becomes 0.
    if (IsValid())
        play_.frame = std::clamp(frame, 0, GetLastFrame());
}

void CDIBSprite::SetFrameDelay(int frames)
{
    Set(play_.frameDelay, frames);
    // The count restarts as well, so what was left of the old delay is dropped.
    Set(play_.delayCounter, frames);
}

// Goes by the picture's own alpha, so a sprite faded to alpha 0 can still be hit. Zoom, rotation
// and pan are not taken into account.
bool CDIBSprite::HitTest(int x, int y) const
{
    if (!IsVisible())
        return false;
    const ConstSurface pixels = bitmap_->Pixels(play_.frame);
    const Point inside{x - Position().x, y - Position().y};
    // The bounds are tested first, because `inside` may be negative or past the edge.
    return pixels.Area().Contains(inside) && AlphaOf(pixels.Row(inside.y)[inside.x]) != 0;
}

void CDIBSprite::Tint(int red, int green, int blue)
{
    if (!IsValid())
        return;
    TintMmx(bitmap_->EditOpaquePart(), red, green, blue);
    // Makes LoadImage read the file again, even for the same name.
    state_.modified = true;
}

void CDIBSprite::AdjustHsv(int hue, int saturation, int value)
{
    if (!IsValid())
        return;
    AdjustHsvPixels(bitmap_->EditOpaquePart(), hue, saturation, value);
    state_.modified = true;
}

bool CDIBSprite::CopyFromBitmap(const CDIBitmap& source, Point from, int sourceFrame, int ownFrame, Size size)
{
    if (!IsValid() || !source.IsValid())
        return false;
    const Size block{size.width == -1 ? GetWidth() : size.width,
                     size.height == -1 ? GetHeight() : size.height};
    // Placing the source at −from brings its pixel `from` to the top left of the block: for (100,
    // 50) its corner lies at (−100, −50). Only the overlap is copied, and true is returned even if
    // there is none.
    const auto [dst, src] = Overlap(bitmap_->EditPixels(ownFrame).Part(Rect::At({}, block)),
                                    source.Pixels(sourceFrame), {-from.x, -from.y});
    CopyPixels(dst, src);
    // The bounds grow by the whole block, whether or not the source reached all of it.
    bitmap_->SetOpaqueBounds(Union(bitmap_->GetOpaqueBounds(ownFrame), Rect::At({}, block)), ownFrame);
    return true;
}

// Ignores visibility, zoom, brightness and mosaic: only the frame, position and alpha count.
// Overlap cuts off what falls outside the target.
void CDIBSprite::ApplyBitmap(CDIBitmap& target) const
{
    if (!IsValid())
        return;
    const auto [dst, src] = Overlap(target.EditPixels(), bitmap_->Pixels(play_.frame), Position());
    ComposeOver(dst, src, alpha_);
}

} // namespace velto
