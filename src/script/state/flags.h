// The 2048 flag bytes of the script language, and the places among them that the engine uses itself.
// Scripts may read and assign these like any other flag.
#pragma once

namespace velto {

inline constexpr int SCRIPT_VARIABLES = 26;
inline constexpr int SCRIPT_FLAGS = 2048;

constexpr bool IsFlagNumber(int number)
{
    return number >= 0 && number < SCRIPT_FLAGS;
}

// Below FLAG_PERSISTENT_FIRST, flags belong to one play.
inline constexpr int FLAG_PARAM_RANKING = 0;     ///< Two: the ids of the largest parameters (param_calc).
inline constexpr int FLAG_KOUKANDO_STATE = 100;  ///< The affection meter: 0 unused, 2 hidden, else shown.
inline constexpr int FLAG_KOUKANDO_VALUES = 101; ///< Four: one for each character.
inline constexpr int FLAG_AUTO_PICK = 101;       ///< Not 0: auto mode takes the first choice by itself.
inline constexpr int FLAG_KOUKANDO_FOCUS = 105;  ///< The character singled out, or 0.
inline constexpr int FLAG_PARAMS = 771;          ///< Five: the parameters that param_calc ranks.
inline constexpr int FLAG_LAYER4_TINT = 1018;    ///< Three: red, green, blue in signed percent.
inline constexpr int FLAG_SP1_BEHIND = 1021;     ///< Layer 1 is drawn behind layers 2 and 3.
inline constexpr int FLAG_LAYER_EFFECT = 1022;   ///< Two: for layers 0 to 4, and 5 to 7.

// From here to FLAG_KEEP_LAST, flags outlive a play: a load or a jump back keeps their live values.
inline constexpr int FLAG_PERSISTENT_FIRST = 1024;
inline constexpr int FLAG_EXTRAS_UNLOCKED = 2000;
inline constexpr int FLAG_KEEP_LAST = 2020;

inline constexpr int FLAG_NOVEL_DIMMER = 2021; ///< How far the scene is darkened, 0 to 255.
inline constexpr int FLAG_NOVEL_MODE = 2022;
inline constexpr int FLAG_READ_MODE = 2023;         ///< No read marks, no quick save and no quick load.
inline constexpr int FLAG_DEF_SP = 2024;            ///< Five 16-bit numbers: the x of each CharaPlace.
inline constexpr int FLAG_SCREEN_BRIGHTNESS = 2034; ///< Reserved, always 0.
inline constexpr int FLAG_MASK = 2035; ///< Two: the top bar's height and the bottom bar's start, in 8 rows.
inline constexpr int FLAG_CHARA_TINT = 2037; ///< Three: red, green, blue in signed percent.
inline constexpr int FLAG_CHARA_HSV =
    2040; ///< Three: hue in 2 degrees, saturation and value in signed percent.
inline constexpr int FLAG_BG_EFFECT = 2043;
inline constexpr int FLAG_TEXT_SIZE = 2044;     ///< The number given to moji, less one.
inline constexpr int FLAG_WINDOW_HIDDEN = 2046; ///< By window_off.

} // namespace velto
