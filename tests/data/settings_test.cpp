/*
 * Checks the INI text layer, then the player's settings and the game profile that are read through
 * it. Settings and profile end up in globals such as Options, Profile and CharaVoiceTable, which
 * outlive a test, so each test reads its own files before it looks at them. WriteSettings merges
 * its keys into the file that is already there, and several tests empty velto.ini first to see
 * only what was written.
 */
#include "data/text.h"
#include "settings/developer.h"
#include "settings/game_profile.h"
#include "settings/ini_file.h"
#include "settings/options.h"
#include "support/full_disk.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(IniFile, AMalformedNumberReadsAsTheDefault)
{
    // Hexadecimal may use all 32 bits, so 0xFFFFFFFF is -1, but a decimal beyond the int range
    // gives the default. The lookup also ignores case, as S and K are asked for in small letters.
    const std::pair<std::string, int> cases[] = {
        {"12", 12}, {" -7 ", -7}, {"0x1F", 31}, {"0xFFFFFFFF", -1}, {"-2147483648", INT32_MIN},
        {"", 99},   {"12a", 99},  {"--1", 99},  {"0x", 99},         {"2147483648", 99}};
    for (const auto& [text, number] : cases)
        EXPECT_EQ(IniFile("[S]\nK=" + text).ReadInteger("s", "k", 99), number) << text;
}

TEST(IniFile, LinesThatNobodySetsStay)
{
    // In Shift-JIS the second byte of ゾ is the code of a closing bracket, so a search for the
    // bracket byte by byte would cut the name short.
    IniFile file("K=before any section\n[ one ]\r\n;Key=0\r\n KEY = 1\nOther = x\n\n; About two\n[ゾ]"_sj);
    EXPECT_EQ(file.ReadString("One", "other"), "x");
    file.WriteInteger("One", "Key", 2);
    // The value ends at its line break, or it could start a section of its own. The new key goes
    // after the last key of its section, before the blank line and the comment.
    file.WriteString("One", "New", "a=b\r\n[Smuggled]");
    file.WriteString("ゾ"_sj, "K", "");
    file.WriteString("Three", "K", "v");
    EXPECT_EQ(ToUtf8(file.Text()),
              "K=before any section\r\n[ one ]\r\n;Key=0\r\nKey=2\r\nOther = x\r\nNew=a=b\r\n"
              "\r\n; About two\r\n[ゾ]\r\nK=\r\n[Three]\r\nK=v\r\n");
}

class Settings : public testing::Test {
protected:
    Settings()
    {
        // DebugMode decides which keys are written, so it must not be left over from another test.
        DebugMode = false;
        // The profile comes first because the character tables have one row for each character it
        // names.
        folder.WriteProfile("[Character1]\nName=A\n[Character2]\nName=B\n");
    }

    void Read(std::string_view text)
    {
        folder.Write("velto.ini", text);
        ReadSettings(SettingsFile());
    }

    std::string Written() { return WriteSettings(SettingsFile()) ? folder.Read("velto.ini") : "(failed)"; }

    GameFolder folder;
};

