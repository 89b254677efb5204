// How pictures come and go. What answers false does so only because the program quits.
#pragma once

#include "stage/layers.h"

#include <vector>

namespace velto {

/// An unknown word is reported, except in jump mode, and counts as FadeSet.
Transition ParseTransition(const CScript& script, std::string_view word);

/// Runs a transition on sprites, without a look at the records. With the background as the first slot it is
/// an effect on the whole scene and works by brightness; otherwise it works by alpha. Mosaics and scrolls
/// take only the first slot. `divisor` slows FadeIn and FadeOut down.
bool DoTransition(CScript& script, Transition kind, const std::vector<int>& slots, int divisor = 1);

/// The same for layers: those that leave lose their records, and in jump mode that is all.
bool RunTransition(CScript& script, Transition kind, const Layers& layers, int divisor = 1);

/// Records a layer's picture and brings it in. An empty name, or a transition out, takes the layer away.
bool ShowLayer(CScript& script, int layer, std::string_view picture, Transition kind, Point position = {});

/// Before something comes by FadeIn or MosaicIn, takes down what these layers show.
void PreFadeScene(CScript& script, const Layers& layers, Transition kind);

} // namespace velto
