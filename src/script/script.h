// The interpreter. It is declared here once; each group of methods is defined in the folder that its heading
// names. A `Cmd` method runs one keyword: the dispatcher has consumed the keyword, the method reads its own
// arguments, and it answers false to end the program (or the recollection replay).
#pragma once

#include "display/sprite_slots.h"
#include "display/text_layout.h"
#include "platform/geometry.h"
#include "script/input.h"
#include "script/play_state.h"
#include "script/state/save_data.h"
#include "script/transition.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace velto {

class CDIBSprite;

inline constexpr size_t MAX_ARGUMENT_BYTES = 63;
inline constexpr size_t MAX_TOKEN_BYTES = 1023;

/// What a faulty expression yields after its report. Commands use it like any other number.
inline constexpr int32_t EXPRESSION_ERROR = INT32_MIN;

/// "scr\name.scr".
std::string ScriptPath(std::string_view name);

/// "cg\name.psd" and "cg\name.bmp".
std::string PsdPath(std::string_view name);
std::string BmpPath(std::string_view name);

/// "cg\name.bmp" when that exists, else "cg\name.psd" whether it exists or not.
std::string MakeImagePath(std::string_view name);

/// Makes the slot a one-line label in the base font.
void ShowLabel(int slot, std::string_view text, Point position, uint32_t colour = UNREAD_TEXT_COLOUR);

void LoadPicture(int slot, std::string_view path, Point position = {});

/// Loads a picture whose frames are a button's states: in its place, paused on the first frame.
void LoadButton(int slot, std::string_view path, Point position = {});

class CScript {
public:
    explicit CScript(tagSAVE_DATA& state);

    tagSAVE_DATA* State;
    bool TopLevel = true; ///< False in a recollection replay.

    /// Commands only write the state and draw nothing, until a stop point rebuilds the scene from it.
    bool JumpMode = false;

    /// The pointer in the scene, or -1 while the window is inactive.
    int MouseX = -1;
    int MouseY = -1;
    Point Mouse() const { return {MouseX, MouseY}; }
    bool IsMouseOver(int slot) const;

    // Where the player is. Loading a script clears these.
    bool InRecollection = false; ///< Set on the running game's interpreter, not on the replay's.
    bool InExtras = false;
    bool InTitleMenu = false;

    // ---- Loading and the lexer (script/)
    // --------------------------------------------------------------------

    /// Replaces the script and starts at its top. After a failure, which is reported, there is no script.
    bool Load(std::string_view path, tagSAVE_DATA& state, bool topLevel);

    /// The two halves of Load, for callers that must leave the running script alone when the new one is
    /// missing.
    static std::optional<std::string> ReadScriptFile(std::string_view path);
    void Start(std::string_view path, std::string text);

    /// Goes on at the voice command of the state's current message.
    void ResumeAtMessage();
    void SetScriptPosition(int offset);

    /// Like DataFileExists, but a missing file is reported, which also ends auto and skip mode.
    bool FileExists(std::string_view path);

    /// MakeImagePath, or nothing after the report that the picture is missing.
    std::optional<std::string> FindPicture(std::string_view name);

    /// A token that has been found but not consumed.
    struct Lexeme {
        std::string_view text; ///< Without its quotes. Points into the script.
        int end;               ///< Where reading goes on after it.
        bool tooLong;          ///< Cut short; the rest is the next token.
    };

    /// Steps over blanks and line breaks, and leaves the position at the token's start.
    Lexeme PeekToken(size_t maxBytes);
    void Consume(const Lexeme& token);
    std::string ReadToken(size_t maxBytes);

    /// At a line break or the end of the text.
    bool IsAtLineBreak() const;

    /// True when only blanks or a comment follow on the line.
    bool IsAtLineEnd() const;

    /// The text that `define` gave to a word beginning with a double-byte character, else the word itself.
    static std::string ResolveDefine(std::string word);

    std::string FileName; ///< The path given to Load, and the key of the read marks.
    std::string Token;    ///< The first token of the running statement.
    std::string LineText; ///< The line from that token on.
    int Line = 1;
    int Pos = 1;          ///< Byte 0 is the file's marker.
    int StatementPos = 1; ///< Where the running statement began.

    // ---- Statements, expressions and flow (script/)
    // ---------------------------------------------------------

    /// Runs one statement. False ends the program, or the replay.
    bool ExecuteStep();

    /// Strictly from left to right, without precedence, parentheses or blanks.
    int32_t EvalExpr(std::string_view expression);

    bool CmdGoto();
    bool CmdBreak();
    bool CmdChange();
    bool CmdTitle();
    bool CmdKaisouEnd();

