#include "settings/dialogs/rules/text_filters.h"

#include "platform/encoding.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

/// In UTF-8, with "|" for the caret.
std::string Filtered(EditText (*filter)(const EditText&), std::string_view typed)
{
    const size_t caret = typed.find('|');
    const EditText kept = filter({ToSjis(typed.substr(0, caret)), ToSjis(typed.substr(caret + 1))});
    return ToUtf8(kept.before) + "|" + ToUtf8(kept.after);
}

using Cases = std::vector<std::pair<std::string, std::string>>;

TEST(NameFilter, KeepsUpToThreeDoubleByteCharacters)
{
    for (const auto& [typed, kept] : Cases{
             {"ab太郎|", "太郎|"},
             {"太　|郎", "太|郎"},
             {"a |", "|"},
             {"一二三四|", "一二三|"},
             {"一四|二三", "一|二三"},
             {"|一二三四", "|一二三"},
             {"ﾀ太ﾛｳ郎|", "太郎|"},
             {"表ソ|", "表ソ|"},
         })
        EXPECT_EQ(Filtered(FilterName, typed), kept) << typed;

    EXPECT_EQ(FilterName({"太"_sj + "\x91", ""}).before, "太"_sj);
}

TEST(CommentFilter, DropsBackslashesAndKeepsWholeCharactersWithin120Bytes)
{
    const auto letters = [](size_t count) { return std::string(count, 'a'); };
    for (const auto& [typed, kept] : Cases{
             {"a\\b\\\\|c\\", "ab|c"},
             {"表ソ能|", "表ソ能|"},
             {"ﾀ表ﾁ\\|", "ﾀ表ﾁ|"},
             {letters(130) + "|", letters(120) + "|"},
             {letters(119) + "あ|", letters(119) + "|"},
             {letters(118) + "あ|", letters(118) + "あ|"},
             {letters(119) + "ﾀ|", letters(119) + "ﾀ|"},
             {"\\\\" + letters(120) + "|", letters(120) + "|"},
             {"xyz|" + letters(119), "x|" + letters(119)},
         })
        EXPECT_EQ(Filtered(FilterComment, typed), kept) << typed;
}

} // namespace
} // namespace velto
