/*
 * Turns Qt's events into calls on the window's listener. Keys pass through `keyboard_`, and
 * `buttons_` holds the mouse buttons whose press has been reported, so that each gets one release,
 * be it from the mouse or from the loss of focus. Positions are converted to pixels of the client
 * area first.
 */
#include "platform/desktop/client_area.h"

#include "platform/desktop/toolkit.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMimeData>
#include <QMouseEvent>
#include <optional>

namespace velto::platform {
namespace {

std::optional<MouseButton> ToMouseButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: return MouseButton::Left;
    case Qt::MiddleButton: return MouseButton::Middle;
    case Qt::RightButton: return MouseButton::Right;
    default: return std::nullopt;
    }
}

std::vector<std::filesystem::path> LocalFiles(const QDropEvent& event)
{
    std::vector<std::filesystem::path> files;
    for (const QUrl& url : event.mimeData()->urls()) {
        if (url.isLocalFile())
            files.push_back(PathFromQString(url.toLocalFile()));
    }
    return files;
}

/// Never a move, which the file manager would complete by deleting the file.
void AcceptAsCopy(QDropEvent& event)
{
    event.setDropAction(Qt::CopyAction);
    event.accept();
}

} // namespace

ClientArea::ClientArea(QWidget* parent) : Canvas(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setContextMenuPolicy(Qt::PreventContextMenu); // Qt would ask for it at the button's press.
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

void ClientArea::keyPressEvent(QKeyEvent* event)
{
    if (const Key key = keyboard_.Press(*event); key != Key::None)
        Report(&WindowListener::OnKeyDown, KeyPress{key, ToModifiers(event->modifiers())});
}

void ClientArea::keyReleaseEvent(QKeyEvent* event)
{
    if (const Key key = keyboard_.Release(*event); key != Key::None)
        Report(&WindowListener::OnKeyUp, key);
    else if (event->key() == Qt::Key_Menu && !event->isAutoRepeat())
        Report(&WindowListener::OnContextMenu);
}

void ClientArea::focusInEvent(QFocusEvent*)
{
    // Modifiers may have been pressed or let go while another window had the focus, and no event
    // told us.
    keyboard_.NoteModifiers(QGuiApplication::queryKeyboardModifiers());
}

/// The releases will go to another window, a menu or a dialog.
void ClientArea::focusOutEvent(QFocusEvent*)
{
    for (const Key key : keyboard_.ReleaseAll())
        Report(&WindowListener::OnKeyUp, key);
    ReleaseButton(Qt::LeftButton);
    ReleaseButton(Qt::MiddleButton);
    buttons_ = {}; // The right button acts when it is released, so its click is dropped.
}

void ClientArea::mousePressEvent(QMouseEvent* event)
{
    // The listener learns the position before the click, so the click falls where the pointer is
    // now.
    mouseMoveEvent(event);
    if (const auto button = ToMouseButton(event->button())) {
        buttons_ |= event->button();
        Report(&WindowListener::OnMouseDown, *button);
    }
}

void ClientArea::mouseReleaseEvent(QMouseEvent* event)
{
    ReleaseButton(event->button());
}

void ClientArea::ReleaseButton(Qt::MouseButton button)
{
    // A release without a recorded press is ignored, such as one that comes after focusOutEvent
    // has already reported it.
    if (!buttons_.testAnyFlag(button))
        return;
    // Cleared before the report: if the listener opens a dialog, the loss of focus comes back here
    // and must not report the button twice.
    buttons_.setFlag(button, false);
    // Only buttons that ToMouseButton knows enter `buttons_`, so there is a value to take.
    Report(&WindowListener::OnMouseUp, *ToMouseButton(button));
    if (button == Qt::RightButton)
        Report(&WindowListener::OnContextMenu);
}

void ClientArea::mouseMoveEvent(QMouseEvent* event)
{
    keyboard_.NoteModifiers(event->modifiers());
    Report(&WindowListener::OnMouseMove, ToClient(event->position()));
}

void ClientArea::ReportPointer()
{
    Report(&WindowListener::OnMouseMove, ToClient(mapFromGlobal(QCursor::pos())));
}

/// Also when the window appears under a pointer that rests.
void ClientArea::enterEvent(QEnterEvent* event)
{
    Report(&WindowListener::OnMouseMove, ToClient(event->position()));
}

void ClientArea::wheelEvent(QWheelEvent* event)
{
    const int turn = event->angleDelta().y();
    // A turn the other way starts afresh, or it would first have to undo the part left over.
    if (turn * wheelRemainder_ < 0)
        wheelRemainder_ = 0;
    // A notch is 120 units. With 80 left over, a turn of 60 makes 140: one notch is reported and
    // 20 remain. Downwards both results are negative, hence the abs below.
    const auto [notches, remainder] = std::div(wheelRemainder_ + turn, QWheelEvent::DefaultDeltasPerStep);
    wheelRemainder_ = remainder;
    for (int i = 0; i < std::abs(notches); ++i)
        Report(&WindowListener::OnWheel, turn > 0 ? WheelTurn::Up : WheelTurn::Down,
               ToModifiers(event->modifiers()));
}

void ClientArea::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        AcceptAsCopy(*event);
}

// The posted work holds its own list of files, as the event is gone by the time it runs.
void ClientArea::dropEvent(QDropEvent* event)
{
    AcceptAsCopy(*event);
    // Reported afterwards, since an error box would keep the file manager waiting for our answer.
    Post([this, files = LocalFiles(*event)] { Report(&WindowListener::OnFilesDropped, files); });
}

} // namespace velto::platform
