/*
 * Walks the global sprite slots in ascending order and collects what they show, either as a
 * SoftwareFrame or as a draw list. The walk also steps the sprites when `stepping` asks for it, so
 * describing a frame twice moves them twice. CreateSprites must have filled the slots first, as
 * each one is used without a test.
 */
#include "display/scene.h"

#include "display/display.h"

namespace velto {
namespace {

constexpr SlotRange DISTANT_SLOTS{0, 9};

/// These follow the pan and the shake, and lie under the veil.
constexpr SlotRange VEILED_SLOTS{0, 28};

constexpr int MASK_ROWS = 8;

// The mask flags count in units of 8 rows: 10 and 86 black out the first 80 rows and those from
// 688 down. The second flag is ignored while the first is 0.
Veil VeilOf(const tagSAVE_DATA& state)
{
    Veil veil{.dimmer = state.flags[FLAG_NOVEL_DIMMER]};
    if (const int top = state.flags[FLAG_MASK]; top > 0) {
        veil.bars = {Rect{0, 0, SCREEN_WIDTH, top * MASK_ROWS},
                     Rect{0, state.flags[FLAG_MASK + 1] * MASK_ROWS, SCREEN_WIDTH, SCREEN_HEIGHT}};
    }
    return veil;
}

void AddVeil(const Veil& veil, platform::DrawList& list)
{
    for (const Rect& bar : veil.bars) {
        if (const Rect area = Intersection(bar, SCREEN_RECT); !area.Empty())
            list.emplace_back(platform::DrawFill{area, OPAQUE_BLACK});
    }
    if (veil.dimmer > 0)
        list.emplace_back(platform::DrawFill{SCREEN_RECT, Argb(veil.dimmer, 0, 0, 0)});
}

} // namespace

// The division rounds towards zero, so a pan of 100 or −100 moves a distant slot by 33 or −33.
int PanOffset(int slot, int pan)
{
    return slot == SPR_SNAPSHOT ? 0 : DISTANT_SLOTS.Contains(slot) ? pan / 3 : pan;
}

SoftwareFrame DescribeSoftwareFrame(const View& view, Stepping stepping)
{
    SoftwareFrame frame{.veil = VeilOf(view.state)};
    for (const int slot : VEILED_SLOTS)
        Sprites[slot]->Draw({PanOffset(slot, view.pan), 0}, stepping, frame.scene);
    for (const int slot : SlotRange{VEILED_SLOTS.last + 1, SPR_ALL.last})
        Sprites[slot]->Draw({}, stepping, frame.front);
    return frame;
}

platform::DrawList DrawLayersD3D(const View& view, Stepping stepping)
{
    platform::DrawList list;
    for (const int slot : VEILED_SLOTS)
        Sprites[slot]->DrawD3D({view.shake.x + PanOffset(slot, view.pan), view.shake.y}, stepping, list);
    // Added between the two walks, so that it covers the veiled slots but not those in front.
    AddVeil(VeilOf(view.state), list);
    for (const int slot : SlotRange{VEILED_SLOTS.last + 1, SPR_FPS - 1})
        Sprites[slot]->DrawD3D({}, stepping, list);
    return list;
}

platform::DrawList DescribeScene(int pan, Stepping stepping)
{
    platform::DrawList list;
    for (const int slot : SPR_SCENE) {
        if (slot != SPR_SNAPSHOT)
            Sprites[slot]->DrawD3D({PanOffset(slot, pan), 0}, stepping, list);
    }
    return list;
}

bool RenderInto(Surface target, const platform::DrawList& list)
{
    // Widened before the multiplication, so that the product cannot overflow an int.
    const size_t count = static_cast<size_t>(target.width) * target.height;
    return count > 0 && platform::RenderDrawList(list, target.GetSize(), {target.pixels, count});
}

bool CDIBSprite::CaptureScene(bool update)
{
    if (!IsValid() || !Direct3DMode || !platform::IsAcceleratedDeviceReady())
        return false;
    // Hidden before the walk, or the sprite could appear in its own capture. It stays hidden even
    // if the rendering fails.
    SetVisible(false);
    const platform::DrawList scene =
        DescribeScene(Dib->GetPan(), update ? Stepping::Update : Stepping::Passive);
    return RenderInto(bitmap_->EditPixels(), scene);
}

} // namespace velto
