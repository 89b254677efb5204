// The sky animation: three strips, each starting shortly before the one above it ends.
#include "display/sprite.h"
#include "stage/effect_loop.h"

namespace velto {
namespace {

struct SkyStrip {
    int slot;
    std::string_view picture;
    int y;
};

constexpr SkyStrip STRIPS[] = {
    {SPR_CHARA1_BEHIND, "BlueSky1", 200}, {SPR_CHARA2, "BlueSky2", 272}, {SPR_CHARA3, "BlueSky3", 345}};
constexpr int OVERLAP_FRAMES = 44;

/// False when the last strip has ended, or when those that play are stuck off the screen.
bool AdvanceStrips()
{
    bool due = false;
    bool playing = false;
    for (const SkyStrip& strip : STRIPS) {
        CDIBSprite& sprite = *Sprites[strip.slot];
        if (due)
            sprite.SetVisible(true);
        due = sprite.GetVisibleFrame() >= sprite.GetLastFrame() - OVERLAP_FRAMES;
        if (sprite.IsAtLastFrame())
            sprite.SetVisible(false);
        playing |= sprite.IsVisible() && sprite.IsAnimating();
    }
    return playing && !Sprites[std::rbegin(STRIPS)->slot]->IsAtLastFrame();
}

} // namespace

/// It borrows the characters' slots, and records nothing.
bool CScript::CmdBlueSky()
{
    if (JumpMode)
        return true;
    for (const SkyStrip& strip : STRIPS) {
        LoadPicture(strip.slot, PsdPath(strip.picture), {0, strip.y});
        Sprites[strip.slot]->SetPlayOnce(true);
        Sprites[strip.slot]->SetVisible(&strip == STRIPS);
    }
    const auto frame = [&] {
        RenderFrame();
        return !TakeInput(INPUT_DECIDE) && AdvanceStrips();
    };
    RunEffect(*this, frame, CutShort::Never);
    return true;
}

} // namespace velto
