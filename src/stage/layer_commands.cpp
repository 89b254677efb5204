// The commands that arrange single layers: their place and order, their animation, preloading and rain.
#include "data/numbers.h"
#include "display/display.h"
#include "script/arguments.h"
#include "stage/pictures.h"
#include "stage/transitions.h"

namespace velto {
namespace {

/// Both of the first character's slots show it for a while, and the copy on top fades: so it passes smoothly
/// in front of the others, or behind them.
void PassTheOthers(CScript& script, bool toBehind)
{
    // CmdSp1Mode has changed the flag before it calls this, so LayerSprite gives the slot to move
    // to, while the slot being left is named outright.
    CDIBSprite& from = *Sprites[toBehind ? SPR_CHARA1 : SPR_CHARA1_BEHIND];
    CDIBSprite& to = script.LayerSprite(LAYER_CHARA1);
    const std::string picture(script.State->layers.name[LAYER_CHARA1].View());
    if (picture.empty())
        to.Release();
    else
        LoadLayerPicture(script, LAYER_CHARA1, to, picture, {from.GetX(), from.GetY()});
    DoTransition(script, toBehind ? Transition::FadeOut : Transition::FadeIn, {SPR_CHARA1});
    // Released after the transition, since on the way behind this is the very sprite that fades
    // out.
    from.Release();
}

} // namespace

bool CScript::CmdPosi()
{
    Arguments args(*this);
    const int layer = args.Layer();
    PlaceLayer(*this, layer, args.Position());
    return true;
}

bool CScript::CmdExchg()
{
    Arguments args(*this);
    // Read in a statement of its own, because C++ leaves open in which order the arguments of one
    // call are evaluated.
    const int first = args.Layer();
    ExchangeLayers(*this, first, args.Layer());
    return true;
}

bool CScript::CmdCalcPan()
{
    constexpr int FAR_LAYER_DIVISOR = 3;
    const int pan = Dib->GetPan();
    for (int layer = 0; layer < LAYER_COUNT; ++layer) {
        const bool isNear = layer >= LAYER_CHARA1 && layer <= LAYER_CHARA3;
        // Near layers take the whole pan and the others a third, rounded towards zero: a pan of 40
        // moves the characters by 40 and the background by 13.
        State->layers.x[layer] += isNear ? pan : pan / FAR_LAYER_DIVISOR;
        CDIBSprite& sprite = LayerSprite(layer);
        sprite.SetPos(State->layers.x[layer], sprite.GetY());
    }
    // The pan is now part of the layers' positions. Left standing, it would be added a second time
    // by the next call.
    Dib->SetPan(0);
    State->pan = 0;
    return true;
}

bool CScript::CmdSetPan()
{
    VoicePanFrames = Arguments(*this).Number();
    return true;
}

bool CScript::CmdSp1Mode()
{
    const auto behind = Arguments(*this).OneOf<bool>({{"MODE_FRONT", false}, {"MODE_BEHIND", true}});
    if (!behind)
        return true;
    // Compared before the flag is overwritten. The flag is stored even during a jump; just the
    // work on the sprites is left out.
    const bool changed = *behind != (State->flags[FLAG_SP1_BEHIND] != 0);
    State->flags[FLAG_SP1_BEHIND] = *behind;
    if (!changed || JumpMode || (!Sprites[SPR_CHARA1]->IsValid() && !Sprites[SPR_CHARA1_BEHIND]->IsValid()))
        return true;

    // The order shows only against another character. When the first stands alone, exchanging the
    // slots is enough and needs no transition.
    if (AnyLayerShown(*this, {LAYER_CHARA2, LAYER_CHARA3}))
        PassTheOthers(*this, *behind);
    else
        SwapSpriteSlots(SPR_CHARA1, SPR_CHARA1_BEHIND);
    return true;
}

bool CScript::CmdSpLoop()
{
    using enum ANIM_MODE;
    Arguments args(*this);
    const int layer = args.Layer();
    // Limited before it is stored, because the record keeps the delay in a uint8_t. A delay of 0
    // becomes 1.
    const int delay = std::max(1, ClampToByte(args.Number()));
    const int frame = args.Number();
    const auto mode =
        args.OneOf<ANIM_MODE>({{"LOOP_STOP", LOOP_STOP}, {"LOOP_NONE", LOOP_NONE}, {"LOOP", LOOP}});
    if (!mode)
        return true;
    State->layers.animMode[layer] = *mode;
    State->layers.animDelay[layer] = static_cast<uint8_t>(delay);
    if (JumpMode)
        return true;

    CDIBSprite& sprite = LayerSprite(layer);
    StartAnimation(sprite, *mode, delay);
    sprite.SetFrame(frame);
    return true;
}

bool CScript::CmdBackLoad()
{
    Arguments args(*this);
    const std::string picture = args.Name();
    const int layer = args.Layer();
    UnlockDefCg(picture);
    // No position is passed, so the layer's recorded place becomes 0, 0.
    RecordPicture(*State, layer, picture);
    if (!JumpMode)
        LayerSprite(layer).LoadImage(PsdOrBmpPath(picture), true);
    return true;
}

bool CScript::CmdBackDisp()
{
    LayerSprite(Arguments(*this).Layer()).SetVisible(true);
    return true;
}

bool CScript::CmdRain()
{
    Arguments args(*this);
    const int layer = args.Layer();
    const int drops = args.Number();
    const int angle = args.Number();
    const int delay = args.Number();
    const std::string word = args.Word();
    // A colour is either hexadecimal digits after '#' or an expression: "#0000FF" gives 255.
    const int32_t colour = word.starts_with('#') ? ParseInt(word.substr(1), 16) : EvalExpr(word);

    // Set writes the whole record, so the fields not named here return to their defaults and a
    // picture's name is not kept.
    State->layers.Set(layer, {.rainDrops = static_cast<int16_t>(drops),
                              .rainAngle = static_cast<int16_t>(angle),
                              .rainDelay = static_cast<uint8_t>(delay),
                              .rainColour = colour});
    if (JumpMode)
        return true;
    if (drops != 0)
        LayerSprite(layer).CreateRain(drops, angle, delay, static_cast<uint32_t>(colour));
    else
        LayerSprite(layer).Release();
    return true;
}

/// No layer effect draws anything: its code only travels with the state.
bool CScript::CmdSetEffect()
{
    constexpr int EFFECTS_PER_LAYER = 16;
    Arguments args(*this);
    const int layer = args.Layer();
    const int effect = args.Number();
    // Two flags serve all the layers, one for those from LAYER_PLANE1 on and one for those before
    // it. A new effect replaces the one stored for its group.
    const int flag = FLAG_LAYER_EFFECT + (layer >= LAYER_PLANE1 ? 1 : 0);
    // Layer 2 with effect 3 is stored as 35. Effects must stay below 16, or the code would read as
    // that of a higher layer.
    State->flags[flag] = effect != 0 ? static_cast<uint8_t>(layer * EFFECTS_PER_LAYER + effect) : 0;
    if (effect == 0)
        LayerSprite(layer).Release();
    ResetLayerState(layer, *State);
    return true;
}

/// Nor does the background effect.
bool CScript::CmdBgEffect(std::optional<int> mode)
{
    // When the caller gives a mode, no argument is read from the script.
    State->flags[FLAG_BG_EFFECT] = static_cast<uint8_t>(mode ? *mode : Arguments(*this).Number());
    return true;
}

} // namespace velto
