#pragma once

namespace velto {

/// The most message positions that one script can have.
inline constexpr int VOICE_POS_MAX = 4096;

} // namespace velto
