// Arithmetic that stays defined whatever numbers a script or a save brings.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace velto {

/// Toward zero. A value beyond 32 bits gives the nearest one within, and "not a number" gives 0.
inline int32_t Truncate(double value)
{
    using Limits = std::numeric_limits<int32_t>;
    return std::isnan(value) ? 0
                             : static_cast<int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

/// Toward zero, wrapping at 32 bits. A divisor of 0 gives 0.
constexpr int32_t Divide(int32_t dividend, int32_t divisor)
{
    return divisor == 0 ? 0 : static_cast<int32_t>(int64_t{dividend} / divisor);
}

/// With the sign of the dividend. A divisor of 0 gives 0.
constexpr int32_t Remainder(int32_t dividend, int32_t divisor)
{
    return divisor == 0 ? 0 : static_cast<int32_t>(int64_t{dividend} % divisor);
}

constexpr int ClampToByte(int value)
{
    return std::clamp(value, 0, 255);
}

/// The same seed gives the same run.
void SeedRandom(uint32_t seed);

/// The generator's next value modulo `limit`, and 0 when `limit` is 0.
int32_t Random(int32_t limit);

} // namespace velto
