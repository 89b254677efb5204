// All that the interpreter needs of the main form and its dialogs. TMainForm is the one class that derives
// from it.
#pragma once

#include "platform/font.h"
#include "platform/menu.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velto {

/// The caption of the program's own boxes.
inline constexpr std::string_view APP_CAPTION = "VELTO ver 4.10";

/// The height of FBaseFont, and so the cell of ordinary text.
inline constexpr int BASE_FONT_SIZE = 27;
inline constexpr int LOG_FONT_SIZE = 24;

class CShell {
public:
    /// Every wait ends at once when this holds, so that the main loop gets its turn.
    bool IsLeaving() const { return FQuitting || FReturnToTitle; }

    /// A font in the player's face and style.
    virtual platform::Font CreateTextFont(int height) const = 0;

    virtual void MnTitleClick() = 0;  ///< Asks whether to return to the title.
    virtual void MnExitClick() = 0;   ///< Asks whether to quit.
    virtual void MnOptionClick() = 0; ///< The option dialog, modally.

    /// The debug form as the script-error box, modally.
    virtual void ShowScriptError(std::string_view place, const std::vector<std::string>& lines) = 0;

    /// The name dialog. Cancelling gives `current` back.
    virtual std::string AskName(std::string_view current) = 0;

    /// The comment dialog. Nothing when it was cancelled.
    virtual std::optional<std::string> AskComment(std::string_view suggestion) = 0;

    /// Variables or flags have changed: in developer mode the flag viewer follows.
    virtual void RefreshFlagViewer() = 0;

    /// A jump to a line has arrived: the jump dialog forgets the line.
    virtual void ClearJumpLine() = 0;

    bool FQuitting = false;
    bool FReturnToTitle = false;
    bool FReturnToMenu = false; ///< Leave the recollection replay.
    bool FGoScriptTop = false;  ///< Load the developer's save from the top of the script.
    bool FFontChanged = false;  ///< The fonts were rebuilt, and the text sprites do not know yet.
    bool FMoviePlaying = false;

    /// In the client area, not yet in the scene.
    int FMouseX = 0;
    int FMouseY = 0;

    platform::Font FBaseFont;    ///< Names, choices and labels.
    platform::Font FMessageFont; ///< Sized by moji.
    platform::Font FLogFont;

    // The items that follow the state of the game: Mn in the menu bar, Cm in the popup menu.
    platform::MenuItem MnTitle, MnKaisouExit, MnOption;
    platform::MenuItem MnQLoad, MnQSave, MnNext, MnPrev, MnReturn, MnSkip, MnSkip2, MnDebugSelect;
    platform::MenuItem CmQLoad, CmQSave, CmNext, CmPrev, CmReturn, CmSkip, CmSkip2, CmDebugSelect;
    platform::MenuItem CmNoVoiceAutoClick;

protected:
    ~CShell() = default;
};

/// The main form, for as long as it exists.
inline CShell* Shell = nullptr;

/// The game stands still while its window is in the background, unless the settings say otherwise.
bool IsGamePaused();

/// True, after a sleep, while the game is paused.
bool SleepWhilePaused();

} // namespace velto
