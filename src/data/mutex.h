#pragma once

#include <string_view>

namespace velto {

/// Tells a second instance that one is running. It is a lock on a file, which a crash releases too.
class CMutex {
public:
    CMutex() = default;
    CMutex(const CMutex&) = delete;
    CMutex& operator=(const CMutex&) = delete;
    ~CMutex() { Close(); }

    /// False only when someone else holds the name: being unable to lock must not keep the game from
    /// starting.
    bool Create(std::string_view name);
    void Close();

private:
    int descriptor_ = -1;
};

} // namespace velto
