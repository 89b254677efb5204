// Time. The headless platform has a virtual clock, which sleeping advances at once.
#pragma once

#include <cstdint>
#include <ctime>

namespace velto::platform {

/// A steady count that wraps at 32 bits: compare differences, never two readings.
uint32_t Milliseconds();

/// Wide and signed, so that it compares safely with any duration that a script or a setting gives.
inline int64_t MillisecondsSince(uint32_t start)
{
    return Milliseconds() - start;
}

/// Handles no events meanwhile.
void Sleep(uint32_t milliseconds);

/// The wall clock, in seconds since 1970.
std::time_t CalendarTime();

/// The wall clock in the player's time zone.
inline std::tm LocalTime()
{
    const std::time_t now = CalendarTime();
    std::tm fields{};
    localtime_r(&now, &fields);
    return fields;
}

} // namespace velto::platform
