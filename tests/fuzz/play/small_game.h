// A game with a little of everything, small enough to be started many times a second.
#pragma once

#include "fuzz/play/player.h"

namespace velto {

/// Pictures "a", "b", "c" and "full", sounds "s" and "v", scripts "story" and "recall", and every picture of
/// the screens. It stands still before its first statement. Its effects are fast, and its jumps pass unread
/// text.
GameSetup SmallGame();

/// The lines of Game.ini that SmallGame has.
std::string SmallProfile();

/// The script "story": a scene, voices, novel mode and a choice.
std::string SmallStory();

/// Like `Windows`, but low: memory for their text is what takes the time under the sanitizers.
inline const std::string SmallWindows = "window 2 40 -30 120 28 2 0 4 1 _Name 0 0\n"
                                        "window 3 32 0 400 30 8 0 12 2 _Window 0 0\n"
                                        "window 0 0 700 400 30 8 0 12 2 _Window 0 0\n"
                                        "window_sel 1 212 40 120 28 2 0 4 1 0 50 _Select 0 0\n";

/// Script that puts a picture on each layer.
inline const std::string FullStage = "bg1_ a sp3_ b b c sp4_ b spx_ c -1 1 1 LOOP\n";

/// At least one sound statement for every keyword, each of which SmallGame can run.
const std::vector<std::string>& SampleStatements();

/// "[Section]\nKey=" for every setting. Not while a Game exists.
std::vector<std::string> SettingLines();

/// Reads on, saves and loads, looks through the backlog, and goes on from there.
std::vector<Move> ReadersMoves();

/// Plays until a little after the last move, or the script's end. A step is about a statement or a
/// frame, and the play is broken off after so many or after some dozen reports: a script may well loop for
/// ever. But the player must then be able to close the window, or this throws. Answers the reports.
std::vector<std::string> PlayRoughly(Game& game, const std::vector<Move>& moves, int steps);

} // namespace velto
