#include "platform/desktop/game_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QWindow>

namespace velto::platform {
namespace {

/// Room for the title bar and the borders, whose real size is only known once the window is shown.
constexpr QMargins FRAME_ALLOWANCE{2, 36, 2, 4};

/// While the focus passes between our own windows, nobody has it for a moment.
constexpr int FOCUS_GRACE_MILLISECONDS = 150;

} // namespace

GameWindow::GameWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle("VELTO");
    client_.setFocus();

    focusGrace_.setSingleShot(true);
    focusGrace_.setInterval(FOCUS_GRACE_MILLISECONDS);
    focusGrace_.callOnTimeout(this, [this] { SetApplicationActive(false); });
    connect(qApp, &QApplication::applicationStateChanged, &focusGrace_, [this] { FollowApplicationState(); });
}

void GameWindow::Open(WindowListener& listener)
{
    client_.SetListener(&listener);
    TakeWindowedSize();
    Centre();
    show();
    windowHandle()->installEventFilter(this);
    connect(windowHandle(), &QWindow::screenChanged, &client_, [this] { TakeWindowedSize(); });
}

void GameWindow::Close()
{
    client_.SetListener(nullptr);
    for (QWidget* window : QApplication::topLevelWidgets())
        window->hide();
    menus_.SetMenu({});
}

void GameWindow::EnterFullScreen(Size size)
{
    ChangeClientSize(size);
    if (std::exchange(fullScreen_, true))
        return;
    menus_.hide();
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setWindowState(windowState() | Qt::WindowFullScreen);
    Arrange();
}

void GameWindow::LeaveFullScreen()
{
    ChangeClientSize(SCREEN_SIZE);
    if (!std::exchange(fullScreen_, false))
        return;
    setWindowState(windowState() & ~Qt::WindowFullScreen);
    menus_.show();
    TakeWindowedSize();
    Centre();
    Arrange();
}

void GameWindow::RevealMenuBar(bool revealed)
{
    if (fullScreen_)
        menus_.setVisible(revealed);
}

/// The picture grows with the desktop's scale as far as the screen has room, and never drops below one device
/// pixel for each of its own.
QSize GameWindow::WindowedSize() const
{
    const QSize picture(SCREEN_WIDTH, SCREEN_HEIGHT);
    const QMargins menuBar(0, menus_.sizeHint().height(), 0, 0);
    const QSize room = screen()->availableSize().shrunkBy(FRAME_ALLOWANCE + menuBar);
    const int least = qCeil(SCREEN_HEIGHT / screen()->devicePixelRatio());
    const int fitting = std::min(picture.scaled(room, Qt::KeepAspectRatio).height(), SCREEN_HEIGHT);
    const int height = std::max(fitting - fitting % 6, least); // Whole device pixels at 4:3, also at 150 %.
    return QSize(qCeil(double(height) * SCREEN_WIDTH / SCREEN_HEIGHT), height).grownBy(menuBar);
}

void GameWindow::TakeWindowedSize()
{
    if (!fullScreen_)
        setFixedSize(WindowedSize());
}

/// Places the inside, since Qt does not know the frame yet after full screen. The title bar stays in reach.
void GameWindow::Centre()
{
    const QRect area = screen()->availableGeometry();
    QRect place(QPoint(), WindowedSize());
    place.moveCenter(area.center());
    place.moveTo(std::max(place.left(), area.left()),
                 std::max(place.top(), area.top() + FRAME_ALLOWANCE.top()));
    setGeometry(place);
}

void GameWindow::Arrange()
{
    const int menuHeight = menus_.sizeHint().height();
    menus_.setGeometry(0, 0, width(), menuHeight);
    client_.setGeometry(rect().adjusted(0, fullScreen_ ? 0 : menuHeight, 0, 0));
}

void GameWindow::ChangeClientSize(Size size)
{
    if (size == client_.ClientSize())
        return;
    client_.SetClientSize(size);
    Post([this] { client_.Report(&WindowListener::OnPaint); });
}

void GameWindow::FollowApplicationState()
{
    if (QApplication::applicationState() != Qt::ApplicationActive) {
        focusGrace_.start();
        return;
    }
    focusGrace_.stop();
    SetApplicationActive(true);
}

void GameWindow::SetApplicationActive(bool active)
{
    if (std::exchange(applicationActive_, active) != active)
        client_.Report(&WindowListener::OnActivation, active);
}

bool GameWindow::event(QEvent* event)
{
    // The menu bar's height follows its items and the desktop's font.
    if (event->type() == QEvent::LayoutRequest) {
        TakeWindowedSize();
        Arrange();
    }
    return QWidget::event(event);
}

/// On Wayland Qt draws the frame itself, and starts on an empty buffer whenever the frame comes or goes.
bool GameWindow::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::Expose)
        return false;
    update();
    // Until the pointer moves, the game would take it to be at the top left, over whatever lies there.
    if (isVisible() && !std::exchange(pointerReported_, true))
        client_.ReportPointer();
    return false;
}

void GameWindow::resizeEvent(QResizeEvent*)
{
    Arrange();
}

void GameWindow::closeEvent(QCloseEvent* event)
{
    // Reported afterwards, so that the game may ask and close the window without Qt waiting for an answer.
    event->ignore();
    Post([this] { client_.Report(&WindowListener::OnCloseRequest); });
}

} // namespace velto::platform
