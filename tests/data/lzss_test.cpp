/*
 * Checks LzssDecode against a second decoder that keeps a real ring, first on short streams worked
 * out by hand, then on random ones, and last on what LzssEncode makes. The random tests use a
 * default-seeded generator, so every run sees the same bytes.
 */
#include "authoring/lzss_writer.h"
#include "data/lzss.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

namespace velto {
namespace {

Bytes Decode(const Bytes& stream, size_t room)
{
    // The filler differs from the zeros of a fresh ring, so a byte that is counted but never
    // written shows up.
    Bytes output(room, 0xCC);
    output.resize(LzssDecode(output, stream));
    return output;
}

/// The format at its plainest, with a real ring.
Bytes DecodeWithRing(const Bytes& stream)
{
    Bytes output;
    Bytes ring(4096);
    const auto put = [&](uint8_t byte) {
        ring[(4078 + output.size()) % 4096] = byte;
        output.push_back(byte);
    };
    for (size_t at = 0; at < stream.size();) {
        // Bit 8 is a sentinel: after eight shifts flags is 1 and the next flag byte is due.
        for (int flags = stream[at++] | 0x100; flags != 1 && at < stream.size(); flags >>= 1) {
            const uint8_t first = stream[at++];
            if (flags & 1) {
                put(first);
            } else if (at < stream.size()) {
                const uint8_t second = stream[at++];
                // In FD 41 EE F3 the pair EE F3 gives position 0xEE + 15 * 256 = 4078 and length 3
                // + 3 = 6. The copy rereads bytes it has just put, so one literal 0x41 becomes
                // seven.
                for (int k = 0; k < second % 16 + 3; ++k)
                    put(ring[(first + second / 16 * 256 + k) % 4096]);
            }
        }
    }
    return output;
}

TEST(Lzss, KnownStreams)
{
    const std::pair<Bytes, Bytes> cases[] = {
        {{}, {}},
        {{0xFF, 1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {{0x00, 0x00, 0x00}, Bytes(3, 0)},
        {{0xFD, 0x41, 0xEE, 0xF3}, Bytes(7, 0x41)},
        {{0x00, 0xEE, 0xFF}, Bytes(18, 0)}, // Nothing is left in the ring from the call before.
        {{0x01, 0x41, 0xEE}, {0x41}},
    };
    for (const auto& [stream, expected] : cases)
        EXPECT_EQ(Decode(stream, 64), expected);
}

TEST(Lzss, AnyStreamDecodesAsWithARingAndStopsAtTheDestinationsEnd)
{
    std::mt19937 random;
    for (int round = 0; round < 200; ++round) {
        Bytes stream(random() % 4000);
        std::ranges::generate(stream, [&] { return random() % 8 ? random() % 256 : 0xFF; });
        Bytes expected = DecodeWithRing(stream);
        ASSERT_EQ(Decode(stream, expected.size() + 100), expected);
        // A shorter room, down to zero, must give exactly the start of the full output, even where
        // it ends inside a copy.
        expected.resize(random() % (expected.size() + 1));
        ASSERT_EQ(Decode(stream, expected.size()), expected);
    }
}

TEST(Lzss, TheWriterPacksWhatTheReaderUnpacks)
{
    std::mt19937 random;
    Bytes data(50'000);
    std::ranges::generate(data, [&] { return random() % 3; });
    const Bytes stream = authoring::LzssEncode(data);
    EXPECT_LT(stream.size(), data.size() / 2);
    EXPECT_EQ(Decode(stream, data.size()), data);
}

} // namespace
} // namespace velto
