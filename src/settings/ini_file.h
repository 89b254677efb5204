#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The text of a settings file: "[Section]" lines, "Key=value" lines and ";" comments, in Shift-JIS. Names
/// are matched without regard to case, and lines that nobody sets stay exactly as they were.
class IniFile {
public:
    explicit IniFile(std::string_view text = {});

    /// A file that is missing or cannot be read is empty.
    static IniFile Load(std::string_view path);

    /// Without the blanks around it.
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view fallback = {}) const;

    /// Decimal, or hexadecimal after "0x". Anything else gives the fallback.
    int ReadInteger(std::string_view section, std::string_view key, int fallback) const;
    bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

    void WriteString(std::string_view section, std::string_view key, std::string_view value);
    void WriteInteger(std::string_view section, std::string_view key, int value);

    /// With CR LF line breaks.
    std::string Text() const;

private:
    struct Section {
        std::optional<std::string> name; ///< None for the lines before the first heading.
        std::vector<std::string> lines;  ///< The heading first.
    };

    std::vector<Section> sections_;
};

} // namespace velto
