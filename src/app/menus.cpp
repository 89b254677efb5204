// The menu bar and the popup menu: their items, and which of them the state of the game calls for.
#include "app/main_form.h"
#include "savedata/save_file.h"
#include "script/script.h"
#include "settings/developer.h"
#include "settings/dialogs/dialogs.h"
#include "settings/game_profile.h"
#include "settings/options.h"

namespace velto {
namespace {

using platform::Key;
using platform::MenuItem;

// RunShortcut and any other walk over a submenu must skip these null entries.
constexpr MenuItem* SEPARATOR = nullptr;

// The list must hold real items: a SEPARATOR in it would be dereferenced.
void Show(std::initializer_list<MenuItem*> items, bool visible = true)
{
    for (MenuItem* item : items)
        item->Visible = visible;
}

/// An item of the popup menu does what its twin in the menu bar does.
MenuItem Twin(const MenuItem& item, const std::string& caption = {})
{
    // Copies only the caption and the command, as they are now. The original must therefore be
    // defined first, and its shortcut, check mark, visibility and enabled state have to be set on
    // the twin separately.
    return {.Caption = caption.empty() ? item.Caption : caption, .OnClick = item.OnClick};
}

/// So that an ampersand in a name marks no access key.
std::string AsCaption(std::string_view name)
{
    // Each ampersand is doubled, which a menu shows as a single one: A&B becomes A&&B. No second
    // byte of a Shift_JIS character has the code of an ampersand, so going byte by byte splits
    // nothing.
    std::string caption;
    for (char c : name)
        caption.append(c == '&' ? 2 : 1, c);
    return caption;
}

} // namespace

/// Commands need the engine, which a failed start-up leaves incomplete.
MenuItem TMainForm::Item(std::string caption, std::function<void()> command) const
{
    // started_ is read at each click and not when the item is made, so the menus can be built
    // before the engine is complete.
    return {.Caption = std::move(caption), .OnClick = [this, run = std::move(command)] {
                if (started_)
                    run();
            }};
}

// The Define methods assign whole items, so a second call would reset check marks and visibility
// changed since. The menus keep the addresses of the form's own members, which hold because the
// form cannot be copied.
void TMainForm::CreateMenus()
{
    DefineFileItems();
    DefinePlayItems();
    DefineSettingItems();
    DefineHelpItems();
    DefineDeveloperItems();
    ArrangeMainMenu();
    ArrangePopupMenu();
}

void TMainForm::DefineFileItems()
{
    MnOpen = {.Caption = "開く(&O)..."_sj, .Visible = false};
    MnTitle = Item("タイトル画面に戻る(&T)"_sj, [this] { MnTitleClick(); });
    MnQLoad = Item("クイックロード(&1)"_sj, [] { RunningScript().RequestQuickLoad(); });
    MnQSave = Item("クイックセーブ(&2)"_sj, [] { RunningScript().RequestQuickSave(); });
    // Made without Item, so that quitting also works before the start-up is through. CmExit
    // inherits this through its twin.
    MnExit = {.Caption = "終了(&X)"_sj, .OnClick = [this] { MnExitClick(); }};
    MnKaisouExit = Item("メニューに戻る(&R)"_sj, [this] { MnKaisouExitClick(); });
    // Shortcuts and states come after the definitions above, which would otherwise overwrite them.
    MnTitle.Shortcut = {Key::T};
    MnQLoad.Shortcut = {Key::F1, {.shift = true}};
    MnQSave.Shortcut = {Key::F2, {.shift = true}};
    MnExit.Shortcut = {Key::F4, {.alt = true}};
    // While these are disabled, RunShortcut still takes Shift+F1 and Shift+F2 and does nothing
    // with them.
    MnQLoad.Enabled = MnQSave.Enabled = false;
    MnKaisouExit.Visible = false;

    CmTitle = Twin(MnTitle);
    CmQLoad = Twin(MnQLoad);
    CmQSave = Twin(MnQSave);
    CmExit = Twin(MnExit, "ゲームの終了(&X)"_sj);
    CmKaisouExit = Twin(MnKaisouExit, "メニューに戻る(&Q)"_sj);
}

void TMainForm::DefinePlayItems()
{
    MnSkip2 = Item("スキップ(&S)"_sj, [this] { MnSkip2Click(); });
    MnSkip = Item("自動再生(&A)"_sj, [this] { MnSkipClick(); });
    // This item and the next only raise an input bit, as a key would, whereas the return before a
    // jump is requested from the running script directly.
    MnNext = Item("次の選択肢へ(&N)"_sj, [] { SetInput(INPUT_NEXT_CHOICE); });
    MnPrev = Item("最後に選択した選択肢へ(&P)"_sj, [] { SetInput(INPUT_PREV_CHOICE); });
    MnReturn = Item("選択肢ジャンプ前に戻る(&R)"_sj, [] { RunningScript().RequestReturnBeforeJump(); });
    // OnKeyDown tries shortcuts first, so Shift+Down comes here and Down alone remains INPUT_DOWN.
    MnNext.Shortcut = {Key::Down, {.shift = true}};
    MnPrev.Shortcut = {Key::Up, {.shift = true}};
    MnNext.Enabled = MnPrev.Enabled = false;

    CmSkip2 = Twin(MnSkip2);
    CmSkip = Twin(MnSkip);
    CmNext = Twin(MnNext, "次の選択肢へ(&W)"_sj);
    CmPrev = Twin(MnPrev, "最後に選択した選択肢へ(&U)"_sj);
    CmReturn = Twin(MnReturn);
    // Choosing this changes nothing in the game. It only drops the input that has gathered.
    CmCancel = Item("キャンセル(&0)"_sj, DiscardInputEvents);
    // The caption is a placeholder: PopupMenu1Popup sets it at each opening.
    CmHide = Item("ウィンドウを隠す"_sj, [] { RunningScript().ToggleWindowRequest = true; });
    CmLogClose = Item("バックログを終了"_sj, [] { CloseBacklogRequest = true; });
    CmLoadClose = Item("セーブ・ロードを終了"_sj, [] { CloseSaveLoadRequest = true; });
}

void TMainForm::DefineSettingItems()
{
    // The item passes itself as the sender, by which MnWindowClick can tell the window item from
    // the full-screen one.
    MnWindow = Item("ウィンドウ(&W)"_sj, [this] { MnWindowClick(MnWindow); });
    MnFull16 = Item("全画面(&Z)"_sj, [this] { MnWindowClick(MnFull16); });
    CmDisp = Item("ウィンドウ⇔全画面(&Z)"_sj, [this] { CmDispClick(); });
    // Alt+Enter asks for the opposite of this mark, so it has to agree with the view that the
    // player wants from the start.
    MnWindow.Checked = true;

    MnFontNormal = Item("標準のフォント(&N)"_sj, [this] { MnFontNormalClick(); });
    MnFont = Item("フォントの設定(&F)..."_sj, [this] { MnFontClick(); });
    MnOption = Item("詳細オプション(&O)..."_sj, [this] { MnOptionClick(); });
    CmOption = Twin(MnOption);
    // The font commands stay defined but do not appear in the settings menu.
    Show({&MnFontNormal, &MnFont}, false);

    // The message window cannot be moved, so these are not offered.
    MnWinDef = {.Caption = "ウィンドウを標準の位置へ(&3)"_sj, .Visible = false, .Enabled = false};
    CmWinDrag = {.Caption = "ウィンドウの移動(&4)"_sj, .Visible = false, .Enabled = false};
    // The values 0, 1 and 2 must follow the order of the submenu below, because PopupMenu1Popup
    // finds the item to check by its position.
    CmWinDragNone = Item("不可(&N)"_sj, [] { Options.Window.Drag = 0; });
    CmWinDragFree = Item("自由移動(&F)"_sj, [] { Options.Window.Drag = 1; });
    CmWinDragUpDown = Item("上下のみ(&U)"_sj, [] { Options.Window.Drag = 2; });
    CmWinDrag.Submenu = {&CmWinDragNone, &CmWinDragFree, &CmWinDragUpDown};
}

void TMainForm::DefineHelpItems()
{
    MnManual = Item("マニュアル(&H)..."_sj, [this] { MnManualClick(); });
    MnKeyHelp = Item("キーボード説明(&K)..."_sj, ShowHelpForm);
    MnHP = Item(AsCaption(Profile.Maker) + " ホームページ(&P)..."_sj, [this] { MnHPClick(); });
    MnAbout = Item("バージョン情報(&A)..."_sj, [this] { MnAboutClick(); });
    CmKeyHelp = Twin(MnKeyHelp, "キーボード説明(&K)......"_sj);
    MnManual.Visible = false;
    // Without an address the item stays in the menu, but cannot be chosen.
    MnHP.Enabled = !Profile.HomePage.empty();
}

void TMainForm::DefineDeveloperItems()
{
    MnNowLine = Item("実行中の行(&D)..."_sj, [this] { MnNowLineClick(); });
    MnDebugCopy = Item("行をコピー(&C)"_sj, [this] { MnDebugCopyClick(); });
    MnGetSp3 = Item("立ちキャラをコピー(&P)"_sj, [this] { MnGetSp3Click(); });
    MnEditor = Item("エディタで開く(&E)"_sj, [this] { MnEditorClick(); });
    MnFlag = Item("フラグ(&F)..."_sj, ShowFlagForm);
    MnJump = Item("指定行番号までスキップ(&J)..."_sj, [this] { MnJumpClick(); });
    MnNextScr = Item("次のスクリプトまでスキップ(&N)"_sj, [this] { MnNextScrClick(); });
    MnMakeCg = Item("仮データを自動作成する(&0)"_sj, [this] { Toggle(MakeCgMode); });
    // The check mark is itself the switch here, while the neighbouring toggles work on variables
    // of their own. Defining the item anew would therefore turn it off.
    MnAutoSave = Item("最後の4つを自動的にセーブ(&1)"_sj, [this] { Toggle(MnAutoSave.Checked); });
    MnOmake = Item("おまけＡＬＬオン(&M)"_sj, [this] { MnOmakeClick(); });
    MnDebugSelect = Item("選択肢を自動で選択(&L)"_sj, [this] { Toggle(AutoSelect); });
    MnDebugRoot = Item("分岐無視(&Y)"_sj, [this] { MnDebugRootClick(); });
    MnVoiceChk = Item("音声存在チェック(&V)"_sj, [this] { Toggle(VoiceCheck); });
    MnBackOff = Item("背景オフ(&B)"_sj, [this] { MnBackOffClick(); });

    CmDebugSelect = Twin(MnDebugSelect);
    CmMakeCg = Twin(MnMakeCg, "仮データ自動作成(&5)"_sj);
    // Has no counterpart in the menu bar. It sets the same flag as the developer key G.
    CmScrTop = Item("スクリプトの先頭へ(&G)"_sj, [this] { FGoScriptTop = true; });
    CmTeisai = Item("体裁チェック(&I)"_sj, [this] { Toggle(LayoutCheck); });
    CmNoVoiceAutoClick = Item("無音オートクリック(&Z)"_sj, [this] { Toggle(SilentAutoClick); });
    CmNewVoice = Item("更新音声でスキップ停止(&I)"_sj, [this] { Toggle(StopSkipAtNewVoice); });
}

void TMainForm::ArrangeMainMenu()
{
    MnFile = {.Caption = "ファイル(&F)"_sj,
              .Submenu = {&MnOpen, &MnTitle, SEPARATOR, &MnQLoad, &MnQSave, SEPARATOR, &MnExit}};
    MnMove = {.Caption = "動作(&M)"_sj,
              .Submenu = {&MnSkip2, &MnSkip, SEPARATOR, &MnNext, &MnPrev, &MnReturn}};
    MnView = {.Caption = "表示(&V)"_sj, .Submenu = {&MnWindow, &MnFull16}};
    MnSetting = {.Caption = "設定(&O)"_sj, .Submenu = {&MnFontNormal, &MnFont, SEPARATOR, &MnOption}};
    MnHelp = {.Caption = "ヘルプ(&H)"_sj,
              .Submenu = {&MnManual, SEPARATOR, &MnKeyHelp, &MnHP, SEPARATOR, &MnAbout}};
    // DebugMode is read only while the menus are built, here and in ArrangePopupMenu, so the
    // switches must have been read by then. A later change would neither show this menu nor add
    // the popup items.
    MnDebug = {.Caption = "デバッグ(&D)"_sj,
               .Visible = DebugMode,
               .Submenu = {&MnNowLine, &MnDebugCopy, &MnGetSp3, &MnEditor, &MnFlag, &MnJump, &MnNextScr,
                           SEPARATOR, &MnMakeCg, &MnAutoSave, &MnOmake, &MnDebugSelect, &MnDebugRoot,
                           &MnVoiceChk, &MnBackOff}};
    // MnKaisouExit stands directly in the bar with a command instead of a submenu. RunShortcut
    // looks only inside submenus, so a shortcut given to it would not be found.
    MainMenu = {&MnFile, &MnKaisouExit, &MnMove, &MnView, &MnSetting, &MnHelp, &MnDebug};
}

// Fixes the order of the items once. Afterwards PopupMenu1Popup changes only captions, check marks
// and visibility, so an item that depends on the state of the game must be listed here and handled
// there.
void TMainForm::ArrangePopupMenu()
{
    // clang-format off
    PopupMenu1 = {
        &CmCancel, &CmHide, &CmLogClose, &CmLoadClose, SEPARATOR,
        &CmQLoad, &CmQSave, SEPARATOR,
        &CmNext, &CmPrev, &CmReturn, &CmKaisouExit, SEPARATOR,
        &CmSkip, &CmSkip2, &MnWinDef, &CmWinDrag, SEPARATOR,
        &CmOption, &CmDisp, &CmKeyHelp, SEPARATOR,
        &CmTitle, &CmExit,
    };

    // Most of the developer's items are the very ones of the menu bar.
    if (DebugMode)
        PopupMenu1.insert(PopupMenu1.end(), {
            SEPARATOR, &MnNowLine, &MnDebugCopy, &MnGetSp3, &MnEditor, &MnFlag, &CmScrTop, &MnJump,
            &MnNextScr, &MnOmake, &CmDebugSelect, &MnDebugRoot, &MnVoiceChk, &CmTeisai, &MnBackOff,
            &CmNoVoiceAutoClick, &CmNewVoice, &CmMakeCg,
        });
    // clang-format on
}

void TMainForm::PopupMenu1Popup()
{
    // Input from before the opening must not act on the game once the menu is closed.
    DiscardInputEvents();
    // Everything that depends on the state is hidden first, and each branch below then shows its
    // own items, so nothing is left over from the last opening. An item missing from this list,
    // such as CmOption, keeps its visibility.
    Show({&CmHide, &CmLogClose, &CmLoadClose, &CmQLoad, &CmQSave, &CmNext, &CmPrev, &CmReturn, &CmKaisouExit,
          &CmSkip, &CmSkip2},
         false);
    CmHide.Caption = WindowShown ? "ウィンドウを隠す(&H)"_sj : "ウィンドウを表示する(&H)"_sj;
    // Only the player's hiding is the player's to end: what the script hides stays hidden until it shows it.
    const bool scriptHides = RunningScript().State->flags[FLAG_WINDOW_HIDDEN];

    // The first state that applies decides alone: a recollection, for example, goes before the
    // title menu.
    if (BacklogOpen) {
        Show({&CmLogClose});
    } else if (SaveLoadOpen) {
        Show({&CmLoadClose});
    } else if (Script->InRecollection) {
        // Missing only if the window is hidden and the script is hiding it. If the player hid it,
        // the item stays and offers to show it again.
        Show({&CmHide}, WindowShown || !scriptHides);
        Show({&CmSkip, &CmSkip2});
        Show({&CmKaisouExit}, WindowShown);
    } else if (Script->InTitleMenu) {
        // Must come after the hiding above, which would undo whatever this call shows.
        UpdateSpecialSlotMenus();
    } else if (WindowShown) {
        // CmQLoad, CmPrev and CmReturn are not shown by any branch directly, so after the hiding
        // they depend on the call below.
        Show({&CmHide, &CmQSave, &CmSkip, &CmSkip2, &CmNext});
        UpdateSpecialSlotMenus();
        // The counter gives each item its position: with Drag at 2 the comparisons are 0, 1 and 2,
        // and only the third item, CmWinDragUpDown, gets the mark. A value outside 0 to 2 leaves
        // all three unmarked.
        for (int drag = 0; MenuItem * item : CmWinDrag.Submenu)
            item->Checked = Options.Window.Drag == drag++;
    } else {
        // With the window hidden, this is the one state-dependent item that can appear, and only
        // if the script is not the one hiding it.
        Show({&CmHide}, !scriptHides);
    }
}

} // namespace velto
