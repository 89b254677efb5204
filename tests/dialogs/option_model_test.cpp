// What the option dialog does to a running game. forms/ takes each setting through the real controls.
#include "settings/dialogs/rules/option_model.h"

#include "display/display.h"
#include "engine/game.h"
#include "settings/developer.h"
#include "settings/ini_file.h"
#include "settings/options.h"
#include "sound/channels.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using testing::ElementsAre;

const std::string Story = Windows + "vo none\n本文\nret\n";

const std::string Voices = "[Character1]\nName=あかり\nTestVoice=aka\n"
                           "[Character2]\nName=みどり\nTestVoice=mid\n"
                           "[GuideVoices1]\nName=案内\n1=guide\n";

constexpr Point IN_WINDOW{900, 720};

/// A game with the option dialog open over it.
class Dialog : public Game {
public:
    explicit Dialog(GameSetup setup)
        : Game(std::move(setup)), model([this](std::string_view) { return cursorFile; })
    {
        OptionCharaIndex = 0;
        Open();
    }

    void Open()
    {
        Do([&] { model.Load(); });
    }

    void Set(std::string_view control, int value = 0)
    {
        Do([&] { OptionModel::Change(model[control], value); });
    }

    void Confirm()
    {
        Do([&] { model.Confirm(); });
    }

    static int Saved(std::string_view section, std::string_view key)
    {
        return IniFile::Load("velto.ini").ReadInteger(section, key, INT32_MIN);
    }

    std::optional<std::string> cursorFile;
    OptionModel model;
};

CDSB& Channel(int number)
{
    return *SoundChannels[number];
}

TEST(OptionDialog, HidesAndSwitchesOffWhatTheGameLacks)
{
    Dialog dialog({.script = "",
                   .settings = "[Display]\nPage=2\nDrawWait=4\n[Koukando]\nAlpha=77\n",
                   .interfacePictures = false});
    EXPECT_FALSE(dialog.model["CbGuideMsg"].shown);
    EXPECT_FALSE(dialog.model["TsKoukan"].shown);
    EXPECT_EQ(dialog.model.Page, 0);

    for (const char* control : {"BtChrTest", "BtGuide", "CbChrVoice", "TbChrVol"})
        dialog.Set(control);
    dialog.Confirm();
    EXPECT_EQ(dialog.Saved("Window", "Guide"), 0);
    EXPECT_EQ(dialog.Saved("Voice", "Guide"), 0);
    EXPECT_EQ(dialog.Saved("Voice", "GuideNo"), -1);
    EXPECT_EQ(Options.Koukando.Alpha, 77);

    SaveData.flags[FLAG_KOUKANDO_STATE] = 1;
    Options.Display.Page = 2;
    dialog.Open();
    EXPECT_TRUE(dialog.model["TsKoukan"].shown);
    EXPECT_EQ(dialog.model.Page, 2);
}

TEST(OptionDialog, KeyStepIsKeptOnlyForDevelopersAndNeverHoldsUpAPreview)
{
    for (const bool developer : {false, true}) {
        Dialog dialog({.script = "", .switches = {developer ? "OpenDebugMode" : "CloseDebugMode"}});
        dialog.Do([&] {
            Options.Display.DrawWait = 0;
            dialog.model.Load();
            OptionModel::Change(dialog.model["TbAlpha"], 10);
            dialog.model.Confirm();
            Options.Display.DrawWait = 3;
        });
        EXPECT_EQ(dialog.Saved("Display", "DrawWait"), developer ? 0 : 3);
    }
}

