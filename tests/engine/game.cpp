// A game's life, the passing of time, and what a test can see. The player's hands are in game_input.cpp.
#include "engine/game.h"

#include "app/main_form.h"
#include "authoring/archive_writer.h"
#include "authoring/script_writer.h"
#include "display/display.h"
#include "engine/engine_thread.h"
#include "engine/fresh_process.h"
#include "headless/screen.h"
#include "script/script.h"

#include <stdexcept>
#include <utility>

namespace velto {
namespace {

using headless::Desk;

constexpr uint32_t QUIT_LIMIT = 10'000;

/// A screen has faded in when it has stood still for some frames. One that never does is given this long.
constexpr int STILL_FRAMES = 3;
constexpr uint32_t SCREEN_FADE_LIMIT = 6'000;

// During a replay the main script's title and extras flags do not count, as the replay was started
// from there. Script must exist unless an earlier operand already decides, so IsWaiting checks it
// first.
bool IsScreenOpen()
{
    return BacklogOpen || SaveLoadOpen || (!ReplayScript && (Script->InTitleMenu || Script->InExtras));
}

/// What changes while something fades or slides. The scene may go on moving behind a screen.
std::vector<int> FadeState()
{
    // Slot numbers are included, so a sprite that appears or vanishes changes the state too. Scene
    // sprites count with alpha and brightness but not with their position, or a moving scene would
    // keep a screen from ever looking still.
    std::vector<int> state;
    for (int slot : SPR_ALL) {
        const CDIBSprite& sprite = *Sprites[slot];
        if (!sprite.IsValid())
            continue;
        state.insert(state.end(), {slot, sprite.GetAlpha(), sprite.GetBrightness()});
        if (!SPR_SCENE.Contains(slot))
            state.insert(state.end(), {sprite.GetX(), sprite.GetY()});
    }
    return state;
}

} // namespace

/// One run of the program.
class Game::Engine {
public:
    explicit Engine(const std::vector<std::string>& switches) : form(switches) {}