TEST_F(Settings, ANewFileHasEveryKeyInOrderWithItsDefault)
{
    // Two values are moved off their defaults, so the next read has to reset them, although its
    // file sets neither.
    Read("[Volume]\nBgm=1\n[CharaVolume]\n1=1");
    ReadSettings("Default.ini");
    folder.Write("velto.ini", "");

    // The bars stand for line ends. The characters' keys count from 0, although their sections in
    // the profile count from 1.
    const std::string_view lines =
        "[Display]|Page=0|Window=1|Time=0|Date=0|TimeTop=0|DrawWait=3|VoicePan=1|Refresh=-1|FullType=0|"
        "[Font]|Name=ＭＳ ゴシック|Style=0|Rim=0|"
        "[User]|Name=|Family=|"
        "[Message]|Speed=0|Readed=1|ReadedLumi=128|ReadedLumi2=128|MojiType=0|RetPosi=0|"
        "[Skip2]|Cancel=1|Unread=1|Wait=5|"
        "[Select]|Unread=1|Selected=1|JumpYesNo=1|"
        "[Skip]|WaitPre=5|Wait=51|Voice=0|Effect=0|Cancel=1|Unread=1|"
        "[Window]|Red=0|Green=0|Blue=0|Alpha=128|Guide=1|Drag=1|Window=1|Board=1|Icon=1|Black=0|"
        "VoiceHide=0|"
        "[Volume]|Bgm=100|Se=100|Se2=100|Voice=100|Pan=10|SeX=100|BgmOn=1|SeOn=1|Se2On=1|VoOn=1|SeXOn=1|"
        "SexOff=0|"
        "[Voice]|Next=0|Rate=0|Guide=1|GuideNo=0|AutoClick=1|"
        "[Bgm]|AllBgm=0|BgmDown=1|BgmDownRate=2|"
        "[Key]|Repeat=2|Context=1|Space=1|Enter=0|Esc=1|"
        "[Save]|OverWriteCheck=1|Recall=0|SamWin=1|SamSaveBig=1|LoadNew=1|SaveNew=0|"
        "[Effect]|Speed=-4|ClickCancel=0|WaitCancel=0|"
        "[Log]|Lumi=160|Exit=1|Cg=1|Bgm=1|Voice=1|Icon=0|Wheel=1|Old=1|WindowOff=1|LumiCancel=1|"
        "[Movie]|Play=1|"
        "[System]|NoActive=0|Sound=プライマリ サウンド ドライバ|"
        "[Wheel]|UoDown=0|ShiftUoDown=1|"
        "[CharaVoice]|0=1|1=1|"
        "[CharaVolume]|0=255|1=255|"
        "[Mouse]|Type=0|Name=|"
        "[Novel]|NovelRate=128|NovelSpd=3|NovelDisp=1|NovelMoji=1|NovelPage=0|";
    std::string expected;
    for (const char c : lines)
        expected += c == '|' ? "\r\n" : std::string(1, c);
    EXPECT_EQ(ToUtf8(Written()), expected);
}

TEST_F(Settings, EveryKeyHasAFieldOfItsOwn)
{
    // With DebugMode on, three keys join the 103 of the list above.
    DebugMode = true;
    Read("");
    const std::string defaults = Written();
    int keys = 0;
    // Each round changes a single value of the default text, to 1 if it starts with 0 and else to
    // 0. Two keys that shared a field would change together or undo each other, and the text would
    // not come back as it was.
    for (size_t at = defaults.find('='); at != std::string::npos; at = defaults.find('=', at + 1), ++keys) {
        const size_t length = defaults.find('\r', at) - at;
        const std::string changed =
            std::string(defaults).replace(at, length, defaults[at + 1] == '0' ? "=1" : "=0");
        Read(changed);
        // Without this, a key that is never written back would still be found in the file and
        // pass.
        folder.Write("velto.ini", "");
        ASSERT_EQ(Written(), changed);
    }
    EXPECT_EQ(keys, 106); // Three more are never written.
}

TEST_F(Settings, ValuesAreTakenAsTheyComeAndTextsCutBetweenCharacters)
{
    Read("[display]\nwindow=0\nRefresh=999\n[Volume]\nSexOff=5\n[Koukando]\nAlpha=7\n"
         "[CharaVoice]\n1=0\n2=0\n[Editor]\nJump Option=\"%s\" +%d\n[User]\nName=" +
         std::string(127, 'a') + "あ"_sj);
    EXPECT_FALSE(Options.Display.Window);
    EXPECT_EQ(Options.Display.Refresh, 999);
    EXPECT_TRUE(Options.Volume.SexOff);
    EXPECT_EQ(Options.Koukando.Alpha, 7);
    // Key 1 is the second character. Key 2 has no character in this profile and is ignored.
    EXPECT_TRUE(CharaVoiceTable[0].voiceOn && !CharaVoiceTable[1].voiceOn);
    EXPECT_EQ(Options.Editor.JumpOption, "\"%s\" +%d");
    // The last character takes two bytes in Shift-JIS and is dropped whole, as it does not fit.
    EXPECT_EQ(Options.User.Name, std::string(127, 'a'));

    // Neither of these is written back while DebugMode is off, so the file keeps its own lines
    // even after the fields have changed.
    Options.Koukando.Alpha = 8;
    Options.Editor.JumpOption.clear();
    EXPECT_THAT(Written(), testing::AllOf(HasSubstr("Alpha=7"), HasSubstr("+%d")));
}

TEST_F(Settings, AnEffectSpeedOfTheOldScaleIsConverted)
{
    // Only positive numbers belong to the old scale; zero and negative ones are taken as they are.
    // The pairs 65 and 64, and 33 and 32, lie on the two sides of a step.
    const std::pair<int, int> cases[] = {{500, 0}, {65, 0}, {64, -1}, {33, -1}, {32, -2}, {13, -4},
                                         {5, -7},  {4, -8}, {1, -11}, {0, 0},   {-7, -7}, {-99, -99}};
    for (const auto& [stored, speed] : cases) {
        Read(Format("[Effect]\nSpeed=%d", stored));
        EXPECT_EQ(Options.Effect.Speed, speed) << stored;
    }
}

