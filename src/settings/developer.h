// The script writer's switches. None of them is kept in the settings file.
#pragma once

namespace velto {

/// Developer mode, switched on from the command line. The menus for the switches below show only then.
inline bool DebugMode = false;

inline bool IgnoreBranches = false;     ///< Every condition holds; goto, change and title do nothing.
inline bool AutoSelect = false;         ///< Every choice takes its first entry.
inline bool BackgroundOff = false;      ///< Hides the scene and paints the windows black, to check the text.
inline bool VoiceCheck = false;         ///< Reports missing voice files.
inline bool MakeCgMode = false;         ///< Writes a placeholder for every missing picture.
inline bool ShowAllExtras = false;      ///< Everything in the bonus screens counts as unlocked.
inline bool SilentAutoClick = false;    ///< A click wait goes on by itself when no voice plays.
inline bool StopSkipAtNewVoice = false; ///< Skipping stops at a voice file newer than the one before.
inline bool LayoutCheck = false;        ///< Reports lines of text that begin badly.

/// The line at which jump mode ends, or 0 for the next stop point. Loading a script turns a line into 1.
inline int JumpStopLine = 0;
inline constexpr int JUMP_TO_NEXT_SCRIPT = 32000;

} // namespace velto
