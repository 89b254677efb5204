// The player's settings: the settings file held in memory, each field named after its section and key. They
// are read where they are used. A hand-edited file can bring any number, so whoever indexes by one limits it.
#pragma once

#include "platform/encoding.h"

#include <string>
#include <string_view>

namespace velto {

/// The most bytes that a text setting holds.
inline constexpr size_t USER_NAME_MAX = 128;
inline constexpr size_t SOUND_DEVICE_NAME_MAX = 1023;
inline constexpr size_t MOUSE_NAME_MAX = 255;

/// The step of an effect in each frame, for an Effect.Speed of 0, -1, -2 and so on.
inline constexpr int EFFECT_SPEED_STEPS[] = {128, 64, 32, 24, 16, 12, 8, 6, 4, 3, 2, 1};

/// A new record holds the defaults. Volumes, brightnesses, colours and alphas run from 0 to 255.
struct tagOPTION_DATA {
    struct {
        int Page = 0;         ///< The option dialog's sheet shown last.
        bool Window = true;   ///< Or else full screen.
        int Time = 0;         ///< 0 nothing, 1 the share read, 2 the time. Only the option dialog reads it.
        bool Date = false;    ///< Only the option dialog reads it.
        int TimeTop = 0;      ///< Frame-rate label: 0 top left, 1 bottom left, 2 top right, 3 bottom right.
        int DrawWait = 3;     ///< 0 a frame for each key; 1, 2, 3: 15, 30, 60 a second; 4 no wait.
        bool VoicePan = true; ///< Pans the view toward the speaker.
        int Refresh = -1;     ///< Which of the full-screen modes; -1 for the desktop's.
        int FullType = 0;     ///< 0 centred, 1 scaled with its shape kept, 2 stretched.
    } Display;

    struct {
        std::string Name = "ＭＳ ゴシック"_sj;
        int Style = 0; ///< 0 normal, 1 bold, 2 italic, 3 both.
        int Rim = 0;   ///< 0 automatic, 1 never, 2 always.
    } Font;

    struct {
        std::string Name;
        std::string Family;
    } User;

    struct {
        int Speed = 0;      ///< 0 is the fastest.
        bool Readed = true; ///< Draws text that was read before in grey.
        int ReadedLumi = 128;
        int ReadedLumi2 = 128; ///< Of that text's rim.
        int MojiType = 0;      ///< 0 shadowed, 1 outlined, 2 plain. Only the option dialog reads it.
        int RetPosi = 0;       ///< The click-wait icon: 0 after the last character, 1 in a fixed place.
    } Message;

    /// Skip mode.
    struct {
        bool Cancel = true; ///< Ends when the backlog opens.
        bool Unread = true; ///< Ends at unread text.
        int Wait = 5;       ///< For each message, in 4 ms.
    } Skip2;

    struct {
        bool Unread = true;    ///< A jump to the next choice stops at unread text.
        bool Selected = true;  ///< Draws choices taken before in grey.
        bool JumpYesNo = true; ///< Asks before a jump.
    } Select;

    /// Auto mode.
    struct {
        int WaitPre = 5;     ///< From the start of the click wait: 0 to 4 are 1 to 5 seconds, 5 no limit.
        int Wait = 51;       ///< After the voice, in 19 ms.
        bool Voice = false;  ///< Plays no voices.
        bool Effect = false; ///< Cuts effects short.
        bool Cancel = true;  ///< Ends when the backlog opens.
        bool Unread = true;  ///< Ends at unread text.
    } Skip;

    /// The message window.
    struct {
        int Red = 0; ///< Of the plain board.
        int Green = 0;
        int Blue = 0;
        int Alpha = 128;
        bool Guide = true;  ///< Shows the help text of the icon under the mouse.
        int Drag = 1;       ///< 0 never, 1 freely, 2 up and down.
        bool Window = true; ///< Shows the frame picture.
        bool Board = true;
        bool Icon = true;
        bool Black = false;     ///< Paints the window pictures black.
        bool VoiceHide = false; ///< Hides the window while a voice plays.
    } Window;

    struct {
        int Bgm = 100;
        int Se = 100;
        int Se2 = 100; ///< System sounds.
        int Voice = 100;
        int Pan = 10;  ///< The stereo offset of vol and vor.
        int SeX = 100; ///< SOUND_CH_SEX.
        bool BgmOn = true;
        bool SeOn = true;
        bool Se2On = true;
        bool VoOn = true;
        bool SeXOn = true;
        bool SexOff = false; ///< Stops SOUND_CH_SEX during a female character's message.
    } Volume;

