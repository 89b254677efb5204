/*
 * Checks how script bytes become text, with the scrambling undone and the line ends completed, and
 * how FindVoicePositions then lists the voice commands by their offsets in such text.
 */
#include "authoring/script_writer.h"
#include "data/read_list.h"
#include "data/script_file.h"
#include "settings/game_profile.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

TEST(ScriptFile, AScrambledOneNeedsItsKey)
{
    // A leading X marks a scrambled script and decodes to N. The two key bytes alternate from the
    // byte after it.
    const Bytes file{'X', 'a' ^ 0x71, 'b' ^ 0x37, 'c' ^ 0x71};
    Profile.ScriptKey.reset();
    EXPECT_FALSE(DecodeScript(file));
    EXPECT_EQ(DecodeScript(AsBytes("?abc")), "?abc");

    Profile.ScriptKey = {0x71, 0x37};
    EXPECT_EQ(DecodeScript(file), "Nabc");
    EXPECT_EQ(DecodeScript(AsBytes("X")), "N");
    EXPECT_EQ(DecodeScript(authoring::MakeScript("あ\nb\r\n", Profile.ScriptKey)), "N\x82\xA0\r\nb\r\n");
}

TEST(ScriptFile, LineFeedsGetACarriageReturnOnlyWhenThereIsNoneAtAll)
{
    // The first byte is the marker's place, so a line feed there gets no carriage return.
    EXPECT_EQ(DecodeScript(AsBytes("\na\nb\n")), "\na\r\nb\r\n");
    EXPECT_EQ(DecodeScript(AsBytes("Na\nb\r\n")), "Na\nb\r\n");
}

TEST(ScriptFile, VoiceCommandsAreNumberedInTextOrder)
{
    // In the third case vo_sel at 2 gives one entry, and its count of 3 gives three more, all at
    // the number's offset 9. A semicolon hides the rest of its line, unless it is the second byte
    // of a character, as after 0x81.
    const std::pair<std::string_view, std::vector<int>> cases[] = {
        {"N vo a\r\nvox\tb", {2, 8}},
        {"Nvo a", {}},
        {"N\nvo_sel 3 vo a", {2, 9, 9, 9, 11}},
        {"N vo_sel \r\n1", {2, 9}},
        {"N vo_sel -3", {2}},
        {"N xvo_sel 3 avo b vol c vo\r\n", {}},
        {"N; vo a\r\nvo b", {9}},
        {"N \x81 vo a", {4}},
        {"N \x81; vo a", {5}},
        // The text may end anywhere.
        {"", {}},
        {"N vo", {}},
        {"N vo_sel ", {2}},
        {"N ; vo a", {}},
        {"N \x81", {}},
    };
    for (const auto& [script, positions] : cases)
        EXPECT_EQ(FindVoicePositions(script), positions) << script;
    // A huge count in a script must stop at the limit and not fill the memory.
    EXPECT_EQ(FindVoicePositions("N vo_sel 2000000000 vo a").size(), VOICE_POS_MAX);
}

} // namespace
} // namespace velto
