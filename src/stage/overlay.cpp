// Flashes and fades of the whole screen, windows included, through a plain colour in front of everything.
#include "data/numbers.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "stage/effect_loop.h"
#include "stage/layers.h"

namespace velto {
namespace {

CDIBSprite& Overlay()
{
    return *Sprites[SPR_OVERLAY];
}

void CoverScreen(uint32_t argb)
{
    if (Overlay().CreateBox(SCREEN_SIZE, 1, true))
        Overlay().GetBitmap()->Fill(argb);
}

/// Only Ctrl and a click end it early, and that click is not one that ends the play modes.
void FadeThroughBlack(CScript& script, bool toBlack)
{
    const auto setLevel = [&](int level) { Overlay().SetAlpha(toBlack ? level : FULL_LEVEL - level); };
    CoverScreen(OPAQUE_BLACK);
    int level = 0;
    const auto frame = [&] {
        setLevel(level);
        script.RenderFrame();
        level += EffectStep();
        return !IsInputHeld(INPUT_SKIP) && !TakeInput(INPUT_DECIDE) && level < FULL_LEVEL;
    };
    RunEffect(script, frame, CutShort::Never);
    setLevel(FULL_LEVEL);
}

} // namespace

/// The white forms fade nothing: they only take away what an earlier command left.
bool CScript::CmdFadeAll(FadeAll mode)
{
    if (Shell->FQuitting || JumpMode)
        return true;
    if (mode == FadeAll::Out || mode == FadeAll::In)
        FadeThroughBlack(*this, mode == FadeAll::Out);
    RenderFrame();
    Overlay().Release();
    return true;
}

/// The colour stays until a negative one takes it away.
bool CScript::CmdFlash()
{
    Arguments args(*this);
    const int red = args.Number();
    const int green = args.Number();
    const int blue = args.Number();
    if (JumpMode)
        return true;
    if (red < 0 || green < 0 || blue < 0)
        Overlay().Release();
    else
        CoverScreen(Argb(FULL_LEVEL, ClampToByte(red), ClampToByte(green), ClampToByte(blue)));
    return true;
}

bool CScript::CmdFlashWhite(int flashes)
{
    std::vector<std::string> pauses(2 * flashes - 1); // White, clear, white and so on.
    for (std::string& seconds : pauses)
        seconds = Arguments(*this).Word();
    if (JumpMode)
        return true;

    CoverScreen(OPAQUE_WHITE);
    for (size_t i = 0; i < pauses.size(); ++i) {
        Overlay().SetAlpha(i % 2 == 0 ? FULL_LEVEL : 0);
        WaitSeconds(pauses[i], Wait::Skippable);
    }
    Overlay().Release();
    return true;
}

} // namespace velto