TEST(OptionDialog, VolumesReachOnlyChannelsThatAreSwitchedOn)
{
    Dialog dialog({.script = "bgm1 tune  se1 rain\n" + Story,
                   .files = {{"wav/tune.wav", ToneWave(500)}, {"wav/rain.wav", ToneWave(500)}}});
    dialog.Do([&] { PlaySound(SOUND_CH_SE, "wav\\rain.wav", 100, true); });
    dialog.Set("TbBgm", 40);
    dialog.Set("TbSe", 50);
    EXPECT_EQ(Channel(SOUND_CH_BGM).GetVolume(), 40);
    EXPECT_EQ(Channel(SOUND_CH_SE).GetVolume(), 50);

    dialog.Set("CbBgmOn", false);
    dialog.Set("CbSeOn", false);
    dialog.Set("TbBgm", 200);
    EXPECT_EQ(Options.Volume.Bgm, 200);
    EXPECT_EQ(Channel(SOUND_CH_BGM).GetVolume(), 40);
    EXPECT_FALSE(Channel(SOUND_CH_BGM).IsPlaying());
    EXPECT_FALSE(Channel(SOUND_CH_SE).IsPlaying());

    // Only what loops comes back.
    Channel(SOUND_CH_SE).SetLoop(false);
    dialog.Set("CbBgmOn", true);
    dialog.Set("CbSeOn", true);
    EXPECT_TRUE(Channel(SOUND_CH_BGM).IsPlaying());
    EXPECT_FALSE(Channel(SOUND_CH_SE).IsPlaying());

    dialog.Do([&] { dialog.model.Cancel(); });
    EXPECT_EQ(Options.Volume.Bgm, 100);
    EXPECT_EQ(Options.Volume.Se, 100);
}

TEST(OptionDialog, CharactersAreEditedOnCopiesUntilOk)
{
    Dialog dialog({.script = "", .files = {{"wav/mid.wav", ToneWave(5000)}}, .profile = Voices});
    EXPECT_THAT(dialog.model["CBoxChrVoice"].items, ElementsAre("あかり", "みどり"));

    dialog.Set("CbChrVoice", false);
    dialog.Set("CBoxChrVoice", 1);
    EXPECT_TRUE(dialog.model["CbChrVoice"].value);
    dialog.Set("TbChrVol", 60);
    dialog.Set("BtChrTest");
    EXPECT_TRUE(Channel(SOUND_CH_VOICE).IsPlaying());
    EXPECT_EQ(Channel(SOUND_CH_VOICE).GetVolume(), 60);
    EXPECT_TRUE(CharaVoiceTable[0].voiceOn);
    EXPECT_EQ(CharaVoiceTable[1].volume, 255);

    dialog.Confirm();
    EXPECT_FALSE(CharaVoiceTable[0].voiceOn);
    EXPECT_EQ(CharaVoiceTable[1].volume, 60);
    dialog.Open();
    EXPECT_EQ(dialog.model["TbChrVol"].value, 60);
}

TEST(OptionDialog, SwitchingGuideVoicesOnChoosesTheFirstSet)
{
    Dialog dialog({.script = "",
                   .files = {{"wav/guide.wav", ToneWave(5000)}},
                   .settings = "[Voice]\nGuide=0\nGuideNo=-1\n[Volume]\nSe2=33\n",
                   .profile = Voices});
    EXPECT_FALSE(dialog.model["BtGuide"].IsEnabled());

    dialog.Set("CbGuide", true);
    EXPECT_TRUE(dialog.model["BtGuide"].IsEnabled());
    EXPECT_EQ(Options.Voice.GuideNo, 0);
    dialog.Set("BtGuide");
    EXPECT_TRUE(Channel(SOUND_CH_SYSTEM).IsPlaying());
    EXPECT_EQ(Channel(SOUND_CH_SYSTEM).GetVolume(), 33);
}

TEST(OptionDialog, TheTwoVoiceBoxesExcludeEachOther)
{
    Dialog dialog({.script = "", .settings = "[Voice]\nNext=1\nAutoClick=1\n"});
    const auto boxes = [&] {
        return std::array{dialog.model["CbNextVoice"].value, dialog.model["CbAutoClick"].value};
    };
    EXPECT_THAT(boxes(), ElementsAre(1, 0));
    dialog.Set("CbAutoClick", true);
    EXPECT_THAT(boxes(), ElementsAre(0, 1));
    dialog.Set("CbNextVoice", true);
    EXPECT_THAT(boxes(), ElementsAre(1, 0));
}

