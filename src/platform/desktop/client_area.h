#pragma once

#include "platform/desktop/canvas.h"
#include "platform/desktop/keyboard.h"
#include "platform/window.h"

namespace velto::platform {

/// The canvas with its keyboard, mouse and drops, which it reports to the listener in the game's terms.
class ClientArea : public Canvas {
public:
    explicit ClientArea(QWidget* parent);

    /// Null while the window is closed.
    WindowListener* Listener() const { return listener_; }
    void SetListener(WindowListener* listener) { listener_ = listener; }

    bool IsControlKeyDown() const { return keyboard_.IsControlDown(); }
    bool IsLeftButtonDown() const { return buttons_.testFlag(Qt::LeftButton); }

    /// Tells where the pointer is, as the desktop knows it, although it has not moved.
    void ReportPointer();

    /// Any report can end in the window being closed, so each looks for the listener anew.
    template <typename Handler, typename... Arguments>
    void Report(Handler handler, const Arguments&... arguments) const
    {
        if (listener_)
            (listener_->*handler)(arguments...);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void ReleaseButton(Qt::MouseButton button);

    WindowListener* listener_ = nullptr;
    Keyboard keyboard_;
    Qt::MouseButtons buttons_;
    int wheelRemainder_ = 0; ///< The part of a notch that a fine wheel or a touchpad has turned so far.
};

} // namespace velto::platform
