#pragma once

#include "script/arguments.h"

#include <string>

namespace velto {

/// How a sound is to play, or with no name how it is to stop. The script gives it or the keyword implies it.
/// It stays a text, since a bad one is reported only once there is a file to play.
struct LoopWord {
    static LoopWord For(CScript::Repeat repeat, Arguments& args)
    {
        if (repeat == CScript::Repeat::Given)
            return {args.Word()};
        return {repeat == CScript::Repeat::Once ? ONCE : LOOP};
    }

    static LoopWord ForStop(bool fade) { return {fade ? FADE_OUT : ONCE}; }

    bool Loops() const { return text == LOOP; }
    bool FadesOut() const { return text == FADE_OUT; }
    bool SuitsSound() const { return text == LOOP || text == ONCE; }

    static constexpr const char* LOOP = "LOOP";
    static constexpr const char* ONCE = "LOOP_NONE";
    static constexpr const char* FADE_OUT = "FADE_OUT";

    std::string text;
};

} // namespace velto
