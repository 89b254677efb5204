// The game's window and all that it decides, as plain logic over the platform. Each group of methods is
// defined in the file that its heading names.
#pragma once

#include "platform/services.h"
#include "platform/window.h"
#include "script/shell.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace velto {

/// The software path draws, whatever the machine offers.
inline bool ForceGDI = false;

class TMainForm final : public CShell, private platform::WindowListener {
public:
    // ---- Start-up and shut-down (start_up.cpp)

    /// Sets DebugMode and ForceGDI. The constructor does so too, but the desktop needs to know before that.
    static void ReadSwitches(const std::vector<std::string>& switches);

    /// `switches` is the command line without the program. The program's path must have been set.
    explicit TMainForm(const std::vector<std::string>& switches);
    TMainForm(const TMainForm&) = delete;
    TMainForm& operator=(const TMainForm&) = delete;
    ~TMainForm();

    /// Shows the window, starts the engine and plays until the window is closed.
    void Run();

    // ---- Settings, fonts and the cursor (preferences.cpp)

    /// Answers `Display.Window`.
    bool LoadSettings(std::string_view path);

    /// False after the report that the file could not be written.
    bool SaveSettings(std::string_view path);

    /// What `Font.Name` and `Font.Style` say.
    static platform::FontChoice ChosenFont();
    platform::Font CreateTextFont(int height) const override;

    /// The font dialog. What the player confirms goes into `Font.Name` and `Font.Style` and is used at once.
    void MnFontClick();

    /// An absolute path on the disk, or else one in the game's folder. An empty one gives the arrow.
    void SetCursorFile(std::string_view path);

    // ---- Window and full screen (view.cpp)

    /// Only switches: the view that the player wants is kept by the display.
    void SetWindowMode(bool windowed, bool updateMenu);

    /// For a desktop that asks before it suspends. False refuses.
    bool WMPowerBroadcast();

    platform::MenuItem MnWindow; ///< Checked unless the player wants full screen.

    // ---- Main loop and quitting (main_loop.cpp)

    void MnTitleClick() override;
    void MnExitClick() override;

    // ---- The player's commands and dialogs (commands.cpp)

    void MnOptionClick() override;
    void ShowScriptError(std::string_view place, const std::vector<std::string>& lines) override;
    std::string AskName(std::string_view current) override;
    std::optional<std::string> AskComment(std::string_view suggestion) override;

    // ---- The script writer's commands (developer.cpp)

    /// Starts the text editor at the running line.
    void MnEditorClick();
    void RefreshFlagViewer() override;
    void ClearJumpLine() override;

private:
    /// A script that was dropped on the window. It takes over at the return to the title.
    struct DroppedScript {
        std::string path;
        std::string name;
        std::string text;
    };

    // start_up.cpp
    void FormCreate();
    void FormShow();
    bool WMStartup();
    bool CreateDisplay();
    void FormDestroy();

    // preferences.cpp
    void CreateTextFonts();
    void ChangeFont(const platform::FontChoice& font);
    void MnFontNormalClick();

    // view.cpp
    void RequestView(bool windowed);
    void MnWindowClick(const platform::MenuItem& sender);
    void CmDispClick();
    void OnActivation(bool active) override;
    void OnPaint() override;

    // main_loop.cpp
    void RunMainLoop();
    void EndByScript();
    void ReturnToTitle();
    bool FormCloseQuery();
    void OnCloseRequest() override;

    // input.cpp
    bool RunShortcut(platform::KeyPress press);
    void RunLetterKey(platform::Key key);
    void RunDeveloperKey(platform::Key key);
    void OnKeyDown(platform::KeyPress press) override;
    void OnKeyUp(platform::Key key) override;
    void OnMouseDown(platform::MouseButton button) override;
    void OnMouseUp(platform::MouseButton button) override;
    void OnMouseMove(Point position) override;
    void OnWheel(platform::WheelTurn turn, platform::Modifiers modifiers) override;
    void OnContextMenu() override;

    // menus.cpp
    platform::MenuItem Item(std::string caption, std::function<void()> command) const;
    void CreateMenus();
    void DefineFileItems();
    void DefinePlayItems();
    void DefineSettingItems();
    void DefineHelpItems();
    void DefineDeveloperItems();
    void ArrangeMainMenu();
    void ArrangePopupMenu();
    void PopupMenu1Popup();

    // commands.cpp
    void MnKaisouExitClick();
    void MnSkipClick();
    void MnSkip2Click();
    void MnHPClick();
    void MnManualClick();
    void MnAboutClick();

    // developer.cpp
    void MnNowLineClick();
    void MnDebugCopyClick();
    void MnGetSp3Click();
    void MnJumpClick();
    void MnNextScrClick();
    void MnOmakeClick();
    void MnDebugRootClick();
    void MnBackOffClick();
    void Toggle(bool& developerSwitch);
    void CheckDeveloperItems();
    void MakeBackgroundNegative();
    void DropScript(const std::string& path, const std::string& name);
    void OnFilesDropped(const std::vector<std::filesystem::path>& files) override;

    std::optional<DroppedScript> FRestartDropped;
    bool started_ = false; ///< The engine is complete.
    bool closed_ = false;
    bool optionFormOpen_ = false;

    platform::Menu MainMenu;
    platform::MenuItem MnFile, MnOpen, MnExit, MnMove, MnView, MnFull16;
    platform::MenuItem MnSetting, MnFontNormal, MnFont, MnHelp, MnManual, MnKeyHelp, MnHP, MnAbout;
    platform::MenuItem MnDebug, MnNowLine, MnDebugCopy, MnGetSp3, MnEditor, MnFlag, MnJump, MnNextScr;
    platform::MenuItem MnMakeCg, MnAutoSave, MnOmake, MnDebugRoot, MnVoiceChk, MnBackOff;

    platform::Menu PopupMenu1;
    platform::MenuItem CmCancel, CmHide, CmLogClose, CmLoadClose, CmKaisouExit;
    platform::MenuItem CmOption, CmDisp, CmKeyHelp, CmTitle, CmExit;
    platform::MenuItem MnWinDef, CmWinDrag, CmWinDragNone, CmWinDragFree, CmWinDragUpDown;
    platform::MenuItem CmScrTop, CmTeisai, CmNewVoice, CmMakeCg;
};

/// The main form, for as long as it exists.
inline TMainForm* MainForm = nullptr;

} // namespace velto
