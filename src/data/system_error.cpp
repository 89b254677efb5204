#include "data/system_error.h"

#include "data/text.h"
#include "platform/services.h"

namespace velto {
namespace {

/// A path from a script can be of any length, and the box must fit the screen.
constexpr size_t MAX_TEXT_SIZE = 1023;

std::string_view AfterLastBackslash(std::string_view text)
{
    size_t start = 0;
    for (size_t i = 0; i < text.size(); i += IsSjisLeadByte(text[i]) ? 2 : 1) {
        if (text[i] == '\\')
            start = i + 1;
    }
    return text.substr(start);
}

} // namespace

void ShowSystemError(std::string_view source, int place, std::string_view message, std::string_view detail)
{
    const std::string text = Format("%s (%d)\n%s %s", AfterLastBackslash(source), place, message, detail);
    platform::ShowMessage("System Error", CutText(text, MAX_TEXT_SIZE));
}

} // namespace velto