    bool CmdDefine();
    bool CmdDefCg();
    bool CmdRandom();
    bool CmdParamCalc();
    bool CmdSetReadMode();
    bool CmdNameCheck();
    bool CmdTimerReset();
    bool CmdTimerGet();

    enum class Wait { Skippable, Sleep, Timer };
    bool CmdWait(Wait kind);
    bool WaitSeconds(std::string_view duration, Wait kind);

    uint32_t TimerStart = 0;
    bool ScriptChanged = false; ///< By `change`, since the last click wait or choice.

    // ---- Reports (script/)
    // ----------------------------------------------------------------------------------

    /// Shows the error with the running statement's place. It stops nothing by itself.
    void ScriptError(std::string_view message, std::string_view detail = {}) const;
    static void ScriptError(std::string_view message, std::string_view detail, std::string_view name,
                            int line, std::string_view lineText);

    /// Reports a bad parameter and answers false.
    bool ParamError(std::string_view detail) const;

    // ---- The frame step: what every waiting loop calls (script/)
    // --------------------------------------------

    /// Handles events and keeps sound and input going. False when there is no script or the program quits.
    bool Update();

    /// Presents one frame at the paced rate.
    void RenderFrame();

    /// Update, and a frame if asked. True when the loop must end: on quitting and on a return to the title.
    bool PollFrame(bool render = true);

    /// Undoes what a play has done to the view, the modes and the text size.
    void ResetForTitle();

    /// Consumes a pending click, which sets variable C and ends auto and skip mode. True when there was one
    /// and the settings let it cut an effect short.
    bool CheckClickCancel();

    /// The one test by which the player ends an effect early: Ctrl, a click, skip mode or auto mode.
    bool IsCutShort();

    // ---- Scene layers and their sprites (script/)
    // -----------------------------------------------------------

    int LayerToSlot(int layer) const { return SceneLayerSlot(*State, layer); }
    static std::optional<int> SlotToLayer(int slot);
    static int PosCodeToLayer(int code);
    CDIBSprite& LayerSprite(int layer) const;

    // ---- Music, sound effects, movies and MIDI (sound/commands/)
    // --------------------------------------------

    /// `Given`: the script says "LOOP" or "LOOP_NONE" after the name.
    enum class Repeat { Given, Loop, Once, FromLoopPoint };
    bool CmdBgm(Repeat repeat);
    bool CmdBgmEx(Repeat repeat);
    bool CmdBgmStop(bool fade);
    bool CmdBgmLoopSet();
    bool CmdSe(int channel, Repeat repeat);
    bool CmdSeAndWait();
    bool CmdSeStop(bool fade);
    bool CmdSoundWait(int channel, bool clickEnds);
    bool CmdMovie();
    void PlayMovie(std::string name);
    bool CmdMidi();

    /// Records the sound in the state and plays it, or empties the channel for an empty name.
    void RestoreSoundChannel(int channel, std::string_view name, bool loop);

    /// Restarts the music and the three effect channels from the state.
    void RestoreSounds();

    // ---- Pictures in the scene (stage/)
    // --------------------------------------------------------------------- Without a transition, the script
    // names one after the picture.

    bool CmdBg();
    bool CmdBgN(int count, Transition kind);
    bool CmdEv(std::optional<Transition> kind);
    bool CmdSp(CharaPlace place);
    bool CmdSpN(int count, Transition kind);
    bool CmdSp4();
    bool CmdSpx();
    bool CmdSpLoop();
    bool CmdSpWait();
    bool CmdSp1Mode();
    bool CmdExchg();
    bool CmdPosi();
    bool CmdBackLoad();
    bool CmdBackDisp();

    enum class FadeTarget { Characters, Scene };
    bool CmdFade(FadeTarget target, std::optional<Transition> kind, int divisor = 1);

    /// Keeps the picture's name and the rain's angle, delay and colour.
    static void ResetLayerState(int layer, tagSAVE_DATA& state);

    /// Sets the flag that `def_cg` bound to a picture or a piece of music, for good.
    void UnlockDefCg(std::string_view name);

    /// Who brings a scene back from its records. Each has its own idea of fades and finished animations.
    enum class Rebuild { AfterLoad, AfterJump, BacklogPreview, BacklogJump };

    /// Makes the eight layers' sprites and the view pan match the state.
    void RebuildScene(Rebuild reason);

    // ---- Motion, zoom, rotation and alpha (stage/)
    // ----------------------------------------------------------

