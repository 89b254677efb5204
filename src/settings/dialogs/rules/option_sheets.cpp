// The controls of the option dialog, each with its setting. What is hidden is still loaded and stored.
#include "settings/dialogs/rules/option_model.h"

#include "app/display_modes.h"
#include "app/main_form.h"
#include "display/display.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/dialogs/rules/option_effects.h"
#include "settings/options.h"

namespace velto {

using namespace controls;

namespace {

// Sixteen units of the setting make one step of the track bar, so 0 to 255 becomes 0 to 15.
constexpr int MESSAGE_SPEED_SHIFT = 4;
// The last index of the step table, and so the highest position of the effect speed bar.
constexpr int SLOWEST_EFFECT = std::size(EFFECT_SPEED_STEPS) - 1;
// Both the highest position of the bar and the one that reads as unlimited, so the two cannot
// drift apart.
constexpr int AUTO_WAIT_UNLIMITED = 5;
// Makes the full track of 255 come to exactly five seconds.
constexpr int AUTO_WAITS_PER_SECOND = 51;

// Has a reader but no writer, so Store skips it and the field keeps its value even after OK.
Binding NeverStored(const int& field)
{
    return {[&field] { return field; }};
}

// For a pair of radio buttons. A field of 2 reads as 1 and checks the second button, where a plain
// binding would find no button and give NO_CHOICE. OK then writes 1 in place of the 2. The field
// is held by reference and has to outlive the control.
Binding ZeroOrOne(int& field)
{
    return {[&field] { return field != 0; }, [&field](int value) { field = value; }};
}

// clang-format off

Control NovelSheet()
{
    // The binding limits apply although the sheet is hidden: a NovelSpd of 20 is loaded as 16, and
    // OK writes 16 back.
    auto& novel = Options.Novel;
    return Sheet("TsNovel", "ノベル", {
        Group("文章", {
            Check("CbNovelPage", "ページ単位で表示する", novel.NovelPage),
            Check("CbNovelMoji", "画面効果の間も文章を表示する", novel.NovelMoji),
        }),
        Group("背景", {
            Track("TbNovelLumi", "明るさ", 255, novel.NovelRate).Label("LbNovelLumi"),
            Track("TbNovelSpd", "変化の速さ", 16, novel.NovelSpd),
            Check("CbNovelDisp", "画面効果の間は明るさを戻す", novel.NovelDisp),
        }),
    }).Hidden();
}

// Whether the sheet is shown is decided anew at each Load from the flag in the running script. If
// the remembered page is this sheet and the flag is 0, OptionModel::Load opens page 0 instead. The
// alpha bar uses Then rather than Applies: moving it previews the value, but the setting is
// written only at OK, and loading the sheet draws nothing.
Control KoukanSheet()
{
    return Sheet("TsKoukan", "好感度", {
        Group("好感度メーター", {
            Track("TbKoAlpha", "濃さ", 255, Options.Koukando.Alpha).Label("LbKoAlpha")
                .Then(PreviewKoukandoAlpha),
        }),
    }).ShownIf([] { return RunningScript().State->flags[FLAG_KOUKANDO_STATE] != 0; });
}

// Works on `Options.Skip2`, while the automatic playback sheet has boxes with the same captions
// for `Options.Skip`. The two sets are independent, and the trailing 2 in the control names keeps
// them apart in the index, where a second control of the same name would replace the first.
Control SkipSheet()
{
    return Sheet("TsSkip", "スキップ", {
        Group("メッセージごとの待ち時間", {
            Track("TbSkipWait2", "", 255, Options.Skip2.Wait).Ends("０秒", "１秒"),
        }),
        Group("スキップの解除", {
            Check("CbSkipCancel2", "バックログを開いたら解除", Options.Skip2.Cancel),
            Check("CbSkipUnread2", "未読位置だったら解除", Options.Skip2.Unread),
        }),
    });
}

Control AutoSheet()
{
    // Positions 0 to 4 read as one to five seconds, and position 5 as unlimited.
    const auto limit = [](int position) {
        return position == AUTO_WAIT_UNLIMITED ? "無限" : Format("%d秒", position + 1);
    };
    const auto seconds = [](int position) {
        // Adds half the divisor to round to the nearest hundredth in integers. Position 10 gives
        // (1000 + 25) / 51 = 20 and reads 0.20 seconds; position 255 gives 500 and reads 5.00.
        const int hundredths = (position * 100 + AUTO_WAITS_PER_SECOND / 2) / AUTO_WAITS_PER_SECOND;
        return Format("%d.%02d秒", hundredths / 100, hundredths % 100);
    };
    auto& skip = Options.Skip;
    return Sheet("TsAuto", "自動再生", {
        Group("音声から次のメッセージまでの時間", {
            Track("TbSkipWaitPre", "開始後", AUTO_WAIT_UNLIMITED, skip.WaitPre).Label("LbSkipWaitPre", limit),
            Track("TbSkipWait", "終了後", 255, skip.Wait).Label("LbSkipWait", seconds),
        }),
        Group("自動再生中", {
            Check("CbSkipVoice", "音声を再生しない", skip.Voice),
            Check("CbSkipEffect", "画面効果を省略する", skip.Effect),
        }),
        Group("自動再生の解除", {
            Check("CbSkipCancel", "バックログを開いたら解除", skip.Cancel),
            Check("CbSkipUnread", "未読位置だったら解除", skip.Unread),
        }),
    });
}

// These boxes write to `Options.Select`, including CbSkipSelect, whose name resembles those of the
// skip settings. Nothing here reacts at once, so the changes wait for OK.
Control SelectSheet()
{
    return Sheet("TsSelect", "選択肢", {
        Group("選択肢へのジャンプ", {
            Check("CbSkipSelect", "未読位置だったら解除", Options.Select.Unread),
            Check("CbSelectJumpYesNo", "ジャンプする前に確認する", Options.Select.JumpYesNo),
        }),
        Group("表示", {
            Check("CbSelected", "選んだことのある選択肢の明るさを変更する", Options.Select.Selected),
        }),
    });
}

// The alpha bar is the one control here that acts at once: Applies stores each position and
// redraws the window, and Cancel restores the old one. Blacking out is a plain box and becomes
// visible when Confirm reloads the pictures. The colour bars merely mirror their settings. The box
// for the icon texts depends on the picture file; without that file, Load has switched the setting
// off before the box reads it.
Control WindowSheet()
{
    auto& window = Options.Window;
    return Sheet("TsWindow", "ウィンドウ", {
        Group("メッセージウィンドウ", {
            Track("TbRed", "赤", 255, NeverStored(window.Red)).Hidden(),
            Track("TbGreen", "緑", 255, NeverStored(window.Green)).Hidden(),
            Track("TbBlue", "青", 255, NeverStored(window.Blue)).Hidden(),
            Track("TbAlpha", "濃さ", 255, window.Alpha).Label("LbAlpha")
                .Applies([](int) { PreviewWindowAlpha(); }),
            Check("CbWindowBlack", "黒で塗りつぶす", window.Black),
            Check("CbVoHideWin", "音声の再生中はウィンドウを隠す", window.VoiceHide),
            Check("CbGuideMsg", "アイコンの説明を表示する", window.Guide).ShownIf(HasIconHelp),
        }),
        Group("ウィンドウの移動", {
            Radios("RbWinDrag", window.Drag, {
                {"RbWinDragNone", "不可"}, {"RbWinDragFree", "自由移動"}, {"RbWinDragUpDown", "上下のみ"},
            }),
            Button("BtWinDef", "標準の位置へ", [] {}), // The window never leaves its place.
        }).Hidden(),
        Group("表示するもの", {
            Check("CbDispWin", "枠", window.Window),
            Check("CbDispBoard", "下地", window.Board),
            Check("CbDispIcon", "アイコン", window.Icon),
        }).Hidden(),
    });
}

// The two hidden boxes carry their settings through unchanged, since the player cannot reach them
// and OK writes back what Load has read.
Control SaveSheet()
{
    auto& save = Options.Save;
    return Sheet("TsSave", "セーブ・ロード", {
        Group("セーブ", {
            Check("CbOverWriteCheck", "上書きする前に確認する", save.OverWriteCheck),
            Check("CbSaveNew", "最新のデータがあるページを開く", save.SaveNew),
            Check("CbSamWin", "サムネイルにウィンドウを含める", save.SamWin).Hidden(),
        }),
        Group("ロード", {
            Check("CbLoadNew", "最新のデータがあるページを開く", save.LoadNew),
            Check("CbRecall", "ロードの後にあらすじを表示する", save.Recall).Hidden(),
        }),
    });
}

Control LogSheet()
{
    // Describes a pair of buttons for a setting that is either by message (0) or by page (1).
    // `step` is a reference to the field in the options, so the binding goes on working after this
    // function has returned.
    const auto stepGroup = [](std::string_view caption, std::string_view name, std::string_view byMessage,
                              std::string_view byPage, int& step) {
        return Group(caption, {
            Radios(name, ZeroOrOne(step), {{byMessage, "メッセージ単位"}, {byPage, "ページ単位"}}),
        });
    };
    auto& log = Options.Log;
    return Sheet("TsLog", "バックログ", {
        Group("背景の明るさ", {
            Track("TbBackLogLumi", "", 255, log.Lumi).Ends("暗い", "明るい"),
        }),
        Group("バックログの動作", {
            Check("CbLogCg", "その場面の画像を再現する", log.Cg),
            Check("CbLogBgm", "その場面の音楽と効果音を再現する", log.Bgm),
            Check("CbLogVoice", "音声を自動で再生する", log.Voice),
            Check("CbLogOld", "前のメッセージも続けて表示する", log.Old),
            Check("CbLogExit", "終了したら表示中の場面から再開する", log.Exit),
        }),
        Group("音声を聞き直している間", {
            Check("CbLogWinOff", "文章を隠す", log.WindowOff),
            Check("CbLogLumi", "背景の明るさを戻す", log.LumiCancel),
        }),
        Group("キーリピートまでの時間", {
            Track("TbKeyRep", "", 8, Options.Key.Repeat).Ends("０秒", "２秒"),
        }).Hidden(),
        stepGroup("ホイールとキー", "RbLogWheel", "RbLogWheel0", "RbLogWheel1", log.Wheel).Hidden(),
        stepGroup("ボタン", "RbLogIcon", "RbLogIcon0", "RbLogIcon1", log.Icon).Hidden(),
    });
}

} // namespace

Control OptionModel::NameGroup(std::string_view caption, std::string_view edit, std::string_view button,
                               std::string& setting)
{
    // The edit is read-only and Store passes over it, so the new name goes straight into the
    // setting and Load then brings it into the edit. `edit` is a view kept for later clicks, so
    // its characters must live as long as the dialog; the string literals passed in do.
    const auto rename = [this, edit, &setting] {
        setting = ShowNameForm(setting);
        (*this)[edit].Load();
    };
    return Group(caption, {Row({ReadOnlyEdit(edit, setting), Button(button, "変更", rename)})});
}

Control OptionModel::MessageSheet()
{
    // Shifting drops the lower four bits. A speed of 100 shows as position 6 and is stored as 96
    // at OK, even if the bar was not touched. Position 15 stores 240.
    const Binding speed([] { return Options.Message.Speed >> MESSAGE_SPEED_SHIFT; },
                        [](int position) { Options.Message.Speed = position << MESSAGE_SPEED_SHIFT; });
    // One condition for both brightness bars. It follows the box as it stands in the dialog, so
    // the bars react before OK.
    const Control::Condition greyOn = IsChecked("CbReaded");
    auto& message = Options.Message;
    return Sheet("TsMessage", "メッセージ", {
        Group("メッセージの速さ", {
            Track("TbMsgSpeed", "", 15, speed).Ends("最速", "遅い"),
        }),
        Group("既読のメッセージ", {
            Check("CbReaded", "既読ならメッセージの明るさを変更する", message.Readed),
            Track("TbReaded", "文字", 255, message.ReadedLumi).Label("LbReaded").EnabledIf(greyOn),
            Track("TbReaded2", "ふち", 255, message.ReadedLumi2).Label("LbReaded2").EnabledIf(greyOn),
        }),
        Group("フォント", {
            Row({FontSample("LbFontName"), Button("BtFont", "フォント変更", [] { MainForm->MnFontClick(); })}),
            List("CBoxFontRim", "文字のふち", Options.Font.Rim, {"ふち自動", "ふち無し", "ふち有り"}),
        }),
        Group("文字のタイプ", {
            Radios("RbMoji", message.MojiType, {
                {"RbMojiNorm", "影付き"}, {"RbMojiFukuro", "袋文字"}, {"RbMojiNone", "影無し"},
            }),
        }).Hidden(),
        NameGroup("主人公の名前", "EdName", "BtName", Options.User.Name).Hidden(),
        NameGroup("ネコの名前", "EdFamily", "BtFamily", Options.User.Family).Hidden(),
    });
}

Control OptionModel::CursorGroup()
{
    // Changes the text of the edit and not the setting, so Cancel discards the choice. A cancelled
    // file dialog returns nothing, and the path stays as it was. Store cuts the text to
    // MOUSE_NAME_MAX at OK.
    const auto browse = [this] {
        std::string& path = (*this)["EdMouseName"].text;
        path = chooseCursor_(path).value_or(path);
    };
    // The row is enabled when the second button is checked, as IsChecked asks for a value above 0:
    // the first button is 0 and no choice is -1.
    return Group("マウスカーソル", {
        Radios("RbMouse", ZeroOrOne(Options.Mouse.Type), {{"RbMouseNormal", "標準"}, {"RbMouseUser", "指定"}}),
        Row({Edit("EdMouseName", Options.Mouse.Name, MOUSE_NAME_MAX), Button("BtMouseSelect", "参照", browse)})
            .EnabledIf(IsChecked("RbMouse")),
    });
}

Control OptionModel::UiSheet()
{
    // The settings stand in the order of the items in CBoxKeyName: with its second item, value 1,
    // CBoxKeyDef reads and writes `Options.Key.Enter`.
    const Binding key = ChosenBy("CBoxKeyName", {Options.Key.Space, Options.Key.Enter, Options.Key.Esc});
    const Binding wheel = ChosenBy("CBoxWheelName", {Options.Wheel.UoDown, Options.Wheel.ShiftUoDown});
    // In both pairs of lists the left one has no setting and selects what the right one edits. The
    // right one must store at once: picking another key reloads it, and a change still waiting for
    // OK would be lost. That also means Cancel does not undo these assignments, as it covers only
    // controls with an `apply`.
    return Sheet("TsUI", "ＵＩ", {
        Group("操作", {
            Check("CbContext", "右クリックでメニューを表示する", Options.Key.Context),
            Check("CbEffCancel", "クリックで画面効果を省略する", Options.Effect.ClickCancel),
            Check("CbWaitCancel", "演出の待ち時間を省略する", Options.Effect.WaitCancel),
            Check("CbNoActive", "非アクティブの間も動作を続ける", Options.System.NoActive),
        }),
        Group("クリック待ちアイコンの位置", {
            Radios("RbRet", Options.Message.RetPosi, {
                {"RbRetLast", "メッセージの最後"}, {"RbRetFix", "固定位置"},
            }),
        }).Hidden(),
        CursorGroup(),
        Group("キーとホイールの割り当て", {
            Row({
                List("CBoxKeyName", "", {}, {"[スペース]キー", "[Enter]キー", "[Esc]キー"})
                    .Then(Reloads({"CBoxKeyDef"})),
                List("CBoxKeyDef", "", key, {"決定／次へ", "キャンセル／閉じる"}).AtOnce(),
            }),
            Row({
                List("CBoxWheelName", "", {}, {"[ホイール]上下", "[Shift]+[ホイール]上下"})
                    .Then(Reloads({"CBoxWheelDef"})),
                List("CBoxWheelDef", "", wheel, {"ログ機能", "全体ボリューム"}).AtOnce(),
            }),
        }),
    });
}

Control OptionModel::EtcSheet()
{
    // The setting is zero or negative once stored here, while the bar counts upwards: position 3
    // is stored as -3 and read back as 3. Values below -SLOWEST_EFFECT are raised to it before the
    // sign is dropped. A positive 2 also shows as 2 and becomes -2 at OK.
    const Binding speed([] { return std::abs(std::max(Options.Effect.Speed, -SLOWEST_EFFECT)); },
                        [](int position) { Options.Effect.Speed = -position; });
    auto& display = Options.Display;
    // The voice movement box loads as off, since Load clears VoicePan first, and being hidden it
    // stays off. Confirm therefore finds VoicePan off and centres the view.
    return Sheet("TsEtc", "その他", {
        Group("画面効果の速さ", {
            Track("TbFade", "", SLOWEST_EFFECT, speed).Ends("最速", "遅い"),
        }),
        Group("追加表示", {
            Radios("RbTime", display.Time, {
                {"RbTime0", "なし"}, {"RbTime1", "既読率"}, {"RbTime2", "現在時刻"},
            }),
            Check("CbDispDate", "日付", display.Date).EnabledIf([] { return Options.Display.Time == 2; }),
            Group("表示位置", {
                Radios("RbTimePlace", display.TimeTop, {
                    {"RbTimeTop", "左上"}, {"RbTimeDown", "左下"},
                    {"RbTimeTop2", "右上"}, {"RbTimeDown2", "右下"},
                }),
            }).EnabledIf([] { return Options.Display.Time != 0; }),
        }).Hidden(),
        Group("雨の効果", {
            Check("CbRain1", "有効にする", Options.Niji.Rain1),
            Check("CbRain2", "強調表示", Options.Niji.Rain2).EnabledIf(IsChecked("CbRain1")),
        }).Hidden(),
        Group("キャラ発声時の移動", {
            Check("CbVoicePan", "有効", display.VoicePan),
        }).Hidden(),
    });
}

Control OptionModel::SystemSheet()
{
    // Asked again at each Load, so the list follows the modes then available. The lines are
    // converted because items are shown as UTF-8.
    const auto modes = [] {
        std::vector<std::string> lines = FullScreenModeLines();
        std::ranges::transform(lines, lines.begin(), ToUtf8);
        return lines;
    };
    // In full screen the chosen resolution is stored right away; in window mode it waits for OK.
    const auto storeModeInFullScreen = [this](int) {
        if (!MainForm->MnWindow.Checked)
            (*this)["CBoxWide"].Store();
    };
    // Without Direct3D the list shows the first entry and is disabled, and writing is skipped.
    // Otherwise OK would overwrite the placement chosen for Direct3D with that 0.
    const Binding placement([] { return Direct3DMode ? Options.Display.FullType : 0; }, [](int index) {
        if (Direct3DMode)
            Options.Display.FullType = index;
    });
    // The frame rate buttons must keep the order of the `DrawWait` values: the first is
    // PACING_KEY_STEP, 0, and the fourth is PACING_60_FPS, 3. Outside debug mode the group is
    // hidden but still stored; Load has by then replaced key stepping with 60 FPS, so the game
    // cannot be left waiting for a key.
    return Sheet("TsSystem", "システム", {
        Group("画面更新のしきい値", {
            Radios("RbFps", Options.Display.DrawWait, {
                {"RbFpsKey", "キー待ち"}, {"RbFps15", "15FPS"}, {"RbFps30", "30FPS"},
                {"RbFps60", "60FPS"}, {"RbFpsNo", "なし"},
            }),
        }).ShownIf([] { return DebugMode; }),
        Group("全画面", {
            List("CBoxWide", "解像度", Options.Display.Refresh, modes).Then(storeModeInFullScreen),
            List("CBoxFullType", "表示方法", placement, {"実サイズ", "拡大（縦横比維持）", "拡大（全体に拡大）"})
                .Then(storeModeInFullScreen)
                .EnabledIf([] { return Direct3DMode; }),
            Note("※変更を有効にするにはウィンドウモードにしてから全画面にして下さい"),
        }),
        Group("ムービーの再生", {
            Radios("RbMovie", Options.Movie.Play, {
                {"RbMovie0", "なし"}, {"RbMovie1", "DirectShow"}, {"RbMovie2", "MCI"},
            }),
        }),
        SoundDeviceGroup(),
    });
}

// clang-format on

std::vector<Control> OptionModel::DescribeSheets()
{
    // `Display.Page` counts these, so their order is kept in every settings file.
    return {MessageSheet(), NovelSheet(),  KoukanSheet(), SkipSheet(),   AutoSheet(),
            SelectSheet(),  WindowSheet(), SoundSheet(),  Sound2Sheet(), SaveSheet(),
            UiSheet(),      LogSheet(),    EtcSheet(),    SystemSheet()};
}

} // namespace velto
