// The dialogs without a desktop: they record what they show, and answer what the test has queued.
#pragma once

#include "settings/dialogs/dialogs.h"

#include <deque>
#include <functional>

namespace velto {

/// All texts are UTF-8.
struct ScriptedDialogs {
    struct Error {
        std::string place;   ///< "_Open (12)".
        std::string message; ///< With a blank and the detail, if there is one.
        std::string line;
    };

    std::vector<Error> errors;
    std::optional<DebugReport> currentLine; ///< What the current-line box showed last.

    // The coming answers, where an empty optional cancels. Without one, the name and comment dialogs confirm
    // what they were given and the other two are cancelled.
    std::deque<std::optional<std::string>> names;
    std::deque<std::optional<std::string>> comments;
    std::deque<std::optional<std::filesystem::path>> drives;
    std::deque<std::optional<std::string>> jumps;

    std::vector<std::string> suggestions; ///< What the name and comment dialogs were given.
    std::function<void()> inOptionForm;   ///< Runs while the option dialog is open.

    int optionFormShown = 0;
    int helpFormShown = 0;
    int flagFormShown = 0;
    int flagFormRefreshed = 0;
    int jumpFormCleared = 0;
};

inline ScriptedDialogs Dialogs;

} // namespace velto
