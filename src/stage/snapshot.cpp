// Changing a whole scene behind a still picture of the old one.
#include "display/display.h"
#include "stage/effect_loop.h"
#include "stage/transitions.h"

namespace velto {

bool CScript::CmdTransSp4()
{
    State->flags[FLAG_BG_EFFECT] = 0;
    if (!JumpMode && !IsSkipping())
        Dib->TakeSnapshot();

    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        // A hidden picture was preloaded for the new scene, and stays.
        CDIBSprite& sprite = LayerSprite(layer);
        if (!JumpMode && (sprite.IsVisible() || !sprite.IsValid()))
            sprite.Release();
        EmptyRecords(*State, {layer});
    }
    return true;
}

bool CScript::CmdFadeSp4()
{
    if (!JumpMode && Sprites[SPR_SNAPSHOT]->IsVisible()) {
        if (IsInputPending(INPUT_DECIDE))
            State->SetVariable('C', 1);
        if (IsInputPending(INPUT_DECIDE) || IsSkipping())
            DiscardInputEvents();
        else
            DoTransition(*this, Transition::FadeOut, {SPR_SNAPSHOT});
    }
    Sprites[SPR_SNAPSHOT]->Release();
    return true;
}

} // namespace velto
