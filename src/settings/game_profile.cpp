#include "settings/game_profile.h"

#include "data/text.h"
#include "settings/ini_file.h"

#include <cctype>

namespace velto {
namespace {

std::optional<ScrambleKey> ParseKey(std::string_view digits)
{
    if (digits.size() != 4 || !std::ranges::all_of(digits, [](unsigned char c) { return std::isxdigit(c); }))
        return std::nullopt;
    const int value = ParseInt(digits, 16);
    return ScrambleKey{static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value)};
}

/// As in scripts, the number may have an "F" in front.
int ParseFlag(std::string_view text)
{
    if (text.starts_with('F'))
        text.remove_prefix(1);
    return !text.empty() && IsDigit(text[0]) ? ParseInt(text) : -1;
}

/// The first `limit` items of a list with commas, leaving out empty ones.
std::vector<std::string> Items(std::string_view list, size_t limit = SIZE_MAX)
{
    std::vector<std::string> items;
    for (const std::string_view item : Split(list, ',')) {
        if (!Trim(item).empty() && items.size() < limit)
            items.emplace_back(Trim(item));
    }
    return items;
}

/// Exactly `count` fields, of which missing ones are empty.
std::vector<std::string_view> Fields(std::string_view text, char separator, size_t count)
{
    std::vector<std::string_view> fields = Split(text, separator);
    fields.resize(count);
    std::ranges::transform(fields, fields.begin(), Trim);
    return fields;
}

/// The records that `read` gives for "1", "2" and so on, until it gives none.
template <typename Read>
auto Numbered(size_t limit, Read read)
{
    std::vector<typename decltype(read(std::string()))::value_type> records;
    while (records.size() < limit) {
        auto record = read(std::to_string(records.size() + 1));
        if (!record)
            break;
        records.push_back(std::move(*record));
    }
    return records;
}

std::optional<tagCHARA_VOICE> ReadCharacter(const IniFile& file, const std::string& section)
{
    tagCHARA_VOICE character{.name = file.ReadString(section, "Name"),
                             .testVoice = file.ReadString(section, "TestVoice"),
                             .prefixes = Items(file.ReadString(section, "Prefixes"), CHARA_PREFIX_MAX)};
    return character.name.empty() ? std::nullopt : std::optional(character);
}

std::optional<GuideVoiceSet> ReadGuideVoices(const IniFile& file, const std::string& section)
{
    GuideVoiceSet set{file.ReadString(section, "Name")};
    for (size_t entry = 1; entry < set.size(); ++entry)
        set[entry] = file.ReadString(section, std::to_string(entry));
    return set[0].empty() ? std::nullopt : std::optional(set);
}

std::optional<std::vector<tagCG_ENTRY>> ParseGalleryGroup(std::string_view line)
{
    std::vector<tagCG_ENTRY> group;
    for (const std::string& variant : Items(line, CG_VARIANT_MAX)) {
        const auto fields = Fields(variant, ':', 2);
        group.push_back({std::string(fields[0]), ParseFlag(fields[1])});
    }
    return group.empty() ? std::nullopt : std::optional(group);
}

std::optional<tagRECOLLECTION_ENTRY> ParseRecollection(std::string_view line)
{
    const auto fields = Fields(line, ',', 3);
    if (fields[0].empty())
        return std::nullopt;
    return tagRECOLLECTION_ENTRY{ParseFlag(fields[1]), std::string(fields[0]), ParseInt(fields[2])};
}

std::optional<tagMUSIC_ENTRY> ParseTrack(const std::string& line)
{
    return line.empty() ? std::nullopt : std::optional(tagMUSIC_ENTRY{line});
}

} // namespace

void ReadGameProfile()
{
    const IniFile file = IniFile::Load(GAME_PROFILE_FILE);
    Profile = {.Title = file.ReadString("Game", "Title"),
               .Maker = file.ReadString("Game", "Maker", GameProfile().Maker),
               .HomePage = file.ReadString("Game", "HomePage"),
               .ArchiveKey = ParseKey(file.ReadString("Game", "ArchiveKey")),
               .ScriptKey = ParseKey(file.ReadString("Game", "ScriptKey")),
               .MusicTabPicture = file.ReadString("MusicRoom", "TabPicture")};

    const auto sections = [&](const std::string& stem, size_t limit, auto read) {
        return Numbered(limit, [&](const std::string& number) { return read(file, stem + number); });
    };
    const auto lines = [&](const std::string& section, size_t limit, auto parse) {
        return Numbered(limit,
                        [&](const std::string& number) { return parse(file.ReadString(section, number)); });
    };
    CharaVoiceTable = sections("Character", CHARA_VOICE_MAX, ReadCharacter);
    GuideVoiceTable = sections("GuideVoices", GUIDE_SET_MAX, ReadGuideVoices);
    CgGalleryTable = lines("Gallery", CG_GROUP_MAX, ParseGalleryGroup);
    for (size_t page = 0; page < RECOLLECTION_PAGES; ++page) {
        RecollectionTable[page] =
            lines("Recollections" + std::to_string(page + 1), RECOLLECTIONS_PER_PAGE, ParseRecollection);
    }
    MusicRoomTable = lines("MusicRoom", MUSIC_TRACK_MAX, ParseTrack);
    ThumbnailMosaicNames = Items(file.ReadString("Thumbnails", "Mosaic"));
}

std::string_view GuideVoice(int set, int entry)
{
    if (set < 0 || set >= std::ssize(GuideVoiceTable) || entry < 0 || entry >= int{GUIDE_SET_SIZE})
        return {};
    return GuideVoiceTable[set][entry];
}

std::string MissingKeyText(std::string_view setting)
{
    return Format("%s の [Game] に %s（１６進数４桁）がありません"_sj, GAME_PROFILE_FILE, setting);
}

} // namespace velto
