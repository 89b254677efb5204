// Bringing a scene back from its records: after a load, at the end of a jump, and for the backlog.
#include "display/display.h"
#include "settings/developer.h"
#include "stage/layers.h"
#include "stage/pictures.h"
#include "stage/scrolling.h"

namespace velto {
namespace {

using Rebuild = CScript::Rebuild;

void ApplyRecord(CDIBSprite& sprite, const LayerRecord& record, Rebuild reason)
{
    sprite.SetPos(record.x, record.y);
    sprite.SetMoveStep(record.moveX, record.moveY);
    sprite.SetScrollLoop(record.scrollLoop);
    sprite.SetScrollSpeed(RecordedSpeed(record));
    sprite.SetAngle(record.angle);
    sprite.SetRotationCentre(record.rotationCentre);
    sprite.SetZoom(record.zoomX, record.zoomY);
    sprite.SetZoomOrigin(record.zoomAnchor);
    sprite.SetOrbit(record.orbitStep, record.orbitTilt);
    sprite.SetOrbitRadius(record.orbitRadiusX, record.orbitRadiusY);
    sprite.SetOrbitAngle(record.orbitAngle);
    StartAnimation(sprite, record.animMode, record.animDelay);
    sprite.SetVisible(!BackgroundOff);

    // A jump shows its pictures as new ones. Everything else returns to a scene that was already seen.
    if (reason == Rebuild::AfterJump)
        return;
    sprite.SetBrightness(record.brightness);
    sprite.SetAlpha(record.alpha);
    if (record.animMode == ANIM_MODE::LOOP_NONE) {
        sprite.SetFrame(sprite.GetLastFrame());
        sprite.SetPaused(true);
    }
}

void RebuildLayer(CScript& script, int layer, Rebuild reason)
{
    const LayerRecord record = script.State->layers.Get(layer);
    CDIBSprite& sprite = script.LayerSprite(layer);

    // The backlog turns its pages quickly, so a preview keeps the picture or the rain that is already there.
    const bool isRain = record.rainDrops != 0;
    if (reason != Rebuild::BacklogPreview || (isRain ? sprite.IsValid() : record.name.empty()))
        sprite.Release();

    if (isRain) {
        sprite.CreateRain(record.rainDrops, record.rainAngle, record.rainDelay,
                          static_cast<uint32_t>(record.rainColour));
    } else if (!record.name.empty()) {
        const bool forBacklog = reason == Rebuild::BacklogPreview || reason == Rebuild::BacklogJump;
        if (forBacklog ? sprite.LoadImage(MakeImagePath(record.name))
                       : LoadScenePicture(script, sprite, record.name)) {
            ApplyLayerTint(*script.State, layer, sprite);
            ApplyRecord(sprite, record, reason);
        }
    }
}

} // namespace

void CScript::RebuildScene(Rebuild reason)
{
    // No record holds the capture to a layer, so it belongs to the play that was left.
    if (reason == Rebuild::AfterLoad)
        Dib->EndCaptureLayer();

    const int firstCharacter = LayerToSlot(LAYER_CHARA1);
    const int unused = firstCharacter == SPR_CHARA1 ? SPR_CHARA1_BEHIND : SPR_CHARA1;
    if (!Sprites[firstCharacter]->IsValid())
        SwapSpriteSlots(firstCharacter, unused);

    for (int slot : SPR_SCENE) {
        if (slot == unused || !SlotToLayer(slot))
            Sprites[slot]->Release();
    }
    for (int layer = 0; layer < LAYER_COUNT; ++layer)
        RebuildLayer(*this, layer, reason);
    Dib->SetPan(State->pan);
}

} // namespace velto
