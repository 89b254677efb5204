// The whole engine on the headless platform, so that a test reads like a little play:
//
//     Game game(Windows + "def_sel 左  def_sel 右  select2 1");
//     game.Press(Key::Down, Key::Down, Key::Enter);
//     EXPECT_EQ(game.Variable('S'), 2);
//
// The engine blocks in nested loops, so it has a thread of its own, but only one side ever runs. Between two
// calls it stands still in one of its sleeps, and the test may read and write its globals, headless::Desk and
// Dialogs. All texts here are UTF-8. Nothing here needs GoogleTest.
#pragma once

#include "engine/fixtures.h"
#include "engine/scripted_dialogs.h"
#include "headless/headless.h"
#include "support/game_folder.h"

#include <functional>
#include <map>
#include <memory>

namespace velto {

using platform::Key;
using platform::KeyPress;
using platform::MouseButton;
using platform::WheelTurn;

inline KeyPress Shift(Key key)
{
    return {key, {.shift = true}};
}

inline KeyPress Alt(Key key)
{
    return {key, {.alt = true}};
}

/// The folder also gets a Game.ini with the test keys, and three empty archives.
struct GameSetup {
    std::string script;                         ///< The source of the top script.
    std::map<std::string, std::string> scripts; ///< More sources: {"next", "..."} is scr/next.scr.
    std::map<std::string, Bytes> files;         ///< {"cg/room.bmp", PlainBmp(...)}.
    std::string settings;                       ///< velto.ini: "[Message]\nSpeed=32\n".
    std::string profile;                        ///< More lines of Game.ini, beginning in its [Game].
    std::vector<std::string> switches;          ///< The command line.
    bool accelerated = false;                   ///< The drawing path.
    bool interfacePictures = true;              ///< InterfacePictures(), where `files` has none of the name.
    bool paused = false;                        ///< Stops before the first statement.

    /// Runs just before each start: the place to arrange the folder, headless::Desk and Dialogs.
    std::function<void(const GameFolder&)> prepare;
};

class Game {
public:
    static constexpr uint32_t TIME_LIMIT = 120'000;

    /// Both start the game and Settle. One Game exists at a time.
    explicit Game(std::string_view script);
    explicit Game(GameSetup setup);

    /// Script errors and boxes that nobody took go to OnFailure.
    ~Game();

    /// Ends the program without letting it write anything, and starts a fresh one on the same folder.
    void Restart();

    /// Closes the window and answers yes, so that the settings and the read marks are written.
    void Quit();

    // ---- Letting virtual time pass. All of these return early when the program has exited.

    void RunFor(uint32_t milliseconds);
    void RunFrames(int count);

    /// Asks at every advance of the clock. Throws std::runtime_error, which fails a test, when the condition
    /// still does not hold after `limit` milliseconds or at the program's exit.
    void RunUntil(const std::function<bool()>& condition, uint32_t limit = TIME_LIMIT);

    /// Until the script has ended or the game waits for the player: in a click wait, in a choice, or on one
    /// of its screens once that has faded in.
    void Settle();

    /// Runs after each frame, until it is replaced or the game restarts.
    void OnEachFrame(std::function<void()> observer);

    // ---- What the player does. Each of these lets the game react, and then Settles.

    void Press(Key key) { Press(KeyPress{key}); }
    void Press(KeyPress press);
    void Press(auto first, auto second, auto... rest)
    {
        Press(first);
        Press(second, rest...);
    }

    void MoveMouse(Point position);
    void Click(MouseButton button = MouseButton::Left); ///< Where the pointer is.
    void Click(Point position, MouseButton button = MouseButton::Left);
    void Wheel(WheelTurn turn, platform::Modifiers modifiers = {});
    void Drop(const std::vector<std::filesystem::path>& files);

    /// The first item of the menu bar whose caption begins like this. Throws when none is shown and enabled.
    void Choose(std::string_view caption);

    /// The same in the popup menu, after a right click.
    void ChooseFromPopup(std::string_view caption);

    /// Runs `action` from inside the game's event handling, like a menu command.
    void Do(const std::function<void()>& action);

    // ---- The same in halves, for the middle of an effect. No time passes: the game finds these at its next
    // step.

    void KeyDown(Key key) { KeyDown(KeyPress{key}); }
    void KeyDown(KeyPress press);
    void KeyUp(Key key);
    void MouseDown(MouseButton button = MouseButton::Left);
    void MouseUp(MouseButton button = MouseButton::Left);
    void HoldCtrl(bool held = true);
    void SetActive(bool active);

    // ---- What came of it.

    int32_t Variable(char letter) const; ///< Of the running game, not of a replay.
    int Flag(int number) const;
    std::string Page() const; ///< The text in the message window.

    /// 0xRRGGBB, as the window shows it.
    uint32_t Pixel(Point position) const;

    int Frames() const { return frames_; } ///< Since the start, unchanged ones included.
    uint32_t Now() const;                  ///< Milliseconds since the start.

    bool IsWaiting() const; ///< In a click wait, a choice or one of the screens.
    bool Ended() const;     ///< The script has run to its end. That report is not among the errors.
    bool Exited() const;    ///< The program has closed its window. The engine's objects are still there.

    /// The script errors since the last call, each as its message, a blank and its detail if it has one.
    std::vector<std::string> TakeErrors();

    /// The texts of the message boxes and questions since the last call.
    std::vector<std::string> TakeBoxes();

    const GameFolder& Folder() const { return folder_; }

    /// Told what went wrong where nothing can be thrown. The test program makes it fail the test.
    static inline std::function<void(const std::string&)> OnFailure;

private:
    class Engine;

    void WriteFiles() const;
    void Start();
    void Stop();
    bool RunAtMost(uint32_t limit, const std::function<bool()>& condition);
    void LetGameReact(const std::function<bool()>& alreadyDid = {});
    void Tap(const std::function<void()>& down, const std::function<void()>& up);
    void Choose(const platform::Menu& menu, std::string_view caption);
    std::string UntakenReports() const;

    GameSetup setup_;
    std::filesystem::path workingFolder_ = std::filesystem::current_path(); ///< The program leaves it.
    GameFolder folder_;
    std::unique_ptr<Engine> engine_;
    std::function<void()> frameObserver_;
    int frames_ = 0;
    uint32_t startTime_ = 0;
};

} // namespace velto
