// Reading the sample's sources, which are UTF-8 text.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace velto::sample {

inline const std::filesystem::path SOURCE_FOLDER = VELTO_SAMPLE_SOURCES;

/// What to put in the place of each {{name}} in a source.
using Fields = std::map<std::string, std::string>;

/// Throws std::runtime_error when the file is missing, or holds a field that is not given.
std::string ReadSource(const std::filesystem::path& path, const Fields& fields = {});

/// The lines of a source without their indentation. Empty lines and comments are left out.
std::vector<std::string> ReadSourceLines(const std::filesystem::path& path);

/// The sources in `folder` that have the extension, in the order of their names.
std::vector<std::filesystem::path> ListSources(const std::filesystem::path& folder,
                                               std::string_view extension);

/// A line's first word, and what follows it.
std::pair<std::string, std::string> SplitFirstWord(const std::string& line);

} // namespace velto::sample
