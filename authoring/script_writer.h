#pragma once

#include "data/bytes.h"
#include "data/scramble.h"

#include <optional>

namespace velto::authoring {

/// A script file from UTF-8 source: the marker, then the text in Shift-JIS with CR LF line breaks, scrambled
/// when a key is given. Nothing is put before the text, and a voice command in first place gets no read mark.
Bytes MakeScript(std::string_view utf8, std::optional<ScrambleKey> key = std::nullopt);

} // namespace velto::authoring
