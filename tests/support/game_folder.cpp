/*
 * Makes a uniquely named temporary folder, points the engine's program path at it, and deletes it
 * with all its contents at the end. Both forms of Write end in the text one, which WriteProfile
 * also uses before it has the engine read the profile.
 */
#include "support/game_folder.h"

#include "data/text.h"
#include "platform/files.h"
#include "settings/game_profile.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace velto {

GameFolder::GameFolder()
{
    // mkdtemp replaces the X's in place, so the string holds the real name only after the call.
    std::string pattern = std::filesystem::temp_directory_path() / "velto-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("Cannot create " + pattern);
    path_ = pattern;
    platform::SetProgramPath(path_ / "velto");
}

GameFolder::~GameFolder()
{
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void GameFolder::Write(const std::filesystem::path& name, ByteView bytes) const
{
    Write(name, AsText(bytes));
}

void GameFolder::Write(const std::filesystem::path& name, std::string_view bytes) const
{
    const std::filesystem::path file = path_ / name;
    std::filesystem::create_directories(file.parent_path());
    // Flushed inside the condition, so that a write that fails only on reaching the disk still
    // throws.
    if (!(std::ofstream(file, std::ios::binary) << bytes << std::flush))
        throw std::runtime_error("Cannot write " + file.string());
}

void GameFolder::WriteProfile(std::string_view moreLines) const
{
    Write(GAME_PROFILE_FILE,
          Format("[Game]\nArchiveKey=%02X%02X\nScriptKey=%02X%02X\n%s", TEST_ARCHIVE_KEY[0],
                 TEST_ARCHIVE_KEY[1], TEST_SCRIPT_KEY[0], TEST_SCRIPT_KEY[1], ToSjis(moreLines)));
    ReadGameProfile();
}

std::string GameFolder::Read(const std::filesystem::path& name) const
{
    std::ostringstream bytes;
    bytes << std::ifstream(path_ / name, std::ios::binary).rdbuf();
    return bytes.str();
}

bool GameFolder::Has(const std::filesystem::path& name) const
{
    return std::filesystem::exists(path_ / name);
}

} // namespace velto
