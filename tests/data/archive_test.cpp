/*
 * Tests how archives are opened, searched and read, and how the pictures in them are unpacked. The
 * fixture's Open writes the given bytes to cg.dat and opens that file in the shared CgArchive, so
 * a test can try several archives in turn. TextOf and the picture tests then read by path, which
 * goes through loose files, overlay and base as the game's reads do.
 */
#include "authoring/archive_writer.h"
#include "authoring/byte_writer.h"
#include "authoring/lzss_writer.h"
#include "data/data_file.h"
#include "settings/game_profile.h"
#include "support/game_folder.h"

#include <gmock/gmock.h>

namespace velto {
namespace {

using namespace authoring;
using namespace std::literals;
using Status = DataFile::Status;

ArchiveEntry Entry(std::string name, std::string_view text)
{
    return {std::move(name), Bytes(text.begin(), text.end())};
}

class Archives : public testing::Test {
protected:
    Archives()
    {
        folder.WriteProfile();
        // CgArchive is shared by the whole program, so each test starts with a new one and sees no
        // overlay or selection of the test before.
        CgArchive = std::make_unique<CArcFile>();
    }

    bool Open(ByteView bytes, bool scrambled = false, ArcLayout layout = ArcLayout::Directory)
    {
        folder.Write("cg.dat", bytes);
        return CgArchive->Open("cg.dat", scrambled, layout);
    }

    static std::string TextOf(std::string_view path)
    {
        const DataFile file = ReadDataFile(path, CgArchive.get());
        // A missing file gives a text of its own, which keeps it apart from an empty one.
        return file ? std::string(AsText(file.bytes)) : "(none)";
    }

