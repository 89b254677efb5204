/*
 * Loads a WAVE file into memory and walks its chunks. Open checks the RIFF head and sets riffEnd_,
 * which bounds the searches of FindChunk. ReadFormat then parses the format and the sample count,
 * and FindData returns a view of the sound. That view and the format's extra bytes point into
 * image_, so Close or another Open ends their use.
 */
#include "sound/wave.h"

#include "data/byte_reader.h"
#include "data/data_file.h"
#include "sound/mm_error.h"

namespace velto {
namespace {

constexpr size_t ID_SIZE = 4;
constexpr size_t CHUNK_HEAD_SIZE = 8;
// The chunks start at byte 12, after "RIFF", its size and "WAVE".
constexpr size_t FIRST_CHUNK = CHUNK_HEAD_SIZE + ID_SIZE;
constexpr size_t PLAIN_FORMAT_SIZE = 16;
// The plain 16 bytes plus the two that give the size of the extra data.
constexpr size_t FORMAT_SIZE = 18;
constexpr size_t FACT_SIZE = 4;

} // namespace

bool CWave::Open(std::string_view path)
{
    Close();
    // The sound archive's last entry may be cut off: it plays as far as it goes, then is silent.
    DataFile file = ReadDataFile(path, WavArchive.get(), true);
    if (file.status == DataFile::Status::Missing)
        return false;
    if (file.status == DataFile::Status::TooLarge)
        return MMError(file.fromArchive ? MMPlace::ArchiveImage : MMPlace::LooseImage);
    image_ = std::move(file.bytes);

    ByteReader reader(image_);
    const std::string_view id = reader.Text(ID_SIZE);
    riffEnd_ = CHUNK_HEAD_SIZE + reader.U32();
    if (!reader.Ok())
        return MMError(MMPlace::FirstChunk, MMCode::ChunkNotFound);
    if (id != "RIFF" || reader.Text(ID_SIZE) != "WAVE")
        return MMError(MMPlace::NotWave);
    return true;
}

// Resetting the whole object also drops the sample count, which a file without "fact" would
// otherwise inherit from the one before.
void CWave::Close()
{
    *this = {};
}

// Only the head has to lie within the image; callers check the contents. A chunk at 12 with size
// 16 leads on to 36, and an odd size is followed by one padding byte.
std::optional<CWave::Chunk> CWave::FindChunk(std::string_view id, size_t from) const
{
    ByteReader reader(image_);
    while (from + CHUNK_HEAD_SIZE <= riffEnd_) {
        reader.Seek(from);
        const std::string_view found = reader.Text(ID_SIZE);
        const Chunk chunk{.start = from + CHUNK_HEAD_SIZE, .size = reader.U32()};
        if (!reader.Ok())
            break;
        if (found == id)
            return chunk;
        from = chunk.Next();
    }
    return std::nullopt;
}

std::optional<platform::WaveFormat> CWave::ReadFormat()
{
    platform::WaveFormat format;
    return ParseFormat(format) ? std::optional(format) : std::nullopt;
}

bool CWave::ParseFormat(platform::WaveFormat& format)
{
    const auto chunk = FindChunk("fmt ", FIRST_CHUNK);
    if (!chunk)
        return MMError(MMPlace::FormatMissing, MMCode::ChunkNotFound);
    if (chunk->size < PLAIN_FORMAT_SIZE)
        return MMError(MMPlace::FormatTooSmall);

    ByteReader reader(image_);
    reader.Seek(chunk->start);
    format.tag = reader.U16();
    format.channels = reader.U16();
    format.rate = reader.U32();
    format.bytesPerSecond = reader.U32();
    format.blockSize = reader.U16();
    format.bits = reader.U16();
    // A 16-byte format has no size field for extra data, and reading one would take bytes from
    // beyond the chunk.
    const size_t extraSize = chunk->size >= FORMAT_SIZE ? reader.U16() : 0;
    if (!reader.Ok())
        return MMError(MMPlace::FormatCut);
    format.extra = reader.Take(extraSize);
    if (!reader.Ok())
        return MMError(MMPlace::ExtraCut);
    return ParseFact(chunk->Next());
}

bool CWave::ParseFact(size_t from)
{
    const auto chunk = FindChunk("fact", from);
    if (!chunk)
        return true;
    if (chunk->size != FACT_SIZE)
        return MMError(MMPlace::FactSize);
    ByteReader reader(image_);
    reader.Seek(chunk->start);
    sampleCount_ = reader.U32();
    return reader.Ok() || MMError(MMPlace::FactCut);
}

std::optional<ByteView> CWave::FindData() const
{
    const auto chunk = FindChunk("data", FIRST_CHUNK);
    // A chunk that was found has its head within the image, so its start cannot exceed the image
    // size and the subtraction cannot wrap.
    if (!chunk)
        MMError(MMPlace::DataMissing, MMCode::ChunkNotFound);
    else if (chunk->size > image_.size() - chunk->start)
        MMError(MMPlace::DataCut);
    else
        return ByteView(image_).subspan(chunk->start, chunk->size);
    return std::nullopt;
}

} // namespace velto
