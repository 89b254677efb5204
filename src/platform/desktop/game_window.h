/*
 * Joins the menu bar and the client area in one top-level window and moves it between a fixed
 * windowed size and full screen. TakeWindowedSize fixes the outer size and Arrange divides the
 * inside. Reports of focus, painting and closing go out through the client area, which has a
 * listener from Open until Close.
 */
#pragma once

#include "platform/desktop/client_area.h"
#include "platform/desktop/menus.h"

#include <QTimer>

namespace velto::platform {

/// The top-level window: the menu bar above the client area or, in full screen, over it.
class GameWindow : public QWidget {
public:
    GameWindow();

    ClientArea& Client() { return client_; }
    MenuBar& Menus() { return menus_; }

    void Open(WindowListener& listener);
    void Close();

    void EnterFullScreen(Size size);
    void LeaveFullScreen();
    void RevealMenuBar(bool revealed);

    bool IsApplicationActive() const { return applicationActive_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* surface, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QSize WindowedSize() const;
    void TakeWindowedSize();
    void Centre();
    void Arrange();
    void ChangeClientSize(Size size);
    void FollowApplicationState();
    void SetApplicationActive(bool active);

    ClientArea client_{this};
    MenuBar menus_{this};
    // Started when the application loses the focus and stopped when it returns, so a shorter gap
    // is not reported.
    QTimer focusGrace_;
    bool fullScreen_ = false;
    bool applicationActive_ = false;
    bool pointerReported_ = false;
};

/// Owned by the Desktop.
inline GameWindow* TheWindow = nullptr;

} // namespace velto::platform
