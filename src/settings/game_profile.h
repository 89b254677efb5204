// What belongs to one game, so that one build plays any. It comes from Game.ini in the game's folder, whose
// layout is in docs/file-formats.md.
#pragma once

#include "data/scramble.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

inline constexpr std::string_view GAME_PROFILE_FILE = "Game.ini";

struct GameProfile {
    std::string Title;
    std::string Maker = "Corvath";
    std::string HomePage;
    std::optional<ScrambleKey> ArchiveKey;
    std::optional<ScrambleKey> ScriptKey;
    std::string MusicTabPicture; ///< A whole path. Without it the music room has no tab.
};

inline GameProfile Profile;

// The tables hold only real records, with no closing one, and never more than these.
inline constexpr size_t CHARA_VOICE_MAX = 20;
inline constexpr size_t CHARA_PREFIX_MAX = 30;
inline constexpr size_t GUIDE_SET_MAX = 2;
inline constexpr size_t GUIDE_SET_SIZE = 20;
inline constexpr size_t CG_GROUP_MAX = 32;
inline constexpr size_t CG_VARIANT_MAX = 11;
inline constexpr size_t RECOLLECTION_PAGES = 2;
inline constexpr size_t RECOLLECTIONS_PER_PAGE = 16;
inline constexpr size_t MUSIC_TRACK_MAX = 20;

struct tagCHARA_VOICE {
    std::string name;
    bool voiceOn = true; ///< This and the volume are the player's, kept in the settings file.
    int volume = 255;
    std::string testVoice;
    std::vector<std::string> prefixes; ///< The first three characters of this character's voice names.
};

/// Entry 0 is the set's name, the others are voices.
using GuideVoiceSet = std::array<std::string, GUIDE_SET_SIZE>;

/// Here and below, `flag` is the number as written, or -1 when there is none: test it with IsFlagNumber.
struct tagCG_ENTRY {
    std::string name;
    int flag = -1;
};

struct tagRECOLLECTION_ENTRY {
    int flag = -1;
    std::string script;
    int scene = 0;
};

struct tagMUSIC_ENTRY {
    std::string name;
};

inline std::vector<tagCHARA_VOICE> CharaVoiceTable;
inline std::vector<GuideVoiceSet> GuideVoiceTable;
inline std::vector<std::vector<tagCG_ENTRY>> CgGalleryTable; ///< Groups of at least one variant.
inline std::array<std::vector<tagRECOLLECTION_ENTRY>, RECOLLECTION_PAGES> RecollectionTable;
inline std::vector<tagMUSIC_ENTRY> MusicRoomTable;
inline std::vector<std::string> ThumbnailMosaicNames;

/// Replaces Profile and all the tables with those of the game's folder.
void ReadGameProfile();

/// Empty when there is no such set or entry.
std::string_view GuideVoice(int set, int entry);

/// Tells the player that Game.ini lacks `setting`, which is "ArchiveKey" or "ScriptKey".
std::string MissingKeyText(std::string_view setting);

} // namespace velto
