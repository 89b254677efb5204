/*
 * Turns moves of two bytes into keys, clicks, pointing and menu commands for the headless window.
 * Make first undoes what the last move left held, then reads the detail as the deed requires. Held
 * input leaves its undoing in release_, while pointing, wheel and menus are handed to Post and
 * look for their target only when they run. Every detail stands for something, since choices wrap
 * round.
 */
#include "fuzz/play/player.h"

#include "display/sprite.h"

#include <utility>

namespace velto {
namespace {

using headless::Desk;
using platform::Post;

// clang-format off
constexpr Key PLAYER_KEYS[] = {
    Key::Enter, Key::Esc, Key::Space, Key::PageUp, Key::PageDown, Key::End, Key::Home, Key::Left, Key::Up,
    Key::Right, Key::Down, Key::F1, Key::F2, Key::A, Key::B, Key::C, Key::D, Key::E, Key::F, Key::G, Key::H,
    Key::J, Key::M, Key::N, Key::O, Key::P, Key::Q, Key::R, Key::S, Key::T, Key::V, Key::X, Key::Z,
};
// clang-format on

void AddOffered(const platform::Menu& menu, platform::Menu& offered)
{
    // Goes through the submenus too. An item that is hidden or disabled takes its whole submenu
    // with it.
    for (platform::MenuItem* item : menu) {
        if (!item || !item->Visible || !item->Enabled)
            continue;
        if (item->OnClick)
            offered.push_back(item);
        AddOffered(item->Submenu, offered);
    }
}

void ChooseCommand(const platform::Menu& menu, size_t which)
{
    platform::Menu offered;
    AddOffered(menu, offered);
    // The number wraps round: with 5 commands offered, 7 takes the third. With none it does
    // nothing.
    if (!offered.empty())
        offered[which % offered.size()]->OnClick();
}

void PointAtSprite(size_t which)
{
    std::vector<Point> middles;
    for (const auto& sprite : Sprites) {
        if (!sprite || !sprite->IsValid() || !sprite->IsVisible())
            continue;
        // The middle of what can be seen, as a picture may have a wide clear border. The bounds
        // are relative to the picture, hence the sprite's position is added.
        const Rect area = sprite->GetBitmap()->GetOpaqueBounds();
        middles.push_back(Point{sprite->GetX(), sprite->GetY()} +
                          Point{(area.left + area.right) / 2, (area.top + area.bottom) / 2});
    }
    if (!middles.empty())
        Desk.window->OnMouseMove(middles[which % middles.size()]);
}

} // namespace

// The key has to be in PLAYER_KEYS. For any other the search ends at the table's length, which
// Make wraps round to the first key, Enter.
Move KeyMove(Key key)
{
    return {Deed::Key, static_cast<uint8_t>(std::ranges::find(PLAYER_KEYS, key) - PLAYER_KEYS)};
}

Move ShiftKeyMove(Key key)
{
    return {Deed::ShiftKey, KeyMove(key).detail};
}

Player::Player(Game& game) : game_(game)
{
    // Holds `this`, so the player cannot be copied and takes the handler away when it goes. The
    // question about quitting is known by its exact text.
    Desk.onQuestion = [this](const headless::Box& box) {
        return agrees_ && box.text != "本当に終了してもよろしいですか？";
    };
}

Player::~Player()
{
    Desk.onQuestion = {};
}

void Player::Make(Move move)
{
    constexpr int GRID = 16;
    // Detail 0 points at (-20, -20) and 255 at (1060, 790), so the grid goes past the window's
    // edges.
    constexpr Point CELL{72, 54};

    // Comes before the new press, because release_ has room for only one undoing.
    LetGo();
    const int detail = move.detail;
    const bool odd = detail % 2 != 0;
    const Key key = PLAYER_KEYS[detail % std::size(PLAYER_KEYS)];
    // The same detail also chooses the key or the place, and the answer stands until the next
    // move.
    agrees_ = detail < 128;

    switch (move.deed) {
    case Deed::Enter: return Hold(KeyPress{Key::Enter});
    case Deed::Key: return Hold(KeyPress{key});
    case Deed::ShiftKey: return Hold(Shift(key));
    case Deed::Point: return Post([=] { PointAtSprite(detail); });
    case Deed::Wander:
        return Post([=] {
            Desk.window->OnMouseMove({detail % GRID * CELL.x - 20, detail / GRID * CELL.y - 20});
        });
    // Points first, then falls through to press the left button.
    case Deed::PointAndClick: Post([=] { PointAtSprite(detail); }); [[fallthrough]];
    case Deed::Click: return Hold(MouseButton::Left);
    case Deed::OtherButton: return Hold(odd ? MouseButton::Middle : MouseButton::Right);
    case Deed::Wheel:
        return Post(
            [=] { Desk.window->OnWheel(odd ? WheelTurn::Up : WheelTurn::Down, {.shift = detail >= 224}); });
    case Deed::Menu: return Post([=] { ChooseCommand(Desk.menuBar, detail); });
    case Deed::Popup:
        return Post([=] {
            // Forgets the menu of an earlier move, so that if none opens now, nothing is chosen.
            Desk.popup.reset();
            Desk.window->OnContextMenu();
            ChooseCommand(Desk.popup.value_or(platform::Menu{}), detail);
        });
    case Deed::Ctrl:
        game_.HoldCtrl();
        release_ = [this] { game_.HoldCtrl(false); };
        return;
    case Deed::Desktop:
        if (odd)
            return Hold(Alt(Key::Enter));
        game_.SetActive(false);
        // The window stays inactive until the next move brings it back.
        release_ = [this] { game_.SetActive(true); };
        return;
    default: return;
    }
}

void Player::LetGo()
{
    // Emptied before it is called, so letting go twice releases nothing twice.
    if (const auto release = std::exchange(release_, {}))
        release();
}

void Player::Hold(KeyPress press)
{
    game_.KeyDown(press);
    release_ = [this, press] { game_.KeyUp(press.key); };
}

void Player::Hold(MouseButton button)
{
    game_.MouseDown(button);
    release_ = [this, button] { game_.MouseUp(button); };
}

} // namespace velto
