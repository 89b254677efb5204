/*
 * Checks that the option form carries each setting from the settings file to its control and back.
 * Visit writes a file, loads it, opens the form, runs the test's actions and leaves with Enter,
 * after which the tests read the file or Options again. ValueOf and Choose treat radio groups,
 * check boxes, lists and sliders alike, so one table can describe very different settings. The
 * remaining tests cover labels, controls that depend on others, what is offered in which mode, and
 * the ways of closing the form.
 */
#include "dialogs/forms/form_test.h"

#include "display/display.h"
#include "headless/audio_output.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/ini_file.h"
#include "settings/options.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <gmock/gmock.h>

namespace velto {
namespace {

// One trip of a setting: the file holds `inFile`, the control must show `shown`, the player may
// pick `chosen`, and the file must then hold `stored`.
struct Setting {
    const char* key; ///< "Section.Key".
    const char* control;
    int inFile;
    // For a radio group or a list, -1 means that nothing is selected.
    int shown;
    std::optional<int> chosen; ///< Nothing: the control is left alone.
    // Differs from `chosen` where the control limits or converts the value, or where the setting
    // is not taken from the control.
    int stored;
    std::pair<const char*, int> selector = {}; ///< A list that picks the setting, and its item.
};

constexpr std::nullopt_t untouched = std::nullopt;

// clang-format off
const std::pair<const char*, const char*> CHECK_BOXES[] = {
    {"Message.Readed", "CbReaded"},         {"Novel.NovelMoji", "CbNovelMoji"},
    {"Novel.NovelDisp", "CbNovelDisp"},     {"Novel.NovelPage", "CbNovelPage"},
    {"Skip2.Cancel", "CbSkipCancel2"},      {"Skip2.Unread", "CbSkipUnread2"},
    {"Skip.Voice", "CbSkipVoice"},          {"Skip.Effect", "CbSkipEffect"},
    {"Skip.Cancel", "CbSkipCancel"},        {"Skip.Unread", "CbSkipUnread"},
    {"Select.Unread", "CbSkipSelect"},      {"Select.Selected", "CbSelected"},
    {"Select.JumpYesNo", "CbSelectJumpYesNo"},
    {"Window.Black", "CbWindowBlack"},      {"Window.Guide", "CbGuideMsg"},
    {"Window.Window", "CbDispWin"},         {"Window.Board", "CbDispBoard"},
    {"Window.Icon", "CbDispIcon"},          {"Window.VoiceHide", "CbVoHideWin"},
    {"Volume.BgmOn", "CbBgmOn"},            {"Volume.SeOn", "CbSeOn"},
    {"Volume.VoOn", "CbVoOn"},              {"Volume.SeXOn", "CbSeXOn"},
    {"Volume.Se2On", "CbSe2On"},            {"Volume.SexOff", "CbSexOff"},
    {"Voice.Guide", "CbGuide"},             {"Voice.Next", "CbNextVoice"},
    {"Voice.AutoClick", "CbAutoClick"},     {"Bgm.AllBgm", "CbAllBgm"},
    {"Bgm.BgmDown", "CbBgmDown"},           {"Save.OverWriteCheck", "CbOverWriteCheck"},
    {"Save.LoadNew", "CbLoadNew"},          {"Save.SaveNew", "CbSaveNew"},
    {"Save.SamWin", "CbSamWin"},            {"Save.Recall", "CbRecall"},
    {"Key.Context", "CbContext"},           {"Effect.ClickCancel", "CbEffCancel"},
    {"Effect.WaitCancel", "CbWaitCancel"},  {"System.NoActive", "CbNoActive"},
    {"Log.Cg", "CbLogCg"},                  {"Log.Bgm", "CbLogBgm"},
    {"Log.Exit", "CbLogExit"},              {"Log.Voice", "CbLogVoice"},
    {"Log.Old", "CbLogOld"},                {"Log.WindowOff", "CbLogWinOff"},
    {"Log.LumiCancel", "CbLogLumi"},        {"Display.Date", "CbDispDate"},
};

// Many rows probe values out of range. Message.Speed is kept in steps of 16: 200 shows as 12 and
// returns as 192, and a slider pushed to 99 stops at 15 and stores 240. Effect.Speed is shown
// negated: -7 appears as 7, and 99 stops at 11 and stores -11. INT32_MIN has no positive
// counterpart in an int and must show 11. An unknown Message.MojiType selects no button and is
// kept, while an unknown Voice.GuideNo becomes -1.
const Setting OTHER_SETTINGS[] = {
    // key                  control         file  shown chosen     stored
    {"Display.Page",        "SheetNames",   7,    7,    13,        13},
    {"Display.Page",        "SheetNames",   1,    0,    untouched, 0},
    {"Display.Page",        "SheetNames",   -3,   0,    untouched, 0},
    {"Message.Speed",       "TbMsgSpeed",   200,  12,   untouched, 192},
    {"Message.Speed",       "TbMsgSpeed",   -9,   0,    99,        240},
    {"Message.ReadedLumi",  "TbReaded",     11,   11,   255,       255},
    {"Message.ReadedLumi2", "TbReaded2",    999,  255,  12,        12},
    {"Message.MojiType",    "RbMoji",       1,    1,    2,         2},
    {"Message.MojiType",    "RbMoji",       7,    -1,   untouched, 7},
    {"Message.RetPosi",     "RbRet",        1,    1,    0,         0},
    {"Font.Rim",            "CBoxFontRim",  1,    1,    2,         2},
    {"Novel.NovelRate",     "TbNovelLumi",  13,   13,   255,       255},
    {"Novel.NovelSpd",      "TbNovelSpd",   14,   14,   99,        16},
    {"Skip2.Wait",          "TbSkipWait2",  15,   15,   255,       255},
    {"Skip.WaitPre",        "TbSkipWaitPre", 2,   2,    99,        5},
    {"Skip.Wait",           "TbSkipWait",   16,   16,   255,       255},
    {"Window.Red",          "TbRed",        17,   17,   1,         17},
    {"Window.Green",        "TbGreen",      18,   18,   1,         18},
    {"Window.Blue",         "TbBlue",       19,   19,   1,         19},
    {"Window.Alpha",        "TbAlpha",      20,   20,   255,       255},
    {"Window.Drag",         "RbWinDrag",    2,    2,    0,         0},
    {"Volume.Bgm",          "TbBgm",        21,   21,   255,       255},
    {"Volume.Se",           "TbSe",         22,   22,   255,       255},
    {"Volume.Se2",          "TbSe2",        23,   23,   255,       255},
    {"Volume.Voice",        "TbVoice",      24,   24,   255,       255},
    {"Volume.SeX",          "TbSeX",        25,   25,   255,       255},
    {"Volume.Pan",          "TbPan",        26,   0,    untouched, 0},
    {"Voice.Rate",          "RbVo",         1,    1,    3,         3},
    {"Voice.GuideNo",       "CBoxGuide",    1,    1,    0,         0},
    {"Voice.GuideNo",       "CBoxGuide",    2,    -1,   untouched, -1},
    {"Bgm.BgmDownRate",     "TbBgmDownRate", 7,   7,    99,        10},
    {"Mouse.Type",          "RbMouse",      5,    1,    untouched, 1},
    {"Mouse.Type",          "RbMouse",      1,    1,    0,         0},
    {"Log.Lumi",            "TbBackLogLumi", 27,  27,   255,       255},
    {"Log.Wheel",           "RbLogWheel",   0,    0,    1,         1},
    {"Log.Icon",            "RbLogIcon",    1,    1,    0,         0},
    {"Log.Icon",            "RbLogIcon",    5,    1,    untouched, 1},
    {"Key.Repeat",          "TbKeyRep",     5,    5,    99,        8},
    {"Effect.Speed",        "TbFade",       -7,   7,    99,        -11},
    {"Effect.Speed",        "TbFade",       40,   1,    untouched, -1},
    {"Effect.Speed",        "TbFade",  INT32_MIN, 11,   0,         0},
    {"Display.Time",        "RbTime",       1,    1,    2,         2},
    {"Display.TimeTop",     "RbTimePlace",  2,    2,    3,         3},
    {"Display.VoicePan",    "CbVoicePan",   1,    0,    untouched, 0},
    {"Display.DrawWait",    "RbFps",        0,    3,    untouched, 3},
    {"Display.DrawWait",    "RbFps",        1,    1,    4,         4},
    {"Display.Refresh",     "CBoxWide",     1,    1,    3,         3},
    {"Display.Refresh",     "CBoxWide",     40,   -1,   untouched, -1},
    {"Display.FullType",    "CBoxFullType", 2,    0,    untouched, 2},
    {"Movie.Play",          "RbMovie",      2,    2,    0,         0},
    {"Key.Space",           "CBoxKeyDef",   0,    0,    1,         1,  {"CBoxKeyName", 0}},
    {"Key.Enter",           "CBoxKeyDef",   1,    1,    0,         0,  {"CBoxKeyName", 1}},
    {"Key.Esc",             "CBoxKeyDef",   0,    0,    1,         1,  {"CBoxKeyName", 2}},
    {"Wheel.UoDown",        "CBoxWheelDef", 1,    1,    0,         0,  {"CBoxWheelName", 0}},
    {"Wheel.ShiftUoDown",   "CBoxWheelDef", 0,    0,    1,         1,  {"CBoxWheelName", 1}},
    {"CharaVoice.1",        "CbChrVoice",   0,    0,    1,         1,  {"CBoxChrVoice", 1}},
    {"CharaVolume.0",       "TbChrVol",     28,   28,   29,        29, {"CBoxChrVoice", 0}},
    // These are never written to the file.
    {"Koukando.Alpha",      "TbKoAlpha",    30,   30,   31,        30},
    {"Niji.Rain1",          "CbRain1",      0,    0,    1,         0},
    {"Niji.Rain2",          "CbRain2",      1,    1,    0,         1},
};
// clang-format on

class OptionForm : public FormTest {
protected:
    OptionForm()
    {
        // The two guide voices give the guide list its items 0 and 1, which is why a Voice.GuideNo
        // of 2 selects nothing in the table above. The named characters are there for the list
        // that picks a character's voice and volume.
        folder.WriteProfile("[Character1]\nName=あかり\n[Character2]\nName=みどり\n"
                            "[GuideVoices1]\nName=あかり\n[GuideVoices2]\nName=みどり\n");
        // The picture is nothing but its four-byte signature, so no test here can rely on its
        // contents.
        folder.Write("cg/_iMessage.psd", "8BPS");
    }

