/*
 * Pins down the save block byte for byte: its size, its starting values, its checksum, and what
 * MakeSafe does to good and bad contents. Blocks are filled and compared as raw bytes through
 * BytesOf, so a field that moves or changes its size breaks these tests just as it would break
 * existing saves.
 */
#include "data/bytes.h"
#include "data/read_list.h"
#include "script/state/save_data.h"

#include <cmath>
#include <gtest/gtest.h>

namespace velto {
namespace {

Bytes ImageOf(const tagSAVE_DATA& block)
{
    return {BytesOf(block).begin(), BytesOf(block).end()};
}

TEST(SaveData, ANewBlockHasExactlyTheseBytes)
{
    Bytes expected(1'088'475);
    const auto put = [&](size_t offset, const Bytes& bytes) { std::ranges::copy(bytes, &expected[offset]); };
    // Numbers are stored low byte first, so E8 03 is 1000. The first four bytes, the checksum,
    // stay zero.
    put(4, {0xE8, 0x03, 0, 0, '_', 'O', 'p', 'e', 'n'});
    for (size_t layer = 0; layer < 8; ++layer) {
        put(2904 + 4 * layer, {0, 0, 0x80, 0x3F}); // Zooms of 1.
        put(2936 + 4 * layer, {0, 0, 0x80, 0x3F});
        put(2992 + layer, {1});                    // The animation's delay.
        put(3080 + 4 * layer, {0, 0, 0xB4, 0x42}); // An orbit angle of 90.
    }

    const auto block = NewSaveData();
    // With 0xFF everywhere beforehand, a byte that InitSaveData forgets to set differs from the
    // expected image.
    std::ranges::fill(BytesOf(*block), 0xFF);
    InitSaveData(*block);
    EXPECT_TRUE(ImageOf(*block) == expected);
    // The global block must still be as it started, so no test that runs earlier in the same
    // process may change it.
    EXPECT_TRUE(ImageOf(SaveData) == expected);
}

TEST(SaveData, TheChecksumAddsEveryByteAfterItselfUnsigned)
{
    const auto block = NewSaveData();
    std::ranges::fill(BytesOf(*block), 0xFF);
    // The sum skips the four bytes of the checksum: 1'088'475 - 4 = 1'088'471. Bytes taken as
    // signed would add -1 each instead of 255.
    EXPECT_EQ(ComputeChecksum(*block), 255U * 1'088'471);
}

TEST(SaveData, MakeSafeLeavesASoundBlockAlone)
{
    const auto block = NewSaveData();
    // These values sit on the last step that is allowed, and 300 advances take the backlog once
    // around its ring, so a limit that is one too strict changes the image.
    block->comment = std::string(255, 'c');
    block->messageIndex = VOICE_POS_MAX - 1;
    block->layers.Set(7, {.name = "rain", .scrollLoop = SCROLL_LOOP::LOOP_X, .animMode = ANIM_MODE::LOOP});
    for (int i = 0; i < 300; ++i)
        block->backlog.Advance();

    const Bytes before = ImageOf(*block);
    MakeSafe(*block);
    EXPECT_TRUE(ImageOf(*block) == before);
}

TEST(SaveData, MakeSafeMendsAnythingElse)
{
    const auto terminated = [](const auto& text) { return text.bytes[sizeof text - 1] == '\0'; };
    const auto within = [](int value, int last) { return value >= 0 && value <= last; };
    // 0x7F makes integers huge, 0x82 makes them negative and fills texts with Shift-JIS lead
    // bytes, and 0xFF makes each float a NaN.
    for (const uint8_t filler : {0x7F, 0x82, 0xFF}) {
        const auto block = NewSaveData();
        std::ranges::fill(BytesOf(*block), filler);
        MakeSafe(*block);

        const tagBACKLOG_ENTRY& entry = block->backlog.Entry(1);
        EXPECT_TRUE(terminated(block->scriptName) && terminated(block->comment) && terminated(block->voice) &&
                    terminated(block->sounds.sex.name) &&
                    terminated(block->WindowDefs[WINDOW_NOVEL].picture));
        EXPECT_TRUE(terminated(entry.text) && terminated(entry.layers.name[7]) &&
                    terminated(entry.sounds.bgm));
        EXPECT_TRUE(within(block->backlog.index, BACKLOG_SIZE - 1) &&
                    within(block->backlog.count, BACKLOG_SIZE));
        EXPECT_TRUE(within(block->messageIndex, VOICE_POS_MAX - 1) &&
                    within(entry.messageIndex, VOICE_POS_MAX - 1));
        EXPECT_TRUE(within(block->window.height, 16384));
        for (const LayerRecord& layer : {block->layers.Get(0), entry.layers.Get(7)}) {
            EXPECT_TRUE(std::isfinite(layer.zoomX) && std::isfinite(layer.orbitAngle));
            EXPECT_LE(layer.animMode, ANIM_MODE::LOOP);
        }
    }
}

TEST(SaveData, TheBacklogIsARing)
{
    const auto block = NewSaveData();
    tagBACKLOG& backlog = block->backlog;
    // Entry(0) is the slot being written and Entry(n) the one n messages back. After messages 0 to
    // 257 the count stops at 256, and the oldest one still there is 257 - 255 = 2.
    for (int message = 0; message < 258; ++message) {
        backlog.Entry(0).messageIndex = message;
        backlog.Advance();
    }
    EXPECT_EQ(+backlog.count, 256);
    EXPECT_EQ(+backlog.Entry(256).messageIndex, 2);

    backlog.StepBack(3);
    // Three steps back drop 257, 256 and 255, so the newest is 254. Stepping back further than the
    // count just empties the backlog.
    EXPECT_EQ(+backlog.Entry(1).messageIndex, 254);
    backlog.StepBack(1000);
    EXPECT_EQ(+backlog.count, 0);
}

} // namespace
} // namespace velto
