#pragma once

#include "display/bitmap.h"
#include "display/scene.h"
#include "display/sprite.h"
#include "platform/screen.h"
#include "script/state/save_data.h"

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace velto {

/// The accelerated path draws. Chosen once, by CDIB::Init.
inline bool Direct3DMode = false;

/// The accelerated device failed for good: nothing is drawn any more, and no image or sprite is valid.
inline bool DeviceLost = false;

/// Frames are not paced, and every second one is saved as a numbered picture.
inline bool FrameCapture = false;
inline int CaptureFrameCount = 0;

/// Where the picture lies in the client area; nothing means unscaled at 0, 0. Only the accelerated path
/// scales.
inline std::optional<Rect> SceneRect;
inline float SceneScaleX = 1;
inline float SceneScaleY = 1;

/// What the display needs of the interpreter while it waits. Without them there is no key-step wait.
struct DisplayHooks {
    /// One step of handling events and serving the sound. False once the program is quitting.
    std::function<bool()> keepAlive;

    /// Whether a decide press has arrived. If so, it is let go of as a held key but stays pending.
    std::function<bool()> takeDecidePress;
};

/// The display: paces frames, composes the sprites on one of the two paths and presents the result. A frame
/// that equals the one before is paced and stepped, but neither composed nor presented.
class CDIB {
public:
    CDIB() = default;
    ~CDIB() { Release(); }

    /// Takes the accelerated path unless `gdiOnly` or there is no device for it. A failure is reported.
    bool Init(bool gdiOnly);
    void Release();
    bool IsReady() const;

    void SetHooks(DisplayHooks hooks) { hooks_ = std::move(hooks); }

    /// For whoever watches the game: called after every paced frame, also after one that was unchanged.
    std::function<void()> OnFrame = [] {};

    /// The block whose mask, dimmer and layer slots count. A replay points it at its copy for a while.
    void SetGameState(const tagSAVE_DATA* state) { gameState_ = state; }

    // Frames.

    /// One frame. Without `update` the accelerated path leaves the sprites as they are. A call that comes
    /// early waits for its time, or without `waitIfEarly` does nothing. False when the display cannot draw.
    bool PresentFrame(bool update = true, bool waitIfEarly = true, bool composeOnly = false);

    /// One paced frame that shows 1024 × 768 pixels in place of the sprites, until the next PresentFrame.
    bool PresentPixels(ConstSurface picture);

    /// One frame of a shake, after the offsets were set. The software path only moves the picture it has.
    bool PresentShake();

    /// Presents the picture again at once, at the current offsets. It neither waits nor steps a sprite.
    void Repaint();

    /// For a loop that waits for the player. Waking up costs more than a frame in which nothing changes, so
    /// while the picture stands still this sleeps through several, and they then pass at once. An event ends
    /// the sleep, and is handled.
    void Doze();

    /// No frames are made while the display mode changes.
    void SetSuspended(bool on);

    /// While a movie covers the window nothing is presented. The first frame afterwards always is.
    void SetCovered(bool on);

    // Pictures of the screen.

    /// The sprites as they stand, unscaled and unshaken, without waiting, stepping or presenting. Black when
    /// the display cannot draw.
    ScreenPicture CaptureScreen();

    /// Writes what the window shows as a BMP of 1024 × 768, whatever the placement. Nothing is reported.
    bool SaveScreenshot(std::string_view path);

    /// SPR_SNAPSHOT becomes a visible picture of the scene, or empty when that fails.
    void TakeSnapshot();

    /// While on, each accelerated frame shows a snapshot in place of the scene layers and copies it into the
    /// picture in `slot`. The software path only empties that slot.
    void SetCaptureLayer(bool on, int slot);
    void EndCaptureLayer() { captureSlot_ = NO_SLOT; }

    /// Whether frames move this scene layer on: it is visible, or hidden only behind that snapshot.
    bool StepsLayer(const CDIBSprite& layer) const;

    // The view.

    /// The wanted view. The display only keeps it for the main form.
    void SetWindowed(bool windowed) { windowed_ = windowed; }
    bool IsWindowed() const { return windowed_; }

    /// The scene's sideways shift, which moves by its step each frame until it reaches its target.
    void SetPan(int x);
    void SetPanTarget(int x) { panTarget_ = x; }
    void SetPanStep(int step) { panStep_ = step; }
    int GetPan() const { return pan_; }
    int GetPanTarget() const { return IsReady() ? panTarget_ : 0; }
    int GetPanStep() const { return IsReady() ? panStep_ : 0; }

    /// The shake.
    void SetOffsetX(int x) { offset_.x = x; }
    void SetOffsetY(int y) { offset_.y = y; }
    int GetOffsetX() const { return offset_.x; }
    int GetOffsetY() const { return offset_.y; }

private:
    struct ShownPixels {
        CDIBitmap::Stamp stamp;
        Rect source;
        Rect destination;
        bool operator==(const ShownPixels&) const = default;
    };

    /// What the window shows, as far as we know. Only ever compared: its pixels may be gone.
    using Shown = std::variant<std::monostate, ShownPixels, platform::DrawList>;

    /// What the capture to a layer last rendered, and the two pictures as it left them.
    struct Captured {
        platform::DrawList scene;
        CDIBitmap::Stamp snapshot;
        CDIBitmap::Stamp copy;
    };

    bool CanDrawSprites() const;
    View CurrentView() const { return {*gameState_, pan_, offset_}; }
    void StepPan();

    bool WaitForFrameTime(bool waitIfEarly); ///< False when it is too early and we may not wait.
    void WaitForDecidePress() const;
    bool CheckDevice(); ///< False after waiting for a lost device.

    void PresentSoftware(Stepping stepping, bool composeOnly);
    void PresentD3D(Stepping stepping, bool composeOnly);
    Point BackBufferShift() const; ///< A vertical shake wins over a horizontal one.
    void ShowBackBuffer();
    void ShowLayers(platform::DrawList list, Stepping labelStepping);
    void NoteFailedFrame();

    void CountCapturedFrame(const platform::DrawList* layers = nullptr);
    void CaptureScreenToLayer();

    DisplayHooks hooks_;
    const tagSAVE_DATA* gameState_ = &SaveData;
    bool windowed_ = true;
    int pan_ = 0;
    int panTarget_ = 0;
    int panStep_ = 0;
    Point offset_;

    bool deviceOpen_ = false;
    bool suspended_ = false;
    bool covered_ = false;
    uint32_t lastFrameTime_ = 0;
    uint32_t stillFrames_ = 0; ///< Since the window last got a new picture.
    uint32_t framesSleptThrough_ = 0;
    int failedFrames_ = 0; ///< In a row.

    CDIBitmap backBuffer_; ///< The accelerated path has one only while PresentPixels is showing.
    std::optional<SoftwareFrame> composed_;
    Shown shown_;

    int captureSlot_ = NO_SLOT;
    Captured captured_;
};

inline std::unique_ptr<CDIB> Dib;

} // namespace velto
