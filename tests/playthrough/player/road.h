#pragma once

#include "playthrough/player/player.h"

namespace velto {

enum class Ending { Beacon, Lanterns };

// What is typed on the way.
inline constexpr std::string_view PLAYER_NAME = "そら";
inline constexpr std::string_view SAVE_COMMENT = "まいごのほし 1";

/// Is handed each sight on the way, with a name that sorts in their order.
using Camera = std::function<void(const std::string& sight, const QImage& picture)>;

/// Plays the sample from the title through an ending into the bonus screens, saving in slot 1 on the way, and
/// quits. Throws when the program does not show or play what it should.
void PlaySample(const SampleCopy& game, Drawing drawing, Ending ending, const Camera& camera);

} // namespace velto