    /// Starts from a file with these lines, and leaves the dialog with Enter.
    void Visit(const std::string& settings, const std::function<void()>& player)
    {
        // The settings file is in Shift_JIS, while the tests write their lines in UTF-8.
        folder.Write("velto.ini", ToSjis(settings));
        // The form shows what is in Options, so the file has to be loaded before it opens.
        ReadSettings(SettingsFile());
        // Capturing `player` by reference is enough, because the form opens, runs it and closes
        // before Visit returns.
        InNextForm([&] {
            player();
            Press(Qt::Key_Return);
        });
        ShowOptionForm();
    }

    // Gives any control's state as a number: the id of the checked radio button or -1, 1 or 0 for
    // a check box, the position of a slider, the selected item of a list.
    static int ValueOf(const char* name)
    {
        QObject* control = &Find<QObject>(name);
        if (const auto* radios = qobject_cast<QButtonGroup*>(control))
            return radios->checkedId();
        return control->property(ValueProperty(control)).toInt();
    }

    // Acts as the player would. A radio group only gets the signal of a click, so the form's own
    // handler has to do the rest. The other controls are set through their property, which also
    // sends their change signals and keeps a slider within its range.
    static void Choose(const char* name, int value)
    {
        QObject* control = &Find<QObject>(name);
        if (auto* radios = qobject_cast<QButtonGroup*>(control))
            Q_EMIT radios->idClicked(value); // A disabled button takes no click.
        else
            control->setProperty(ValueProperty(control), value);
    }

