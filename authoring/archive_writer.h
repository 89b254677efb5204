#pragma once

#include "data/bytes.h"
#include "data/scramble.h"

#include <optional>
#include <string>

namespace velto::authoring {

struct ArchiveEntry {
    std::string name; ///< Shift-JIS, without a folder, at most 23 bytes.
    Bytes data;
};

/// With a key for the script archive, whose directory is scrambled, and without for the sound archive.
/// Throws std::length_error for a name that does not fit.
Bytes MakeArchive(const std::vector<ArchiveEntry>& entries, std::optional<ScrambleKey> key = std::nullopt);

/// Scrambles the head of each entry as well as the directory.
Bytes MakePictureArchive(std::vector<ArchiveEntry> entries, ScrambleKey key);

} // namespace velto::authoring
