/*
 * Plays the changes by which pictures come and go, and keeps the layer records in step with them.
 * ShowLayer writes the record, loads the picture into its sprite and hands over to RunTransition,
 * which empties the records of what leaves, turns layers into sprite slots and calls DoTransition
 * to animate and draw the closing frame. In jump mode the path ends at the records, with no
 * picture loaded and no frame drawn. A false from the effect loop travels up through all of these,
 * and the closing frame is then left out.
 */
#include "stage/transitions.h"

#include "display/display.h"
#include "stage/effect_loop.h"
#include "stage/pictures.h"

namespace velto {
namespace {

using enum Transition;

constexpr std::pair<std::string_view, Transition> TRANSITION_KIND[] = {
    {"FADE_SET", FadeSet},
    {"FADE_NONE", FadeNone},
    {"FADE_OUT", FadeOut},
    {"FADE_STOP", FadeStop},
    {"FADE_IN", FadeIn},
    {"FADE_IN2", FadeIn2},
    {"MOSAIC_OUT", MosaicOut},
    {"MOSAIC_IN", MosaicIn},
    {"SCROLL_LEFT_OUT", ScrollLeftOut},
    {"SCROLL_RIGHT_OUT", ScrollRightOut},
    {"FADE_CROSS", FadeCross},
};

constexpr int FADE_IN2_DIVISOR = 4;
constexpr int SCROLL_PIXELS_PER_STEP = 3;
constexpr int SCROLL_OUT_LIMIT = 799;

bool IsScrollOut(Transition kind)
{
    return kind == ScrollLeftOut || kind == ScrollRightOut;
}

// The first slot decides for the whole list, so the list must not be empty and a background has to
// lead it.
bool IsWholeScene(const std::vector<int>& slots)
{
    return slots.front() == SPR_BACKGROUND;
}

void SetFadeLevel(const std::vector<int>& slots, int level)
{
    for (int slot : slots) {
        if (IsWholeScene(slots))
            Sprites[slot]->SetBrightness(level);
        else
            Sprites[slot]->SetAlpha(level);
    }
}

bool RunFadeOut(CScript& script, std::vector<int> slots, int step)
{
    // The planes leave together with the background. They are added at the end, so the background
    // stays first and the later calls of IsWholeScene still answer true.
    if (IsWholeScene(slots))
        slots.insert(slots.end(), {SPR_PLANE1, SPR_PLANE2, SPR_PLANE3});
    // Falls towards 1 and not 0: the release below empties the picture, and the closing frame of
    // DoTransition shows that.
    if (!RunLevels(script, {FULL_LEVEL, 1, step}, [&](int level) { SetFadeLevel(slots, level); }))
        return false;
    for (int slot : slots)
        Sprites[slot]->Release();
    if (IsWholeScene(slots))
        Dib->SetPan(0);
    return true;
}

/// Rises from level 0, and ends on the full level however soon it is cut short.
bool Rise(CScript& script, int lastLevel, int step, const std::function<void(int)>& apply)
{
    if (!RunLevels(script, {0, lastLevel, step}, apply))
        return false;
    apply(FULL_LEVEL);
    return true;
}

bool RunFadeIn(CScript& script, const std::vector<int>& slots, int step)
{
    return Rise(script, FULL_LEVEL, step, [&](int level) {
        SetFadeLevel(slots, level);
        if (IsWholeScene(slots)) {
            // For a whole scene SetFadeLevel writes brightness and leaves alpha alone, so the
            // characters behind the first slot get their full alpha here, or one left transparent
            // would stay so.
            for (int character : std::span(slots).subspan(1))
                Sprites[character]->SetAlpha(FULL_LEVEL);
        }
    });
}

bool RunMosaic(CScript& script, CDIBSprite& sprite, Transition kind)
{
    // Stops one short of the full level, because Rise applies that level itself and DoTransition
    // then draws it. MosaicOut ends at FULL_LEVEL and MosaicIn at 0.
    return Rise(script, FULL_LEVEL - 1, EffectStep(),
                [&](int level) { sprite.SetMosaic(kind == MosaicOut ? level : FULL_LEVEL - level); });
}

bool RunScrollOut(CScript& script, CDIBSprite& sprite, Transition kind)
{
    const int step = SCROLL_PIXELS_PER_STEP * (kind == ScrollLeftOut ? -EffectStep() : EffectStep());
    int x = sprite.GetX(); // Not read again: a looping picture would keep coming back.
    const bool running = RunEffect(script, [&] {
        // With an effect step of 1, a picture scrolling right from 0 is last drawn at 798; the
        // next x, 801, is past the limit and ends the effect.
        x += step;
        if (x < -SCROLL_OUT_LIMIT || x > SCROLL_OUT_LIMIT)
            return false;
        sprite.SetPos(x, sprite.GetY());
        script.RenderFrame();
        return true;
    });
    sprite.Release();
    return running;
}

bool RunCrossFade(CScript& script, const std::vector<int>& slots)
{
    // Expects the swap made by ShowSpriteImage: the new picture is in the layer's own slot and the
    // old one in the partner slot.
    CDIBSprite& incoming = *Sprites[slots.front()];
    CDIBSprite& outgoing = *Sprites[PartnerSlot(slots.front())];
    const bool hadAlpha = incoming.GetBitmapHasAlpha();
    incoming.SetBitmapHasAlpha(true);
    outgoing.SetBitmapHasAlpha(true);

    const bool running = Rise(script, FULL_LEVEL, EffectStep(), [&](int level) {
        // A new background stays opaque, under the old one that fades away.
        for (int slot : slots) {
            if (slot != SPR_BACKGROUND || level == FULL_LEVEL)
                Sprites[slot]->SetAlpha(level);
        }
        outgoing.SetAlpha(FULL_LEVEL - level);
    });

    // Put back even when the program quits. The outgoing sprite needs no such care, since it is
    // released next.
    incoming.SetBitmapHasAlpha(hadAlpha);
    outgoing.Release();
    return running;
}

/// All of a transition but its last frame.
bool Animate(CScript& script, Transition kind, const std::vector<int>& slots, int divisor)
{
    // FadeSet and FadeNone both do nothing here; they differ in DoTransition, which draws a frame
    // for FadeNone but not for FadeSet. FadeIn2 has a fixed divisor and ignores the one passed in.
    switch (kind) {
    case FadeSet:
    case FadeNone: break;
    case FadeStop: SetFadeLevel(slots, 0); break;
    case FadeOut: return RunFadeOut(script, slots, EffectStep(divisor));
    case FadeIn: return RunFadeIn(script, slots, EffectStep(divisor));
    case FadeIn2: return RunFadeIn(script, slots, EffectStep(FADE_IN2_DIVISOR));
    case MosaicOut:
    case MosaicIn: return RunMosaic(script, *Sprites[slots.front()], kind);
    case ScrollLeftOut:
    case ScrollRightOut: return RunScrollOut(script, *Sprites[slots.front()], kind);
    case FadeCross: return RunCrossFade(script, slots);
    }
    return true;
}

void RecordTransition(CScript& script, Transition kind, const Layers& layers)
{
    tagSAVE_DATA& state = *script.State;
    // One layer is enough, as a scroll moves just the first slot.
    if (IsScrollOut(kind))
        EmptyRecords(state, {layers.front()});
    if (kind != FadeOut)
        return;
    EmptyRecords(state, layers);
    // Matches RunFadeOut, which takes the planes and the pan away with the background. Jump mode
    // never gets that far, so the pan of the display is reset here.
    if (layers.front() == LAYER_BACKGROUND) {
        EmptyRecords(state, PLANE_LAYERS);
        state.pan = 0;
        if (script.JumpMode)
            Dib->SetPan(0);
    }
}

/// Sets the sprites up for a transition that brings a picture in.
void ShowSpriteImage(CScript& script, int layer, std::string_view picture, Transition kind, Point position)
{
    const int slot = script.LayerToSlot(layer);
    if (picture.empty() && (kind == FadeSet || kind == FadeNone)) {
        Sprites[slot]->Release();
        return;
    }
    if (kind == FadeCross) {
        // Moves the old picture to the partner slot, which frees the layer's own slot for the new
        // one.
        SwapSpriteSlots(slot, PartnerSlot(slot));
        CDIBSprite& outgoing = *Sprites[PartnerSlot(slot)];
        // With no old picture, a box of screen size takes its place, so that RunCrossFade has a
        // valid sprite to fade away.
        if (!outgoing.IsValid())
            outgoing.CreateBox(SCREEN_SIZE, 1, true);
    }
    LoadLayerPicture(script, layer, *Sprites[slot], picture, position);
}

} // namespace

Transition ParseTransition(const CScript& script, std::string_view word)
{
    // The match is exact, case included.
    for (const auto& [name, kind] : TRANSITION_KIND) {
        if (name == word)
            return kind;
    }
    if (!script.JumpMode)
        script.ParamError(word);
    return FadeSet;
}

bool DoTransition(CScript& script, Transition kind, const std::vector<int>& slots, int divisor)
{
    if (!Animate(script, kind, slots, divisor))
        return false;
    if (kind != FadeSet)
        script.RenderFrame();
    return true;
}

bool RunTransition(CScript& script, Transition kind, const Layers& layers, int divisor)
{
    // Comes before the jump mode test, because the records must change there too.
    RecordTransition(script, kind, layers);
    if (script.JumpMode)
        return true;
    std::vector<int> slots;
    for (int layer : layers)
        slots.push_back(script.LayerToSlot(layer));
    return DoTransition(script, kind, slots, divisor);
}

bool ShowLayer(CScript& script, int layer, std::string_view picture, Transition kind, Point position)
{
    // Must come before RunTransition: for FadeOut and the scrolls out, RecordTransition empties
    // this record again, and the layer ends up empty.
    RecordPicture(*script.State, layer, picture, position);
    // With nothing coming in there is nothing to cross to, so the old picture just fades out.
    if (picture.empty() && kind == FadeCross)
        kind = FadeOut;
    // A transition out animates the picture already in the sprite; loading here would replace it
    // first.
    if (!script.JumpMode && kind != FadeOut && !IsScrollOut(kind))
        ShowSpriteImage(script, layer, picture, kind, position);

    // The characters fade in again with a new background.
    if (layer == LAYER_BACKGROUND && kind == FadeCross)
        return RunTransition(script, kind, SCENE_LAYERS);
    return RunTransition(script, kind, {layer});
}

void PreFadeScene(CScript& script, const Layers& layers, Transition kind)
{
    // Without this, an empty scene would still spend the time of a fade.
    if (!AnyLayerShown(script, layers))
        return;
    if (kind == FadeIn)
        RunTransition(script, FadeOut, layers);
    else if (kind == MosaicIn)
        RunTransition(script, MosaicOut, {LAYER_BACKGROUND});
}

} // namespace velto
