/*
 * Answers the platform calls from one shared record, `Desk`, which tests fill in and read back.
 * Virtual time moves in `Sleep` alone, which tells the clock's followers and then the test's own
 * hook. `PumpEvents` is the heart of the loop: it runs posted actions, then due timers, and after
 * enough pumps without a sleep it calls `Sleep` itself.
 */
#include "headless/headless.h"

#include "headless/screen.h"

#include "platform/encoding.h"

#include <utility>

namespace velto {
namespace {

using headless::Desk;

// Times are in virtual milliseconds. The interval must not be 0, since `RunDueTimers` divides by
// it.
struct Timer {
    uint32_t interval;
    uint32_t lastTick;
    std::function<void()> tick;
};

struct EventLoop {
    std::deque<std::function<void()>> posted;
    std::deque<Timer> timers;
    // Set while a tick runs, so that a nested `PumpEvents` cannot start the timers again.
    bool inTick = false;
    int pumpsSinceSleep = 0;
};

EventLoop Loop;

// Kept apart from `Loop`, so `Reset` leaves the followers in place. Being built at the first call,
// the list can also be used by the initialisers of other files.
std::vector<std::function<void(uint32_t)>>& ClockFollowers()
{
    static std::vector<std::function<void(uint32_t)>> followers;
    return followers;
}

void RunDueTimers()
{
    for (Timer& timer : Loop.timers) {
        // Without a window nothing ticks, but the time still counts, so a timer may be due as soon
        // as one opens.
        if (!Desk.window || Desk.now - timer.lastTick < timer.interval)
            continue;
        // Missed periods give one tick and the rhythm is kept: with interval 50, last tick 1000
        // and now 1130, the remainder is 30, so the last tick becomes 1100 and the next is due at
        // 1150.
        timer.lastTick = Desk.now - (Desk.now - timer.lastTick) % timer.interval;
        Loop.inTick = true;
        timer.tick();
        Loop.inTick = false;
    }
}

bool RecordOpened(std::string what)
{
    // The attempt is recorded even when the caller is then told that it failed.
    Desk.opened.push_back(std::move(what));
    return Desk.canOpenThings;
}

} // namespace

namespace headless {

void Reset()
{
    Desk = {};
    Loop = {};
    ResetScreen();
}

void FollowClock(std::function<void(uint32_t)> follower)
{
    ClockFollowers().push_back(std::move(follower));
}

std::vector<std::string> TakeBoxTexts()
{
    std::vector<std::string> texts;
    // Taking the list out leaves `Desk.boxes` empty, so the next call gives newer boxes only.
    for (Box& box : std::exchange(Desk.boxes, {}))
        texts.push_back(std::move(box.text));
    return texts;
}

} // namespace headless

namespace platform {

uint32_t Milliseconds()
{
    return Desk.now;
}

void Sleep(uint32_t milliseconds)
{
    // The order matters: followers see the new time, and the test's hook runs last, when they have
    // caught up. A follower must not call `FollowClock`, as that would change the list being
    // walked.
    Desk.now += milliseconds;
    Loop.pumpsSinceSleep = 0;
    for (const auto& follower : ClockFollowers())
        follower(milliseconds);
    if (Desk.onClockAdvanced)
        Desk.onClockAdvanced();
}

std::time_t CalendarTime()
{
    return Desk.calendarStart + Desk.now / 1000;
}

void PumpEvents()
{
    // A pump inside a tick returns before it is counted, so it neither moves the clock nor runs
    // posted actions.
    if (Loop.inTick)
        return;
    if (++Loop.pumpsSinceSleep >= Desk.pumpsPerMillisecond)
        Sleep(1);
    while (!Loop.posted.empty()) {
        // Taken off the queue before it runs, because an action may post more or pump again. What
        // it posts still runs in this same loop.
        const auto action = std::move(Loop.posted.front());
        Loop.posted.pop_front();
        action();
    }
    RunDueTimers();
}

/// Virtual time is free, so there is nothing to save by sleeping through frames.
bool AwaitEvents(int /*milliseconds*/)
{
    return true;
}

void Post(std::function<void()> action)
{
    Loop.posted.push_back(std::move(action));
}

void StartTimer(int intervalMilliseconds, std::function<void()> tick)
{
    // Starting from the present time puts the first tick a full interval away.
    Loop.timers.push_back({static_cast<uint32_t>(intervalMilliseconds), Desk.now, std::move(tick)});
}

/// As a desktop does, the window hears of a pointer that it appears under.
void OpenWindow(WindowListener& listener)
{
    Desk.window = &listener;
    if (const std::optional<Point> pointer = Desk.pointer)
        Post([pointer] {
            // The window may have been closed between the posting and the next pump.
            if (Desk.window)
                Desk.window->OnMouseMove(*pointer);
        });
}

void CloseWindow()
{
    Desk.window = nullptr;
}

void SetWindowTitle(std::string_view title)
{
    Desk.title = ToUtf8(title);
}

void AcceptDroppedFiles()
{
    Desk.acceptsDrops = true;
}

void SetMouseCursor(const std::filesystem::path& file)
{
    Desk.cursor = file;
}

DisplayMode DesktopDisplayMode()
{
    return Desk.desktopMode;
}

std::vector<DisplayMode> AvailableDisplayModes()
{
    return Desk.displayModes;
}

void EnterFullScreen(Size size)
{
    Desk.fullScreen = size;
}

void LeaveFullScreen()
{
    Desk.fullScreen.reset();
}

Size ClientSize()
{
    return Desk.fullScreen.value_or(SCREEN_SIZE);
}

void RevealMenuBar(bool revealed)
{
    Desk.menuBarRevealed = revealed;
}

bool IsWindowActive()
{
    return Desk.active;
}

bool IsApplicationActive()
{
    return Desk.active;
}

bool IsControlKeyDown()
{
    return Desk.controlKeyDown;
}

bool IsLeftButtonDown()
{
    return Desk.leftButtonDown;
}

void SetMenuBar(const Menu& menu)
{
    Desk.menuBar = menu;
}

void ShowPopupMenu(const Menu& menu)
{
    Desk.popup = menu;
}

void ShowMessage(std::string_view caption, std::string_view text, Icon)
{
    Desk.boxes.push_back({ToUtf8(caption), ToUtf8(text)});
}

bool AskYesNo(std::string_view caption, std::string_view text, Answer preselected)
{
    // Recorded first, so that `Desk.boxes.back()` is this very question. A queued answer goes
    // before `onQuestion`, and that before the preselected one.
    ShowMessage(caption, text);
    if (Desk.answers.empty())
        return Desk.onQuestion ? Desk.onQuestion(Desk.boxes.back()) : preselected == Answer::Yes;
    const bool answer = Desk.answers.front();
    Desk.answers.pop_front();
    return answer;
}

std::optional<FontChoice> ChooseFont(const FontChoice&)
{
    return Desk.fontChoice;
}

void SetClipboardText(std::string_view text)
{
    Desk.clipboard = ToUtf8(text);
}

bool OpenWebPage(std::string_view address)
{
    return RecordOpened(ToUtf8(address));
}

bool OpenDocument(const std::filesystem::path& file)
{
    return RecordOpened(file);
}

bool StartProgram(std::string_view program, const std::vector<std::string>& arguments)
{
    // The first word is the program itself. The reference holds because nothing else is added to
    // `Desk.programs` meanwhile.
    std::vector<std::string>& words = Desk.programs.emplace_back(1, ToUtf8(program));
    for (const std::string& argument : arguments)
        words.push_back(ToUtf8(argument));
    return Desk.canOpenThings;
}

std::vector<std::filesystem::path> RemovableVolumes()
{
    return Desk.volumes;
}

void KeepDisplayAwake() {}

} // namespace platform
} // namespace velto