    TMainForm form;
    std::function<bool()> testsTurn;
    // Last on purpose: members are destroyed in reverse order, so the body is unwound while the
    // form it runs in still exists.
    EngineThread thread{[this] { form.Run(); }};
};

Game::Game(std::string_view script) : Game(GameSetup{.script = std::string(script)}) {}

Game::Game(GameSetup setup) : setup_(std::move(setup))
{
    // Put in front, so that the test's own switches come after it.
    if (!setup_.accelerated)
        setup_.switches.insert(setup_.switches.begin(), "GDIMode");
    WriteFiles();
    try {
        Start();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the engine is
        // ended here.
        Stop();
        throw;
    }
}

Game::~Game()
{
    Stop();
}

void Game::WriteFiles() const
{
    folder_.WriteProfile(setup_.profile);
    folder_.Write("scr.chs", authoring::MakeArchive({}, TEST_ARCHIVE_KEY));
    folder_.Write("cg.dat", authoring::MakeArchive({}, TEST_ARCHIVE_KEY));
    folder_.Write("wav.dat", authoring::MakeArchive({}));
    folder_.Write("scr/_Open.scr", authoring::MakeScript(setup_.script + "\n"));
    for (const auto& [name, source] : setup_.scripts)
        folder_.Write("scr/" + name + ".scr", authoring::MakeScript(source + "\n"));
    if (!setup_.settings.empty())
        folder_.Write("velto.ini", ToSjis(setup_.settings));
    if (setup_.interfacePictures) {
        for (const auto& [name, bytes] : InterfacePictures())
            folder_.Write(name, bytes);
    }
    // Written last, so that a test can replace any of the files above under the same name.
    for (const auto& [name, bytes] : setup_.files)
        folder_.Write(name, bytes);
}

void Game::Start()
{
    // Comes before `prepare`, or it would wipe out what the test arranges there.
    ResetProcessState();
    frameObserver_ = {};
    frames_ = 0;
    startTime_ = Desk.now;
    if (setup_.prepare)
        setup_.prepare(folder_);
    engine_ = std::make_unique<Engine>(setup_.switches);

    // Events are first handled when the start-up is through.
    platform::Post([this] { engine_->thread.Yield(); });
    // Runs the start-up and returns at the posted Yield, or earlier if the program ends.
    engine_->thread.Resume();

    // Set after the first Resume, because testsTurn stays empty until RunAtMost fills it. From
    // then on each advance of the clock in the body's turn asks whether the test is to continue.
    Desk.onClockAdvanced = [this] {
        if (engine_->thread.IsRunning() && engine_->testsTurn())
            engine_->thread.Yield();
    };
    // There may be no Dib when the start-up has failed.
    if (Dib) {
        Dib->OnFrame = [this] {
            ++frames_;
            if (frameObserver_)
                frameObserver_();
        };
    }
    if (!setup_.paused)
        Settle();
}

void Game::Stop()
{
    if (!engine_)
        return;
    // Collected before quitting, so that boxes raised on the way out are not counted.
    std::string amiss = UntakenReports();
    frameObserver_ = {};
    engine_->form.FQuitting = true;
    platform::Post([this] { engine_->form.MnExitClick(); });
    // RunFor is used because running out of time does not make it throw, and this also runs in the
    // destructor.
    RunFor(QUIT_LIMIT);
    if (!Exited())
        amiss += "\nThe game went on although the program was quitting.";

    // The hook uses engine_, which is already null while reset() destroys the engine, and the body
    // may still advance the clock as it unwinds.
    Desk.onClockAdvanced = {};
    engine_.reset();
    // The start-up made the game's folder the current one.
    std::filesystem::current_path(workingFolder_);
    if (!amiss.empty() && OnFailure)
        OnFailure("At the end of the game:" + amiss);
}

void Game::Restart()
{
    Stop();
    Start();
}

void Game::Quit()
{
    // Goes in front of the answers a test has queued, so that it meets the question about closing.
    Desk.answers.push_front(true);
    platform::Post([] {
        const size_t question = Desk.boxes.size();
        Desk.window->OnCloseRequest();
        // Removes just the box this request has added, if there was one. Earlier boxes stay for
        // the test to take.
        if (Desk.boxes.size() > question)
            Desk.boxes.erase(Desk.boxes.begin() + static_cast<ptrdiff_t>(question));
    });
    RunUntil([this] { return Exited(); }, QUIT_LIMIT);
}

bool Game::RunAtMost(uint32_t limit, const std::function<bool()>& condition)
{
    const uint32_t start = Desk.now;
    bool met = condition();
    // A limit of 0 only checks the condition and lets no time pass.
    if (met || limit == 0)
        return met;
    engine_->testsTurn = [&] {
        met = condition();
        // The unsigned difference stays right even if the clock wraps round.
        return met || Desk.now - start >= limit;
    };
    engine_->thread.Resume();
    // The program may have ended since the condition was last checked, so it gets one more look.
    return met || (Exited() && condition());
}

void Game::RunFor(uint32_t milliseconds)
{
    RunAtMost(milliseconds, [] { return false; });
}

void Game::RunFrames(int count)
{
    // An exit also counts as done, so a caller cannot conclude that all the frames were drawn.
    RunUntil([this, last = frames_ + count] { return frames_ >= last || Exited(); },
             TIME_LIMIT + 100 * static_cast<uint32_t>(count));
}

void Game::RunUntil(const std::function<bool()>& condition, uint32_t limit)
{
    if (RunAtMost(limit, condition))
        return;
    std::string what = Exited() ? "The program exited" : Format("The game was given up after %u ms", limit);
    // Script can be null here, for instance when the start-up failed.
    if (Script)
        what += Format(" in line %d: %s", RunningScript().Line, ToUtf8(RunningScript().LineText));
    throw std::runtime_error(what + UntakenReports());
}

// Runs until the game stands where a player could act: waiting for input, paused, ended, or on a
// screen that has stopped fading. With the last change in frame 40, an open screen counts as
// settled in frame 43.
void Game::Settle()
{
    std::vector<int> state;
    int changeFrame = frames_;
    uint32_t screenOpened = Desk.now;
    RunUntil([&] {
        // While quitting, neither input nor screens matter. Giving up after the limit returns
        // normally, and the test can ask Exited.
        if (Shell->FQuitting)
            return Exited() || Desk.now - screenOpened >= QUIT_LIMIT;
        if (Shell->FReturnToTitle && !IsGamePaused())
            return false;
        if (Ended() || IsGamePaused())
            return true;
        if (!IsScreenOpen()) {
            // Moved along while no screen is open, so that the still frames and the time limit
            // count from the moment one opens.
            changeFrame = frames_;
            screenOpened = Desk.now;
            return WaitingForInput;
        }
        if (std::vector<int> now = FadeState(); now != state) {
            state = std::move(now);
            changeFrame = frames_;
        }
        return frames_ - changeFrame >= STILL_FRAMES || Desk.now - screenOpened >= SCREEN_FADE_LIMIT;
    });
}

void Game::OnEachFrame(std::function<void()> observer)
{
    frameObserver_ = std::move(observer);
}

int32_t Game::Variable(char letter) const
{
    return SaveData.Variable(letter);
}

int Game::Flag(int number) const
{
    return SaveData.flags[number];
}

std::string Game::Page() const
{
    return ToUtf8(RunningScript().PageText);
}

uint32_t Game::Pixel(Point position) const
{
    return headless::ShownPicture().At(position.x, position.y);
}

uint32_t Game::Now() const
{
    return Desk.now - startTime_;
}

bool Game::IsWaiting() const
{
    return WaitingForInput || (Script && IsScreenOpen());
}

bool Game::Ended() const
{
    return !EndReportArmed;
}

bool Game::Exited() const
{
    return engine_->thread.Finished();
}

std::vector<std::string> Game::TakeErrors()
{
    std::vector<std::string> messages;
    // The list is emptied by the exchange, so errors taken here are not reported again by Stop.
    for (ScriptedDialogs::Error& error : std::exchange(Dialogs.errors, {}))
        messages.push_back(std::move(error.message));
    return messages;
}

std::vector<std::string> Game::TakeBoxes()
{
    return headless::TakeBoxTexts();
}

std::string Game::UntakenReports() const
{
    std::string reports;
    for (const ScriptedDialogs::Error& error : Dialogs.errors)
        reports += Format("\nA script error in %s, %s: %s", error.place, error.line, error.message);
    for (const headless::Box& box : Desk.boxes)
        reports += Format("\nA box, %s: %s", box.caption, box.text);
    return reports;
}

} // namespace velto
