/*
 * Opens the game window on a virtual desktop and keeps a record of what it reports. OpenWindow is
 * given this object, whose handlers turn each event into a line of text at the end of reports_.
 * Events arrive only while they are pumped, so waiting is done through PumpUntil, and the methods
 * that return reports also remove them.
 */
#include "desktop/real_window.h"

#include "platform/encoding.h"

namespace velto {

using namespace platform;

namespace {

std::string Describe(Modifiers modifiers)
{
    return std::string(modifiers.shift ? " shift" : "") + (modifiers.ctrl ? " ctrl" : "") +
           (modifiers.alt ? " alt" : "");
}

std::string Describe(Key key)
{
    // The values of the letter keys are their character codes, so a cast gives the name. Other
    // keys except Enter appear as numbers, such as "#112" for F1.
    if (key >= Key::A && key <= Key::Z)
        return {static_cast<char>(key)};
    return key == Key::Enter ? "Enter" : '#' + std::to_string(static_cast<int>(key));
}

std::string Describe(MouseButton button)
{
    // The names must stand in the order of the MouseButton values, which serve as the index.
    return std::array{"left", "middle", "right"}[static_cast<size_t>(button)];
}

} // namespace

RealWindow::RealWindow(QSize screen, const char* scale, std::optional<QPoint> pointer) : X(screen)
{
    if (pointer)
        X.MoveMouse(*pointer);
    // The desktop's constructor removes this variable, so it is set after that, and before
    // desktop_ is created, since Qt reads it at its start.
    qputenv("QT_SCALE_FACTOR", scale);
    if (!desktop_.emplace())
        throw std::runtime_error("Cannot connect to the virtual desktop");
    FileMenu.Caption = "ファイル(&F)"_sj;
    SetMenuBar({&FileMenu});
    SetWindowTitle("試験"_sj);
    OpenWindow(*this);
    // Qt's report and the X server's view can change at different moments, so both are awaited
    // before a test sends input.
    if (!AwaitReport("active") || !PumpUntil([this] { return X.ActiveWindow().title == "試験"; }))
        throw std::runtime_error("The window did not become active");
}

RealWindow::~RealWindow()
{
    CloseWindow();
}

bool RealWindow::PumpUntil(const std::function<bool()>& condition)
{
    return WaitUntil([&] {
        PumpEvents();
        return condition();
    });
}

std::vector<std::string> RealWindow::Reports(size_t count)
{
    EXPECT_TRUE(PumpUntil([&] { return reports_.size() >= count; }));
    // When too few reports came in time, the expectation has already failed, and the minimum keeps
    // the range within those present.
    const auto end = reports_.begin() + std::min<ptrdiff_t>(ptrdiff_t(count), std::ssize(reports_));
    std::vector<std::string> taken(reports_.begin(), end);
    reports_.erase(reports_.begin(), end);
    return taken;
}

std::vector<std::string> RealWindow::ReportsUpTo(const std::string& report)
{
    if (!PumpUntil([&] { return std::ranges::count(reports_, report) > 0; }))
        return {};
    // The count includes the report itself: found at index 2, it makes three reports.
    return Reports(std::ranges::find(reports_, report) - reports_.begin() + 1);
}

void RealWindow::Meanwhile(std::deque<std::function<bool()>> steps)
{
    // Each tick tries only the front step and removes it when it returns true, so later steps wait
    // for their turn.
    StartTimer(5, [steps = std::move(steps)]() mutable {
        if (!steps.empty() && steps.front()())
            steps.pop_front();
    });
}

bool RealWindow::Shows(const QImage& picture, QRect area) const
{
    // A difference of 1 per channel is tolerated for rounding. Pictures of different sizes give
    // 256 and never match.
    return PumpUntil([&] { return LargestDifference(X.Capture(area), picture) <= 1; });
}

Point RealWindow::PointAt(QPoint position)
{
    // The old position is forgotten first, or it would end the waiting before the move has
    // arrived.
    mouse_.reset();
    X.MoveMouse(position);
    EXPECT_TRUE(PumpUntil([this] { return mouse_.has_value(); }));
    return mouse_.value_or(Point{});
}

void RealWindow::OnKeyDown(KeyPress press)
{
    reports_.push_back("down " + Describe(press.key) + Describe(press.modifiers));
}

void RealWindow::OnKeyUp(Key key)
{
    reports_.push_back("up " + Describe(key));
}

void RealWindow::OnMouseDown(MouseButton button)
{
    reports_.push_back("down " + Describe(button));
}

void RealWindow::OnMouseUp(MouseButton button)
{
    reports_.push_back("up " + Describe(button));
}

void RealWindow::OnWheel(WheelTurn turn, Modifiers modifiers)
{
    reports_.push_back((turn == WheelTurn::Up ? "wheel up" : "wheel down") + Describe(modifiers));
}

void RealWindow::OnFilesDropped(const std::vector<std::filesystem::path>& files)
{
    for (const auto& file : files)
        reports_.push_back("dropped " + file.string());
}

} // namespace velto
