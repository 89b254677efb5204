#pragma once

#include "display/bitmap.h"
#include "display/sprite_slots.h"
#include "display/text_layout.h"
#include "platform/screen.h"

#include <array>
#include <bitset>
#include <initializer_list>
#include <memory>
#include <string>

namespace velto {

struct Blit;
struct TextSource;
class Rain;

/// One pixel in the 16.16 fixed point of motion.
inline constexpr int FIXED_ONE = 0x10000;

/// What a draw does to a sprite's motion, fades and animation.
enum class Stepping {
    None,    ///< Nothing: the sprite is only looked at.
    Passive, ///< A frame without update. On the accelerated path only orbits and rain go on.
    Update,
};

/// One of the 410 things on the screen: a picture, rain, or the source of a text.
///
/// Only a sprite with a picture is valid. Unless said otherwise, setters do nothing to any other and getters
/// give fixed answers, so callers need not test a slot first.
class CDIBSprite {
public:
    CDIBSprite();
    ~CDIBSprite();

    // Filling the slot. Each of these empties it first and reports its own failure.

    /// The picture already loaded is kept unless it was tinted. Loaded in the background, it starts hidden.
    bool LoadImage(std::string_view path, bool inBackground = false);
    bool CreateBox(Size size, int frames = 1, bool opaqueBlack = false);

    /// A box in the colour and alpha of the window settings.
    bool CreateMessageBox(int x, int y, Size size);

    /// Accelerated path only. The same four values again keep the rain that is falling.
    bool CreateRain(int drops, int angle, int frameDelay, uint32_t colour);

    /// One line, drawn at once at 13 pixels a byte.
    bool CreateLabel(std::string_view text, const platform::Font& font, uint32_t colour = UNREAD_TEXT_COLOUR);

    /// A text for LayoutMessage, which begins at the sprite's position. It is never drawn itself.
    bool CreateText(std::string_view text, const TextFormat& format);

    void Release();

    bool IsValid() const;

    /// Rain is no picture, but the fades take it away as one. Only the accelerated path has it.
    bool HoldsRain() const { return rain_ != nullptr; }

    /// Null without a picture. Do not keep it across anything that handles events.
    CDIBitmap* GetBitmap() const { return bitmap_.get(); }

    // Text.

    /// Draws this text into the picture of `target`. False when either is missing, or goes away during a
    /// wait.
    bool LayoutMessage(CDIBSprite& target, const LayoutOptions& options = {});

    /// Where the next text would continue, and the indent column to carry over.
    int GetEndX() const { return end_.x; }
    int GetEndY() const { return end_.y; }
    int GetIndentColumn() const { return indentColumn_; }

    /// Changes a text source's font, also in the middle of its layout.
    void SetFont(const platform::Font& font);

    // Position and motion.

    void SetPos(int x, int y); ///< Also without a picture. It becomes the motion's target too.
    int GetX() const { return IsValid() ? Position().x : SCREEN_WIDTH; }
    int GetY() const { return IsValid() ? Position().y : SCREEN_HEIGHT; }
    int GetWidth() const { return IsValid() ? bitmap_->GetWidth() : 1; }
    int GetHeight() const { return IsValid() ? bitmap_->GetHeight() : 0; }
    void SetMoveStep(int dx, int dy); ///< Per frame, in 16.16 fixed point.
    int GetMoveStepX() const { return Get(play_.motionX.step); }
    int GetMoveStepY() const { return Get(play_.motionY.step); }
    void SetMoveTarget(int x, int y);

    void SetScrollLoop(SCROLL_LOOP mode); ///< Also without a picture.
    SCROLL_LOOP GetScrollLoop() const { return state_.scrollLoop; }
    void SetScrollSpeed(float speed); ///< Accelerated path only.
    float GetScrollSpeed() const { return Get(state_.scrollSpeed); }

    /// Accelerated path only; also without a picture. SetOrbit puts the orbit's angle back to 90 degrees.
    void SetOrbit(float step, int tilt);
    void SetOrbitRadius(int x, int y);
    void SetOrbitAngle(float degrees);

