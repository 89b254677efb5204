/*
 * Moves the player's settings between the ini file and the global Options. One table pairs every
 * section and key with a pointer to the field that holds its value; ReadSettings and WriteSettings
 * both walk it, so a new setting needs one row there and no code of its own. The pointer's type
 * decides how a value is parsed and written. Reading puts the defaults in place first and then
 * lets the file override them, while writing starts from the file as it stands on disk and
 * replaces only the keys in the table.
 */
#include "settings/options.h"

#include "data/file.h"
#include "data/text.h"
#include "settings/developer.h"
#include "settings/game_profile.h"
#include "settings/ini_file.h"

#include <variant>

namespace velto {
namespace {

// The alternative that `field` holds selects the text form in Read and Write. The pointers are
// borrowed from Options and CharaVoiceTable, which own the values. `maxBytes` counts for text
// alone, and its default sets no limit.
struct Setting {
    std::string key;
    std::variant<bool*, int*, std::string*> field;
    size_t maxBytes = std::string::npos;
};

// `name` is only a view, so it has to come from text that outlives the table, as the string
// literals in SettingsTable do.
struct Section {
    std::string_view name;
    std::vector<Setting> settings;
    bool written = true;
};

// Stands in the place of `written`. Such a section is still read, but WriteSettings passes over
// it.
constexpr bool NEVER_WRITTEN = false;

/// One field of every character, keyed by the character's number.
template <typename Field>
Section CharacterSection(std::string_view name, Field tagCHARA_VOICE::*field)
{
    // The member pointer picks one field of each entry, and the type of that field picks the
    // variant's alternative. With three characters the keys are "0", "1" and "2". The pointers
    // lead into CharaVoiceTable itself, so the section must be used while that table keeps its
    // size.
    Section section{name};
    for (size_t number = 0; number < CharaVoiceTable.size(); ++number)
        section.settings.push_back({std::to_string(number), &(CharaVoiceTable[number].*field)});
    return section;
}

/// Every setting, in the order of a new file.
std::vector<Section> SettingsTable()
{
    // The rows point into the one global Options. ReadSettings assigns a fresh record to it
    // without moving it, so the pointers stay good.
    tagOPTION_DATA& o = Options;
    // The names and keys are what players' files already contain. Renaming one would leave the old
    // line unread and bring the setting back to its default. A key has to be unique only within
    // its section: "Window" is a key of both Display and Window.
    return {
        {"Display",
         {{"Page", &o.Display.Page},
          {"Window", &o.Display.Window},
          {"Time", &o.Display.Time},
          {"Date", &o.Display.Date},
          {"TimeTop", &o.Display.TimeTop},
          {"DrawWait", &o.Display.DrawWait},
          {"VoicePan", &o.Display.VoicePan},
          {"Refresh", &o.Display.Refresh},
          {"FullType", &o.Display.FullType}}},
        {"Font", {{"Name", &o.Font.Name}, {"Style", &o.Font.Style}, {"Rim", &o.Font.Rim}}},
        {"User", {{"Name", &o.User.Name, USER_NAME_MAX}, {"Family", &o.User.Family, USER_NAME_MAX}}},
        {"Message",
         {{"Speed", &o.Message.Speed},
          {"Readed", &o.Message.Readed},
          {"ReadedLumi", &o.Message.ReadedLumi},
          {"ReadedLumi2", &o.Message.ReadedLumi2},
          {"MojiType", &o.Message.MojiType},
          {"RetPosi", &o.Message.RetPosi}}},
        {"Skip2", {{"Cancel", &o.Skip2.Cancel}, {"Unread", &o.Skip2.Unread}, {"Wait", &o.Skip2.Wait}}},
        {"Select",
         {{"Unread", &o.Select.Unread},
          {"Selected", &o.Select.Selected},
          {"JumpYesNo", &o.Select.JumpYesNo}}},
        {"Skip",
         {{"WaitPre", &o.Skip.WaitPre},
          {"Wait", &o.Skip.Wait},
          {"Voice", &o.Skip.Voice},
          {"Effect", &o.Skip.Effect},
          {"Cancel", &o.Skip.Cancel},
          {"Unread", &o.Skip.Unread}}},
        {"Window",
         {{"Red", &o.Window.Red},
          {"Green", &o.Window.Green},
          {"Blue", &o.Window.Blue},
          {"Alpha", &o.Window.Alpha},
          {"Guide", &o.Window.Guide},
          {"Drag", &o.Window.Drag},
          {"Window", &o.Window.Window},
          {"Board", &o.Window.Board},
          {"Icon", &o.Window.Icon},
          {"Black", &o.Window.Black},
          {"VoiceHide", &o.Window.VoiceHide}}},
        {"Volume",
         {{"Bgm", &o.Volume.Bgm},
          {"Se", &o.Volume.Se},
          {"Se2", &o.Volume.Se2},
          {"Voice", &o.Volume.Voice},
          {"Pan", &o.Volume.Pan},
          {"SeX", &o.Volume.SeX},
          {"BgmOn", &o.Volume.BgmOn},
          {"SeOn", &o.Volume.SeOn},
          {"Se2On", &o.Volume.Se2On},
          {"VoOn", &o.Volume.VoOn},
          {"SeXOn", &o.Volume.SeXOn},
          {"SexOff", &o.Volume.SexOff}}},
        {"Voice",
         {{"Next", &o.Voice.Next},
          {"Rate", &o.Voice.Rate},
          {"Guide", &o.Voice.Guide},
          {"GuideNo", &o.Voice.GuideNo},
          {"AutoClick", &o.Voice.AutoClick}}},
        {"Bgm",
         {{"AllBgm", &o.Bgm.AllBgm}, {"BgmDown", &o.Bgm.BgmDown}, {"BgmDownRate", &o.Bgm.BgmDownRate}}},
        {"Key",
         {{"Repeat", &o.Key.Repeat},
          {"Context", &o.Key.Context},
          {"Space", &o.Key.Space},
          {"Enter", &o.Key.Enter},
          {"Esc", &o.Key.Esc}}},
        {"Save",
         {{"OverWriteCheck", &o.Save.OverWriteCheck},
          {"Recall", &o.Save.Recall},
          {"SamWin", &o.Save.SamWin},
          {"SamSaveBig", &o.Save.SamSaveBig},
          {"LoadNew", &o.Save.LoadNew},
          {"SaveNew", &o.Save.SaveNew}}},
        {"Effect",
         {{"Speed", &o.Effect.Speed},
          {"ClickCancel", &o.Effect.ClickCancel},
          {"WaitCancel", &o.Effect.WaitCancel}}},
        {"Log",
         {{"Lumi", &o.Log.Lumi},
          {"Exit", &o.Log.Exit},
          {"Cg", &o.Log.Cg},
          {"Bgm", &o.Log.Bgm},
          {"Voice", &o.Log.Voice},
          {"Icon", &o.Log.Icon},
          {"Wheel", &o.Log.Wheel},
          {"Old", &o.Log.Old},
          {"WindowOff", &o.Log.WindowOff},
          {"LumiCancel", &o.Log.LumiCancel}}},
        {"Movie", {{"Play", &o.Movie.Play}}},
        {"System", {{"NoActive", &o.System.NoActive}, {"Sound", &o.System.Sound, SOUND_DEVICE_NAME_MAX}}},
        {"Wheel", {{"UoDown", &o.Wheel.UoDown}, {"ShiftUoDown", &o.Wheel.ShiftUoDown}}},
        CharacterSection("CharaVoice", &tagCHARA_VOICE::voiceOn),
        CharacterSection("CharaVolume", &tagCHARA_VOICE::volume),
        {"Mouse", {{"Type", &o.Mouse.Type}, {"Name", &o.Mouse.Name, MOUSE_NAME_MAX}}},
        {"Novel",
         {{"NovelRate", &o.Novel.NovelRate},
          {"NovelSpd", &o.Novel.NovelSpd},
          {"NovelDisp", &o.Novel.NovelDisp},
          {"NovelMoji", &o.Novel.NovelMoji},
          {"NovelPage", &o.Novel.NovelPage}}},
        {"Koukando", {{"Alpha", &o.Koukando.Alpha}}, NEVER_WRITTEN},
        {"Niji", {{"Rain1", &o.Niji.Rain1}, {"Rain2", &o.Niji.Rain2}}, NEVER_WRITTEN},
        {"Editor",
         {{"Path", &o.Editor.Path}, {"Scr Path", &o.Editor.ScrPath}, {"Jump Option", &o.Editor.JumpOption}},
         DebugMode},
    };
}

// The field's present value serves as the fallback, so a missing key or a malformed number leaves
// the default that ReadSettings has just put there.
void Read(const IniFile& file, std::string_view section, const Setting& setting)
{
    // get_if gives a pointer to the stored pointer, hence the two stars that reach the field.
    if (bool* const* flag = std::get_if<bool*>(&setting.field)) {
        **flag = file.ReadBool(section, setting.key, **flag);
    } else if (int* const* number = std::get_if<int*>(&setting.field)) {
        **number = file.ReadInteger(section, setting.key, **number);
    } else {
        // The cut applies to the fallback as well as to the file's text. A user name longer than
        // 128 bytes, for instance, is shortened here, before anything else sees it.
        std::string& text = *std::get<std::string*>(setting.field);
        text = CutText(file.ReadString(section, setting.key, text), setting.maxBytes);
    }
}

// A switch goes out as a number, 1 or 0, through the conversion of bool to int.
void Write(IniFile& file, std::string_view section, const Setting& setting)
{
    if (const auto* flag = std::get_if<bool*>(&setting.field))
        file.WriteInteger(section, setting.key, **flag);
    else if (const auto* number = std::get_if<int*>(&setting.field))
        file.WriteInteger(section, setting.key, **number);
    else
        file.WriteString(section, setting.key, *std::get<std::string*>(setting.field));
}

/// Older files hold the step itself. This is the slowest speed whose step is no smaller, or else the fastest.
int SpeedOfStep(int step)
{
    // The steps fall from 128 to 1, so the count of those at or above `step` is one more than the
    // index of the last of them. A step of 20 counts 128, 64, 32 and 24, which makes 1 - 4 = -3,
    // the speed whose step is 24. A step of 200 counts none, and min turns the resulting 1 into 0.
    const auto fastEnough = std::ranges::count_if(EFFECT_SPEED_STEPS, [&](int each) { return each >= step; });
    return std::min(0, 1 - static_cast<int>(fastEnough));
}

} // namespace

std::string SettingsFile()
{
    return platform::ProgramFile(".ini");
}

void ReadSettings(std::string_view path)
{
    // This has to come before the file is read, since Read takes its fallbacks from the fields.
    Options = tagOPTION_DATA();
    // Only the two fields that the settings file holds are reset; the rest of each entry is left
    // alone.
    for (tagCHARA_VOICE& character : CharaVoiceTable) {
        const tagCHARA_VOICE defaults;
        character.voiceOn = defaults.voiceOn;
        character.volume = defaults.volume;
    }

    const IniFile file = IniFile::Load(path);
    for (const Section& section : SettingsTable()) {
        for (const Setting& setting : section.settings)
            Read(file, section.name, setting);
    }
    // Speeds are zero or negative, so a positive number can only be a step from an older file. 32
    // becomes -2, for example.
    if (Options.Effect.Speed > 0)
        Options.Effect.Speed = SpeedOfStep(Options.Effect.Speed);
}

bool WriteSettings(std::string_view path)
{
    // Loading the present file first is what keeps its comments and unknown keys; an empty IniFile
    // here would drop them.
    IniFile file = IniFile::Load(path);
    for (const Section& section : SettingsTable()) {
        // The section's lines in the file are neither updated nor removed.
        if (!section.written)
            continue;
        for (const Setting& setting : section.settings)
            Write(file, section.name, setting);
    }
    // The text is a temporary that lives until the call returns, so its bytes must not be kept
    // beyond it.
    return WriteWholeFile(path, AsBytes(file.Text()));
}

} // namespace velto
