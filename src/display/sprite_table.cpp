/*
 * Fills the Sprites table, empties it again, and releases, shows or hides sprites by range or
 * list. Those group calls go through ForEachSprite, which passes over empty slots and numbers
 * outside the table. ClearSpriteSurface and SavedVisibility index the table directly, so their
 * slots must hold a sprite. Restore puts back what SaveAndHide last stored.
 */
#include "display/pixels.h"
#include "display/sprite.h"

namespace velto {
namespace {

template <typename Slots, typename Action>
void ForEachSprite(const Slots& slots, Action action)
{
    for (const int slot : slots) {
        if (SPR_ALL.Contains(slot) && Sprites[slot])
            action(*Sprites[slot]);
    }
}

} // namespace

void CreateSprites()
{
    std::ranges::generate(Sprites, [] { return std::make_unique<CDIBSprite>(); });
}

void DestroySprites()
{
    for (auto& sprite : Sprites)
        sprite.reset();
}

void ReleaseSprites(SlotRange slots)
{
    ForEachSprite(slots, std::mem_fn(&CDIBSprite::Release));
}

void ReleaseSprites(std::initializer_list<int> slots)
{
    ForEachSprite(slots, std::mem_fn(&CDIBSprite::Release));
}

void ShowSprites(SlotRange slots, bool visible)
{
    ForEachSprite(slots, [visible](CDIBSprite& sprite) { sprite.SetVisible(visible); });
}

void ShowSprites(std::initializer_list<int> slots, bool visible)
{
    ForEachSprite(slots, [visible](CDIBSprite& sprite) { sprite.SetVisible(visible); });
}

void ClearSpriteSurface(int slot)
{
    // Blackens the opaque part and keeps its alpha; a sprite without a picture is left alone.
    if (CDIBitmap* const picture = Sprites[slot]->GetBitmap())
        FillRgbKeepAlpha(picture->EditOpaquePart(), 0);
}

void SavedVisibility::SaveAndHide()
{
    for (const int slot : slots_)
        visible_[slot] = Sprites[slot]->IsVisible();
    ShowSprites(slots_, false);
}

void SavedVisibility::Restore() const
{
    for (const int slot : slots_)
        Sprites[slot]->SetVisible(visible_[slot]);
}

} // namespace velto
