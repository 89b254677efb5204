/*
 * Cuts, compares, splits, parses and formats byte strings. The views from CutText, Trim and Split
 * point into the caller's bytes, which must outlive them. Both number parsers let TakeSign strip
 * blanks and a sign first, and neither reports an error: text without a number gives 0.
 */
#include "data/text.h"

#include <charconv>
#include <cmath>
#include <cstdarg>

namespace velto {
namespace {

constexpr char FoldLetter(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// 16 for anything that is no digit in any base we use.
constexpr int DigitValue(char c)
{
    const char letter = FoldLetter(c);
    if (IsDigit(c))
        return c - '0';
    return letter >= 'a' && letter <= 'f' ? letter - 'a' + 10 : 16;
}

/// Takes leading blanks and a sign off `text`. True for a minus.
bool TakeSign(std::string_view& text)
{
    while (text.starts_with(' ') || text.starts_with('\t'))
        text.remove_prefix(1);
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

} // namespace

std::string_view CutText(std::string_view text, size_t maxBytes)
{
    if (text.size() <= maxBytes)
        return text;
    size_t end = 0;
    // `end` trails `next` by one character, and the size check above keeps text[next] in range.
    // With two single bytes, then a two-byte character, and maxBytes 3, `next` runs 0, 1, 2, 4 and
    // `end` stays 2.
    for (size_t next = 0; next <= maxBytes; next += IsSjisLeadByte(text[next]) ? 2 : 1)
        end = next;
    return text.substr(0, end);
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, {}, FoldLetter, FoldLetter);
}

bool EndsWithNoCase(std::string_view text, std::string_view ending)
{
    return text.size() >= ending.size() && EqualsNoCase(text.substr(text.size() - ending.size()), ending);
}

std::string FoldCase(std::string_view text)
{
    std::string folded(text);
    std::ranges::transform(folded, folded.begin(), FoldLetter);
    return folded;
}

std::string_view Trim(std::string_view text)
{
    // For blanks only, the first search gives npos, which min turns into the full size; below,
    // npos + 1 wraps to 0.
    text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
    return text.substr(0, text.find_last_not_of(" \t") + 1);
}

std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> pieces;
    for (size_t end = text.find(separator); end != std::string_view::npos; end = text.find(separator)) {
        pieces.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    pieces.push_back(text);
    return pieces;
}

int32_t ParseInt(std::string_view text, int base)
{
    const bool negative = TakeSign(text);
    // Unsigned, so that overflow wraps instead of being undefined. In base 10, "-12x" stops at the
    // x and gives -12.
    uint32_t value = 0;
    for (const char c : text) {
        const int digit = DigitValue(c);
        if (digit >= base)
            break;
        value = value * base + digit;
    }
    return static_cast<int32_t>(negative ? 0 - value : value);
}

double ParseDecimal(std::string_view text)
{
    const bool negative = TakeSign(text);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the 0 when it finds no number, but it accepts "inf" and "nan".
    if (!std::isfinite(value))
        return 0;
    return negative ? -value : value;
}

std::string detail::Print(const char* format, ...)
{
    va_list values;
    va_start(values, format);
    const int length = std::vsnprintf(nullptr, 0, format, values);
    va_end(values);

    std::string text(std::max(length, 0), '\0');
    // The measuring call used up the arguments, so the list must be started again.
    va_start(values, format);
    std::vsnprintf(text.data(), text.size() + 1, format, values);
    va_end(values);
    return text;
}

} // namespace velto
