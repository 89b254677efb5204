#pragma once

#include "data/bytes.h"

namespace velto {

inline constexpr size_t LZSS_RING_SIZE = 4096;
inline constexpr size_t LZSS_MIN_MATCH = 3;
inline constexpr size_t LZSS_MAX_MATCH = 18;

/// Where in the ring the first byte goes.
inline constexpr size_t LZSS_RING_START = LZSS_RING_SIZE - LZSS_MAX_MATCH;

/// Decodes until the source is used up or the destination is full, and answers how many bytes that made.
/// What lies behind them in the destination is undefined.
size_t LzssDecode(std::span<uint8_t> destination, ByteView source);

} // namespace velto
