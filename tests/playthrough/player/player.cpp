/*
 * Drives the running program from outside, with keys and mouse going in and window titles,
 * captures and recorded sound coming out. The waiting goes through `Expect`, which asks a
 * condition again and again until it holds, the program ends or time runs out. The constructor
 * finds the game's window first, because places are translated through it. `text_` carries the
 * last text seen from one `ExpectNewText` to the next.
 */
#include "playthrough/player/player.h"

#include "platform/geometry.h"

#include <QRegularExpression>

namespace velto {
namespace {

constexpr QRect WHOLE_PICTURE{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
// The mouse rests here between actions, so that a button is seen to light up when `ClickButton`
// points at it.
constexpr QPoint OUT_OF_THE_WAY{1010, 10};

/// The drawing paths round differently.
constexpr int TOLERANCE = 2;

// Compares red, green and blue one by one and ignores alpha.
bool AreAlike(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) <= TOLERANCE && std::abs(qGreen(a) - qGreen(b)) <= TOLERANCE &&
           std::abs(qBlue(a) - qBlue(b)) <= TOLERANCE;
}

/// A grid of the picture's opaque points, without those in which `other` is the same.
std::vector<QPoint> TellingPoints(const QImage& picture, const QImage& other)
{
    constexpr int GRID = 5;
    std::vector<QPoint> points;
    // Stays within the screen, so that `ExpectPicture` can look up each point in a capture.
    for (int y = 0; y < std::min(picture.height(), SCREEN_HEIGHT); y += GRID) {
        for (int x = 0; x < std::min(picture.width(), SCREEN_WIDTH); x += GRID) {
            const QRgb pixel = picture.pixel(x, y);
            // Points that are not opaque are left out, as the background shows through them. Where
            // `other` is smaller or null, a point counts as telling.
            if (qAlpha(pixel) == 255 && !(other.valid(x, y) && AreAlike(pixel, other.pixel(x, y))))
                points.emplace_back(x, y);
        }
    }
    return points;
}

/// Text is the only pure white in the message window.
int CountNewWhite(const QImage& now, const QImage& before)
{
    const auto isWhite = [](const QImage& picture, int x, int y) {
        // Outside the picture nothing is white, so after `ForgetText` all white counts as new.
        return picture.valid(x, y) && picture.pixel(x, y) == qRgb(255, 255, 255);
    };
    int count = 0;
    for (int y = 0; y < now.height(); ++y) {
        for (int x = 0; x < now.width(); ++x)
            count += isWhite(now, x, y) && !isWhite(before, x, y);
    }
    return count;
}

} // namespace

// The recording must be made before the program, whose environment names its file; the order of
// the members sees to that. SDL's disk driver then writes the sound there instead of playing it.
Player::Player(const VirtualDesktop& desktop, const SampleCopy& game, Drawing drawing)
    : desktop_(desktop),
      program_({"env", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + recording_.Path(), game.Program(),
                "OpenDebugMode", drawing == Drawing::Software ? "GDIMode" : ""})
{
    Expect("the game's window", [this] {
        // Taken anew at each attempt, since another window may be in front at first. A line other
        // than 0 shows that the caption is the game's.
        window_ = desktop_.ActiveWindow().id;
        return Where().line != 0;
    });
    MoveMouse(OUT_OF_THE_WAY);
}

void Player::Expect(const std::string& what, const std::function<bool()>& condition)
{
    bool met = false;
    // The end of the program stops the wait early, and `met` tells that apart from success.
    if (WaitUntil([&] { return program_.ExitCode() || (met = condition()); }) && met)
        return;
    const std::string screenshot = "failure-" + std::to_string(program_.Id());
    KeepScreenshot(desktop_.Capture(desktop_.Screen()), screenshot);
    const auto code = program_.ExitCode();
    throw std::runtime_error("Waited in vain for " + what + ". " +
                             (code ? "The program ended with " + std::to_string(*code)
                                   : "In front is \"" + desktop_.ActiveWindow().title + '"') +
                             "; see the screenshot " + screenshot + ".\n" + program_.Output());
}

Statement Player::Where() const
{
    static const QRegularExpression CAPTION(R"(^(\S+) \((\d+)\) : (\S*))");
    const auto match = CAPTION.match(QString::fromStdString(desktop_.Window(window_).title));
    return {match.captured(1).toStdString(), match.captured(2).toInt(), match.captured(3).toStdString()};
}

QImage Player::Screen() const
{
    return Screen(WHOLE_PICTURE);
}

QImage Player::Screen(QRect area) const
{
    // The window is looked up each time, so it may move between captures.
    return desktop_.Capture(area.translated(PictureArea(desktop_.Window(window_)).topLeft()));
}

void Player::ExpectStatement(const std::string& keyword)
{
    Expect("the statement " + keyword, [&] { return Where().keyword == keyword; });
}

void Player::ExpectPicture(const std::string& name, const std::string& unlike)
{
    // Characters, windows and buttons may cover the rest.
    constexpr double LEAST_SHARE = 0.4;

    const QImage picture = SampleCopy::Picture(name);
    // Worked out once, before the wait, as the condition is asked many times.
    const auto points = TellingPoints(picture, unlike.empty() ? QImage() : SampleCopy::Picture(unlike));
    Expect("the picture " + name, [&] {
        const QImage screen = Screen();
        const auto shown = std::ranges::count_if(
            points, [&](QPoint point) { return AreAlike(screen.pixel(point), picture.pixel(point)); });
        // Of 1000 points, 401 must match. Without any points the comparison fails, so two pictures
        // that look the same cannot pass.
        return static_cast<double>(shown) > LEAST_SHARE * static_cast<double>(points.size());
    });
}

void Player::ExpectChange(const std::string& what, QRect area, const std::function<void()>& action)
{
    // Captured before the action, or a quick change could be over before the first look.
    const QImage before = Screen(area);
    action();
    Expect(what, [&] { return LargestDifference(Screen(area), before) > TOLERANCE; });
}

void Player::ExpectNewText(QRect area)
{
    constexpr int LEAST_PIXELS = 200;
    QImage now;
    // `now` keeps the capture that passed, so the next call compares with exactly what was counted
    // here. The area should stay the same between calls, as points are compared by their place
    // within it.
    Expect("new text", [&] { return CountNewWhite(now = Screen(area), text_) >= LEAST_PIXELS; });
    text_ = now;
}

void Player::ExpectSound(const std::string& name)
{
    const std::vector<float> sound = SampleCopy::Sound(name);
    Expect("the sound " + name, [&] { return recording_.Holds(sound); });
}

void Player::MoveMouse(QPoint place) const
{
    desktop_.MoveMouse(PictureArea(desktop_.Window(window_)).topLeft() + place);
}

void Player::ClickButton(QPoint place, const std::function<void()>& outcome)
{
    // Around the single point this makes an area of 41 by 21 pixels.
    constexpr QMargins AROUND{20, 10, 20, 10};
    ExpectChange("the button at " + std::to_string(place.x()) + ", " + std::to_string(place.y()) +
                     " to light",
                 QRect(place, place) + AROUND, [&] { MoveMouse(place); });
    // The click waits until the button has lit up, which shows that the game has noticed the
    // mouse.
    desktop_.Click(VirtualDesktop::Left);
    outcome();
    MoveMouse(OUT_OF_THE_WAY);
}

void Player::ExpectDialog(const std::string& title)
{
    Expect("the dialog " + title, [&] { return desktop_.ActiveWindow().title == title; });
}

void Player::CloseDialog(const std::string& keys)
{
    Press(keys);
    // The dialog counts as closed when the game's own window is in front again.
    Expect("the dialog to close", [this] { return desktop_.ActiveWindow().id == window_; });
}

void Player::ConfirmQuit()
{
    ExpectDialog("確認");
    Press("alt+y");
    // The program has ended by now, so this condition, which cannot hold, makes `Expect` throw its
    // usual report with the exit code and output.
    if (program_.Wait() != 0)
        Expect("a good end", [] { return false; });
}

} // namespace velto
