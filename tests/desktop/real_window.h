#pragma once

#include "desktop/harness/virtual_desktop.h"
#include "platform/desktop/desktop.h"
#include "platform/menu.h"
#include "platform/window.h"

#include <deque>
#include <gtest/gtest.h>

namespace velto {

/// The game's window, opened by this process on a desktop of its own and active. It writes down what it is
/// told: "down A shift", "up A", "down left", "wheel up", "menu", "active"...
class RealWindow : public platform::WindowListener {
public:
    /// The pointer rests at `pointer` on the screen before the window opens.
    explicit RealWindow(QSize screen = {1280, 1024}, const char* scale = "1",
                        std::optional<QPoint> pointer = std::nullopt);
    ~RealWindow();

    /// Handles events until the condition holds.
    [[nodiscard]] static bool PumpUntil(const std::function<bool()>& condition);

    /// Takes the next `count` reports, or as many as came.
    std::vector<std::string> Reports(size_t count);

    /// Takes the reports up to and including this one. Nothing when it does not come.
    std::vector<std::string> ReportsUpTo(const std::string& report);
    [[nodiscard]] bool AwaitReport(const std::string& report) { return !ReportsUpTo(report).empty(); }

    /// Runs each step from a timer until it answers true, then the next: the way to act inside a modal loop.
    static void Meanwhile(std::deque<std::function<bool()>> steps);

    /// Waits until that part of the screen shows the picture, give or take the one level by which a driver's
    /// filtering may differ between a partial and a whole redraw.
    [[nodiscard]] bool Shows(const QImage& picture, QRect area) const;

    /// Moves the mouse there and waits until the window has heard of it.
    Point PointAt(QPoint position);

    QRect Picture() const { return PictureArea(X.ActiveWindow()); }

    /// The last position that the window was told of, if any.
    std::optional<Point> Mouse() const { return mouse_; }

    VirtualDesktop X;
    platform::MenuItem FileMenu;

private:
    void OnKeyDown(platform::KeyPress press) override;
    void OnKeyUp(platform::Key key) override;
    void OnMouseDown(platform::MouseButton button) override;
    void OnMouseUp(platform::MouseButton button) override;
    void OnMouseMove(Point position) override { mouse_ = position; }
    void OnWheel(platform::WheelTurn turn, platform::Modifiers modifiers) override;
    void OnContextMenu() override { reports_.emplace_back("menu"); }
    void OnActivation(bool active) override { reports_.emplace_back(active ? "active" : "inactive"); }
    void OnCloseRequest() override { reports_.emplace_back("close"); }
    void OnFilesDropped(const std::vector<std::filesystem::path>& files) override;
    void OnPaint() override { reports_.emplace_back("paint"); }

    std::optional<platform::Desktop> desktop_;
    std::deque<std::string> reports_;
    std::optional<Point> mouse_;
};

} // namespace velto
