/*
 * Carries out changes to the layers in two places: the records in the saved state and the sprites
 * in the slot table. Functions that take just the saved state leave the sprites alone, while those
 * that change layers through the script go on to the sprites unless it is jumping. ApplyLayerTint
 * colours a sprite from the flags, and UnlockDefCg sets the flag that a list assigns to a picture.
 */
#include "stage/layers.h"

#include "data/list.h"
#include "display/display.h"

namespace velto {
namespace {

/// Three flags in a row, read as signed bytes.
std::array<int, 3> SignedFlags(const tagSAVE_DATA& state, int first)
{
    // The flags are written as unsigned bytes, so -10 is kept as 246, and the cast turns it back
    // into -10.
    const auto flag = [&](int offset) { return static_cast<int8_t>(state.flags[first + offset]); };
    return {flag(0), flag(1), flag(2)};
}

void Tint(CDIBSprite& sprite, std::array<int, 3> percent)
{
    const auto [red, green, blue] = percent;
    if (red || green || blue)
        sprite.Tint(red, green, blue);
}

} // namespace

void SwapSpriteSlots(int a, int b)
{
    std::swap(Sprites[a], Sprites[b]);
}

bool AnyLayerShown(const CScript& script, const Layers& layers)
{
    const tagLAYER_STATE& records = script.State->layers;
    return std::any_of(layers.begin(), layers.end(), [&](int layer) {
        if (script.JumpMode)
            return !records.name[layer].Empty() || (Direct3DMode && records.rainDrops[layer] != 0);
        const CDIBSprite& sprite = script.LayerSprite(layer);
        return sprite.IsValid() || sprite.HoldsRain();
    });
}

void ForgetPictures(tagSAVE_DATA& state, const Layers& layers)
{
    for (int layer : layers)
        state.layers.name[layer].Clear();
}

void EmptyRecords(tagSAVE_DATA& state, const Layers& layers)
{
    for (int layer : layers) {
        state.layers.name[layer].Clear();
        state.layers.rainDrops[layer] = 0;
    }
}

void ClearLayers(CScript& script, const Layers& layers)
{
    EmptyRecords(*script.State, layers);
    if (script.JumpMode)
        return;
    for (int layer : layers) {
        // The first character has two slots, in front of the others and behind them. Both are
        // emptied, so it does not matter which one is in use.
        if (layer == LAYER_CHARA1)
            ReleaseSprites({SPR_CHARA1, SPR_CHARA1_BEHIND});
        else
            script.LayerSprite(layer).Release();
    }
}

void CScript::ResetLayerState(int layer, tagSAVE_DATA& state)
{
    const LayerRecord old = state.layers.Get(layer);
    // The name and the look of the rain survive, but not the number of drops, the position, or the
    // animation.
    state.layers.Set(layer, {.name = old.name,
                             .rainAngle = old.rainAngle,
                             .rainDelay = old.rainDelay,
                             .rainColour = old.rainColour});
}

void RecordPicture(tagSAVE_DATA& state, int layer, std::string_view picture, Point position)
{
    // The reset has to come first: it writes the whole record and would undo the position set
    // below.
    CScript::ResetLayerState(layer, state);
    state.layers.name[layer] = picture;
    state.layers.x[layer] = position.x;
    state.layers.y[layer] = position.y;
}

void PlaceLayer(CScript& script, int layer, Point position)
{
    script.State->layers.x[layer] = position.x;
    script.State->layers.y[layer] = position.y;
    if (!script.JumpMode)
        script.LayerSprite(layer).SetPos(position.x, position.y);
}

void ExchangeLayers(CScript& script, int a, int b)
{
    tagLAYER_STATE& layers = script.State->layers;
    // A copy, because the next line overwrites this record before its contents reach the other
    // layer.
    const LayerRecord first = layers.Get(a);
    layers.Set(a, layers.Get(b));
    layers.Set(b, first);
    if (!script.JumpMode)
        SwapSpriteSlots(script.LayerToSlot(a), script.LayerToSlot(b));
}

void StartAnimation(CDIBSprite& sprite, ANIM_MODE mode, int delay)
{
    sprite.SetPaused(mode == ANIM_MODE::LOOP_STOP);
    sprite.SetPlayOnce(mode == ANIM_MODE::LOOP_NONE);
    sprite.SetFrameDelay(delay);
}

void ClearCharaTint(tagSAVE_DATA& state)
{
    std::fill_n(state.flags + FLAG_CHARA_TINT, 3, 0);
}

void ApplyLayerTint(const tagSAVE_DATA& state, int layer, CDIBSprite& sprite)
{
    if (layer == LAYER_CHARA4) {
        Tint(sprite, SignedFlags(state, FLAG_LAYER4_TINT));
    } else if (layer >= LAYER_CHARA1 && layer <= LAYER_CHARA3) {
        // Hue is kept in units of two degrees, so an odd number loses one: 45 is stored as 22 and
        // applied as 44. The tint comes after this adjustment and works on its result.
        const auto [halfHue, saturation, value] = SignedFlags(state, FLAG_CHARA_HSV);
        if (halfHue || saturation || value)
            sprite.AdjustHsv(2 * halfHue, saturation, value);
        Tint(sprite, SignedFlags(state, FLAG_CHARA_TINT));
    }
}

void CScript::UnlockDefCg(std::string_view name)
{
    const std::optional<std::string_view> designation = CgDefList.Find(name, false);
    if (!designation)
        return;
    // The list may write the flag with or without an F: "F12" and "12" both mean flag 12.
    const int flag = ParseInt(designation->substr(designation->starts_with('F') ? 1 : 0));
    // A number out of range is reported and must not reach the write below, which uses it as an
    // index.
    if (!IsFlagNumber(flag)) {
        ScriptError("フラグの範囲を超えている"_sj, *designation);
        return;
    }
    SaveData.flags[flag] = 1; // Not State: what a replay shows is unlocked for real.
    CmdFlagUpdate();
}

} // namespace velto
