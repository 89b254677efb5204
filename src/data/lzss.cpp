// The ring is never built: it only ever holds zeros and the last 4096 bytes of the output, so a match is
// copied from the output itself.
#include "data/lzss.h"

#include <algorithm>
#include <cstring>

namespace velto {
namespace {

constexpr size_t BLOCK = 8;
constexpr unsigned ALL_LITERALS = 0xFF;

/// Copies the match that two bytes of the stream describe to `written`, and answers its length.
size_t CopyMatch(std::span<uint8_t> output, size_t written, uint8_t low, uint8_t high)
{
    const size_t position = low | (high & 0xF0) << 4;
    const size_t distance = (LZSS_RING_START + written - position - 1) % LZSS_RING_SIZE + 1;
    const size_t room = output.size() - written;
    const size_t length = std::min((high & 0x0F) + LZSS_MIN_MATCH, room);
    uint8_t* const to = output.data() + written;

    // Copying too much in whole blocks is much faster than a loop whose length the processor cannot foresee.
    if (distance >= BLOCK && distance <= written && room >= 3 * BLOCK) {
        const uint8_t* const from = to - distance;
        std::memcpy(to, from, BLOCK);
        std::memcpy(to + BLOCK, from + BLOCK, BLOCK);
        std::memcpy(to + 2 * BLOCK, from + 2 * BLOCK, BLOCK);
    } else {
        for (size_t i = 0; i < length; ++i)
            to[i] = written + i >= distance ? output[written + i - distance] : 0;
    }
    return length;
}

} // namespace

size_t LzssDecode(std::span<uint8_t> destination, ByteView source)
{
    size_t read = 0;
    size_t written = 0;
    while (read < source.size()) {
        const unsigned flags = source[read++];
        if (flags == ALL_LITERALS && source.size() - read >= BLOCK && destination.size() - written >= BLOCK) {
            std::memcpy(&destination[written], &source[read], BLOCK);
            read += BLOCK;
            written += BLOCK;
            continue;
        }
        for (unsigned bit = 1; bit <= 0x80; bit <<= 1) {
            const bool literal = flags & bit;
            if (written == destination.size() || source.size() - read < (literal ? 1 : 2))
                return written;
            if (literal) {
                destination[written++] = source[read++];
            } else {
                written += CopyMatch(destination, written, source[read], source[read + 1]);
                read += 2;
            }
        }
    }
    return written;
}

} // namespace velto