TEST(OptionDialog, PreviewsTheWindowsAlpha)
{
    Dialog dialog({.script = Story});
    dialog.Do([&] {
        OptionModel::Change(dialog.model["TbAlpha"], 0);
        EXPECT_EQ(dialog.Pixel(IN_WINDOW), 0u);
        OptionModel::Change(dialog.model["TbAlpha"], 255);
        EXPECT_NE(dialog.Pixel(IN_WINDOW), 0u);
        EXPECT_TRUE(Sprites[SPR_WAIT_ICON]->IsVisible());
    });

    BackgroundOff = true;
    dialog.Set("TbAlpha", 30);
    EXPECT_EQ(Sprites[SPR_WINDOW_PICTURE]->GetAlpha(), 255);
    EXPECT_EQ(Options.Window.Alpha, 30);
}

TEST(OptionDialog, PaintsTheWindowBlackAndBringsBackOneDrawnFromABmp)
{
    Dialog dialog(
        {.script = "bg1_ sky\nwindow 0 0 558 1024 210 64 40 30 3 frame 8 4\nvo none\n本文\nret\n",
         .files = {{"cg/sky.bmp", PlainBmp(0xFFFFFF)}, {"cg/frame.bmp", PlainBmp(0x2040C0, {1000, 200})}},
         .settings = "[Window]\nAlpha=200\n"});
    const uint32_t before = dialog.Pixel(IN_WINDOW);

    dialog.Set("CbWindowBlack", true);
    dialog.Confirm();
    dialog.RunFrames(2);
    EXPECT_NEAR(dialog.Pixel(IN_WINDOW) & 0xFF, 255 - 200, 2);

    dialog.Set("CbWindowBlack", false);
    dialog.Confirm();
    dialog.RunFrames(2);
    EXPECT_EQ(dialog.Pixel(IN_WINDOW), before);
    EXPECT_EQ(Sprites[SPR_WINDOW_PICTURE]->GetX(), 8);
    EXPECT_EQ(Sprites[SPR_WINDOW_PICTURE]->GetY(), 562);
}

TEST(OptionDialog, OkBringsAPannedViewBack)
{
    Dialog dialog({.script = Story});
    for (const int pan : {95, -95}) {
        Dib->SetPan(pan);
        dialog.Confirm();
        dialog.RunFrames(15);
        EXPECT_EQ(Dib->GetPan(), 0) << pan;
    }
}

TEST(OptionDialog, TakesCursorFontAndNameFromTheirOwnDialogs)
{
    Dialog dialog({.script = ""});
    dialog.Folder().Write("hand.cur", "");
    dialog.cursorFile = dialog.Folder().Path() / "hand.cur";
    dialog.Set("RbMouse", 1);
    dialog.Set("BtMouseSelect");
    dialog.cursorFile.reset();
    dialog.Set("BtMouseSelect");

    headless::Desk.fontChoice = {"Mincho", true, false};
    dialog.Set("BtFont");

    Dialogs.names = {"タマ"};
    dialog.Set("BtFamily");
    EXPECT_EQ(dialog.model["EdFamily"].text, "タマ"_sj);

    dialog.Confirm();
    EXPECT_EQ(headless::Desk.cursor, dialog.Folder().Path() / "hand.cur");
    EXPECT_EQ(Options.Font.Name, "Mincho");
    EXPECT_EQ(Options.User.Family, "タマ"_sj);

    dialog.model["EdMouseName"].text = std::string(254, 'a') + "表"_sj;
    dialog.Confirm();
    EXPECT_EQ(Options.Mouse.Name, std::string(254, 'a'));
}

TEST(OptionDialog, ResetReadsTheGamesDefaultsAndTheirView)
{
    Dialog dialog({.script = "", .settings = "[Volume]\nBgm=10\nSe=10\n"});
    dialog.Set("CBoxWide", 2);
    EXPECT_NE(Options.Display.Refresh, 2);

    dialog.Folder().Write("Default.ini", "[Display]\r\nWindow=0\r\n[Volume]\r\nBgm=180\r\n");
    dialog.Do([&] { dialog.model.ResetToDefaults(); });
    EXPECT_EQ(dialog.model["TbBgm"].value, 180);
    EXPECT_EQ(dialog.model["TbSe"].value, 100);
    EXPECT_TRUE(headless::Desk.fullScreen);

    // In full screen the mode is stored at once.
    dialog.Set("CBoxWide", 2);
    EXPECT_EQ(Options.Display.Refresh, 2);
}

} // namespace
} // namespace velto
