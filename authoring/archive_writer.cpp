/*
 * Builds archives in memory: a header with the entry count, a directory of fixed-size records,
 * then the data in the same order.
 */
#include "authoring/archive_writer.h"

#include "authoring/byte_writer.h"
#include "data/archive.h"

#include <stdexcept>

namespace velto::authoring {

Bytes MakeArchive(const std::vector<ArchiveEntry>& entries, std::optional<ScrambleKey> key)
{
    const tagARC_HEADER header{static_cast<uint32_t>(entries.size())};
    ByteWriter archive;
    archive.Append(BytesOf(header));

    // Counted from the archive's start, so the first data lies right behind the directory.
    size_t offset = sizeof header + entries.size() * sizeof(tagARC_ENTRY);
    for (const auto& [name, data] : entries) {
        tagARC_ENTRY entry{static_cast<uint32_t>(offset), static_cast<uint32_t>(data.size())};
        entry.name = name;
        // Reads the name back to see whether it fitted, which must happen before the record is
        // scrambled.
        if (entry.name.View() != name)
            throw std::length_error("Too long a name for an archive: " + ToUtf8(name));
        if (key)
            ApplyKey(BytesOf(entry), *key);
        archive.Append(BytesOf(entry));
        offset += data.size();
    }
    for (const ArchiveEntry& entry : entries)
        archive.Append(entry.data);
    return archive.Written();
}

Bytes MakePictureArchive(std::vector<ArchiveEntry> entries, ScrambleKey key)
{
    // Changes the by-value copy only; data shorter than the head is scrambled whole.
    for (ArchiveEntry& entry : entries)
        ApplyKey(std::span(entry.data).first(std::min(entry.data.size(), SCRAMBLED_PICTURE_HEAD)), key);
    return MakeArchive(entries, key);
}

} // namespace velto::authoring
