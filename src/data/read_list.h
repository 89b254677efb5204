// The read marks: which messages the player has read, in any run. A message is known by its script's path
// and by the number of the voice command in front of it (see data/script_file.h).
#pragma once

#include <bitset>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velto {

/// The most message positions that one script can have.
inline constexpr int VOICE_POS_MAX = 4096;

inline constexpr std::string_view READ_MARKS_FILE = "SaveXXX.dat";

struct tagREAD_ENTRY {
    std::string script;
    std::vector<int> positions; ///< Byte offsets into the script; -1 for an unused slot.
    std::bitset<VOICE_POS_MAX> read;
    int positionCount = 0;                      ///< How many marks are saved.
    std::unordered_map<int, int> indexOfOffset; ///< Made from `positions` when first needed.
};

/// Scripts are compared without regard to case. The limits are silent.
class CReadList {
public:
    static constexpr size_t CAPACITY = 1000;

    bool Add(std::string_view script);

    /// The loader calls this, then SetPosition for each voice command. The marks stay.
    void ResetPositions(std::string_view script);
    bool SetPosition(std::string_view script, int index, int offset);

    /// The first index with that offset. Without one: 0, or -1 when all VOICE_POS_MAX are in use.
    int FindIndex(std::string_view script, int offset);

    /// The offset of that index, or 1, the start of the text. It may stem from an older version of the
    /// script.
    int GetPosition(std::string_view script, int index) const;

    /// Whether the message had been read before this call. An unknown script is added.
    bool CheckRead(std::string_view script, int index, bool mark);

    /// The same question, leaving the list as it is.
    bool IsRead(std::string_view script, int index) const;

    /// An empty list writes nothing and succeeds.
    [[nodiscard]] bool Save(std::string_view path) const;

    /// Replaces the list. False, and an empty list, when the file cannot be read.
    bool Load(std::string_view path);
    void Clear();

private:
    bool Seek(std::string_view script) const;
    tagREAD_ENTRY* FindOrAdd(std::string_view script);

    std::vector<tagREAD_ENTRY> items_;
    mutable size_t cursor_ = 0; ///< The entry found last, which is nearly always the one wanted next.
};

inline CReadList ReadList;

} // namespace velto
