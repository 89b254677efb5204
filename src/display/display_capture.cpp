// Pictures of the screen: captures, screenshots, numbered frames and the snapshot in its slot.
#include "display/display.h"
#include "display/pixels.h"

namespace velto {
namespace {

constexpr int SAVED_FRAMES_PER_SECOND = 30;

CDIBitmap::Stamp StampOf(int slot)
{
    const CDIBitmap* const picture = Sprites[slot]->GetBitmap();
    // Empty slots share the default stamp, so two of them compare as unchanged.
    return picture ? picture->GetStamp() : CDIBitmap::Stamp{};
}

ScreenPicture Render(platform::DrawList layers)
{
    ScreenPicture picture;
    Sprites[SPR_FPS]->DrawD3D({}, Stepping::None, layers);
    RenderInto(picture.EditPixels(), layers);
    return picture;
}

void ShowSceneLayers(const tagSAVE_DATA& state, bool visible)
{
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        Sprites[SceneLayerSlot(state, layer)]->SetVisible(visible);
}

void DrawLayersInto(Surface target, int pan)
{
    std::vector<Blit> blits;
    // Listed from back to front, since each blit is drawn over those before it.
    for (const int slot : {SPR_BACKGROUND, SPR_PLANE1, SPR_PLANE2, SPR_PLANE3, SPR_CHARA1_BEHIND, SPR_CHARA2,
                           SPR_CHARA3, SPR_CHARA1, SPR_CHARA4})
        Sprites[slot]->Draw({PanOffset(slot, pan), 0}, Stepping::Update, blits);
    for (const Blit& blit : blits)
        DrawBlit(target, blit);
}

} // namespace

ScreenPicture CDIB::CaptureScreen()
{
    const View unshaken{*gameState_, pan_};
    if (CanDrawSprites() && Direct3DMode)
        return Render(DrawLayersD3D(unshaken, Stepping::None));
    ScreenPicture picture;
    if (CanDrawSprites())
        Compose(picture.EditPixels(), DescribeSoftwareFrame(unshaken, Stepping::None));
    return picture;
}

bool CDIB::SaveScreenshot(std::string_view path)
{
    if (!CanDrawSprites())
        return false;
    // Without a back buffer the window shows layers, which are rendered anew. Otherwise its pixels
    // are copied with the shake applied, as the window has them.
    if (!backBuffer_.IsValid())
        return WriteBitmapFile(path, Render(DrawLayersD3D(CurrentView(), Stepping::None)).Pixels());
    ScreenPicture picture;
    const auto [dst, src] = Overlap(picture.EditPixels(), backBuffer_.Pixels(), BackBufferShift());
    CopyPixels(dst, src);
    return WriteBitmapFile(path, picture.Pixels());
}

void CDIB::CountCapturedFrame(const platform::DrawList* layers)
{
    // Frames are counted only while capturing, and those with an even count beforehand are saved.
    if (!FrameCapture || CaptureFrameCount++ % 2 != 0)
        return;
    // The count was already raised: the first frame makes it 1 and is saved as 0000_00.bmp, and
    // the one that makes it 61 is number 30, saved as 0001_00.bmp.
    const int saved = CaptureFrameCount / 2;
    const std::string path =
        Format("%04d_%02d.bmp", saved / SAVED_FRAMES_PER_SECOND, saved % SAVED_FRAMES_PER_SECOND);
    // The sprites' animations have already moved on, so a screenshot would be one frame ahead of the list.
    if (layers)
        WriteBitmapFile(path, Render(*layers).Pixels());
    else
        SaveScreenshot(path);
}

void CDIB::TakeSnapshot()
{
    CDIBSprite& snapshot = *Sprites[SPR_SNAPSHOT];
    if (!snapshot.CreateBox(SCREEN_SIZE, 1, true))
        return;
    if (!Direct3DMode)
        DrawLayersInto(snapshot.GetBitmap()->EditPixels(), pan_);
    else if (snapshot.CaptureScene(false))
        snapshot.SetVisible(true);
    else
        snapshot.Release();
}

void CDIB::SetCaptureLayer(bool on, int slot)
{
    if (Direct3DMode)
        captureSlot_ = on && SPR_ALL.Contains(slot) ? slot : NO_SLOT;
    else
        ReleaseSprites({slot});
}

bool CDIB::StepsLayer(const CDIBSprite& layer) const
{
    // During a capture the scene layers are left hidden between frames, so visibility says
    // nothing; everything but the slot that receives the copy is stepped.
    return captureSlot_ == NO_SLOT ? layer.IsVisible() : &layer != Sprites[captureSlot_].get();
}

void CDIB::CaptureScreenToLayer()
{
    // The previous frame left these layers hidden, and they must be visible to be described. The
    // receiving slot is hidden again afterwards, or the copy would contain itself.
    ShowSceneLayers(*gameState_, true);
    Sprites[captureSlot_]->SetVisible(false);
    platform::DrawList scene = DescribeScene(pan_, Stepping::Update);

    CDIBSprite& snapshot = *Sprites[SPR_SNAPSHOT];
    // A different stamp means that someone else has changed or replaced the snapshot since the
    // last capture.
    const bool snapshotKept = snapshot.IsValid() && StampOf(SPR_SNAPSHOT) == captured_.snapshot;
    if (!snapshotKept || scene != captured_.scene || StampOf(captureSlot_) != captured_.copy) {
        // A kept snapshot is drawn over without a new box. If the box or the rendering fails, both
        // pictures are released and the capture ends.
        if (!(snapshotKept || snapshot.CreateBox(SCREEN_SIZE)) ||
            !RenderInto(snapshot.GetBitmap()->EditPixels(), scene)) {
            ReleaseSprites({SPR_SNAPSHOT, captureSlot_});
            EndCaptureLayer();
            return;
        }
        if (CDIBitmap* const copy = Sprites[captureSlot_]->GetBitmap()) {
            CopyScreen1024(copy->EditPixels(), snapshot.GetBitmap()->Pixels());
            // The copy covers the whole screen area, so the bounds grow to include it and never
            // shrink.
            copy->SetOpaqueBounds(Union(copy->GetOpaqueBounds(), SCREEN_RECT));
        }
        // The stamps are taken after the writes above, so that our own changes do not count as
        // foreign ones next time.
        captured_ = {std::move(scene), StampOf(SPR_SNAPSHOT), StampOf(captureSlot_)};
    }
    // Hidden so that the frame about to be listed shows the snapshot in their place.
    ShowSceneLayers(*gameState_, false);
    snapshot.SetVisible(true);
}

} // namespace velto
