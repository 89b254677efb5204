/*
 * Loads Photoshop documents into CPSD and checks the decoded pixels, the frame count and the exact
 * text of each message box. Most documents come from the writer and are then damaged with Patched
 * at fixed offsets, so a change in the writer's layout means new offsets here. Load writes the
 * bytes to a file in the game folder and reads them back, and Frame decodes into a prefilled
 * buffer and leaves the result in decoded. TakeBoxTexts also empties the list of reports, so a
 * test that takes them after each case sees only that case's.
 */
#include "authoring/psd_writer.h"
#include "data/psd.h"
#include "headless/headless.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>
#include <random>

namespace velto {
namespace {

using namespace authoring;
using namespace std::literals;
using Pixels = std::vector<uint32_t>;
using testing::ElementsAre;

// Each of the four bytes is different, so a pixel shows which of its channels the decoder left
// alone.
constexpr uint32_t UNTOUCHED = 0x01020304;

// Where things lie in the documents that the writer makes.
constexpr size_t VERSION = 5, CHANNELS = 13, WIDTH = 18, DEPTH = 23, MODE = 25, RESOURCES = 30;
// For the one-row picture dot, the merged image has two bytes of compression type and three row
// lengths of two bytes, so its first run header is at MERGED + 8.
constexpr size_t MERGED = 38;
// A channel record is an id and a length, six bytes in all. At LAYER_DATA each channel has two
// bytes of type and, for dot, one row length of two bytes, so the first run header is at
// LAYER_DATA + 4.
constexpr size_t LAYER_COUNT = 42, LAYER_BOTTOM = 52, FIRST_CHANNEL = 62, EXTRAS = 102, LAYER_DATA = 114;

/// Long runs as well as long stretches without any.
Picture Mottled(Size size, uint32_t fixedBits)
{
    Picture picture = Picture::Filled(size, 0xFF336699);
    std::mt19937 random;
    for (size_t i = 0; i < picture.pixels.size(); ++i) {
        // A stretch of 150 is more than the 128 pixels that one PackBits header can cover, and in
        // rows of 301 the stretches start one pixel further on in each row.
        if (i / 150 % 2)
            picture.pixels[i] = random() | fixedBits;
    }
    return picture;
}

Bytes Patched(Bytes file, size_t offset, const Bytes& patch)
{
    // A patch that runs past the end makes the file longer instead of being cut.
    file.resize(std::max(file.size(), offset + patch.size()));
    std::ranges::copy(patch, &file[offset]);
    return file;
}

class Psd : public testing::Test {
protected:
    Psd() { headless::Reset(); }

    bool Load(ByteView file)
    {
        folder.Write("a.psd", file);
        return psd.Load("a.psd");
    }

    Pixels Frame(int frame)
    {
        Pixels pixels(static_cast<size_t>(psd.GetWidth()) * psd.GetHeight(), UNTOUCHED);
        decoded = psd.DecodeFrame(pixels, frame, psd.GetWidth());
        return pixels;
    }

