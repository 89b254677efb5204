/*
 * Tests two lists with fixed limits: CList, which maps keys to values, and CReadList, which keeps
 * for each script its text offsets and the marks of what was read. The ReadMarks fixture registers
 * offsets in the order a script load would, and compares saved files byte by byte, so these tests
 * also pin the file format.
 */
#include "data/list.h"
#include "data/read_list.h"
#include "support/full_disk.h"
#include "support/game_folder.h"

#include <gtest/gtest.h>

namespace velto {
namespace {

using namespace std::literals;

TEST(List, SetsByExactKeyAndFindsEitherWay)
{
    CList list;
    // "A" is overwritten and "a" becomes an entry of its own. A search that ignores case then
    // meets "A" first and gives 2.
    EXPECT_TRUE(list.Set("A", "1") && list.Set("A", "2") && list.Set("a", "3"));
    EXPECT_EQ(list.Find("a", true), "3");
    EXPECT_EQ(list.Find("a", false), "2");
    EXPECT_FALSE(list.Find("b", false));

    // Adds 998 entries to the two above, which fills the list at 1000. After that even a change to
    // an existing key is refused.
    for (int i = 2; i < 1000; ++i)
        ASSERT_TRUE(list.Set(std::to_string(i), ""));
    EXPECT_FALSE(list.Set("A", "4"));
    EXPECT_EQ(list.Find("A", true), "2");
}

class ReadMarks : public testing::Test {
protected:
    void Register(std::string_view script, const std::vector<int>& offsets)
    {
        // Clears the old offsets first, or a shorter second registration would leave some of the
        // first behind.
        marks.ResetPositions(script);
        for (int index = 0; index < std::ssize(offsets); ++index)
            marks.SetPosition(script, index, offsets[index]);
    }

    std::string Saved() { return marks.Save("marks") ? folder.Read("marks") : "(failed)"; }

    GameFolder folder;
    CReadList marks;
};

TEST_F(ReadMarks, OffsetsAndIndexesLeadToEachOther)
{
    Register("a", {10, 20, 27, 27, 50});
    EXPECT_EQ(marks.FindIndex("A", 50), 4);
    // Offset 27 is there twice, and the lower index wins. Offset 11 lies between 10 and 20 and
    // gives index 0.
    EXPECT_EQ(marks.FindIndex("a", 27), 2);
    EXPECT_EQ(marks.FindIndex("a", 11), 0);
    EXPECT_EQ(marks.GetPosition("a", 1), 20);
    for (const int index : {-1, 5, VOICE_POS_MAX})
        EXPECT_EQ(marks.GetPosition("a", index), 1);
    EXPECT_EQ(marks.GetPosition("unknown", 0), 1);

    // Answers the mark as it was before, and with true sets it as well.
    EXPECT_FALSE(marks.CheckRead("a", 1, true));
    Register("a", {5, 50});
    EXPECT_EQ(marks.FindIndex("a", 50), 1);
    EXPECT_TRUE(marks.CheckRead("a", 1, false)) << "Loading a script again keeps its marks";
}

TEST_F(ReadMarks, EveryScriptKeepsOneRecordInWhateverOrderItIsAsked)
{
    for (const char* script : {"a", "b", "c"})
        Register(script, {10, 20});
    for (const char* script : {"c", "B", "A", "c", "b"})
        marks.CheckRead(script, 1, true);
    // CheckRead creates a record even when it sets no mark, but IsRead does not: "new" is in the
    // file below and the other name is missing.
    EXPECT_FALSE(marks.CheckRead("new", 0, false) || marks.IsRead("only looked at", 0));
    EXPECT_FALSE(marks.CheckRead("", 0, true) || marks.CheckRead("a", -1, true) ||
                 marks.CheckRead("a", VOICE_POS_MAX, true));
    // A record is the name, a null, one byte for each index up to the last one read, and \377 as
    // its end.
    EXPECT_EQ(Saved(), "a\0\0\1\377b\0\0\1\377c\0\0\1\377new\0\377"s);
}

TEST_F(ReadMarks, TheLimitsAreSilentAndSurviveTheFile)
{
    std::vector<int> offsets;
    // Registers one offset more than fits, and the last is dropped without a report.
    for (int i = 0; i <= VOICE_POS_MAX; ++i)
        offsets.push_back(10 + i);
    const std::string longName(300, 'n');
    Register(longName, offsets);
    EXPECT_EQ(marks.FindIndex(longName, offsets.back()), -1);
    marks.CheckRead(longName, VOICE_POS_MAX - 1, true);
    // Together with the long name these 999 make 1000 records, so the next script finds no room.
    for (int i = 1; i < 1000; ++i)
        ASSERT_TRUE(marks.Add(std::to_string(i)));
    EXPECT_FALSE(marks.CheckRead("one too many", 0, true) || marks.IsRead("one too many", 0));

    const std::string file = Saved();
    ASSERT_TRUE(marks.Load("marks"));
    EXPECT_TRUE(marks.IsRead(longName, VOICE_POS_MAX - 1));
    EXPECT_EQ(Saved(), file);
}

TEST_F(ReadMarks, ADamagedFileGivesWhatItHolds)
{
    // The first record has more marks than the limit. The second lacks its end byte, and its 7 is
    // no valid mark: it is saved as 0, while the 1 counts.
    folder.Write("marks", "long\0"s + std::string(5000, 1) + "\377cut\0\7\1"s);
    ASSERT_TRUE(marks.Load("marks"));
    EXPECT_EQ(Saved(), "long\0"s + std::string(VOICE_POS_MAX, 1) + "\377cut\0\0\1\377"s);
}

TEST_F(ReadMarks, NeitherAnEmptyListNorAFailedWriteHarmsTheFile)
{
    folder.Write("marks", "old");
    EXPECT_FALSE(marks.Load("missing"));
    // Saving an empty list reports success but leaves the old file in place.
    EXPECT_EQ(Saved(), "old");

    marks.Add("script");
    {
        const FullDisk disk(2);
        EXPECT_FALSE(marks.Save("marks"));
    }
    EXPECT_EQ(folder.Read("marks"), "old");
}

} // namespace
} // namespace velto
