#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace velto {

/// Generous, since only a failing test ever waits this long.
inline constexpr std::chrono::seconds PATIENCE{60};

/// Asks again and again. False when the condition never came true.
[[nodiscard]] inline bool WaitUntil(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + PATIENCE;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace velto
