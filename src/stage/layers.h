// The eight scene layers. Every operation writes the layer's record first, and touches its sprite only
// outside jump mode. A command made of them therefore leaves the same records whether played or jumped over.
#pragma once

#include "display/sprite.h"
#include "script/script.h"

#include <vector>

namespace velto {

inline constexpr int FULL_LEVEL = 255; ///< Of alpha, brightness and mosaic.

using Layers = std::vector<int>;

inline const Layers CHARACTER_LAYERS = {LAYER_CHARA1, LAYER_CHARA2, LAYER_CHARA3};
inline const Layers PLANE_LAYERS = {LAYER_PLANE1, LAYER_PLANE2, LAYER_PLANE3};

/// What comes and goes with the background. The fourth character never does.
inline const Layers SCENE_LAYERS = {LAYER_BACKGROUND, LAYER_CHARA1, LAYER_CHARA2, LAYER_CHARA3};

/// Where the outgoing picture stays during a cross-fade.
constexpr int PartnerSlot(int slot)
{
    return slot + 1;
}

/// The two sprites change places in the drawing order. Nothing is copied.
void SwapSpriteSlots(int a, int b);

/// A picture or rain. In jump mode the sprites are out of date, and the records answer as the sprites would.
bool AnyLayerShown(const CScript& script, const Layers& layers);

/// The records lose their pictures' names, and nothing else changes.
void ForgetPictures(tagSAVE_DATA& state, const Layers& layers);

/// The records show neither picture nor rain: for layers whose sprites are about to go.
void EmptyRecords(tagSAVE_DATA& state, const Layers& layers);

/// Empties the records and takes the layers off the screen.
void ClearLayers(CScript& script, const Layers& layers);

/// Starts the layer's record afresh, with this picture in this place.
void RecordPicture(tagSAVE_DATA& state, int layer, std::string_view picture, Point position = {});

void PlaceLayer(CScript& script, int layer, Point position);
void ExchangeLayers(CScript& script, int a, int b);

void StartAnimation(CDIBSprite& sprite, ANIM_MODE mode, int delay);

/// A character's tint belongs to the background that it was chosen for, so every new one clears it.
void ClearCharaTint(tagSAVE_DATA& state);

/// Colours a picture that was just loaded for a layer. Only the four characters are ever tinted.
void ApplyLayerTint(const tagSAVE_DATA& state, int layer, CDIBSprite& sprite);

} // namespace velto
