// The eight dialogs, as the main form sees them. The program links the Qt forms; the tests link scripted
// answers.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// What the debug form shows, as the script-error box or as the current-line box.
struct DebugReport {
    std::string place; ///< "script (line)".
    std::vector<std::string> lines;
    std::array<std::string, 5> pictures; ///< Of scene layers 0 to 4.
    std::string bgm;
    std::string se;
    std::string voice;
    std::string sex;
};

// Each form is made when it is first shown and then kept, with whatever was typed into it.

void ShowOptionForm();
void ShowDebugForm(const DebugReport& report);

/// Cancelling gives `name` back.
std::string ShowNameForm(std::string_view name);

// These answer nothing when they were cancelled, or when there was nothing to choose.
std::optional<std::string> ShowCommentForm(std::string_view comment);
std::optional<std::filesystem::path> ShowDriveForm();
std::optional<std::string> ShowJumpForm();

// These two stay open while the game runs.
void ShowHelpForm();
void ShowFlagForm();

void RefreshFlagForm();
void ClearJumpForm();
void DestroyForms();

} // namespace velto
