// What the flag viewer shows.
#pragma once

#include "script/state/save_data.h"

#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The texts of the cells, row by row.
using Grid = std::vector<std::vector<std::string>>;

/// A hundred flags from `start` on, in rows of ten, below a header row and beside a header column.
Grid FlagGrid(const tagSAVE_DATA& state, int start);

/// The letters A to Z above their values.
Grid VariableGrid(const tagSAVE_DATA& state);

int PreviousFlagPage(int start);
int NextFlagPage(int start);

struct MacroMeaning {
    std::string definition; ///< Empty when the name is not defined.
    std::string value;      ///< Empty unless the definition names a flag.
};

MacroMeaning LookUpMacro(const tagSAVE_DATA& state, std::string_view name);

} // namespace velto
