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

enum class Stop {
    WhenCutShort, ///< The cut-short test comes before each frame.
    WhenDone,     ///< The effect has its own idea of what the player may do.
};

/// Handles events and calls `frame`, which draws, for as long as that answers true. Quitting and a return to
/// the title end every effect. False only when the program quits.
bool RunEffect(CScript& script, const std::function<bool()>& frame, Stop stop = Stop::WhenCutShort);

/// From `first` by `step`, up or down, without going beyond `last`.
struct Levels {
    int first;
    int last;
    int step;
};

/// One frame for each level. The caller sets the final state afterwards, however the effect ended.
bool RunLevels(CScript& script, Levels levels, const std::function<void(int level)>& apply,
               Stop stop = Stop::WhenCutShort);

/// Draws frames, at least one, until the sprites have done or the player cuts the wait short.
void WaitWhile(CScript& script, const std::function<bool()>& busy);

} // namespace velto
