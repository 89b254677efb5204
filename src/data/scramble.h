#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace velto {

using ScrambleKey = std::array<uint8_t, 2>;

/// Combines the bytes with the key's, in turn, by exclusive or. Doing it twice restores them.
inline void ApplyKey(std::span<uint8_t> bytes, ScrambleKey key)
{
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] ^= key[i % key.size()];
}

} // namespace velto
