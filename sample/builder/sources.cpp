/*
 * Finds and reads the text sources under one root folder. Whole texts have their fields filled in,
 * while line by line reading leaves fields as they are.
 */
#include "sources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace velto::sample {
namespace {

std::string ReadText(const std::filesystem::path& path)
{
    const std::ifstream file(SOURCE_FOLDER / path);
    if (!file)
        throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace

std::string ReadSource(const std::filesystem::path& path, const Fields& fields)
{
    std::string text = ReadText(path);
    // The search resumes where the replacement begins, not behind it, so a field's text may hold
    // further fields.
    for (size_t start = text.find("{{"); start != std::string::npos; start = text.find("{{", start)) {
        const size_t end = text.find("}}", start);
        const auto field = fields.find(text.substr(start + 2, end - start - 2));
        if (field == fields.end())
            throw std::runtime_error(path.string() + " has an unknown field: " + text.substr(start, 20));
        text.replace(start, end + 2 - start, field->second);
    }
    return text;
}

std::vector<std::string> ReadSourceLines(const std::filesystem::path& path)
{
    std::vector<std::string> lines;
    std::istringstream text(ReadText(path));
    // `std::ws` skips line breaks as well as blanks, which is how empty lines drop out along with
    // the indentation.
    for (std::string line; std::getline(text >> std::ws, line);) {
        if (!line.starts_with(';'))
            lines.push_back(line);
    }
    return lines;
}

std::vector<std::filesystem::path> ListSources(const std::filesystem::path& folder,
                                               std::string_view extension)
{
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::directory_iterator(SOURCE_FOLDER / folder)) {
        if (entry.path().extension() == extension)
            paths.push_back(folder / entry.path().filename());
    }
    // A directory is listed in no particular order, and sorting makes the result the same on each
    // run.
    std::ranges::sort(paths);
    return paths;
}

std::pair<std::string, std::string> SplitFirstWord(const std::string& line)
{
    // Only the first blank splits. A line without one is returned whole, with an empty rest.
    const size_t blank = line.find(' ');
    return {line.substr(0, blank), blank == std::string::npos ? "" : line.substr(blank + 1)};
}

} // namespace velto::sample
