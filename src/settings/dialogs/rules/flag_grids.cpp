/*
 * Formats the flags and variables of a save state as text grids, and works out page starts and
 * macro values. It uses no widgets and keeps no state of its own; the macro definitions come from
 * DefineList.
 */
#include "settings/dialogs/rules/flag_grids.h"

#include "data/list.h"

namespace velto {
namespace {

constexpr int FLAGS_PER_ROW = 10;
constexpr int FLAG_ROWS = 10;
constexpr int FLAGS_PER_PAGE = FLAGS_PER_ROW * FLAG_ROWS;
constexpr int LAST_PAGE_START = 2000;

} // namespace

Grid FlagGrid(const tagSAVE_DATA& state, int start)
{
    Grid grid(1 + FLAG_ROWS, Grid::value_type(1 + FLAGS_PER_ROW));
    for (int column = 0; column < FLAGS_PER_ROW; ++column)
        grid[0][1 + column] = Format("  +%d", column);

    // A start of 150 gives rows 150, 160 and so on to 240. Rows that would begin at SCRIPT_FLAGS
    // or beyond stay blank, and the grid keeps its size.
    for (int row = 0, first = start; row < FLAG_ROWS && first < SCRIPT_FLAGS; ++row, first += FLAGS_PER_ROW) {
        grid[1 + row][0] = Format("%4d", first);
        for (int column = 0; column < FLAGS_PER_ROW; ++column) {
            if (IsFlagNumber(first + column))
                grid[1 + row][1 + column] = Format("%4d", state.flags[first + column]);
        }
    }
    return grid;
}

Grid VariableGrid(const tagSAVE_DATA& state)
{
    Grid grid(2);
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        grid[0].push_back(Format("   %c", letter));
        // In a script F begins a flag's name, so there is no such variable to watch.
        grid[1].push_back(letter == 'F' ? "XXXXXXX" : Format("%7d", state.Variable(letter)));
    }
    return grid;
}

int PreviousFlagPage(int start)
{
    // Clamped before subtracting: 250 gives 150, and 30 gives 0.
    return std::max(start, FLAGS_PER_PAGE) - FLAGS_PER_PAGE;
}

int NextFlagPage(int start)
{
    // Clamped before adding, so even a huge start cannot overflow: 1950 becomes 1900, then 2000.
    return std::min(start, LAST_PAGE_START - FLAGS_PER_PAGE) + FLAGS_PER_PAGE;
}

MacroMeaning LookUpMacro(const tagSAVE_DATA& state, std::string_view name)
{
    const std::string_view definition = DefineList.Find(name, true).value_or("");
    MacroMeaning meaning{std::string(definition)};
    // A definition such as F12 also gets the value of flag 12; for others the value stays empty.
    if (definition.size() > 1 && definition[0] == 'F' && IsDigit(definition[1])) {
        const int flag = ParseInt(definition.substr(1));
        if (IsFlagNumber(flag))
            meaning.value = std::to_string(state.flags[flag]);
    }
    return meaning;
}

} // namespace velto
