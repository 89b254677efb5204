#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The text editor's arguments. `pattern` is split at blanks outside double quotes; only then does "%s"
/// become the file and any other "%" pair the line, so that no file name can add an argument. Without a
/// pattern the file is the only one.
std::vector<std::string> EditorArguments(std::string_view pattern, std::string_view file, int line);

} // namespace velto
