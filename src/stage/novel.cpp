// Novel mode: text over the whole screen, with the scene darkened behind it.
#include "data/numbers.h"
#include "script/shell.h"
#include "settings/options.h"
#include "stage/effect_loop.h"
#include "stage/layers.h"

namespace velto {
namespace {

// Moves the dimmer flag one step a frame, drawing each level. The last part, shorter than a step,
// is made in one go after the loop, as is all that remains when a click or skipping ends the fade.
void FadeDimmerTo(CScript& script, int target)
{
    constexpr int LEVELS_PER_SPEED = 4;
    // The added 1 keeps the step above zero, without which the loop would never near its target.
    // NovelSpd 0 gives 4 levels a frame, 9 gives 40.
    const int step = (ClampToByte(Options.Novel.NovelSpd) + 1) * LEVELS_PER_SPEED;
    uint8_t& dimmer = script.State->flags[FLAG_NOVEL_DIMMER];
    const auto frame = [&] {
        // Stopping within a step of the target keeps the byte from overshooting. From 0 to 100 by
        // 40 it goes 40, 80, and the 20 left end the loop.
        if (std::abs(target - dimmer) < step || TakeInput(INPUT_DECIDE) || IsSkipping())
            return false;
        dimmer = static_cast<uint8_t>(dimmer + (target > dimmer ? step : -step));
        script.RenderFrame();
        return true;
    };
    RunEffect(script, frame, CutShort::Never);
    if (Shell->IsLeaving())
        return;
    dimmer = static_cast<uint8_t>(target);
    script.RenderFrame();
}

} // namespace

bool CScript::CmdNovel(bool on)
{
    State->flags[FLAG_NOVEL_MODE] = on;
    ApplyWindowLayout();
    Sprites[SPR_WINDOW_PICTURE]->SetVisible(!on);
    return true;
}

void CScript::FadeNovelDimmer(DimmerFor purpose)
{
    const bool novelMode = State->flags[FLAG_NOVEL_MODE] != 0;
    CDIBSprite& text = *Sprites[SPR_MESSAGE_TEXT];
    int target = 0;
    if (purpose == DimmerFor::Text) {
        if (!VoiceHideActive)
            text.SetVisible(true);
        // A higher NovelRate means a lighter dimmer. Outside novel mode the target stays 0, which
        // clears any darkening left over.
        if (novelMode)
            target = FULL_LEVEL - ClampToByte(Options.Novel.NovelRate);
    } else if (novelMode) {
        if (!Options.Novel.NovelMoji)
            text.SetVisible(false);
        // With NovelDisp off, the scene stays darkened while the text is away.
        if (!Options.Novel.NovelDisp)
            return;
    }
    if (!JumpMode && State->flags[FLAG_NOVEL_DIMMER] != target)
        FadeDimmerTo(*this, target);
}

} // namespace velto
