#include "settings/ini_file.h"

#include "data/file.h"
#include "data/text.h"

#include <charconv>

namespace velto {
namespace {

std::optional<std::string> HeadingOf(std::string_view line)
{
    line = Trim(line);
    if (!line.starts_with('['))
        return std::nullopt;
    size_t end = 1;
    while (end < line.size() && line[end] != ']')
        end += IsSjisLeadByte(line[end]) ? 2 : 1;
    return std::string(Trim(line.substr(1, end - 1)));
}

/// A comment never matches, since no key begins with a semicolon.
bool HoldsKey(std::string_view line, std::string_view key)
{
    const size_t equals = line.find('=');
    return equals != std::string_view::npos && EqualsNoCase(Trim(line.substr(0, equals)), key);
}

/// These two give the first that matches, or null.
template <typename Sections>
auto* FindSection(Sections& sections, std::string_view name)
{
    const auto found = std::ranges::find_if(
        sections, [&](const auto& each) { return each.name && EqualsNoCase(*each.name, name); });
    return found == sections.end() ? nullptr : &*found;
}

template <typename Lines>
auto* FindLine(Lines& lines, std::string_view key)
{
    const auto found =
        std::ranges::find_if(lines, [&](const std::string& line) { return HoldsKey(line, key); });
    return found == lines.end() ? nullptr : &*found;
}

std::optional<int> ParseWholeInteger(std::string_view text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    const bool hexadecimal = EqualsNoCase(text.substr(0, 2), "0x");
    if (hexadecimal)
        text.remove_prefix(2);

    uint32_t value = 0;
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value, hexadecimal ? 16 : 10);
    const uint32_t limit = hexadecimal ? UINT32_MAX : uint32_t{INT32_MAX} + negative;
    if (error != std::errc() || stop != end || value > limit)
        return std::nullopt;
    return static_cast<int>(negative ? 0 - value : value);
}

} // namespace

IniFile::IniFile(std::string_view text) : sections_(1)
{
    std::vector<std::string_view> lines = Split(text, '\n');
    if (lines.back().empty())
        lines.pop_back();
    for (std::string_view line : lines) {
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (std::optional<std::string> heading = HeadingOf(line))
            sections_.push_back({std::move(heading)});
        sections_.back().lines.emplace_back(line);
    }
}

IniFile IniFile::Load(std::string_view path)
{
    return IniFile(AsText(ReadWholeFile(path).value_or(Bytes())));
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view fallback) const
{
    const Section* found = FindSection(sections_, section);
    const std::string* line = found ? FindLine(found->lines, key) : nullptr;
    if (!line)
        return std::string(fallback);
    const std::string_view value = std::string_view(*line).substr(line->find('=') + 1);
    return std::string(Trim(value.substr(0, value.find('\0'))));
}

int IniFile::ReadInteger(std::string_view section, std::string_view key, int fallback) const
{
    return ParseWholeInteger(ReadString(section, key)).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const
{
    return ReadInteger(section, key, fallback) != 0;
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    Section* target = FindSection(sections_, section);
    if (!target) {
        sections_.push_back({std::string(section), {Format("[%s]", section)}});
        target = &sections_.back();
    }

    // A line break would let a value pose as further settings.
    std::string line = Format("%s=%s", key, value.substr(0, value.find_first_of("\r\n")));
    std::vector<std::string>& lines = target->lines;
    if (std::string* existing = FindLine(lines, key)) {
        *existing = std::move(line);
        return;
    }

    // Blank lines and comments at the section's end lead up to the next one.
    const auto last = std::find_if(lines.rbegin(), lines.rend(), [](std::string_view each) {
        return !Trim(each).empty() && !Trim(each).starts_with(';');
    });
    lines.insert(last.base(), std::move(line));
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

std::string IniFile::Text() const
{
    std::string text;
    for (const Section& section : sections_) {
        for (const std::string& line : section.lines)
            text.append(line).append("\r\n");
    }
    return text;
}

} // namespace velto
