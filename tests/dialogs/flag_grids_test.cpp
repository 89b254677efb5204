/*
 * Checks the text tables that show a save state's flags and variables, and the lookup of a macro's
 * value. In both grids the first row is a heading. In the flag grid the first column gives the
 * number of each row's first flag, and cells for flags that do not exist stay blank.
 */
#include "settings/dialogs/rules/flag_grids.h"

#include "data/list.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::Each;
using testing::ElementsAre;

TEST(FlagGrid, ShowsOnlyFlagsThatExist)
{
    const auto state = NewSaveData();
    std::fill_n(state->flags, SCRIPT_FLAGS, 0);
    state->flags[0] = 7;
    state->flags[2040] = 255;
    state->flags[2047] = 12;

    const Grid last = FlagGrid(*state, 2000);
    ASSERT_EQ(last.size(), 11u);
    EXPECT_THAT(last[0], ElementsAre("", "  +0", "  +1", "  +2", "  +3", "  +4", "  +5", "  +6", "  +7",
                                     "  +8", "  +9"));
    // Row 5 starts at 2000 + 4 × 10 = 2040. The last flag, 2047, is in its eighth cell, and the
    // two after it are blank.
    EXPECT_THAT(last[5],
                ElementsAre("2040", " 255", "   0", "   0", "   0", "   0", "   0", "   0", "  12", "", ""));
    EXPECT_THAT(last[6], Each(""));

    // The first eight cells stand for flags -8 to -1, so flag 0 with its 7 comes ninth.
    EXPECT_THAT(FlagGrid(*state, -8)[1], ElementsAre("  -8", "", "", "", "", "", "", "", "", "   7", "   0"));
    // The second row would start beyond the range of int, and must be blank instead of wrapping
    // round.
    EXPECT_THAT(FlagGrid(*state, INT32_MAX)[2], Each(""));
    EXPECT_EQ(FlagGrid(*state, INT32_MIN)[1][1], "");
}

TEST(FlagGrid, PagesStopAtBothEnds)
{
    // Start, previous page, next page. A page is 100 flags: 50 goes back to 0 rather than -50, and
    // 1950 goes on to 2000, the last page.
    const int cases[][3] = {
        {50, 0, 150},
        {1950, 1850, 2000},
        {2000, 1900, 2000},
        {INT32_MAX, INT32_MAX - 100, 2000},
        {INT32_MIN, 0, INT32_MIN + 100},
    };
    for (const auto& [start, previous, next] : cases) {
        EXPECT_EQ(PreviousFlagPage(start), previous);
        EXPECT_EQ(NextFlagPage(start), next);
    }
}

TEST(VariableGrid, ShowsEveryLetterButF)
{
    const auto state = NewSaveData();
    state->SetVariable('A', -5);
    state->SetVariable('F', 1);
    state->SetVariable('Z', 123456789);

    const Grid grid = VariableGrid(*state);
    ASSERT_EQ(grid[0].size(), 26u);
    // Columns follow the alphabet, so F is column 5. It shows a row of X although it was set to 1.
    EXPECT_THAT((std::array{grid[0][0], grid[1][0], grid[1][5], grid[0][25], grid[1][25]}),
                ElementsAre("   A", "     -5", "XXXXXXX", "   Z", "123456789"));
}

TEST(Macro, HasAValueOnlyWhenItNamesAFlag)
{
    const auto state = NewSaveData();
    state->flags[120] = 9;
    const char* cases[][2] = {{"F0120", "9"}, {"F2048", ""}, {"F-1", ""},
                              {"Forest", ""}, {"F", ""},     {"120", ""}};
    for (const auto& [definition, value] : cases) {
        DefineList.Set("Love", definition);
        EXPECT_EQ(LookUpMacro(*state, "Love").definition, definition);
        EXPECT_EQ(LookUpMacro(*state, "Love").value, value) << definition;
    }
    EXPECT_EQ(LookUpMacro(*state, "love").definition, "");
    // The list is global, so the macro would otherwise remain for later tests.
    DefineList = {};
}

} // namespace
} // namespace velto
