#include "settings/dialogs/rules/text_filters.h"

#include "data/text.h"

namespace velto {
namespace {

using CharacterTest = bool (*)(std::string_view character);

std::string KeepCharacters(std::string_view text, CharacterTest accepts)
{
    std::string kept;
    while (!text.empty()) {
        const size_t size = IsSjisLeadByte(text.front()) ? 2 : 1;
        if (size > text.size())
            break;
        if (accepts(text.substr(0, size)))
            kept += text.substr(0, size);
        text.remove_prefix(size);
    }
    return kept;
}

EditText Filter(const EditText& text, CharacterTest accepts, size_t maxBytes)
{
    EditText kept;
    kept.after = CutText(KeepCharacters(text.after, accepts), maxBytes);
    kept.before = CutText(KeepCharacters(text.before, accepts), maxBytes - kept.after.size());
    return kept;
}

} // namespace

EditText FilterName(const EditText& text)
{
    const auto accepts = [](std::string_view character) {
        return character.size() == 2 && character != "　"_sj;
    };
    return Filter(text, accepts, 2 * NAME_MAX_CHARS);
}

EditText FilterComment(const EditText& text)
{
    const auto accepts = [](std::string_view character) { return character != "\\"; };
    return Filter(text, accepts, COMMENT_MAX_BYTES);
}

} // namespace velto