    // Names the Qt property that holds the control's value. What is not a button, a combo box or a
    // slider is taken for a list widget.
    static const char* ValueProperty(const QObject* control)
    {
        if (qobject_cast<const QAbstractButton*>(control))
            return "checked";
        if (qobject_cast<const QComboBox*>(control))
            return "currentIndex";
        return qobject_cast<const QSlider*>(control) ? "value" : "currentRow";
    }
};

TEST_F(OptionForm, TakesEverySettingFromTheFileToItsControlAndBack)
{
    std::vector<Setting> settings(std::begin(OTHER_SETTINGS), std::end(OTHER_SETTINGS));
    // Each check box makes the trip twice, from off to on and from on to off. A box that ignores
    // the file or the click fails at least one of them.
    for (const auto& [key, box] : CHECK_BOXES) {
        settings.push_back({key, box, 0, 0, 1, 1});
        settings.push_back({key, box, 1, 1, 0, 0});
    }
    for (const Setting& setting : settings) {
        const std::vector<std::string_view> name = Split(setting.key, '.');
        SCOPED_TRACE(Format("%s=%d", setting.key, setting.inFile));
        Visit(Format("[%s]\r\n%s=%d\r\n", name[0], name[1], setting.inFile), [&] {
            // Several settings share one control, such as the keys behind CBoxKeyDef. The list
            // beside it has to pick the setting before the control is read or changed.
            if (setting.selector.first)
                Choose(setting.selector.first, setting.selector.second);
            EXPECT_EQ(ValueOf(setting.control), setting.shown);
            if (setting.chosen)
                Choose(setting.control, *setting.chosen);
        });
        // Reads the file again rather than Options, so that saving is tested too. No row stores
        // -99, so a missing key cannot pass. The rows for settings that are never written expect
        // the number the file began with, which means that saving must leave such lines in place.
        EXPECT_EQ(IniFile::Load(SettingsFile()).ReadInteger(name[0], name[1], -99), setting.stored);
    }
}

TEST_F(OptionForm, TakesTheTextSettingsThereAndBack)
{
    // The device names are in the game's own encoding, one of them Japanese, so matching the
    // file's entry also tests the conversion.
    headless::Speakers.outputs = {{"a", "Speakers"}, {"b", "ヘッドホン"_sj}};
    Visit(
        "[System]\nSound=ヘッドホン\n[Mouse]\nType=1\nName=手\n[Font]\nName=明朝\nStyle=2\n[User]\nName=太郎\n",
        [] {
            // The devices start at item 1, so the second of them is item 2, and choosing item 1
            // below stores "Speakers".
            EXPECT_EQ(ValueOf("CBoxSound"), 2);
            EXPECT_EQ(Find<QLabel>("LbFontName").text(), "明朝");
            EXPECT_TRUE(Find<QLabel>("LbFontName").font().italic());
            EXPECT_EQ(TextOf("EdName"), "太郎");
            Choose("CBoxSound", 1);
            // The text is added to the name already there, which makes 手.cur.
            Type("EdMouseName", ".cur");
        });
    const IniFile saved = IniFile::Load(SettingsFile());
    EXPECT_EQ(saved.ReadString("System", "Sound"), "Speakers");
    EXPECT_EQ(saved.ReadString("Mouse", "Name"), "手.cur"_sj);

    // A device that is not connected selects nothing in the list. Leaving the form must still keep
    // its name, so that the choice is not lost while the device is away.
    Visit("[System]\nSound=Unplugged\n", [] { EXPECT_EQ(ValueOf("CBoxSound"), -1); });
    EXPECT_EQ(Options.System.Sound, "Unplugged");
    // The list of outputs is global and would otherwise remain for later tests.
    headless::Speakers.outputs.clear();
}

TEST_F(OptionForm, OffersThePlacementOnTheAcceleratedPath)
{
    // The fixture starts on the software path, where the table above expects a FullType of 2 to
    // show as 0 and yet stay in the file. Here the display is started again on the accelerated
    // path, and the same setting can be seen and changed.
    ASSERT_TRUE(Dib->Init(false) && Direct3DMode);
    Visit("[Display]\nFullType=2\n", [] {
        EXPECT_TRUE(Find<QWidget>("CBoxFullType").isEnabled());
        EXPECT_EQ(ValueOf("CBoxFullType"), 2);
        Choose("CBoxFullType", 1);
    });
    EXPECT_EQ(Options.Display.FullType, 1);
}

TEST_F(OptionForm, LabelsShowTheirTrackBarsReading)
{
    // The positions are converted in different ways. SkipWait spreads 0 to 255 over five seconds,
    // so 26 gives 26 × 5 / 255 = 0.51. BgmDownRate counts in tens of percent. The last step of
    // SkipWaitPre means without limit and has a word in place of a number.
    const std::tuple<const char*, int, const char*> readings[] = {
        {"SkipWaitPre", 0, "1秒"},   {"SkipWaitPre", 5, "無限"}, {"SkipWait", 26, "0.51秒"},
        {"SkipWait", 255, "5.00秒"}, {"BgmDownRate", 7, "70%"},  {"Bgm", 42, "42"},
    };
    Visit("", [&] {
        for (const auto& [name, position, reading] : readings) {
            // Moving the slider sends its change signal, and the label must have followed by the
            // time setValue returns.
            Find<QSlider>(std::string("Tb") + name).setValue(position);
            EXPECT_EQ(Find<QLabel>(std::string("Lb") + name).text().toStdString(), reading);
        }
    });
}

TEST_F(OptionForm, SwitchesEnableTheirDependants)
{
    const std::pair<const char*, const char*> dependants[] = {
        {"CbReaded", "TbReaded"},   {"CbReaded", "TbReaded2"},      {"CbGuide", "CBoxGuide"},
        {"CbGuide", "TbSe2"},       {"CbBgmDown", "TbBgmDownRate"}, {"CbRain1", "CbRain2"},
        {"RbMouse", "EdMouseName"}, {"RbMouse", "BtMouseSelect"},
    };
    Visit("", [&] {
        for (const auto& [control, dependant] : dependants) {
            // Off comes first and then on, so each dependant is seen in both states however the
            // form started. For the RbMouse group the two values are the ids 0 and 1.
            for (const bool on : {false, true}) {
                Choose(control, on);
                EXPECT_EQ(Find<QWidget>(dependant).isEnabled(), on) << dependant;
            }
        }
    });
}

TEST_F(OptionForm, ShowsOnlyWhatIsOfferedAndIsNotLeftWithEscape)
{
    const auto isOffered = [](const char* sheet, const char* name) {
        // Asks whether the control would show if its sheet did. Plain isVisible would be false for
        // everything on a sheet that is not in front.
        return Find<QWidget>(name).isVisibleTo(&Find<QWidget>(sheet));
    };
    for (const bool developer : {false, true}) {
        // Set before the form opens, since the form is built anew on each visit and has to take
        // the mode into account.
        DebugMode = developer;
        Visit("", [&] {
            const auto& sheets = Find<QListWidget>("SheetNames");
            ASSERT_EQ(sheets.count(), 14);
            // The two hidden pages still count among the 14, so page numbers such as Display.Page
            // keep their meaning.
            for (int page = 0; page < sheets.count(); ++page)
                EXPECT_EQ(sheets.item(page)->isHidden(), page == 1 || page == 2) << page;
            EXPECT_EQ(isOffered("TsSystem", "RbFpsKey"), developer);
            EXPECT_TRUE(isOffered("TsSound", "BtChrTest"));
            EXPECT_FALSE(isOffered("TsSound", "TbSeX"));
            EXPECT_FALSE(Find<QWidget>("BtCancel").isVisible());

            // Taken before the key is pressed. If Escape did close the form, OpenForm would throw
            // afterwards instead of letting the check below report it.
            QDialog& form = OpenForm();
            Press(Qt::Key_Escape);
            EXPECT_TRUE(form.isVisible());
        });
    }
}

TEST_F(OptionForm, ACloseBoxMeansOk)
{
    // Visit would press Enter at the end, so the form is opened directly here and the close box is
    // the only way out.
    InNextForm([] {
        Choose("TbKeyRep", 7);
        OpenForm().close();
    });
    ShowOptionForm();
    // The default of 0 differs from the chosen 7, so the test fails if closing the form discards
    // the change.
    EXPECT_EQ(IniFile::Load(SettingsFile()).ReadInteger("Key", "Repeat", 0), 7);
}

} // namespace
} // namespace velto