    // Look.

    void SetVisible(bool visible) { Set(state_.visible, visible); }
    bool IsVisible() const { return Get(state_.visible); }
    void SetAlpha(int alpha);
    void FadeAlpha(int target, int step);
    int GetAlpha() const { return alpha_; }
    int GetAlphaStep() const { return Get(play_.alphaStep); }
    void SetBrightness(int brightness);
    int GetBrightness() const { return brightness_; }
    void SetBrightnessStep(int step) { Set(play_.brightnessStep, step); }
    int GetBrightnessStep() const { return Get(play_.brightnessStep); }
    void SetMosaic(int level); ///< 0 to 255; it shows from 16 up.
    void SetMonochrome(bool on) { Set(play_.monochrome, on); }
    void SetBitmapHasAlpha(bool on);
    bool GetBitmapHasAlpha() const { return IsValid() && bitmap_->GetHasAlpha(); }

    // Zoom and rotation.

    void SetZoom(float x, float y);
    void SetZoomStep(float x, float y);
    void SetZoomTarget(float x, float y);
    float GetZoomX() const { return Get(state_.zoomX.value, 1.0f); }
    float GetZoomY() const { return Get(state_.zoomY.value, 1.0f); }
    float GetZoomStepX() const { return Get(state_.zoomX.step); }
    float GetZoomStepY() const { return Get(state_.zoomY.step); }
    void SetZoomOrigin(ZOOM_ANCHOR anchor) { state_.zoomAnchor = anchor; }

    void SetAngle(float degrees);  ///< Anticlockwise. Accelerated path only.
    void SetAngleStep(float step); ///< Accelerated path only.
    void SetAngleTarget(float degrees) { Set(state_.angle.target, degrees); }
    float GetAngle() const { return Get(state_.angle.value); }
    float GetAngleStep() const { return Get(state_.angle.step); }
    void SetRotationCentre(ROTATION_CENTRE centre) { state_.rotationCentre = centre; }

    // Animation.

    void SetFrame(int frame);
    int GetFrame() const { return Get(play_.frame, -1); }
    int GetVisibleFrame() const { return IsVisible() ? play_.frame : -1; }
    int GetLastFrame() const { return IsValid() ? bitmap_->GetFrameCount() - 1 : -1; }
    bool IsAtLastFrame() const { return GetFrame() == GetLastFrame(); }

    /// Drawing changes its frames: it is neither paused, nor left out of the last frame as off the screen.
    bool IsAnimating() const { return IsValid() && play_.animate && !play_.offScreen; }

    void SetPlayOnce(bool on) { Set(play_.playOnce, on); }
    bool IsPlayOnce() const { return Get(play_.playOnce); }
    void SetPaused(bool paused) { Set(play_.animate, !paused); }
    void SetFrameDelay(int frames);

    // Pixels.

    /// The sprite is visible, and its pixel at this point of the screen is not transparent.
    bool HitTest(int x, int y) const;

    /// These change the first frame; see TintMmx and AdjustHsvPixels.
    void Tint(int red, int green, int blue);
    void AdjustHsv(int hue, int saturation, int value);

    /// Copies a block of the source to the top left of one of this sprite's frames. −1 is the sprite's own
    /// width or height.
    bool CopyFromBitmap(const CDIBitmap& source, Point from, int sourceFrame = 0, int ownFrame = 0,
                        Size size = {-1, -1});

    /// Lays the current frame, at the sprite's position and alpha, over the first frame of `target`.
    void ApplyBitmap(CDIBitmap& target) const;

    // Drawing, for the display.

    /// Steps the sprite and adds what it shows to a frame of the software path, or of the accelerated one.
    void Draw(Point offset, Stepping stepping, std::vector<Blit>& blits);
    void DrawD3D(Point offset, Stepping stepping, platform::DrawList& list);

    /// Accelerated path: hides this sprite and renders the scene slots into its picture.
    bool CaptureScene(bool update);

private:
    static constexpr float ORBIT_AT_REST = 90;

