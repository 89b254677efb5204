/*
 * Makes two threads take turns through one flag, bodysTurn_, guarded by a mutex. The owner hands
 * over in Resume and sleeps until the body yields or ends, and an exception of the body is carried
 * across to the owner. Destruction makes a pending Yield throw Abandoned, which unwinds the body
 * before the join.
 */
#include "engine/engine_thread.h"

#include <utility>

namespace velto {

EngineThread::EngineThread(std::function<void()> body)
    : thread_([this, run = std::move(body)] {
          AwaitTurn(true);
          try {
              // An owner may be destroyed without ever having resumed, and then the body is
              // skipped.
              if (!abandoned_)
                  run();
          } catch (...) {
              thrown_ = std::current_exception();
          }
          finished_ = true;
          GiveTurn(false);
      })
{}

EngineThread::~EngineThread()
{
    abandoned_ = true;
    GiveTurn(true);
    thread_.join();
}

void EngineThread::Resume()
{
    // No one is left to hand the turn back, so waiting would last forever.
    if (finished_)
        return;
    GiveTurn(true);
    AwaitTurn(false);
    if (thrown_)
        std::rethrow_exception(std::exchange(thrown_, nullptr));
}

void EngineThread::Yield()
{
    if (abandoned_)
        return; // A destructor has slept on the way out.
    GiveTurn(false);
    AwaitTurn(true);
    if (abandoned_)
        throw Abandoned{};
}

void EngineThread::GiveTurn(bool toBody)
{
    const std::lock_guard lock(mutex_);
    bodysTurn_ = toBody;
    turnChanged_.notify_one();
}

void EngineThread::AwaitTurn(bool asBody)
{
    std::unique_lock lock(mutex_);
    turnChanged_.wait(lock, [&] { return bodysTurn_ == asBody; });
}

} // namespace velto
