// Working with Shift-JIS bytes. The second byte of a character can look like ASCII (表 ends in a backslash),
// so nothing here cuts between a character's two bytes.
#pragma once

#include "platform/encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace velto {

/// The rule of the script language and the text layout. It is wider than Shift-JIS: 0xA0 and the half-width
/// katakana from 0xC0 on count too.
constexpr bool IsLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0xA0) || (byte >= 0xC0 && byte <= 0xFC);
}

/// The bytes of the character that begins with this one, by that rule.
constexpr int CharacterLength(char first)
{
    return IsLeadByte(first) ? 2 : 1;
}

/// The rule of Shift-JIS itself, for text that the player typed or the desktop will show.
constexpr bool IsSjisLeadByte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

constexpr bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

/// The longest beginning of `text` that has at most `maxBytes` and ends on a whole character.
std::string_view CutText(std::string_view text, size_t maxBytes);

/// Byte by byte, with only the letters A to Z folded.
bool EqualsNoCase(std::string_view a, std::string_view b);
bool EndsWithNoCase(std::string_view text, std::string_view ending);
std::string FoldCase(std::string_view text);

/// Without the blanks and tabs at both ends.
std::string_view Trim(std::string_view text);

/// The pieces between the separators, empty ones included. The separator must lie below 0x40, where no second
/// byte does.
std::vector<std::string_view> Split(std::string_view text, char separator);

/// The number that `text` begins with, after any blanks and a sign; 0 when there is none. Wraps at 32 bits.
int32_t ParseInt(std::string_view text, int base = 10);

/// The same with an optional fraction, whatever the locale. Always finite.
double ParseDecimal(std::string_view text);

namespace detail {

template <typename T>
auto Printable(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return value;
    else
        return std::string(value);
}

template <typename T>
auto Plain(const T& value)
{
    if constexpr (std::is_arithmetic_v<T>)
        return value;
    else
        return value.c_str();
}

std::string Print(const char* format, ...);

} // namespace detail

/// Like printf, but "%s" takes any kind of string.
template <typename... Values>
std::string Format(const std::string& format, Values... values)
{
    return detail::Print(format.c_str(), detail::Plain(detail::Printable(values))...);
}

/// A zero-terminated text field of a file format.
template <size_t Size>
struct FixedText {
    /// Safe also when a damaged file left the terminator out.
    std::string_view View() const { return {bytes, strnlen(bytes, Size - 1)}; }
    operator std::string_view() const { return View(); }

    /// Text that does not fit is cut at a character boundary.
    FixedText& operator=(std::string_view text)
    {
        const std::string_view kept = CutText(text, Size - 1);
        if (!kept.empty())
            std::memmove(bytes, kept.data(), kept.size());
        std::fill(bytes + kept.size(), bytes + Size, '\0');
        return *this;
    }

    bool Empty() const { return bytes[0] == '\0'; }
    void Clear() { bytes[0] = '\0'; }

    /// Mends a field that a damaged file filled to its end.
    void Terminate()
    {
        if (strnlen(bytes, Size) == Size)
            *this = std::string_view(bytes, Size);
    }

    char bytes[Size];
};

} // namespace velto