    bool CmdMoveYPosi();
    bool CmdMoveXYPosi();
    bool CmdMoveXYSet(bool withOrbit);
    bool CmdMoveXYWait();
    bool CmdSetFade();
    bool CmdSetAlpha(bool gradually);
    bool CmdAlpha();
    bool CmdAlphaWait();
    bool CmdZoom();
    bool CmdZoom2();
    bool CmdZoomSet();
    bool CmdZoomWait();
    bool CmdRotate();
    bool CmdRotateSet();
    bool CmdRotateWait();
    bool CmdSinCos();
    bool CmdSinCosStart();
    bool CmdLoopChange();
    bool CmdSlide4(bool toLeft);
    bool CmdAllWait();

    // ---- Effects on the whole screen (stage/)
    // ---------------------------------------------------------------

    bool CmdSetHsv();
    bool CmdSetRgb(int firstFlag);
    bool CmdMono();
    bool CmdMosaic();
    bool CmdMask();
    bool CmdScroll();
    bool CmdShake();
    bool CmdShake2();
    bool CmdShake3();
    bool CmdFlash();
    bool CmdFlashWhite(int flashes);
    bool CmdSetPan();
    bool CmdCalcPan();
    bool CmdEffect(bool readsKind);
    bool CmdBgEffect(std::optional<int> mode);
    bool CmdTransSp4();
    bool CmdFadeSp4();
    bool CmdBlueSky();
    bool CmdSetEffect();
    bool CmdRain();
    bool CmdHighContrast();
    bool CmdCapture(bool on);
    bool CmdGetD3dMode();
    bool CmdDateDisp(bool wait);

    enum class FadeAll { Out, In, WhiteOut, WhiteIn };
    bool CmdFadeAll(FadeAll mode);

    // ---- Novel mode and the affection meter (stage/)
    // --------------------------------------------------------

    bool CmdNovel(bool on);
    bool CmdKoukandoDisp();

    /// Novel mode darkens the scene under its text, and lifts the darkness for visual commands.
    enum class DimmerFor { Text, Picture };
    void FadeNovelDimmer(DimmerFor purpose);

    /// `risen` is the character, 1 to 4, whose value has just gone up.
    void ShowKoukando(int risen = 0);

    // ---- The message window and its text (message/)
    // ---------------------------------------------------------

    bool CmdWindow();
    bool CmdWindow0Set();
    bool CmdWindowSel();
    bool CmdWindowOnOff(bool on);

    /// Makes the message window the current one, or the novel window in novel mode.
    void ApplyWindowLayout();
    void ShowMessageWindow();
    void ShowNamePlate(uint32_t colour);
    void ClearNamePlate(); ///< Also forgets the speaker.
    void ShowFaceWindow(std::string_view voice);

    /// Shows every sprite of the message window, except the window picture in novel mode.
    void ShowWindowSprites();

    /// Hides the message window and remembers what was visible of it, or brings just that back.
    void StoreWindowLayers();
    void RestoreWindowLayers();

    bool CmdMsg(std::string text);
    bool CmdMsg2();
    bool CmdMsg3();
    bool CmdCls();
    bool CmdMoji(int size);
    bool CmdDefIndent();
    bool CmdDefKinsoku();
    bool CmdDefSp(CharaPlace place);
    bool CmdName();

    /// The height of the message font that the state's text size calls for.
    int MessageFontSize() const;
    void RefreshMessageFont() const;

    /// True when the current message is unread, which ends auto and skip mode if the settings say so.
    bool StopAtUnreadMessage();

    /// Draws the page so far again on a fresh text surface, as read text.
    void RedrawPage();

    /// Puts in the player's names.
    static std::string ExpandNamePlaceholders(std::string_view text);

    /// The speaker's name, and the page right after it.
    std::string GetMessageText() const { return SpeakerName + PageText; }

    std::string PageText;    ///< Every message of the page, with its placeholders.
    std::string SpeakerName; ///< Empty for none.
    bool NewPage = true;     ///< The next message begins a page.
    Point TextCursor;        ///< In the text surface: x from the screen's left, y from the window's top.
    int IndentColumn = -1;   ///< The page's hanging indent, or -1.

    // ---- Voices, click waits, choices and the backlog (message/)
    // --------------------------------------------

    enum class Voice {
        Message,       ///< Begins a message.
        TurnToSpeaker, ///< The same, and the view pans to whoever speaks.
        Unnumbered,    ///< Begins a message that has no read mark of its own.
        SoundOnly,
        PanOnly,
    };
    bool CmdVo(Voice kind);
    bool CmdVoSel();
    bool CmdPanWait();

    /// Plays the voices of a list such as "a01:b07", as far as the settings and the play modes allow.
    void PlayVoice(std::string_view names);

    bool CmdRet(bool skippable, bool newPage);
    bool WaitClick(bool skippable, bool newPage);
    void ShowWaitIcon();
    void LoadPlainWaitIcon() const;

