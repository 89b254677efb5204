// What the game asks of the desktop around it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::platform {

enum class Icon { None, Error, Information };
enum class Answer { Yes, No };

/// A modal box with an OK button.
void ShowMessage(std::string_view caption, std::string_view text, Icon icon = Icon::None);

/// A modal question. True for Yes.
bool AskYesNo(std::string_view caption, std::string_view text, Answer preselected);

struct FontChoice {
    std::string face;
    bool bold = false;
    bool italic = false;
};

/// The modal font dialog. Nothing when it was cancelled.
std::optional<FontChoice> ChooseFont(const FontChoice& current);

void SetClipboardText(std::string_view text);

/// Hand an address or a document to whatever the desktop opens it with. False when that fails.
bool OpenWebPage(std::string_view address);
bool OpenDocument(const std::filesystem::path& file);

/// Starts a program with exactly these arguments, never through a shell, and does not wait for it.
bool StartProgram(std::string_view program, const std::vector<std::string>& arguments);

/// The mount points of discs and other removable volumes.
std::vector<std::filesystem::path> RemovableVolumes();

/// Holds off the screen saver until the program ends, where the desktop lets us.
void KeepDisplayAwake();

} // namespace velto::platform
