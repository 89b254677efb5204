#pragma once

#include "script/script.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace velto {

/// Reads a command's arguments one after another, from its line or the following ones.
class Arguments {
public:
    explicit Arguments(CScript& script) : script_(script) {}

    /// The next token as it stands, of at most 63 bytes.
    std::string Word() { return script_.ReadToken(MAX_ARGUMENT_BYTES); }

    /// The same with room for a line of text.
    std::string Text() { return script_.ReadToken(MAX_TOKEN_BYTES); }

    /// A picture's or a sound's name, which may be a define.
    std::string Name() { return CScript::ResolveDefine(Word()); }

    /// An expression.
    int32_t Number() { return script_.EvalExpr(Word()); }

    /// Two expressions: x and y.
    Point Position() { return {Number(), Number()}; }

    /// A plain number with an optional fraction, limited to what a 32-bit number holds.
    float Decimal()
    {
        return static_cast<float>(std::clamp<double>(ParseDecimal(Word()), INT32_MIN, INT32_MAX));
    }

    /// The scene layer that a position code names.
    int Layer() { return CScript::PosCodeToLayer(Number()); }

    /// The meaning of one of the given words. Any other word is reported as a bad parameter and gives
    /// nothing.
    template <typename Meaning>
    std::optional<Meaning> OneOf(std::initializer_list<std::pair<std::string_view, Meaning>> words)
    {
        const std::string given = Word();
        for (const auto& [word, meaning] : words) {
            if (word == given)
                return meaning;
        }
        script_.ParamError(given);
        return std::nullopt;
    }

private:
    CScript& script_;
};

} // namespace velto
