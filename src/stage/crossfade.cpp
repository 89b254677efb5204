/*
 * Fades characters from their old pictures to new ones, all in step. CrossfadeCharacters moves
 * each old sprite to the partner slot, shows the new picture in the slot itself, and only then
 * builds a CharacterBlend for each pair, since the blends keep pointers to the sprites in those
 * slots. RunLevels drives their levels together, and the partners are released at the end.
 */
#include "stage/crossfade.h"

#include "display/pixels.h"
#include "settings/developer.h"
#include "stage/effect_loop.h"
#include "stage/transitions.h"

namespace velto {

CharacterBlend::CharacterBlend(int slot)
    : incoming_(Sprites[slot].get()), outgoing_(Sprites[PartnerSlot(slot)].get())
{
    // On a mismatch area_ stays empty, and Show falls back to opposite alphas on the two sprites.
    if (!incoming_->IsValid() || !outgoing_->IsValid() || incoming_->GetX() != outgoing_->GetX())
        return;
    const CDIBitmap& next = *incoming_->GetBitmap();
    CDIBitmap& old = *outgoing_->GetBitmap();
    if (next.GetSize() != old.GetSize())
        return;

    area_ = Union(next.GetOpaqueBounds(), old.GetOpaqueBounds());
    // The outgoing bitmap will show the mix, so its bounds must cover the new picture too.
    old.SetOpaqueBounds(area_);
    // Each level overwrites the old bitmap, so blending needs this untouched copy as its source.
    oldPixels_.resize(static_cast<size_t>(area_.Width()) * area_.Height());
    CopyPixels({oldPixels_.data(), area_.Width(), area_.Height(), area_.Width()}, old.Pixels().Part(area_));
    incoming_->SetVisible(false);
}

void CharacterBlend::Show(int level)
{
    if (area_.Empty()) {
        incoming_->SetAlpha(level);
        outgoing_->SetAlpha(FULL_LEVEL - level);
    } else if (incoming_->IsValid() && outgoing_->IsValid()) {
        const auto blend = HasMMX ? BlendTwoMmx : BlendTwo;
        blend(outgoing_->GetBitmap()->EditPixels().Part(area_), incoming_->GetBitmap()->Pixels().Part(area_),
              {oldPixels_.data(), area_.Width(), area_.Height(), area_.Width()}, level);
    }
}

void CrossfadeCharacters(CScript& script, const std::vector<Placement>& changes)
{
    for (const Placement& change : changes) {
        const int slot = script.LayerToSlot(change.layer);
        if (!script.JumpMode)
            SwapSpriteSlots(slot, PartnerSlot(slot));
        ShowLayer(script, change.layer, change.picture, Transition::FadeSet, {change.x, 0});
    }
    if (script.JumpMode)
        return;

    std::vector<CharacterBlend> blends;
    blends.reserve(changes.size());
    for (const Placement& change : changes)
        blends.emplace_back(script.LayerToSlot(change.layer));
    RunLevels(script, {0, FULL_LEVEL, EffectStep()}, [&](int level) {
        for (CharacterBlend& blend : blends)
            blend.Show(level);
    });

    // This covers the characters that did not change as well.
    for (int layer : CHARACTER_LAYERS) {
        const int slot = script.LayerToSlot(layer);
        Sprites[PartnerSlot(slot)]->Release();
        Sprites[slot]->SetAlpha(FULL_LEVEL);
        Sprites[slot]->SetVisible(!BackgroundOff);
    }
    script.RenderFrame();
}

} // namespace velto
