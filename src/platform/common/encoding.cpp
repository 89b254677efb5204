/*
 * Converts text between UTF-8 and code page 932 through iconv. Each direction has one Converter,
 * made at its first call and then kept, which steps over bytes it cannot convert instead of
 * failing.
 */
#include "platform/encoding.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace velto {
namespace {

class Converter {
public:
    Converter(const char* from, const char* to, std::string_view substitute)
        : handle_(iconv_open(to, from)), substitute_(substitute)
    {
        if (reinterpret_cast<intptr_t>(handle_) == -1)
            throw std::runtime_error("The C library has no converter for code page 932");
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() { iconv_close(handle_); }

    std::string operator()(std::string_view text) const
    {
        // Plain ASCII reads the same in both encodings, so it needs no iconv.
        if (std::ranges::all_of(text, [](unsigned char byte) { return byte < 0x80; }))
            return std::string(text);

        // No byte grows beyond three in either direction, so the room never runs out.
        std::string result(text.size() * 3, '\0');
        char* in = const_cast<char*>(text.data());
        char* out = result.data();
        size_t inLeft = text.size();
        size_t outLeft = result.size();
        // iconv stops with `in` at the byte it cannot convert. The substitute takes its place, one
        // byte is dropped, and the conversion goes on from the next.
        while (iconv(handle_, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) && errno != E2BIG) {
            out = std::ranges::copy(substitute_, out).out;
            outLeft -= substitute_.size();
            ++in;
            --inLeft;
        }
        result.resize(result.size() - outLeft);
        return result;
    }

private:
    iconv_t handle_;
    std::string_view substitute_;
};

} // namespace

std::string ToUtf8(std::string_view sjis)
{
    // U+FFFD takes three bytes in UTF-8, just the room kept for each byte dropped.
    static const Converter convert("CP932", "UTF-8", "\uFFFD");
    return convert(sjis);
}

std::string ToSjis(std::string_view utf8)
{
    static const Converter convert("UTF-8", "CP932", "");
    return convert(utf8);
}

} // namespace velto