    GameFolder folder;
    CPSD psd;
    bool decoded = false;
    // The two documents below are built from dot, so it has to be declared before them.
    const Picture dot = Picture::Filled({4, 1}, 0xFF112233);
    const Bytes flat = MakeFlatPsd(dot);
    const Bytes layered = MakeLayeredPsd(dot.size, {{dot}});
};

TEST_F(Psd, DocumentsWrittenByHandAreRead)
{
    const auto header = [](char channels) {
        return "8BPS\0\1\0\0\0\0\0\0\0"s + channels +
               "\0\0\0\1\0\0\0\3\0\x08\0\3" // One row of three, 8 bits, RGB.
               "\0\0\0\0\0\0\0\2??"s;       // No colour mode data, two bytes of resources.
    };
    // After the four zero bytes of an empty layer section and the plain compression type, the
    // samples lie plane by plane: pixel 0 takes 0x11, 0x21 and 0x31.
    ASSERT_TRUE(Load(AsBytes(header(3) + "\0\0\0\0\0\0\x11\x12\x13\x21\x22\x23\x31\x32\x33"s)));
    EXPECT_THAT(Frame(0), ElementsAre(0xFF112131, 0xFF122232, 0xFF132333));

    // As Photoshop does it: transparency first, and a name and tagged blocks among the extra data.
    const std::string layer = "\0\0\0\x72\0\0\0\x6E\xFF\xFF"     // The section, the layer info, -1 layers.
                              "\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\3" // Top, left, bottom, right.
                              "\0\4\xFF\xFF\0\0\0\4\0\0\0\0\0\6\0\1\0\0\0\7\0\2\0\0\0\4" // The channels.
                              "8BIMnorm\xFF\0\0\0"
                              "\0\0\0\x1C\0\0\0\0\0\0\0\0\2hi\0"
                              "8BIMlyid\0\0\0\4\0\0\0\7"
                              "\0\0\x41\x42"       // Transparency, plain.
                              "\0\1\0\2\xFF\x11"   // Red, a run.
                              "\0\1\0\3\1\x21\x22" // Green, two packed literals.
                              "\0\0\x31\x32\0"s;   // Blue, and the padding.
    ASSERT_TRUE(Load(AsBytes(header(4) + layer)));
    // The layer spans columns 1 to 3, so pixel 0 is not touched. Pixel 1 has transparency 0x41,
    // red 0x11 from the run FF 11 (two copies), green 0x21 from the literals and blue 0x31.
    EXPECT_THAT(Frame(0), ElementsAre(UNTOUCHED, 0x41112131, 0x42112232));
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre());
}

TEST_F(Psd, FlatAndLayeredDocumentsKeepTheirPixels)
{
    const Picture opaque = Mottled({301, 7}, 0xFF000000);
    const Picture soft = Mottled(opaque.size, 0);
    for (const PsdRows rows : {PsdRows::Plain, PsdRows::Packed}) {
        ASSERT_TRUE(Load(MakeFlatPsd(opaque, rows)));
        EXPECT_FALSE(psd.IsLayered());
        EXPECT_EQ(Frame(0), opaque.pixels);

        // The layer in the middle has no picture, yet it must keep its frame number so that soft
        // stays frame 2.
        ASSERT_TRUE(Load(MakeLayeredPsd(soft.size, {{opaque}, {}, {soft}}, rows)));
        ASSERT_EQ(psd.GetFrameCount(), 3);
        EXPECT_EQ(Frame(0), opaque.pixels);
        EXPECT_THAT(Frame(1), testing::Each(UNTOUCHED));
        EXPECT_EQ(Frame(2), soft.pixels);
    }
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre());
}

TEST_F(Psd, LayersAreCutToTheCanvasAndRowsFollowThePitch)
{
    const Picture nine{{3, 3}, {1, 2, 3, 4, 5, 6, 7, 8, 9}};
    ASSERT_TRUE(Load(MakeLayeredPsd({2, 2}, {{nine, {-1, -1}}, {nine, {1, 1}}, {nine, {5, 0}}})));
    // With a pitch of 3, row 1 starts at index 3 and index 2 lies between the rows. Moved by (-1,
    // -1), the picture shows 5 6 and 8 9; moved by (1, 1), only its first pixel lands, at 3 + 1 =
    // 4.
    const Pixels expected[] = {{5, 6, 0, 8, 9}, {0, 0, 0, 0, 1}, {0, 0, 0, 0, 0}};
    for (int frame = 0; frame < 3; ++frame) {
        // Five pixels are enough for two rows, as the last one needs its width of 2 and not the
        // whole pitch: 3 + 2 = 5.
        Pixels pixels(5);
        EXPECT_TRUE(psd.DecodeFrame(pixels, frame, 3));
        EXPECT_EQ(pixels, expected[frame]);
    }
}

TEST_F(Psd, WithThreeChannelsItTakesTwoLayersToBeLayered)
{
    for (const uint8_t count : {1, 2}) {
        const Bytes file = MakeLayeredPsd(dot.size, std::vector<PsdLayer>(count, {dot}));
        // The count is written as a positive number here. With four channels, a single layer
        // counted that way is refused, as the next tests show.
        ASSERT_TRUE(Load(Patched(Patched(file, CHANNELS, {3}), LAYER_COUNT, {0, count})));
        EXPECT_EQ(psd.IsLayered(), count == 2);
        EXPECT_EQ(psd.GetFrameCount(), count);
    }
}