    struct {
        bool Next = false;     ///< A voice goes on until the next one starts.
        int Rate = 0;          ///< Only the option dialog reads it.
        bool Guide = true;     ///< The icon bar speaks.
        int GuideNo = 0;       ///< Which set of GuideVoiceTable; -1 for none.
        bool AutoClick = true; ///< The click wait ends with the voice.
    } Voice;

    struct {
        bool AllBgm = false; ///< Decodes music whole before it plays.
        bool BgmDown = true; ///< Lowers the music under a voice,
        int BgmDownRate = 2; ///< to this many tenths.
    } Bgm;

    struct {
        int Repeat = 2;      ///< The backlog's key-repeat delay, in 250 ms.
        bool Context = true; ///< A right click opens the popup menu.
        int Space = 1;       ///< For these three, 0 is decide and anything else cancel.
        int Enter = 0;
        int Esc = 1;
    } Key;

    struct {
        bool OverWriteCheck = true;
        bool Recall = false;    ///< Plays the story so far after a load.
        bool SamWin = true;     ///< Only the option dialog reads it.
        bool SamSaveBig = true; ///< Only kept.
        bool LoadNew = true;    ///< The load screen opens on the page of the newest save.
        bool SaveNew = false;   ///< So does the save screen.
    } Save;

    struct {
        int Speed = -4; ///< From 0, the fastest, to -11.
        bool ClickCancel = false;
        bool WaitCancel = false; ///< Leaves out the script's staging waits.
    } Effect;

    /// The backlog.
    struct {
        int Lumi = 160;         ///< Of the pictures behind it.
        bool Exit = true;       ///< Leaving it resumes from the entry shown.
        bool Cg = true;         ///< Brings back each entry's pictures,
        bool Bgm = true;        ///< its music and effects,
        bool Voice = true;      ///< and its voice.
        int Icon = 0;           ///< Its buttons step 0 by message, 1 by page.
        int Wheel = 1;          ///< Likewise the wheel and the keys.
        bool Old = true;        ///< Shows older entries above the current one.
        bool WindowOff = true;  ///< Hides the text while a voice is replayed,
        bool LumiCancel = true; ///< and gives the pictures their brightness back.
    } Log;

    struct {
        int Play = 1; ///< 0 no movies; 1 and 2 are the two ways of playing them.
    } Movie;

    struct {
        bool NoActive = false; ///< Keeps running while the window is inactive.
        std::string Sound = "プライマリ サウンド ドライバ"_sj;
    } System;

    /// Without and with Shift: 0 turns the backlog, 1 the master volume.
    struct {
        int UoDown = 0;
        int ShiftUoDown = 1;
    } Wheel;

    struct {
        int Type = 0; ///< 0 the arrow, 1 the cursor file `Name`.
        std::string Name;
    } Mouse;

    struct {
        int NovelRate = 128;    ///< The brightness of the scene behind the text.
        int NovelSpd = 3;       ///< How fast it changes, 0 to 16.
        bool NovelDisp = true;  ///< Effects bring the brightness back,
        bool NovelMoji = true;  ///< and leave the text shown.
        bool NovelPage = false; ///< Shows the text page by page.
    } Novel;

    /// The affection meter. Read, but never written.
    struct {
        int Alpha = 128;
    } Koukando;

    /// Only the option dialog reads these. Never written.
    struct {
        bool Rain1 = true;
        bool Rain2 = false;
    } Niji;

    /// The script writer's text editor. Written only in developer mode.
    struct {
        std::string Path;
        std::string ScrPath;    ///< Put before a script's name.
        std::string JumpOption; ///< The template of its command line.
    } Editor;
};

inline tagOPTION_DATA Options;

/// The engine path of the program's own settings file.
std::string SettingsFile();

/// Replaces all of Options, and the switches and volumes in CharaVoiceTable, so read the game's profile
/// first. Whatever the file lacks takes its default.
void ReadSettings(std::string_view path);

/// Other lines of the file stay. False, with the old file whole, when it could not be written.
[[nodiscard]] bool WriteSettings(std::string_view path);

} // namespace velto
