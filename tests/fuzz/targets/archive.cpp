// An archive in each layout, scrambled or not, with itself for an overlay. The first byte says which.
#include "authoring/archive_writer.h"
#include "authoring/byte_writer.h"
#include "authoring/lzss_writer.h"
#include "authoring/script_writer.h"
#include "data/data_file.h"
#include "data/script_file.h"
#include "fuzz/driver/target.h"

namespace velto::fuzz {
namespace {

// Bits of the input's first byte. They combine, as in SCRAMBLED | OVERLAID = 5, and Try ignores
// the other five bits.
enum Form : uint8_t { SCRAMBLED = 1, SEQUENTIAL = 2, OVERLAID = 4 };

/// Nothing is read before the first record of the sequential layout, so the input leaves that out.
constexpr size_t SEQUENTIAL_LEAD = 4096;

Bytes Seed(int form, Bytes archive)
{
    archive.insert(archive.begin(), static_cast<uint8_t>(form));
    return archive;
}

} // namespace

std::vector<Bytes> Seeds()
{
    const std::vector<authoring::ArchiveEntry> entries = {
        {"a.bmp", PlainBmp(0, {2, 2})},
        {"b.bmp", authoring::PackPicture(PlainBmp(0, {4, 4}))},
        {"c.scr", authoring::MakeScript("\nvo a 文 vo_sel 2 ; vo\n", TEST_SCRIPT_KEY)}};
    // Each record takes 48 bytes: 4 for the length of 16, 5 + 23 for the padded name, and 16 zeros
    // as data.
    authoring::ByteWriter records;
    for (const char* name : {"a.wav", "b.wav"}) {
        records.U32(16);
        records.Text(name);
        records.Zeros(23 + 16);
    }
    return {Seed(0, authoring::MakeArchive(entries)),
            Seed(SCRAMBLED | OVERLAID, authoring::MakePictureArchive(entries, TEST_ARCHIVE_KEY)),
            Seed(SEQUENTIAL, records.Written())};
}

void Try(ByteView input)
{
    if (input.empty())
        return;
    const uint8_t form = input[0];
    // Puts back, as zeros, the lead that the seeds leave out, so offsets in the file are 4096
    // higher than in the input after its first byte.
    Bytes file(form & SEQUENTIAL ? SEQUENTIAL_LEAD : 0);
    file.insert(file.end(), input.begin() + 1, input.end());
    Folder().Write("cg.dat", file);

    CgArchive = std::make_unique<CArcFile>();
    if (!CgArchive->Open("cg.dat", form & SCRAMBLED,
                         form & SEQUENTIAL ? ArcLayout::Sequential : ArcLayout::Directory))
        return;
    if (form & OVERLAID)
        CgArchive->OpenOverlay("cg.dat", form & SCRAMBLED);
    // At most four entries are looked at, which bounds the time a long directory takes.
    for (int index = 0; index < std::min(CgArchive->GetCount(), 4); ++index) {
        const std::string path = "cg\\" + std::string(*CgArchive->GetEntryName(index));
        // Only success is asked for, not the same index, since two entries may share a name.
        Require(CgArchive->Find(path), "An entry is not found by its own name");
        ReadPictureFile(path, "BM");
        // An entry that can be read is tried as a script whatever its name, and one that does not
        // decode counts as empty text.
        if (const DataFile entry = ReadDataFile(path, CgArchive.get()))
            FindVoicePositions(DecodeScript(entry.bytes).value_or(""));
    }
}

} // namespace velto::fuzz
