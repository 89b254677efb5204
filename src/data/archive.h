// The three archives in which a game is delivered. To read a file of the game, see data/data_file.h.
#pragma once

#include "data/file.h"
#include "data/text.h"

#include <memory>
#include <unordered_map>

namespace velto {

struct tagARC_HEADER {
    uint32_t count;
    uint8_t reserved[12];
};

struct tagARC_ENTRY {
    uint32_t offset; ///< From the start of the archive.
    uint32_t size;
    FixedText<24> name; ///< Without a folder.
};

/// The head of a record in the sequential layout.
struct tagARC_RECORD {
    uint32_t size;
    FixedText<28> name;
};

enum class ArcLayout { Directory, Sequential };

/// How much of each entry in the picture archive is scrambled.
inline constexpr size_t SCRAMBLED_PICTURE_HEAD = 32;

class CArcFile {
public:
    /// Closes what was open, the overlay too. A failure leaves the archive closed.
    bool Open(std::string_view path, bool scrambled, ArcLayout layout = ArcLayout::Directory);

    /// Attaches a smaller archive whose entries replace this one's.
    bool OpenOverlay(std::string_view path, bool scrambled);
    void Close();

    /// True when Open failed only because Game.ini has no ArchiveKey. MissingKeyText says so to the player.
    bool LacksKey() const { return lacksKey_; }

    /// Makes the entry named by what follows the first backslash current, ready to be read from its start.
    bool Find(std::string_view path);

    /// Of the current entry; 0 when there is none.
    uint32_t GetSize() const;

    /// Goes on where the last read ended. It is not limited to the entry.
    size_t Read(std::span<uint8_t> buffer);

    /// The current entry, to be called straight after Find or Select. When it is not all there, nothing, or
    /// with `fillCut` what there is followed by zeros up to its size.
    std::optional<Bytes> ReadEntry(bool fillCut = false);

    /// These three walk the archive's own directory, without the overlay.
    int GetCount() const { return static_cast<int>(directory_.size()); }
    std::optional<std::string_view> GetEntryName(int index) const;
    bool Select(int index);

private:
    static constexpr int NO_ENTRY = -1;
    static constexpr int IN_OVERLAY = -2;

    bool ReadDirectory(bool scrambled);
    bool ReadRecordHeads(bool scrambled);

    CFile file_;
    ArcLayout layout_ = ArcLayout::Directory;
    std::vector<tagARC_ENTRY> directory_;
    std::unordered_map<std::string, int> indexOfName_; ///< In lower case.
    std::unique_ptr<CArcFile> overlay_;
    int current_ = NO_ENTRY;
    bool lacksKey_ = false;
};

/// Applies the game's ArchiveKey.
void ArcUnscramble(std::span<uint8_t> bytes);

/// Null until the start-up creates them.
inline std::unique_ptr<CArcFile> ScrArchive;
inline std::unique_ptr<CArcFile> CgArchive;
inline std::unique_ptr<CArcFile> WavArchive;

} // namespace velto
