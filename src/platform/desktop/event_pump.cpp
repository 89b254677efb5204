// The game's own loops drive Qt: QApplication::exec is never run.
#include "platform/desktop/event_pump.h"

#include "platform/desktop/game_window.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QScopedValueRollback>
#include <QTimer>
#include <deque>

namespace velto::platform {
namespace {

std::deque<std::function<void()>> posted;
std::vector<QTimer*> timers;
bool insideTick = false;
timespec lastPump;

/// The coarse clock steps every few milliseconds, and is read several times faster than the exact one.
bool IsPumpDue()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    if (now.tv_nsec == lastPump.tv_nsec && now.tv_sec == lastPump.tv_sec)
        return false;
    lastPump = now;
    return true;
}

void HandleDesktopEvents(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents)
{
    TheWindow->Menus().Refresh();
    QApplication::processEvents(flags);

    // The game stands still under an open menu, so that the items keep meaning what they show.
    while (TheWindow->Menus().IsOpen())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);

    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

/// An action may pump in its turn, or be the whole main loop. What it posts waits for the next pump.
void RunPostedActions()
{
    for (size_t count = posted.size(); count > 0 && !posted.empty(); --count) {
        const std::function<void()> action = std::move(posted.front());
        posted.pop_front();
        action();
    }
}

} // namespace

void PumpEvents()
{
    if (insideTick)
        return;
    if (IsPumpDue())
        HandleDesktopEvents();
    if (!posted.empty())
        RunPostedActions();
}

bool AwaitEvents(int milliseconds)
{
    if (insideTick || timers.empty() || !posted.empty())
        return true;
    // The late tick is what ends the sleep.
    const QDeadlineTimer end(milliseconds, Qt::PreciseTimer);
    for (QTimer* timer : timers)
        timer->start(milliseconds);
    HandleDesktopEvents(QEventLoop::WaitForMoreEvents);
    return !end.hasExpired();
}

void Post(std::function<void()> action)
{
    posted.push_back(std::move(action));
}

void StartTimer(int intervalMilliseconds, std::function<void()> tick)
{
    QTimer* timer = timers.emplace_back(new QTimer(TheWindow));
    timer->setTimerType(Qt::PreciseTimer);
    timer->callOnTimeout([timer, intervalMilliseconds, tick = std::move(tick)] {
        if (timer->interval() != intervalMilliseconds)
            timer->setInterval(intervalMilliseconds);
        const QScopedValueRollback inside(insideTick, true);
        tick();
    });
    timer->start(intervalMilliseconds);
}

void CancelPendingWork()
{
    // One of them may be ticking right now, so they are left for the window to delete.
    for (QTimer* timer : timers)
        timer->stop();
    timers.clear();
    posted.clear();
}

} // namespace velto::platform