    GameFolder folder;
};

TEST_F(Archives, TheLayoutOnDiskIsAsDocumented)
{
    // A header of 16 bytes holds the count, 1, and 12 reserved bytes. The entry takes 32: offset
    // 0x30, size 2 and a name field of 24 bytes. So the data starts at 16 + 32 = 48, which is
    // 0x30.
    std::string file = "\1\0\0\0reserved....\x30\0\0\0\2\0\0\0a.psd"s + std::string(19, '\0') + "hi";
    // Scrambles bytes 16 to 47, the entry alone; the header and the data stay plain.
    for (size_t i = 16; i < 48; ++i)
        file[i] ^= i % 2 ? '\x5C' : '\xA7';
    ASSERT_TRUE(Open(AsBytes(file), true));
    EXPECT_EQ(TextOf("cg\\a.psd"), "hi");
}

TEST_F(Archives, ALooseFileComesFirstThenTheOverlayThenTheFirstEntryOfItsName)
{
    ASSERT_TRUE(Open(MakeArchive({Entry("a.psd", "base"), Entry("b.psd", "base"), Entry("c.psd", "first"),
                                  Entry("C.PSD", "second"), Entry("x\\d.psd", "deep")})));
    folder.Write("cg2.dat", MakeArchive({Entry("a.psd", "overlay"), Entry("b.psd", "overlay")}));
    folder.Write("cg/a.psd", "loose");
    ASSERT_TRUE(CgArchive->OpenOverlay("cg2.dat", false));

    // The cases mix upper and lower case because names match in either. A path without the cg
    // folder does not reach the archive.
    const std::pair<const char*, const char*> cases[] = {{"cg\\a.psd", "loose"}, {"CG\\B.PSD", "overlay"},
                                                         {"cg\\C.PSD", "first"}, {"cg\\x\\d.psd", "deep"},
                                                         {"c.psd", "(none)"},    {"cg\\e.psd", "(none)"}};
    for (const auto& [path, text] : cases) {
        EXPECT_EQ(TextOf(path), text) << path;
        EXPECT_EQ(DataFileExists(path), text != "(none)"sv) << path;
    }

    // The failed Open also drops the base that was open before, which the last check relies on.
    EXPECT_FALSE(CgArchive->Open("missing.dat", false));
    EXPECT_TRUE(CgArchive->OpenOverlay("cg2.dat", false));
    EXPECT_FALSE(CgArchive->Find("cg\\b.psd")) << "An overlay without its base finds nothing";
}

TEST_F(Archives, CanBeWalkedAndReadInPieces)
{
    ASSERT_TRUE(Open(MakeArchive({Entry("a", "12"), Entry("b", "3456")})));
    EXPECT_EQ(CgArchive->GetEntryName(1), "b");
    // Entries count from 0, so with two of them both 2 and -1 are out of range.
    EXPECT_FALSE(CgArchive->GetEntryName(2) || CgArchive->GetEntryName(-1) || CgArchive->Select(2));

    Bytes piece(2);
    ASSERT_TRUE(CgArchive->Select(1));
    // Two reads of 2 bytes make up the size of 4. The second goes on where the first stopped, so
    // the buffer ends up with the latter half.
    EXPECT_EQ(CgArchive->Read(piece) + CgArchive->Read(piece), CgArchive->GetSize());
    EXPECT_EQ(AsText(piece), "56");
    EXPECT_FALSE(CgArchive->Find("cg\\c"));
    // The failed Find has cleared the selection, so there is nothing to read and the size is 0.
    EXPECT_EQ(CgArchive->Read(piece) + CgArchive->GetSize(), 0);
}

TEST_F(Archives, ScrambledOnesNeedTheirKey)
{
    Profile.ArchiveKey.reset();
    EXPECT_FALSE(Open(MakeArchive({Entry("a", "1")}, TEST_ARCHIVE_KEY), true));
    EXPECT_TRUE(CgArchive->LacksKey());
    // LacksKey tells a missing key from other failures, so an archive that is not there must clear
    // it.
    EXPECT_FALSE(CgArchive->Open("missing.dat", true));
    EXPECT_FALSE(CgArchive->LacksKey());
}

TEST_F(Archives, DamageIsFoundBeforeItIsTrusted)
{
    Bytes file = MakeArchive({Entry("a", "data")});
    EXPECT_TRUE(Open(MakeArchive({})));
    // The cuts fall one byte short of the 16-byte header, and one byte short of the end of the
    // first entry at 48.
    EXPECT_FALSE(Open(std::span(file).first(15)));
    EXPECT_FALSE(Open(std::span(file).first(47)));
    EXPECT_FALSE(Open(Bytes(64, 0xFF)));

    // The directory is whole, so opening succeeds; the missing last byte shows when the entry is
    // read.
    ASSERT_TRUE(Open(std::span(file).first(file.size() - 1)));
    EXPECT_EQ(ReadDataFile("cg\\a", CgArchive.get()).status, Status::ShortRead);

    std::fill_n(&file[20], 28, 'z'); // The size, and all of the name.
    ASSERT_TRUE(Open(file));
    // The field of 24 bytes has no terminator left, and the name is cut to 23 characters. The size
    // now reads 0x7A7A7A7A, about 2 GB, and is refused as too large.
    EXPECT_EQ(CgArchive->GetEntryName(0), std::string(23, 'z'));
    EXPECT_EQ(ReadDataFile("cg\\" + std::string(23, 'z'), CgArchive.get()).status, Status::TooLarge);
}

TEST_F(Archives, TheSequentialLayoutIsReadUpToItsLimit)
{
    ByteWriter file;
    file.Zeros(4096);
    EXPECT_FALSE(Open(file.Written(), true, ArcLayout::Sequential));
    // Writes 2001 records, one more than the limit, so n1999 is the last that can be found. Just
    // the heads are scrambled, and the data is padded to 16 bytes.
    for (int i = 0; i <= 2000; ++i) {
        const std::string number = std::to_string(i);
        tagARC_RECORD head{static_cast<uint32_t>(number.size())};
        head.name = "n" + number;
        ApplyKey(BytesOf(head), TEST_ARCHIVE_KEY);
        file.Append(BytesOf(head));
        file.Text(number);
        file.Zeros(16 - number.size());
    }
    ASSERT_TRUE(Open(file.Written(), true, ArcLayout::Sequential));
    EXPECT_EQ(CgArchive->GetCount(), 2000);
    EXPECT_EQ(TextOf("cg\\n1999"), "1999");
}

TEST_F(Archives, PicturesComeOutUnscrambledAndUnpacked)
{
    const std::string picture = "BM" + std::string(100, 'p');
    const Bytes packed = PackPicture(AsBytes(picture));
    Bytes boastful = packed;
    // Byte 3 is the highest of the little-endian size, so a 1 there adds 1 << 24.
    boastful[3] = 1; // It says 16 MiB more than it holds.
    // By hand: the size, three literals, and copies of the third that make 5 × 18 + 9 bytes.
    folder.Write("cg/loose", "\x66\0\0\0\7BMp\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\xF0\xFF\0\xF0\xF6"s);
    ASSERT_TRUE(Open(MakePictureArchive({Entry("plain", picture),
                                         {"packed", packed},
                                         Entry("tiny", "BM"),
                                         {"boastful", boastful},
                                         Entry("empty", "")},
                                        TEST_ARCHIVE_KEY),
                     true));

    // A size larger than the stream can fill is only too much room.
    for (const char* path : {"cg\\plain", "cg\\packed", "cg\\loose", "cg\\boastful"})
        EXPECT_EQ(AsText(ReadPictureFile(path, "BM").bytes), picture) << path;
    // Starts with the expected signature, so it comes out as it is, although nothing follows.
    EXPECT_EQ(AsText(ReadPictureFile("cg\\tiny", "BM").bytes), "BM");
    EXPECT_EQ(ReadPictureFile("cg\\empty", "BM").status, Status::BadSize);
}

} // namespace
} // namespace velto
