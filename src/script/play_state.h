// What the running game and a recollection replay share. None of it is saved.
#pragma once

#include <string>

namespace velto {

/// These two change only through CScript::SetAutoMode and CScript::SetSkipMode.
inline bool AutoMode = false;
inline bool SkipMode = false;

// What the player is looking at. The main form's menus and mouse buttons depend on it.
inline bool WindowShown = false; ///< The message window is up.
inline bool BacklogOpen = false;
inline bool SaveLoadOpen = false;
inline bool WaitingForInput = false; ///< In a click wait or a choice.

// Raised by the popup menu, cleared by the screen that closes.
inline bool CloseBacklogRequest = false;
inline bool CloseSaveLoadRequest = false;

/// The end of a script is reported once for each return to the title.
inline bool EndReportArmed = true;

/// A save that the game makes by itself reports its failure once in a run.
inline bool AutoSaveFailureReported = false;

/// So does each of these two commands, that a script has more messages than read marks.
inline bool VoLimitReported = false;
inline bool VoSelLimitReported = false;

inline bool VoiceAutoClickArmed = false; ///< The click wait goes on by itself when the voices stop.
inline bool VoiceHideActive = false;     ///< The message window is hidden while a voice plays.

// Switches that a script sets for the rest of the run.
inline bool AutoReturn = false;      ///< The click waits do not wait.
inline bool ForceFaceWindow = false; ///< Faces beside any window, until the return to the title.
inline std::string SelectCaption;    ///< In the message window, at every choice.
inline std::string SelectCaption2;   ///< The same on the name plate.
inline bool CentreChoices = false;
inline bool CentreNames = false;
inline int VoicePanFrames = 0; ///< How long the view takes to turn to a speaker; 0 or less for the default.

} // namespace velto
