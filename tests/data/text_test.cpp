/*
 * Checks the helpers for Shift-JIS text, number parsing and arithmetic, and ByteReader, mostly at
 * the edges where plain C++ would cut a character, overflow or read past the end.
 */
#include "data/byte_reader.h"
#include "data/numbers.h"
#include "data/text.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

TEST(Text, IsNeverCutInsideACharacter)
{
    const std::string text = "a表ﾀあ"_sj;
    // The index is the limit in bytes. The characters take 1, 2, 1 and 2, so limits 2 and 5 fall
    // inside one and give the same text as the limit before.
    const char* const expected[] = {"", "a", "a", "a表", "a表ﾀ", "a表ﾀ", "a表ﾀあ", "a表ﾀあ"};
    for (size_t limit = 0; limit < std::size(expected); ++limit)
        EXPECT_EQ(ToUtf8(CutText(text, limit)), expected[limit]);

    FixedText<5> field;
    // The text takes all five bytes and leaves no room for the terminator, so the last character
    // goes.
    field = "aあい"_sj;
    EXPECT_EQ(field.View(), "aあ"_sj);
    std::memcpy(field.bytes, "a\x82\xA0\x82\xA2", 5);
    // Cutting at the last byte would leave a lone 0x82 at index 3, so the text has to end there.
    field.Terminate();
    EXPECT_EQ(field.bytes, "aあ"_sj);
}

TEST(Text, ConversionSurvivesWhatTheOtherSideCannotHold)
{
    // Characters that Shift-JIS lacks are left out. The 0x5C inside 表 is the code of a backslash
    // but must stay part of its character.
    EXPECT_EQ(ToSjis("é表☃～\\"), "\x95\x5C\x81\x60\\");
    EXPECT_EQ(ToUtf8("a\x82"), "a\uFFFD");
}

TEST(Text, OnlyAsciiLettersAreFolded)
{
    EXPECT_TRUE(EqualsNoCase("Cg\\A.psd", "cG\\a.PSD"));
    // These pairs differ by 0x20, just as capital and small letters do, but are no ASCII letters.
    EXPECT_FALSE(EqualsNoCase("[", "{") || EqualsNoCase("\xC0", "\xE0") || EqualsNoCase("a", "ab"));
    EXPECT_TRUE(EndsWithNoCase("a.WAV", ".wav"));
    EXPECT_FALSE(EndsWithNoCase("wav", ".wav"));
}

TEST(Text, IsSplitTrimmedAndFormatted)
{
    EXPECT_THAT(Split(":a::b", ':'), testing::ElementsAre("", "a", "", "b"));
    EXPECT_EQ(Trim(" \ta b "), "a b");
    EXPECT_EQ(Trim("  "), "");
    const std::string longText(5000, 'x');
    // The view is not terminated after its two characters, so the format must go by its length.
    // The long text must arrive uncut.
    EXPECT_EQ(Format("%s %03d %s", std::string_view("abc").substr(0, 2), 7, longText), "ab 007 " + longText);
}

TEST(Numbers, WhateverComesInGivesADefinedResult)
{
    // 4294967297 is 2^32 + 1 and wraps to 1.
    const std::pair<const char*, int> integers[] = {{" -12x", -12}, {"+3", 3}, {"x", 0}, {"4294967297", 1}};
    for (const auto& [text, value] : integers)
        EXPECT_EQ(ParseInt(text), value) << text;
    const std::pair<const char*, double> decimals[] = {{"-1.5x", -1.5}, {"inf", 0}, {"nan", 0}, {"1e999", 0}};
    for (const auto& [text, value] : decimals)
        EXPECT_EQ(ParseDecimal(text), value) << text;

    EXPECT_EQ(Truncate(-1.9), -1);
    EXPECT_EQ(Truncate(1e30), INT32_MAX);
    EXPECT_EQ(Truncate(std::nan("")), 0);
    // The true quotient 2^31 does not fit an int, and a plain division would be undefined.
    EXPECT_EQ(Divide(INT32_MIN, -1), INT32_MIN);
    // The combined value is zero only if each of the four results is.
    EXPECT_EQ(Divide(1, 0) | Remainder(1, 0) | Remainder(INT32_MIN, -1) | Random(0), 0);
}

TEST(ByteReader, ReadsBothOrdersAndFailsForGoodAtTheEnd)
{
    const Bytes bytes{0xFF, 0xFE, 1, 2, 3, 4};
    ByteReader little(bytes);
    EXPECT_EQ(little.I16(), -257);
    EXPECT_EQ(little.U32(), 0x04030201);
    EXPECT_TRUE(little.Ok());

    ByteReader big(bytes, std::endian::big);
    ByteReader section = big.Section(3);
    EXPECT_EQ(section.I16(), -2);
    // One byte is left for a two-byte read, so it gives 0 and fails the section, but not the
    // reader it came from.
    EXPECT_EQ(section.U16(), 0);
    EXPECT_TRUE(big.Ok() && !section.Ok());

    EXPECT_FALSE(big.Section(SIZE_MAX).Ok());
    // Asking for too long a section failed the reader itself, and seeking back does not revive it.
    big.Seek(0);
    EXPECT_EQ(big.U8(), 0);
    EXPECT_FALSE(big.Ok());
}

} // namespace
} // namespace velto
