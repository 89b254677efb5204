/*
 * Converts between one layer's record as a value and the save layout, which keeps a separate array
 * for each field. Get gathers one layer's elements into a LayerRecord and Set spreads such a
 * record out again. CopyFrom in the header chains the two, which carries layers between the game
 * state and the backlog although their names differ in width.
 */
#include "script/state/layer_state.h"

namespace velto {

// The initialisers must stay in the order in which LayerRecord declares its fields. One that is
// left out compiles and quietly yields the default.
template <size_t NameSize>
LayerRecord LayerArrays<NameSize>::Get(int layer) const
{
    return {
        .name = std::string(name[layer].View()),
        .x = x[layer],
        .y = y[layer],
        .brightness = brightness[layer],
        .alpha = alpha[layer],
        .scrollLoop = scrollLoop[layer],
        .moveX = moveX[layer],
        .moveY = moveY[layer],
        .angle = angle[layer],
        .zoomX = zoomX[layer],
        .zoomY = zoomY[layer],
        .zoomAnchor = zoomAnchor[layer],
        .rotationCentre = rotationCentre[layer],
        .animMode = animMode[layer],
        .animDelay = animDelay[layer],
        .orbitStep = orbitStep[layer],
        .orbitTilt = orbitTilt[layer],
        .orbitRadiusX = orbitRadiusX[layer],
        .orbitRadiusY = orbitRadiusY[layer],
        .orbitAngle = orbitAngle[layer],
        .rainDrops = rainDrops[layer],
        .rainAngle = rainAngle[layer],
        .rainDelay = rainDelay[layer],
        .rainColour = rainColour[layer],
    };
}

// Mirrors Get: a new field has to be added to both, or it is lost in CopyFrom. `layer` must be 0
// to 7, as nothing here checks it.
template <size_t NameSize>
void LayerArrays<NameSize>::Set(int layer, const LayerRecord& record)
{
    name[layer] = record.name;
    x[layer] = record.x;
    y[layer] = record.y;
    brightness[layer] = record.brightness;
    alpha[layer] = record.alpha;
    scrollLoop[layer] = record.scrollLoop;
    moveX[layer] = record.moveX;
    moveY[layer] = record.moveY;
    angle[layer] = record.angle;
    zoomX[layer] = record.zoomX;
    zoomY[layer] = record.zoomY;
    zoomAnchor[layer] = record.zoomAnchor;
    rotationCentre[layer] = record.rotationCentre;
    animMode[layer] = record.animMode;
    animDelay[layer] = record.animDelay;
    orbitStep[layer] = record.orbitStep;
    orbitTilt[layer] = record.orbitTilt;
    orbitRadiusX[layer] = record.orbitRadiusX;
    orbitRadiusY[layer] = record.orbitRadiusY;
    orbitAngle[layer] = record.orbitAngle;
    rainDrops[layer] = record.rainDrops;
    rainAngle[layer] = record.rainAngle;
    rainDelay[layer] = record.rainDelay;
    rainColour[layer] = record.rainColour;
}

// The member bodies are visible only in this source, so each width used elsewhere needs its
// instantiation here.
template struct LayerArrays<64>;
template struct LayerArrays<32>;

} // namespace velto