TEST_F(Psd, OnlyTheFirst200LayersAreFrames)
{
    std::vector<PsdLayer> layers;
    for (uint32_t i = 0; i < 205; ++i)
        layers.push_back({Picture::Filled({1, 1}, i)});
    ASSERT_TRUE(Load(MakeLayeredPsd({1, 1}, layers)));
    EXPECT_EQ(psd.GetFrameCount(), 200);
    EXPECT_THAT(Frame(199), ElementsAre(199));
}

TEST_F(Psd, TheRunHeaderMinus128DoesNothing)
{
    // The row lengths are not patched, although two bytes 0x80 were added. The colours come out
    // right only if decoding runs on through the data and does not jump by those lengths.
    ASSERT_TRUE(Load(Patched(flat, MERGED + 8, {0x80, 0xFD, 0x11, 0xFD, 0x22, 0x80, 0xFD, 0x33})));
    EXPECT_EQ(Frame(0), dot.pixels);
}

TEST_F(Psd, EachRefusalHasItsReport)
{
    // A width of 0x7F000004 is refused as such, while 0x7000 is an acceptable width with too
    // little data behind it. The layer count 0x8000 is -32768, which has no positive counterpart
    // in 16 bits.
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "(297)\nデータサイズがおかしい a.psd"},
        {Patched(flat, VERSION, {2}), "(333)\nイメージ情報が取得できない a.psd"},
        {Patched(flat, WIDTH, {0x7F}), "(333)\nイメージ情報が取得できない a.psd"},
        {Patched(flat, RESOURCES, {0xFF}), "(333)\nイメージ情報が取得できない a.psd"},
        {Patched(flat, WIDTH, {0, 0, 0x70, 0}), "(297)\nデータサイズがおかしい a.psd"},
        {Patched(flat, MODE, {4}), "(340)\n現在サポートしていないカラーモ－ド a.psd"},
        {Patched(flat, DEPTH, {16}), "(347)\n現在サポートしていない色深度 a.psd"},
        {Patched(layered, LAYER_COUNT, {0, 1}),
         "(382)\n現在サポートしていないチャネルの数 \na.psd\nチャネル数 4\nレイヤ数 1\nαチャネル false"},
        {Patched(layered, LAYER_COUNT, {0x80, 0}), "(880)\nレイヤ情報が取得できない a.psd"},
        {Patched(layered, LAYER_BOTTOM, {0x7F}), "(880)\nレイヤ情報が取得できない a.psd"},
    };
    for (const auto& [file, report] : cases) {
        EXPECT_FALSE(Load(file));
        EXPECT_EQ(psd.GetFrameCount(), 0);
        EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("SCRIPT " + report));
    }
    EXPECT_FALSE(psd.Load("cg\\b.psd"));
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("SCRIPT (290)\nファイルが開けない cg\\b.psd"));
}

TEST_F(Psd, EachFailureWhileDecodingHasItsReport)
{
    // The flag tells whether DecodeFrame still returns true: an unknown compression type is
    // reported but does not fail the frame. 0xFC is -4 and asks for five copies, one more than the
    // row of four holds.
    const std::tuple<Bytes, bool, std::string> cases[] = {
        {Patched(flat, MERGED, {0, 3}), true, "(184)\n不明な圧縮タイプ 3"},
        {Patched(flat, MERGED + 8, {0xFC}), false, "(799)\nRLE データがオーバーランしました a.psd"},
        {Patched(layered, EXTRAS, {1}), false, "(880)\nレイヤ情報が取得できない a.psd"},
        {Patched(layered, FIRST_CHANNEL, {0, 7}), false, "(931)\nチャネルのポインタが不正 a.psd"},
        {Patched(layered, LAYER_DATA + 4, {0xFC}), false,
         "(970)\nRLE データがオーバーランしました\na.psd\nレイヤ 0 チャネル 0 "},
    };
    for (const auto& [file, goesOn, report] : cases) {
        ASSERT_TRUE(Load(file));
        Frame(0);
        EXPECT_EQ(decoded, goesOn);
        EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("SCRIPT " + report));
    }

    // The document loaded last still has its bad run header, so this single report shows that the
    // buffer is checked before any channel is decoded.
    Pixels tooFew(3);
    EXPECT_FALSE(psd.DecodeFrame(tooFew, 0, 4));
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("SCRIPT (861)\n書き込み先のポインタが不正 a.psd"));
}

