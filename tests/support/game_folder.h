#pragma once

#include "data/bytes.h"
#include "data/scramble.h"

#include <filesystem>
#include <string>

namespace velto {

/// The keys that GameFolder::WriteProfile sets.
inline constexpr ScrambleKey TEST_ARCHIVE_KEY{0xA7, 0x5C};
inline constexpr ScrambleKey TEST_SCRIPT_KEY{0x71, 0x37};

/// An empty temporary folder that is the game's folder while the object lives, with the program called
/// "velto". Its operations go straight to the disk, so their names are UTF-8 with slashes: "cg/room.psd".
class GameFolder {
public:
    GameFolder();
    GameFolder(const GameFolder&) = delete;
    GameFolder& operator=(const GameFolder&) = delete;
    ~GameFolder();

    const std::filesystem::path& Path() const { return path_; }

    /// Creates the folders on the way.
    void Write(const std::filesystem::path& name, ByteView bytes) const;
    void Write(const std::filesystem::path& name, std::string_view bytes) const;

    /// Writes a Game.ini with the test keys, followed by more lines given in UTF-8, and has the engine read
    /// it.
    void WriteProfile(std::string_view moreLines = {}) const;

    /// Empty for a missing file.
    std::string Read(const std::filesystem::path& name) const;
    bool Has(const std::filesystem::path& name) const;

private:
    std::filesystem::path path_;
};

} // namespace velto
