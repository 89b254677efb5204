// Pacing and presenting. What takes pictures of the screen is in display_capture.cpp.
#include "display/display.h"

#include "data/numbers.h"
#include "data/system_error.h"
#include "display/pixels.h"
#include "platform/clock.h"
#include "platform/services.h"
#include "platform/window.h"
#include "settings/game_profile.h"
#include "settings/options.h"

namespace velto {
namespace {

constexpr int PLACE_NO_BACK_BUFFER = 186;

constexpr int DRAW_WAIT_KEY_STEP = 0;
constexpr uint32_t USUAL_FRAME_TIME = 16;
constexpr uint32_t KEY_POLL_TIME = 10;
constexpr uint32_t DEVICE_POLL_TIME = 100;

/// No client area reaches this far.
constexpr int BEYOND_THE_WINDOW = 16384;

// How long a frame lasts, in milliseconds. With 0 no frame is ever early, because an unsigned
// elapsed time cannot be below it.
uint32_t FrameTime()
{
    switch (Options.Display.DrawWait) {
    case 1: return 66;
    case 2: return 33;
    case DRAW_WAIT_KEY_STEP:
    case 4: return 0;
    default: return USUAL_FRAME_TIME;
    }
}

/// From the picture's coordinates to the client area's.
class Placement {
public:
    void operator()(platform::Vertex& vertex) const
    {
        vertex = {vertex.x * scale_.x + static_cast<float>(scene_.left),
                  vertex.y * scale_.y + static_cast<float>(scene_.top)};
    }
    void operator()(platform::DrawQuad& quad) const { std::ranges::for_each(quad.corners, *this); }
    void operator()(platform::DrawLines& lines) const { std::ranges::for_each(lines.ends, *this); }
    void operator()(platform::DrawFill& fill) const { fill.area = Placed(fill.area); }