TEST_F(Psd, AFirstLayerWithAMaskIsReportedAtEachChannelAndStillDecoded)
{
    Bytes file = Patched(layered, FIRST_CHANNEL - 1, {5});
    // The new first channel has the id -2, a layer mask, and no data. The six bytes of its record
    // move all that follows, so both lengths must grow by six as well.
    file.insert(file.begin() + FIRST_CHANNEL, {0xFF, 0xFE, 0, 0, 0, 0});
    file[LAYER_COUNT - 1] += 6; // The two lengths around the record.
    file[LAYER_COUNT - 5] += 6;
    ASSERT_TRUE(Load(file));
    EXPECT_EQ(Frame(0), dot.pixels);
    // One report comes from each of the four channels that make up the pixels.
    EXPECT_EQ(headless::TakeBoxTexts(), std::vector(4, "SCRIPT (886)\nチャネルの数が不正 a.psd"s));
}

TEST_F(Psd, ALayerWithoutSizeIsAnEmptyFrame)
{
    // The bottom becomes -1 with the top at 0, and the right edge 0. In the second document the
    // right edge is -3 with the left at 0.
    const Bytes bottomAboveTop = Patched(layered, LAYER_BOTTOM, {0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0});
    const Bytes rightLeftOfLeft = Patched(layered, LAYER_BOTTOM + 4, {0xFF, 0xFF, 0xFF, 0xFD});
    for (const Bytes& file : {bottomAboveTop, rightLeftOfLeft}) {
        ASSERT_TRUE(Load(file));
        EXPECT_TRUE(psd.GetFrameArea(0).Empty());
        EXPECT_THAT(Frame(0), testing::Each(UNTOUCHED));
        EXPECT_TRUE(decoded);
        EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre());
    }
}

TEST_F(Psd, ADocumentCutShortKeepsTheChannelsThatItHoldsWhole)
{
    // The writer puts red, green, blue and then transparency, six bytes each.
    ASSERT_TRUE(Load(Bytes(layered.begin(), layered.begin() + LAYER_DATA + 12)));
    // Twelve bytes hold red and green whole, so 0x11 and 0x22 arrive while transparency and blue
    // keep 0x01 and 0x04 from the filler.
    EXPECT_THAT(Frame(0), testing::Each(0x01112204));
    EXPECT_THAT(headless::TakeBoxTexts(), ElementsAre("SCRIPT (931)\nチャネルのポインタが不正 a.psd"));
}

TEST_F(Psd, WhateverByteIsDamagedAFailureIsNeverSilent)
{
    for (const Bytes& file : {flat, layered, MakeLayeredPsd(dot.size, {{dot}}, PsdRows::Plain)}) {
        for (size_t at = 0; at < file.size(); ++at) {
            // Each offset is tried with two wrong values and with the file cut off just before it,
            // which includes the empty file.
            for (const Bytes& damaged : {Patched(file, at, {0xFF}), Patched(file, at, {0x40}),
                                         Bytes(file.data(), file.data() + at)}) {
                // Frame does not run when Load fails, so a true left from the last round would
                // hide a refusal without a report.
                decoded = false;
                if (Load(damaged))
                    Frame(0);
                // A damaged file may decode to wrong pixels, as those can't be told from right
                // ones. What is ruled out is a failure without a message.
                const bool reported = !headless::TakeBoxTexts().empty();
                EXPECT_TRUE(decoded || reported) << at;
            }
        }
    }
}

} // namespace
} // namespace velto
