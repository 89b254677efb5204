// The game-state block: the whole state of a play. A save file is a byte-for-byte copy of it, so these
// records are a file format; save_data.cpp pins every offset. They are packed: take their numbers by value,
// never by reference.
#pragma once

#include "data/text.h"
#include "script/state/flags.h"
#include "script/state/layer_state.h"

#include <cstdint>
#include <memory>

namespace velto {

inline constexpr int SAVE_DATA_VERSION = 1000;
inline constexpr int BACKLOG_SIZE = 256;
inline constexpr std::string_view TOP_SCRIPT_NAME = "_Open";

/// The standard places of characters, in the order in which FLAG_DEF_SP holds them.
enum class CharaPlace { Left, Center, Right, Left3, Right3 };

/// Which of `WindowDefs`. Scripts call them window 0, 2 and 3.
enum WindowKind { WINDOW_MESSAGE, WINDOW_NAME_PLATE, WINDOW_NOVEL, WINDOW_KINDS };

#pragma pack(push, 1)

struct tagWINDOW_DEF {
    FixedText<64> picture; ///< Empty or "NULL" for none.
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t pictureDx;
    int32_t pictureDy;
    int32_t textDx;
    int32_t textDy;
    int32_t columns; ///< In full-width characters.
    int32_t rows;
};

struct tagCHOICE_WINDOW {
    FixedText<64> picture;
    int32_t x;
    int32_t y;
    int32_t width;
    int32_t height;
    int32_t textDx;
    int32_t textDy;
    int32_t columns;
    int32_t rows;
    int32_t xStep; ///< From one choice to the next.
    int32_t yStep;
    int32_t pictureDx;
    int32_t pictureDy;
};

template <size_t NameSize>
struct EffectSound {
    FixedText<NameSize> name;
    int32_t loop;
};

/// What plays on the four channels that a save or a backlog entry brings back.
template <size_t NameSize>
struct SoundState {
    template <size_t OtherSize>
    void CopyFrom(const SoundState<OtherSize>& other)
    {
        const auto copy = [](auto& to, const auto& from) {
            to.name = from.name.View();
            to.loop = from.loop;
        };
        bgm = other.bgm.View();
        copy(se, other.se);
        copy(seBgm, other.seBgm);
        copy(sex, other.sex);
    }

    FixedText<NameSize> bgm; ///< Only music that loops.
    EffectSound<NameSize> se;
    EffectSound<NameSize> seBgm;
    EffectSound<NameSize> sex;
};

/// One message and the state at its start. The voice command opens it, the click wait closes it.
struct tagBACKLOG_ENTRY {
    /// False while the entry has no state to return to.
    bool HasSnapshot() const { return !scriptName.Empty(); }

    /// In read mode messages are not numbered, so there is no way back to them.
    bool CanResume() const { return HasSnapshot() && !flags[FLAG_READ_MODE]; }

    int32_t messageIndex;
    FixedText<32> speaker;
    FixedText<1024> text;
    int32_t variables[SCRIPT_VARIABLES];
    uint8_t flags[SCRIPT_FLAGS];
    tagBACKLOG_LAYERS layers;
    int16_t pan;
    FixedText<32> scriptName;
    SoundState<32> sounds;
    FixedText<64> voice;
    FixedText<64> windowPicture;
    uint8_t reserved[8];
    int32_t windowX;
    int32_t windowY;
    uint8_t startsPage;
};

/// The last BACKLOG_SIZE messages, as a ring.
struct tagBACKLOG {
    /// Entry 1 is the newest closed one and entry `count` the oldest; entry 0 is the one being written.
    tagBACKLOG_ENTRY& Entry(int age) { return entries[(index - age) & (BACKLOG_SIZE - 1)]; }
    const tagBACKLOG_ENTRY& Entry(int age) const { return entries[(index - age) & (BACKLOG_SIZE - 1)]; }

    /// Whether that entry's message began a page. The oldest has nothing before it, so it always does.
    bool StartsPage(int age) const { return age >= count || Entry(age).startsPage; }

    /// Closes entry 0, which becomes entry 1.
    void Advance();

    /// Drops that many of the newest entries; the last one dropped becomes entry 0 again.
    void StepBack(int entryCount);

    /// Forgets all entries, leaving their bytes.
    void Rewind();

    int32_t index;
    uint8_t wrapped;
    int32_t count;
    tagBACKLOG_ENTRY entries[BACKLOG_SIZE];
};

struct tagSAVE_DATA {
    int32_t Variable(char letter) const { return variables[letter - 'A']; }
    void SetVariable(char letter, int32_t value) { variables[letter - 'A'] = value; }

    /// Takes the flags of an earlier state, except those that outlive a play.
    void TakeFlagsKeepingUnlocks(const uint8_t (&earlier)[SCRIPT_FLAGS]);

    int16_t CharaX(CharaPlace place) const;
    void SetCharaX(CharaPlace place, int16_t x);

    uint32_t checksum;
    int32_t version;
    FixedText<64> scriptName; ///< Without folder and extension.
    int32_t variables[SCRIPT_VARIABLES];
    uint8_t flags[SCRIPT_FLAGS];
    tagLAYER_STATE layers;
    int16_t pan;
    SoundState<64> sounds;
    FixedText<64> voice;  ///< The current message's voice names, separated by colons.
    int32_t messageIndex; ///< Which of the script's voice commands began the current message.
    tagWINDOW_DEF window; ///< A copy of the message window's definition, or of the novel window's.
    tagCHOICE_WINDOW choiceWindow;
    FixedText<256> comment;
    tagBACKLOG backlog;
    tagWINDOW_DEF WindowDefs[WINDOW_KINDS];
};

#pragma pack(pop)

/// The state of the running game. A recollection replay works on a copy.
extern tagSAVE_DATA SaveData;

void InitSaveData(tagSAVE_DATA& block);

/// An initialised block. It is too large for the stack.
std::unique_ptr<tagSAVE_DATA> NewSaveData();

/// The sum of all bytes after the checksum itself.
uint32_t ComputeChecksum(const tagSAVE_DATA& block);

/// Brings whatever a file held into the ranges that the engine relies on, since a checksum proves nothing
/// about the content. A sound block is left exactly as it is.
void MakeSafe(tagSAVE_DATA& block);

} // namespace velto
