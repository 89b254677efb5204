// Finds a message that nobody has read yet, which shows a tester the routes still to be played. Reports are
// lines for the debug form, and the read marks stay as they are.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The report on the first unread `vo` of a decoded script, or nothing when all are read.
std::optional<std::vector<std::string>> FindUnreadVoice(std::string_view path, std::string_view script);

/// Searches the loose scripts or, when there is none, those of the archive.
std::vector<std::string> SearchScriptsForUnread();

} // namespace velto
