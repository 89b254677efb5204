// The player's hands. As on a desktop, events reach the main form only while the game handles events.
#include "engine/game.h"

#include "platform/encoding.h"
#include "script/input.h"

#include <stdexcept>

namespace velto {
namespace {

using headless::Desk;
using platform::Post;

/// A waiting loop looks at the input once a frame, either before or after it draws. Where nothing is drawn,
/// it does so at least ten times a second.
constexpr int REACTION_FRAMES = 2;
// Two looks at ten a second take 200 ms, so 250 leaves a margin for a game that draws nothing.
constexpr uint32_t REACTION_LIMIT = 250;

// Searches depth-first and returns the first match, or null. An entry that is null, hidden or
// disabled is passed over together with its submenu. A fitting caption without OnClick is no match
// in itself, but its submenu is still searched.
const platform::MenuItem* FindOffered(const platform::Menu& menu, std::string_view caption)
{
    for (const platform::MenuItem* item : menu) {
        if (!item || !item->Visible || !item->Enabled)
            continue;
        if (item->OnClick && ToUtf8(item->Caption).starts_with(caption))
            return item;
        if (const platform::MenuItem* found = FindOffered(item->Submenu, caption))
            return found;
    }
    return nullptr;
}

} // namespace

/// Runs until the events sent so far have arrived, and then until the game must have seen them.
void Game::LetGameReact(const std::function<bool()>& alreadyDid)
{
    // Shared with the posted function, which may still lie in the queue when the program exits
    // first and this call returns.
    const auto arrivalFrame = std::make_shared<std::optional<int>>();
    Post([this, arrivalFrame] { *arrivalFrame = frames_; });
    RunUntil([&] { return arrivalFrame->has_value() || Exited(); });
    // Exited is asked first, because after an exit arrivalFrame may be empty and must not be read.
    // An arrival in frame 40 ends this at frame 42, or sooner if alreadyDid agrees.
    RunAtMost(REACTION_LIMIT, [&] {
        return Exited() || frames_ - **arrivalFrame >= REACTION_FRAMES || (alreadyDid && alreadyDid());
    });
}

void Game::Do(const std::function<void()>& action)
{
    Post(action);
    LetGameReact();
    Settle();
}

void Game::Tap(const std::function<void()>& down, const std::function<void()>& up)
{
    down();
    // The release waits until the press has left InputEvents or the reaction time is over, so that
    // the game meets the two as separate steps.
    LetGameReact([] { return InputEvents == 0; });
    up();
    LetGameReact();
    Settle();
}

void Game::Press(KeyPress press)
{
    Tap([&] { KeyDown(press); }, [&] { KeyUp(press.key); });
}

void Game::MoveMouse(Point position)
{
    Do([position] { Desk.window->OnMouseMove(position); });
}

void Game::Click(MouseButton button)
{
    Tap([&] { MouseDown(button); }, [&] { MouseUp(button); });
}

void Game::Click(Point position, MouseButton button)
{
    MoveMouse(position);
    Click(button);
}

void Game::Wheel(WheelTurn turn, platform::Modifiers modifiers)
{
    Do([=] { Desk.window->OnWheel(turn, modifiers); });
}

void Game::Drop(const std::vector<std::filesystem::path>& files)
{
    Do([files] {
        if (Desk.acceptsDrops)
            Desk.window->OnFilesDropped(files);
    });
}

void Game::Choose(const platform::Menu& menu, std::string_view caption)
{
    const platform::MenuItem* item = FindOffered(menu, caption);
    if (!item)
        throw std::runtime_error("The menu does not offer " + std::string(caption));
    Do(item->OnClick);
}

void Game::Choose(std::string_view caption)
{
    Choose(Desk.menuBar, caption);
}

void Game::ChooseFromPopup(std::string_view caption)
{
    // A menu left by an earlier click must not be taken for the answer to this one.
    Desk.popup.reset();
    Click(MouseButton::Right);
    // This copy lives to the end of the statement, so the found item stays valid while its handler
    // runs. Without a popup the empty menu makes Choose throw.
    Choose(Desk.popup.value_or(platform::Menu{}), caption);
}

void Game::KeyDown(KeyPress press)
{
    Post([press] { Desk.window->OnKeyDown(press); });
}

void Game::KeyUp(Key key)
{
    Post([key] { Desk.window->OnKeyUp(key); });
}

void Game::MouseDown(MouseButton button)
{
    // The button state changes together with the event and not when the test calls, so the game
    // cannot see the one without the other.
    Post([button] {
        if (button == MouseButton::Left)
            Desk.leftButtonDown = true;
        Desk.window->OnMouseDown(button);
    });
}

void Game::MouseUp(MouseButton button)
{
    Post([button] {
        if (button == MouseButton::Left)
            Desk.leftButtonDown = false;
        Desk.window->OnMouseUp(button);
        if (button == MouseButton::Right)
            Desk.window->OnContextMenu();
    });
}

void Game::HoldCtrl(bool held)
{
    Desk.controlKeyDown = held;
}

void Game::SetActive(bool active)
{
    Desk.active = active;
    Post([active] { Desk.window->OnActivation(active); });
}

} // namespace velto
