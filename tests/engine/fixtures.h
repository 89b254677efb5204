// Tiny pictures and sounds for a test's game, and a plain interface to tell its story in.
#pragma once

#include "data/bytes.h"
#include "platform/geometry.h"

#include <map>
#include <string>

namespace velto {

/// 24 bits of one colour, 0xRRGGBB.
Bytes PlainBmp(uint32_t rgb, Size size = SCREEN_SIZE);

/// One colour, 0xAARRGGBB.
Bytes PlainPsd(uint32_t argb, Size size = SCREEN_SIZE);

/// A frame of each colour, filling `area` of a canvas that is otherwise transparent.
Bytes FramesPsd(const std::vector<uint32_t>& argb, Rect area, Size canvas = SCREEN_SIZE);

/// A sine at half of full scale: 44100 Hz, 16 bits, stereo.
Bytes ToneWave(int milliseconds, int hertz = 440);

/// Four lines of script that define the message window (30 columns and 3 rows, with the text at 64, 598), the
/// name plate, the novel window (30 by 18, at 64, 40) and the choices.
inline const std::string Windows = "window 2 40 -50 240 44 12 8 8 1 _Name 0 0\n"
                                   "window 3 32 0 960 768 32 40 30 18 _Window 0 0\n"
                                   "window 0 0 558 1024 210 64 40 30 3 _Window 0 0\n"
                                   "window_sel 1 212 40 600 44 20 8 20 1 0 50 _Select 0 0\n";

/// By file name: the pictures that `Windows` names, and those of the wait icon, the icon bar and the backlog.
const std::map<std::string, Bytes>& InterfacePictures();

// Where to point in that interface.

/// By their numbers in the icon bar.
enum class BarIcon { Log = 1, Load, Save, PrevSel, Next, Skip, Auto, Option, Exit, Title, Hide = 12 };
enum class LogButton { Voice = 1, Continue, Prev, Next, Top, Bottom, Close };

Point PlaceOf(BarIcon icon);
Point PlaceOf(LogButton button);

/// Counts the choices shown, from 0.
Point PlaceOfChoice(int index);

} // namespace velto