TEST_F(Settings, AFailedWriteLeavesTheOldFile)
{
    Read("[Volume]\nBgm=1");
    {
        // The whole text needs far more than 200 bytes, so the write can't finish.
        const FullDisk disk(200);
        EXPECT_FALSE(WriteSettings(SettingsFile()));
    }
    EXPECT_EQ(folder.Read("velto.ini"), "[Volume]\nBgm=1");
}

TEST(GameProfile, HasEveryTableAndLosesThemWithTheFile)
{
    const GameFolder folder;
    folder.WriteProfile(
        "Title=雨の駅\n"
        "[Character1]\nName=あかり\nTestVoice=aka001\nPrefixes=aka, ak2,\n[Character3]\nName=C\n"
        "[GuideVoices1]\nName=Guide\n16=saved\n"
        "[Gallery]\n1=ev1a:1101, ev1b : F1102, ev1c\n2=ev2:1103\n"
        "[Recollections2]\n1=scene, 1901, 2\n"
        "[MusicRoom]\nTabPicture=cg\\tab.psd\n1=bgm01\n"
        "[Thumbnails]\nMosaic=ev1a, ev2\n");
    using testing::FieldsAre;
    EXPECT_THAT(Profile,
                FieldsAre("雨の駅"_sj, "Corvath", "", TEST_ARCHIVE_KEY, TEST_SCRIPT_KEY, "cg\\tab.psd"));
    // Character 3 is missing from the table because numbering stops at the first gap, here 2. The
    // comma at the end of the prefixes adds no empty one, which would match any name.
    EXPECT_THAT(CharaVoiceTable,
                ElementsAre(FieldsAre("あかり"_sj, true, 255, "aka001", ElementsAre("aka", "ak2"))));
    EXPECT_EQ(GuideVoice(0, 16), "saved");
    // A set or an entry out of range gives an empty name, so callers need not check their numbers
    // first.
    for (const auto& [set, entry] : {std::pair(-1, 16), {1, 16}, {0, -1}, {0, 20}})
        EXPECT_EQ(GuideVoice(set, entry), "");
    ASSERT_EQ(CgGalleryTable.size(), 2);
    // The number may have an F before it, and a picture without one gets -1.
    EXPECT_THAT(CgGalleryTable[0],
                ElementsAre(FieldsAre("ev1a", 1101), FieldsAre("ev1b", 1102), FieldsAre("ev1c", -1)));
    // The number in the section's name picks the page, so Recollections2 fills the second and
    // leaves the first empty.
    EXPECT_THAT(RecollectionTable, ElementsAre(ElementsAre(), ElementsAre(FieldsAre(1901, "scene", 2))));
    EXPECT_THAT(MusicRoomTable, ElementsAre(FieldsAre("bgm01")));
    EXPECT_THAT(ThumbnailMosaicNames, ElementsAre("ev1a", "ev2"));

    std::filesystem::remove(folder.Path() / "Game.ini");
    // Reading again without the file must clear the tables, not keep those of the game before.
    ReadGameProfile();
    EXPECT_FALSE(Profile.ArchiveKey || Profile.ScriptKey);
    EXPECT_TRUE(CharaVoiceTable.empty() && CgGalleryTable.empty() && RecollectionTable[1].empty());
}

TEST(GameProfile, TablesStopAtTheirLimitsAndAKeyIsFourHexDigits)
{
    const GameFolder folder;
    std::string file = "[Game]\nArchiveKey=a75c\nScriptKey=71G7\n[Gallery]\n";
    // 40 lines of 12 names are more than both limits, 32 entries of 11 pictures.
    for (int i = 1; i <= 40; ++i)
        file += Format("%d=a,b,c,d,e,f,g,h,i,j,k,l\n", i);
    folder.Write("GAME.INI", file);
    ReadGameProfile();
    EXPECT_EQ(Profile.ArchiveKey, TEST_ARCHIVE_KEY);
    // One wrong digit drops the whole key; the 71 before it is not used by itself.
    EXPECT_FALSE(Profile.ScriptKey);
    EXPECT_THAT(CgGalleryTable, testing::AllOf(testing::SizeIs(32), testing::Each(testing::SizeIs(11))));
}

} // namespace
} // namespace velto
