// The frame loop that every effect and every wait of the stage runs in. Effects advance by the frame, not by
// the clock, so their length follows the frame pacing.
#pragma once

#include "script/script.h"

#include <functional>

namespace velto {

/// What an effect adds to its level in each frame, by the player's setting. At least 1.
int EffectStep(int divisor = 1);

/// Ctrl or skip mode.
bool IsSkipping();

/// The cut-short test without its click: skipping, or auto mode where the settings say so.
bool IsHurrying();

/// When the cut-short test is made.
enum class CutShort {
    BeforeFrame,
    ClickFirst, ///< Before the frame too, but a click is taken even while Ctrl is held.
    AfterFrame,
    Never, ///< The effect has its own idea of what the player may do.
};

/// Handles events and calls `frame`, which draws, for as long as that answers true. Quitting and a return to
/// the title end every effect. False only when the program quits.
bool RunEffect(CScript& script, const std::function<bool()>& frame, CutShort when = CutShort::BeforeFrame);

/// From `first` by `step`, up or down, without going beyond `last`.
struct Levels {
    int first;
    int last;
    int step;
};

/// One frame for each level. The caller sets the final state afterwards, however the effect ended.
bool RunLevels(CScript& script, Levels levels, const std::function<void(int level)>& apply,
               CutShort when = CutShort::BeforeFrame);

} // namespace velto
