#pragma once

#include <array>
#include <string_view>

namespace velto {

class CScript;

/// Whether the darkness of novel mode is lifted before the command runs.
enum class Dimmer { Keep, Lift };

struct Keyword {
    std::string_view word;
    Dimmer dimmer;
    bool (*run)(CScript&);
};

inline constexpr size_t KEYWORD_COUNT = 218;
extern const std::array<Keyword, KEYWORD_COUNT> SCRIPT_COMMAND_TABLE;

/// The whole word, and its case, must match. Null when it is no keyword.
const Keyword* FindKeyword(std::string_view word);

} // namespace velto
