#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

struct tagLIST_ITEM {
    std::string key;
    std::string value;
};

/// Pairs of a name and a text, in the order in which they were first set.
class CList {
public:
    static constexpr size_t CAPACITY = 1000;

    /// Replaces the value of exactly this key, or appends the pair. A full list refuses both.
    bool Set(std::string_view key, std::string_view value);

    /// The first pair's value, good until the next Set. Unless `exact`, the case of A to Z does not matter.
    std::optional<std::string_view> Find(std::string_view key, bool exact) const;

private:
    std::vector<tagLIST_ITEM> items_;
};

/// Both keep their pairs for the life of the process, across scripts and returns to the title.
inline CList DefineList; ///< `define`: a name and the text it stands for.
inline CList CgDefList;  ///< `def_cg`: a picture or a piece of music, and the flag that it unlocks.

} // namespace velto
