#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace velto {

/// Runs a blocking function in turns with its owner: while one of the two runs, the other stands still.
class EngineThread {
public:
    /// Nothing runs before the first Resume.
    explicit EngineThread(std::function<void()> body);

    /// A body that has not finished is unwound from where it stands.
    ~EngineThread();

    /// For the owner: returns when the body has called Yield or finished, and throws what the body threw.
    void Resume();

    /// For the body: returns at the next Resume.
    void Yield();

    bool IsRunning() const { return bodysTurn_; }
    bool Finished() const { return finished_; }

private:
    struct Abandoned {};

    void GiveTurn(bool toBody);
    void AwaitTurn(bool asBody);

    std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool bodysTurn_ = false;
    bool finished_ = false;
    bool abandoned_ = false;
    std::exception_ptr thrown_;
    std::thread thread_;
};

} // namespace velto