    /// A value that moves by a step each frame until it reaches its target.
    struct Ramp {
        static constexpr Ramp At(float rest) { return {rest, rest, 0}; }
        void Advance();

        float value;
        float target;
        float step;
    };

    /// Motion along one axis, in 16.16 fixed point.
    struct Motion {
        int64_t target = 10000;
        int step = 0;
    };

    /// What every loaded picture starts afresh.
    struct Playback {
        Motion motionX;
        Motion motionY;
        int alphaStep = 0;
        int brightnessStep = 0;
        int mosaic = 0;
        bool monochrome = false;
        int frame = 0;
        bool playOnce = false;
        bool animate = true;
        bool offScreen = false; ///< Software path only.
        int frameDelay = 1;
        int delayCounter = 1;
    };

    /// What only emptying the slot resets.
    struct State {
        bool visible = false;
        std::string name;
        bool modified = false;
        SCROLL_LOOP scrollLoop = SCROLL_LOOP::NOLOOP;
        float scrollSpeed = 0;
        Ramp zoomX = Ramp::At(1);
        Ramp zoomY = Ramp::At(1);
        ZOOM_ANCHOR zoomAnchor = ZOOM_ANCHOR::DISPLAY_CENTER;
        Ramp angle = Ramp::At(0);
        ROTATION_CENTRE rotationCentre = ROTATION_CENTRE::OBJECT_CENTER;
        float orbitAngle = ORBIT_AT_REST;
        float orbitStep = 0;
        int orbitTilt = 0;
        Point orbitRadius;
    };

    template <typename Value>
    Value Get(Value value, Value withoutPicture = {}) const
    {
        return IsValid() ? value : withoutPicture;
    }

    template <typename Value>
    void Set(Value& field, Value value)
    {
        if (IsValid())
            field = value;
    }

    void Hold(std::shared_ptr<CDIBitmap> picture);
    bool HoldNewPicture(Size size, int frames, bool opaqueBlack);
    void Start(bool visible);
    Point Position() const;

    void Step(bool stopAtTarget);
    void StepAnimation();
    void WrapAround();

    platform::Vertex Zoom() const;
    platform::Vertex ZoomShift() const;    ///< Of the corner, so that the sprite's own anchor stays in place.
    platform::Vertex PlacedCorner() const; ///< After orbit and zoom, before rotation.
    platform::Vertex Pivot(platform::Vertex corner) const; ///< Of the rotation, from that corner.
    void AddBlit(Point corner, std::vector<Blit>& blits) const;
    void AddQuads(Point offset, platform::DrawList& list) const;

    // Shared only so that a layout can tell, after a wait, whether they are still there.
    std::shared_ptr<CDIBitmap> bitmap_;
    std::shared_ptr<TextSource> text_;
    std::unique_ptr<Rain> rain_;

    State state_;
    Playback play_;
    int64_t x_ = 0; ///< In 16.16 fixed point, with room for any position that a script can give.
    int64_t y_ = 0;
    int alpha_ = 255;
    int alphaTarget_ = 255;
    int brightness_ = 255;
    Point end_;
    int indentColumn_ = NO_INDENT;
};

/// By slot. Two slots may be swapped.
inline std::array<std::unique_ptr<CDIBSprite>, SPRITE_SLOTS> Sprites;

void CreateSprites();
void DestroySprites();

/// A list may hold NO_SLOT.
void ReleaseSprites(SlotRange slots);
void ReleaseSprites(std::initializer_list<int> slots);
void ShowSprites(SlotRange slots, bool visible);
void ShowSprites(std::initializer_list<int> slots, bool visible);

/// Paints the first frame of a slot's picture black, keeping its alpha.
void ClearSpriteSurface(int slot);

/// Hides a range of slots, and later shows again those that were visible.
class SavedVisibility {
public:
    explicit constexpr SavedVisibility(SlotRange slots) : slots_(slots) {}

    void SaveAndHide();
    void Restore() const;

private:
    SlotRange slots_;
    std::bitset<SPRITE_SLOTS> visible_;
};

} // namespace velto
