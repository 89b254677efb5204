// Where the engine's paths lead. An engine path is Shift-JIS, has backslashes and any letter case, and is
// relative to the game's folder; the disk's names are UTF-8 and case-sensitive.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto::platform {

/// The path that the program was started by, given `argv[0]`: absolute, with links not resolved.
std::filesystem::path LocateProgram(std::string_view startedAs);

/// Called once at start. The folder that `program` lies in becomes the game's folder.
void SetProgramPath(const std::filesystem::path& program);

/// The engine path of the program's own name with another extension, such as ".ini".
std::string ProgramFile(std::string_view extension);

const std::filesystem::path& GameFolderPath();

/// The existing file or folder that an engine path names. A path that is absolute or holds ".." names none.
/// A miss costs about one system call for each folder on the way, yet a file added a moment ago is found.
std::optional<std::filesystem::path> FindHostFile(std::string_view path);

/// The same for writing: the existing file whatever its case, or else a new name in an existing folder.
std::optional<std::filesystem::path> HostFileToWrite(std::string_view path);

/// The sorted names of the files in a folder that end in `extension`: ListFiles("scr", ".scr").
std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension);

/// Lets the engine reach something outside the game's folder that the player picked or dropped, and gives
/// an engine path for it that every loader accepts. A file's ends in a backslash and its name, as far as
/// Shift-JIS can spell it. A folder's ends in a backslash, ready for "image\\wav.dat".
std::string AdmitHostPath(const std::filesystem::path& fileOrFolder);

} // namespace velto::platform
