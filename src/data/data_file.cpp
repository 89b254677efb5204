#include "data/data_file.h"

#include "data/byte_reader.h"
#include "data/lzss.h"

#include <utility>

namespace velto {
namespace {

using Status = DataFile::Status;

/// At best, eight matches of two bytes and their flag byte give 8 times 18 bytes.
constexpr size_t MAX_EXPANSION = 9;

/// Replaces packed bytes by what they hold.
Status Unpack(Bytes& bytes)
{
    const Bytes packed = std::exchange(bytes, {});
    ByteReader reader(packed);
    const size_t size = reader.U32();
    if (size == 0)
        return Status::BadSize;
    if (size > MAX_WHOLE_FILE_SIZE)
        return Status::TooLarge;

    // What the stream cannot fill is never used. A stream that ends early gives a short picture, which its
    // reader will report.
    bytes = AllocateBytes(std::min(size, reader.Remaining() * MAX_EXPANSION));
    bytes.resize(LzssDecode(bytes, reader.Rest()));
    return Status::Ok;
}

CArcFile* ArchiveFor(std::string_view path)
{
    if (EndsWithNoCase(path, ".scr"))
        return ScrArchive.get();
    if (EndsWithNoCase(path, ".wav"))
        return WavArchive.get();
    return EndsWithNoCase(path, ".bmp") || EndsWithNoCase(path, ".psd") ? CgArchive.get() : nullptr;
}

} // namespace

DataFile ReadDataFile(std::string_view path, CArcFile* archive, bool fillCut)
{
    CFile file;
    const bool loose = file.Open(path);
    if (!loose && !(archive && archive->Find(path)))
        return {Status::Missing};

    const uint64_t size = loose ? file.GetSize() : archive->GetSize();
    if (size == 0 || size > MAX_WHOLE_FILE_SIZE)
        return {size == 0 ? Status::BadSize : Status::TooLarge, {}, !loose};

    std::optional<Bytes> bytes = loose ? file.ReadBytes(size) : archive->ReadEntry(fillCut);
    return {bytes ? Status::Ok : Status::ShortRead, std::move(bytes).value_or(Bytes()), !loose};
}

DataFile ReadPictureFile(std::string_view path, std::string_view signature)
{
    DataFile file = ReadDataFile(path, CgArchive.get());
    if (file.fromArchive)
        ArcUnscramble(std::span(file.bytes).first(std::min(file.bytes.size(), SCRAMBLED_PICTURE_HEAD)));
    if (file && !AsText(file.bytes).starts_with(signature))
        file.status = Unpack(file.bytes);
    return file;
}

bool DataFileExists(std::string_view path)
{
    CArcFile* archive = ArchiveFor(path);
    return (archive && archive->Find(path)) || LooseFileExists(path);
}

} // namespace velto