    bool CmdDefSel(bool withImages);
    bool CmdDefSelmes();
    bool CmdDefSelmes2();

    enum class Choose { Shuffled, InOrder, Lit };
    bool CmdSelect(Choose style);

    struct Choice {
        std::string text;
        int ordinal; ///< Its place among all def_sel, those with "NULL" counted.
    };
    std::vector<Choice> Choices;
    int ChoiceOrdinal = 0;

    /// A voice command opens the backlog entry with the state; the click wait closes it with the text.
    void OpenBacklogEntry();
    void CloseBacklogEntry(std::string_view speaker, std::string_view text);

    /// Gives the entry closed last another text.
    void RewriteBacklogEntry(std::string_view text);

    /// Takes that many entries off the backlog and goes on at the last of them, with its page as it began.
    void ReturnToEntry(int age);

    /// The backlog viewer. True when the script goes on somewhere else.
    bool RunBacklog();

    enum class WindowInput { None, Loaded, Advance, JumpedBack, Handled, HoverChanged };
    void SetupIcons();
    WindowInput HandleWindowInput(bool inChoice);

    bool BacklogJumped = false;       ///< The current message runs again, and without its voice.
    bool ToggleWindowRequest = false; ///< Hide the message window, or show it again.

    // ---- Saves and play modes (savedata/)
    // -------------------------------------------------------------------

    bool SaveGame(int slot);

    /// After a failure, which is reported, the running game is as it was.
    bool LoadGame(int slot, bool withRecall);

    /// In developer mode, saves the first wait of each script; and loads that save when it is asked for.
    void SaveScriptTop();
    bool ServeScriptTopRequest();

    bool CmdFlagUpdate();
    bool CmdFlagLoad();

    void SetAutoMode(bool on);
    void SetSkipMode(bool on);
    void StopAutoAndSkip();
    void StartJumpMode();
    void EndJumpMode();

    /// Ends a jump without rebuilding the scene, for callers that replace it anyway.
    void AbandonJumpMode();

    // Menus and keys only raise a request. A click wait, a choice or the title menu serves it.
    void RequestReturnToLastChoice();
    void RequestQuickLoad();
    void RequestQuickSave();
    void RequestReturnBeforeJump();

    enum class Served { Nothing, Loaded, Jumping };
    Served ProcessSaveLoadRequests();

    /// Offers the menu items for quick saves and jumps while the game waits, and takes them away afterwards.
    void SetJumpMenuState(bool on) const;
    static void EnableJumpMenus(bool on);

    bool ReturnToChoiceRequest = false;
    bool QuickLoadRequest = false;
    bool QuickSaveRequest = false;
    bool ReturnBeforeJumpRequest = false;

    // ---- The game's screens (savedata/)
    // ---------------------------------------------------------------------

    /// True when a game was loaded.
    bool SaveLoadScreen(bool isLoad);
    bool CmdLoadSave(bool isLoad);
    bool CmdMenu();
    bool CmdExtra();

    /// The bonus screens, on the given tab or the last one shown.
    bool CmdCgMode(std::optional<int> tab);

    void PlayRecollection(std::string_view script, int value, bool fromLoad);

private:
    struct Place {
        int pos;
        int line;
    };

    /// The byte at an offset of the text, and 0 beyond its end: no scanner can run past it.
    char At(int offset) const { return static_cast<size_t>(offset) < text_.size() ? text_[offset] : '\0'; }
    static bool IsLineBreak(char c) { return c == '\r' || c == '\n' || c == '\0'; }
    int TextSize() const { return static_cast<int>(text_.size()); }

    void Reset();
    void IndexVoiceCommands() const;
    char SkipNewlines();
    void SkipComment();
    void ReadLine();
    bool RunKeyword();
    bool EndOfText();
    bool ExecAssignment();
    bool ExecCondition();
    std::optional<bool> EvalCondition();
    std::optional<int32_t> ReadConditionOperand();
    char NextSignificantChar();
    bool SkipBlock();
    bool SeekLabel(std::string_view name);
    void ReportLongToken() const;
    void ReportEndOfScript() const;

    std::string text_;
    bool backlogEntryOpen_ = false;
    std::unordered_map<std::string, Place> labels_; ///< Those that a goto has found in this text.
};

/// The running game's interpreter.
inline std::unique_ptr<CScript> Script;

/// The second interpreter, while a recollection scene is replayed.
inline CScript* ReplayScript = nullptr;

/// Whichever of the two is telling its story.
inline CScript& RunningScript()
{
    return ReplayScript ? *ReplayScript : *Script;
}

} // namespace velto
