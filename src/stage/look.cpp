// How the scene is drawn rather than what it shows: tints, grey, mosaic, the mask, and the display's modes.
#include "display/display.h"
#include "script/arguments.h"
#include "script/shell.h"
#include "stage/effect_loop.h"
#include "stage/transitions.h"

namespace velto {
namespace {

// Takes one number from the script, so calls in a row read numbers in a row. The cast keeps the
// low eight bits: signed readers get back -128 to 127, and 300 would turn into 44.
void ReadFlag(CScript& script, int flag, int unit = 1)
{
    const int value = Arguments(script).Number() / unit;
    script.State->flags[flag] = static_cast<uint8_t>(value);
}

bool IsSlot(int64_t number)
{
    // The parameter is 64 bits wide so that CmdMosaic can pass its result unshortened; an absurd
    // character number fails here instead of wrapping round to a real slot.
    return number >= 0 && number < SPRITE_SLOTS;
}

/// The way out always runs to its end. What the player does meanwhile only cuts the way back short.
bool MosaicOutAndIn(CScript& script, int slot)
{
    bool cutShort = false;
    const auto coarsen = [&](int level) {
        // Tested at each level and remembered, because RunLevels is told never to stop for it.
        cutShort |= script.IsCutShort();
        Sprites[slot]->SetMosaic(level);
    };
    // False means that the program is quitting, and then the way back must not start.
    if (!RunLevels(script, {0, FULL_LEVEL - 1, EffectStep()}, coarsen, CutShort::Never))
        return false;
    Sprites[slot]->SetMosaic(0);
    return DoTransition(script, cutShort ? Transition::FadeNone : Transition::MosaicIn, {slot});
}

} // namespace

/// Like the tints, it colours the characters that are loaded from now on.
bool CScript::CmdSetHsv()
{
    constexpr int DEGREES_PER_UNIT = 2;
    // Halving lets a hue of 180 fit a signed byte, as 90. ApplyLayerTint doubles it again, so the
    // two factors must agree.
    ReadFlag(*this, FLAG_CHARA_HSV, DEGREES_PER_UNIT);
    ReadFlag(*this, FLAG_CHARA_HSV + 1);
    ReadFlag(*this, FLAG_CHARA_HSV + 2);
    return true;
}

bool CScript::CmdSetRgb(int firstFlag)
{
    // The order is red, green, blue, as the tint in layers.cpp reads the three flags.
    for (int channel = 0; channel < 3; ++channel)
        ReadFlag(*this, firstFlag + channel);
    return true;
}

bool CScript::CmdMask()
{
    // Rows are stored in eighths to fit a byte: 600 becomes 75, and 2047 is the largest number
    // that fits. A remainder is dropped.
    constexpr int ROWS_PER_UNIT = 8;
    ReadFlag(*this, FLAG_MASK, ROWS_PER_UNIT);
    ReadFlag(*this, FLAG_MASK + 1, ROWS_PER_UNIT);
    return true;
}

bool CScript::CmdMono()
{
    Arguments args(*this);
    const std::string number = args.Word();
    const std::string word = args.Word();
    if (JumpMode)
        return true;
    // The number was read as text and is evaluated only after the jump test. The text also serves
    // for the error message.
    const int slot = EvalExpr(number);
    if (word != "SET" && word != "RESET")
        return ParamError(word);
    if (IsSlot(slot))
        Sprites[slot]->SetMonochrome(word == "SET");
    else
        ParamError(number);
    return true;
}

bool CScript::CmdMosaic()
{
    Arguments args(*this);
    const std::string number = args.Word();
    const std::string word = args.Word();
    if (JumpMode)
        return true;
    const int64_t character = EvalExpr(number);
    // Characters lie two slots apart, since a partner slot follows each. Character 1 is two slots
    // after SPR_CHARA1_BEHIND and character 2 is four after it; 0 stands for the background.
    const int64_t wanted = character == 0 ? SPR_BACKGROUND : SPR_CHARA1_BEHIND + 2 * character;
    const auto slot = static_cast<int>(wanted);
    if (!IsSlot(wanted))
        ParamError(number);
    else if (word == "MOSAIC_OUTIN")
        return MosaicOutAndIn(*this, slot);
    else if (word == "MOSAIC_OUT" || word == "MOSAIC_IN")
        return DoTransition(*this, ParseTransition(*this, word), {slot});
    else
        ParamError(word);
    return true;
}

bool CScript::CmdHighContrast()
{
    Arguments args(*this);
    const int slot = LayerToSlot(args.Layer());
    // An unknown word leaves the setting as it was.
    if (const auto on = args.OneOf<bool>({{"MODE_NONE", false}, {"MODE_HIGH", true}}))
        Dib->SetCaptureLayer(*on, slot);
    return true;
}

bool CScript::CmdCapture(bool on)
{
    FrameCapture = on;
    // The count starts again at 0 whether capturing is switched on or off.
    CaptureFrameCount = 0;
    return true;
}

bool CScript::CmdGetD3dMode()
{
    State->SetVariable('A', Direct3DMode);
    Shell->RefreshFlagViewer();
    return true;
}

} // namespace velto