    Rect Placed(Rect area) const
    {
        // Edges are scaled rather than sizes, so areas that touch in the picture still touch in
        // the window. With a scale of 1.5 and the scene at 10, an edge at column 4 lands at 16 for
        // both neighbours.
        const auto x = [this](int column) { return scene_.left + Truncate(double{scale_.x} * column); };
        const auto y = [this](int row) { return scene_.top + Truncate(double{scale_.y} * row); };
        return {x(area.left), y(area.top), x(area.right), y(area.bottom)};
    }

private:
    Rect scene_ = SceneRect.value_or(SCREEN_RECT);
    platform::Vertex scale_ =
        Direct3DMode ? platform::Vertex{SceneScaleX, SceneScaleY} : platform::Vertex{1, 1};
};

/// Blacks out whatever reaches beyond the picture.
void AddBars(Rect scene, platform::DrawList& list)
{
    constexpr int FAR = BEYOND_THE_WINDOW;
    // Left, right, above and below. A scene that starts at 0 needs no bar on that side, and its
    // empty one is dropped.
    for (const Rect bar : {Rect{0, 0, scene.left, FAR}, Rect{scene.right, 0, FAR, FAR},
                           Rect{0, 0, FAR, scene.top}, Rect{0, scene.bottom, FAR, FAR}}) {
        if (!bar.Empty())
            list.emplace_back(platform::DrawFill{bar, OPAQUE_BLACK});
    }
}

} // namespace

bool CDIB::Init(bool gdiOnly)
{
    // Lets Init be called again on an open display, without leaving the old device open.
    Release();
    Direct3DMode = deviceOpen_ = !gdiOnly && platform::OpenAcceleratedDevice();
    // The accelerated path starts without a back buffer; PresentPixels makes one when it needs it.
    if (deviceOpen_ || backBuffer_.Create(SCREEN_SIZE, 1, true))
        return true;
    ShowSystemError(ERROR_SOURCE, PLACE_NO_BACK_BUFFER, "バックバッファが作れない"_sj);
    return false;
}

void CDIB::Release()
{
    suspended_ = false;
    EndCaptureLayer();
    backBuffer_.Release();
    composed_.reset();
    shown_ = {};
    if (deviceOpen_)
        platform::CloseAcceleratedDevice();
    deviceOpen_ = false;
}

bool CDIB::IsReady() const
{
    return !DeviceLost && (deviceOpen_ || backBuffer_.IsValid());
}

bool CDIB::CanDrawSprites() const
{
    return IsReady() && Sprites.front();
}

void CDIB::SetSuspended(bool on)
{
    suspended_ = on;
    // Forgetting what was shown keeps the next picture from being skipped as equal to the last.
    shown_ = {};
}

void CDIB::SetCovered(bool on)
{
    covered_ = on;
    shown_ = {};
}

void CDIB::SetPan(int x)
{
    pan_ = panTarget_ = x;
    panStep_ = 0;
}

void CDIB::StepPan()
{
    // Added in 64 bits, so the sum cannot overflow before it is compared.
    const int64_t next = int64_t{pan_} + panStep_;
    // From 90 with step 20 and target 100, the next value 110 is past the target, so the pan lands
    // on 100 and its step becomes 0. A step that leads away from the target also lands on it at
    // once.
    if ((panStep_ > 0 && next >= panTarget_) || (panStep_ < 0 && next <= panTarget_))
        SetPan(panTarget_);
    else
        pan_ = static_cast<int>(next);
}

// Waiting.

bool CDIB::WaitForFrameTime(bool waitIfEarly)
{
    // Doze has already spent the time of these frames, so they pass without waiting.
    if (framesSleptThrough_ > 0) {
        --framesSleptThrough_;
    } else if (!FrameCapture) {
        if (Options.Display.DrawWait == DRAW_WAIT_KEY_STEP)
            WaitForDecidePress();
        // The unsigned difference stays right when the 32-bit time wraps around.
        const uint32_t elapsed = platform::Milliseconds() - lastFrameTime_;
        if (elapsed < FrameTime()) {
            if (!waitIfEarly)
                return false;
            // Counted from when the frame was due, so that waking late does not lower the rate.
            lastFrameTime_ += FrameTime();
            // With the last frame at 1000 and the time now 1010, a 16 ms frame is due at 1016, so
            // this sleeps for 6.
            platform::Sleep(FrameTime() - elapsed);
            return true;
        }
    }
    // A late frame restarts the count from now, so lost time is not made up by a burst of frames.
    lastFrameTime_ = platform::Milliseconds();
    return true;
}

void CDIB::Doze()
{
    constexpr uint32_t LEAST_STILL_FRAMES = 8;
    constexpr uint32_t DOZE_FRAMES = 5;

    if (FrameTime() != USUAL_FRAME_TIME || stillFrames_ < LEAST_STILL_FRAMES || framesSleptThrough_ > 0)
        return;
    // If 80 ms pass without an event, the next five frames go through unpaced, and whatever steps
    // once per frame keeps its speed. An event leaves the count at 0, and pacing goes on as usual.
    if (!platform::AwaitEvents(DOZE_FRAMES * USUAL_FRAME_TIME))
        framesSleptThrough_ = DOZE_FRAMES;
}

void CDIB::WaitForDecidePress() const
{
    // Both hooks are needed: one ends the wait when the program quits, the other when the press
    // comes.
    if (!hooks_.keepAlive || !hooks_.takeDecidePress)
        return;
    // The setting can be changed during the wait.
    while (hooks_.keepAlive() && !hooks_.takeDecidePress() && Options.Display.DrawWait == DRAW_WAIT_KEY_STEP)
        platform::Sleep(KEY_POLL_TIME);
}

bool CDIB::CheckDevice()
{
    if (!Direct3DMode || platform::IsAcceleratedDeviceReady())
        return true;
    // Sleeps at least once, then until the device is ready or the program quits. Without a hook it
    // gives up after the first sleep.
    do {
        platform::Sleep(DEVICE_POLL_TIME);
    } while (hooks_.keepAlive && hooks_.keepAlive() && !platform::IsAcceleratedDeviceReady());
    // The result is false even when the device has come back: this frame is given up, and the next
    // one is presented whatever it holds.
    shown_ = {};
    return false;
}

// Frames.

bool CDIB::PresentFrame(bool update, bool waitIfEarly, bool composeOnly)
{
    if (!WaitForFrameTime(waitIfEarly))
        return true;
    ++stillFrames_;
    // Stepped before the test for suspension, so a pan runs on while no frames are made.
    StepPan();
    if (suspended_)
        return true;
    if (!CanDrawSprites() || !CheckDevice())
        return false;

    const Stepping stepping = update ? Stepping::Update : Stepping::Passive;
    if (Direct3DMode)
        PresentD3D(stepping, composeOnly);
    else
        PresentSoftware(stepping, composeOnly);
    if (!composeOnly)
        OnFrame();
    return true;
}

void CDIB::PresentSoftware(Stepping stepping, bool composeOnly)
{
    SoftwareFrame frame = DescribeSoftwareFrame(CurrentView(), stepping);
    // The sprites have been stepped by now; what an equal frame saves is only the composing.
    if (frame != composed_) {
        Compose(backBuffer_.EditPixels(), frame);
        composed_ = std::move(frame);
    }
    if (composeOnly)
        return;
    ShowBackBuffer();
    CountCapturedFrame();
}

void CDIB::PresentD3D(Stepping stepping, bool composeOnly)
{
    // Must come before the layers are listed, because it hides the scene layers and shows the
    // snapshot that stands in for them.
    if (captureSlot_ != NO_SLOT)
        CaptureScreenToLayer();
    platform::DrawList layers = DrawLayersD3D(CurrentView(), stepping);
    if (composeOnly)
        return;
    // Drops what PresentPixels may have left. While a back buffer exists, Repaint and
    // SaveScreenshot use it instead of the layers.
    backBuffer_.Release();
    // Counted before ShowLayers, which takes the list over and moves it to window coordinates.
    CountCapturedFrame(&layers);
    ShowLayers(std::move(layers), Stepping::Update);
}

bool CDIB::PresentPixels(ConstSurface picture)
{
    WaitForFrameTime(true);
    if (suspended_)
        return true;
    if (!IsReady() || !CheckDevice() || (!backBuffer_.IsValid() && !backBuffer_.Create(SCREEN_SIZE)))
        return false;
    CopyScreen1024(backBuffer_.EditPixels(), picture);
    // The back buffer no longer holds the composed sprites. If this were kept, an unchanged frame
    // would compare equal and leave the foreign picture standing.
    composed_.reset();
    ShowBackBuffer();
    CountCapturedFrame();
    OnFrame();
    return true;
}

bool CDIB::PresentShake()
{
    if (Direct3DMode)
        return PresentFrame();
    ShowBackBuffer();
    CountCapturedFrame();
    OnFrame();
    // The frame is paced by a plain sleep, which leaves the frame clock, the pan and the sprites
    // untouched.
    platform::Sleep(USUAL_FRAME_TIME);
    return true;
}

void CDIB::Repaint()
{
    // Without this, an unchanged picture would be taken as already shown and not be presented.
    shown_ = {};
    if (Direct3DMode && (suspended_ || !CanDrawSprites() || !platform::IsAcceleratedDeviceReady()))
        return;
    // On the accelerated path a valid back buffer means that PresentPixels is still showing.
    if (backBuffer_.IsValid())
        ShowBackBuffer();
    else if (Direct3DMode)
        ShowLayers(DrawLayersD3D(CurrentView(), Stepping::None), Stepping::None);
}

// Presenting.

Point CDIB::BackBufferShift() const
{
    if (offset_.y != 0)
        return {0, std::clamp(offset_.y, -SCREEN_HEIGHT, SCREEN_HEIGHT)};
    return {std::clamp(offset_.x, -SCREEN_WIDTH, SCREEN_WIDTH), 0};
}

void CDIB::ShowBackBuffer()
{
    const Point shift = BackBufferShift();
    // A shift of 10 to the right on a picture 1024 wide takes columns 0 to 1014 and puts them at
    // 10 to 1024; both rectangles keep the same size before placement.
    const Rect source = Intersection(Rect::At({-shift.x, -shift.y}, SCREEN_SIZE), SCREEN_RECT);
    const Rect destination = Placement().Placed(Intersection(Rect::At(shift, SCREEN_SIZE), SCREEN_RECT));
    Shown next = ShownPixels{backBuffer_.GetStamp(), source, destination};
    if (covered_ || !backBuffer_.IsValid() || next == shown_)
        return;
    shown_ = std::move(next);
    stillFrames_ = 0;
    platform::PresentPicture({backBuffer_.Pixels().pixels, SCREEN_SIZE}, source, destination);
}

void CDIB::ShowLayers(platform::DrawList list, Stepping labelStepping)
{
    const Placement placement;
    for (auto& item : list)
        std::visit(placement, item);
    // Added after the placement, so the label is neither scaled nor moved with the scene. It is
    // part of the comparison below, so a changed label alone makes a new picture.
    Sprites[SPR_FPS]->DrawD3D({}, labelStepping, list);
    // The bars come last, to cover everything that reaches beyond the picture.
    if (SceneRect)
        AddBars(*SceneRect, list);

    const auto* const shownList = std::get_if<platform::DrawList>(&shown_);
    if (covered_ || (shownList && *shownList == list))
        return;
    if (platform::PresentDrawList(list)) {
        shown_ = std::move(list);
        stillFrames_ = 0;
        failedFrames_ = 0;
    } else {
        NoteFailedFrame();
    }
}

void CDIB::NoteFailedFrame()
{
    // One failure only costs its frame, and a lost device is waited for.
    constexpr int TOLERATED_FAILURES = 10;
    shown_ = {};
    // Failures while the device is not ready are not counted. The eleventh counted one without a
    // success in between ends the drawing.
    if (!platform::IsAcceleratedDeviceReady() || ++failedFrames_ <= TOLERATED_FAILURES)
        return;
    // From here on IsReady is false, so no later frame is tried and the message comes only once.
    DeviceLost = true;
    platform::ShowMessage(Profile.Title, "Direct3Dを喪失しました。\nゲームを終了して下さい。"_sj);
}

} // namespace velto
