// What the backlog viewer draws: its window, and one entry's text with the older ones above it.
#pragma once

#include "script/state/save_data.h"

namespace velto {

/// The viewer's window and name plate, without its buttons.
void SetupBacklogScreen(const tagSAVE_DATA& state);

/// The entry of that age with its speaker and the page counter.
void DrawBacklogEntry(const tagSAVE_DATA& state, int age);

} // namespace velto
