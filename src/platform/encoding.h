// Inside the engine all text is code page 932 (Shift-JIS), since lengths, offsets and saves count its bytes.
// Every platform service takes and gives such text, and converts at its own edge with these functions.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace velto {

/// Bytes that are no character become U+FFFD.
std::string ToUtf8(std::string_view sjis);

/// Characters that Shift-JIS cannot hold are dropped.
std::string ToSjis(std::string_view utf8);

template <size_t Size>
struct Utf8Literal {
    consteval Utf8Literal(const char (&text)[Size]) { std::copy_n(text, Size, bytes); }
    char bytes[Size];
};

/// One of our own texts, written in UTF-8 and converted once: `"確認"_sj`.
template <Utf8Literal Text>
const std::string& operator""_sj()
{
    static const std::string converted = ToSjis({Text.bytes, sizeof Text.bytes - 1});
    return converted;
}

} // namespace velto
