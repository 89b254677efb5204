// A script file is one marker byte followed by the text. Offsets into a script count the marker as 0.
#pragma once

#include "data/bytes.h"

#include <optional>
#include <string>
#include <vector>

namespace velto {

inline constexpr char SCRIPT_SCRAMBLED = 'X';
inline constexpr char SCRIPT_PLAIN = 'N'; ///< Any other marker means plain text too.

/// The script as the interpreter reads it, marker included: unscrambled, and with CR LF for each LF when it
/// holds no CR at all. Nothing when it is scrambled and Game.ini has no ScriptKey (see MissingKeyText).
std::optional<std::string> DecodeScript(ByteView file);

/// The offsets of the voice commands of a decoded script, at most VOICE_POS_MAX. "vo_sel n" takes one more
/// for each of its n choices. Saves and read marks hold indexes into this list, so its rules must never
/// change.
std::vector<int> FindVoicePositions(std::string_view script);

} // namespace velto
