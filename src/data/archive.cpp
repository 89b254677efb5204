/*
 * Looks up entries of an archive and reads them from one open file. Open turns either layout into
 * the same directory and indexes it by name, so the rest need not know the layout. Find or Select
 * picks the current entry and moves the file to its first byte, which GetSize, Read and ReadEntry
 * then rely on. While the current entry lies in the overlay, those three pass the call on to it.
 */
#include "data/archive.h"

#include "settings/game_profile.h"

#include <cstddef>
#include <limits>

namespace velto {

// The structs are filled straight from the file's bytes, so their sizes and offsets are the format
// itself.
static_assert(sizeof(tagARC_HEADER) == 16);
static_assert(sizeof(tagARC_ENTRY) == 32 && offsetof(tagARC_ENTRY, name) == 8);
static_assert(sizeof(tagARC_RECORD) == 32 && offsetof(tagARC_RECORD, name) == 4);

namespace {

constexpr uint64_t FIRST_RECORD = 4096;
constexpr uint64_t RECORD_ALIGNMENT = 16;
constexpr size_t MAX_RECORDS = 2000;

template <typename Record>
bool ReadRecord(CFile& file, Record& record)
{
    return file.Read(BytesOf(record)) == sizeof record;
}

} // namespace

bool CArcFile::Open(std::string_view path, bool scrambled, ArcLayout layout)
{
    Close();
    layout_ = layout;
    // A file that cannot be opened does not count as lacking a key. Close leaves this flag alone,
    // so it can still be asked after the failure.
    lacksKey_ = file_.Open(path) && scrambled && !Profile.ArchiveKey;
    if (lacksKey_ ||
        !(layout == ArcLayout::Directory ? ReadDirectory(scrambled) : ReadRecordHeads(scrambled))) {
        Close();
        return false;
    }
    for (int index = 0; index < GetCount(); ++index) {
        directory_[index].name.Terminate();
        // Of entries whose names differ only in case, the first keeps the name; later ones are
        // reached only by Select.
        indexOfName_.try_emplace(FoldCase(directory_[index].name), index);
    }
    return true;
}

bool CArcFile::ReadDirectory(bool scrambled)
{
    tagARC_HEADER header{};
    if (!ReadRecord(file_, header))
        return false;
    // The product needs 64 bits: 134217729 entries give 4294967328 bytes, which ReadBytes refuses,
    // where 32 bits would wrap to 32.
    std::optional<Bytes> entries = file_.ReadBytes(uint64_t{header.count} * sizeof(tagARC_ENTRY));
    if (!entries)
        return false;
    if (scrambled)
        ArcUnscramble(*entries);
    directory_.resize(header.count);
    std::ranges::copy(*entries, reinterpret_cast<uint8_t*>(directory_.data()));
    return true;
}

bool CArcFile::ReadRecordHeads(bool scrambled)
{
    tagARC_RECORD head{};
    uint64_t offset = FIRST_RECORD;
    // This layout has no count, so the walk ends at the first head that cannot be read whole.
    while (directory_.size() < MAX_RECORDS && file_.Seek(static_cast<int64_t>(offset)) &&
           ReadRecord(file_, head)) {
        if (scrambled)
            ArcUnscramble(BytesOf(head));
        offset += sizeof head;
        if (offset > std::numeric_limits<uint32_t>::max())
            break;
        directory_.push_back({static_cast<uint32_t>(offset), head.size});
        directory_.back().name = head.name.View();
        // Contents are padded to 16 bytes: a first record of 100 bytes starts at 4128 and takes
        // 112, so the next head is at 4240.
        offset += (head.size + RECORD_ALIGNMENT - 1) / RECORD_ALIGNMENT * RECORD_ALIGNMENT;
    }
    return !directory_.empty();
}

bool CArcFile::OpenOverlay(std::string_view path, bool scrambled)
{
    // The current entry may be in the overlay that is about to be replaced.
    current_ = NO_ENTRY;
    overlay_ = std::make_unique<CArcFile>();
    return overlay_->Open(path, scrambled, layout_);
}

void CArcFile::Close()
{
    overlay_.reset();
    file_.Close();
    directory_.clear();
    indexOfName_.clear();
    current_ = NO_ENTRY;
}

bool CArcFile::Find(std::string_view path)
{
    if (!file_.IsOpen())
        return false;
    if (overlay_ && overlay_->Find(path)) {
        current_ = IN_OVERLAY;
        return true;
    }
    const size_t backslash = path.find('\\');
    const std::string_view name = backslash == std::string_view::npos ? "" : path.substr(backslash + 1);
    const auto found = indexOfName_.find(FoldCase(name));
    return Select(found == indexOfName_.end() ? NO_ENTRY : found->second);
}

bool CArcFile::Select(int index)
{
    current_ = index >= 0 && index < GetCount() ? index : NO_ENTRY;
    return current_ != NO_ENTRY && file_.Seek(directory_[current_].offset);
}

uint32_t CArcFile::GetSize() const
{
    if (current_ == IN_OVERLAY)
        return overlay_->GetSize();
    return current_ == NO_ENTRY ? 0 : directory_[current_].size;
}

size_t CArcFile::Read(std::span<uint8_t> buffer)
{
    if (current_ == IN_OVERLAY)
        return overlay_->Read(buffer);
    return current_ == NO_ENTRY ? 0 : file_.Read(buffer);
}

std::optional<Bytes> CArcFile::ReadEntry(bool fillCut)
{
    if (current_ == IN_OVERLAY)
        return overlay_->ReadEntry(fillCut);
    if (current_ == NO_ENTRY || !fillCut)
        return current_ == NO_ENTRY ? std::nullopt : file_.ReadBytes(GetSize());
    // The room is zeroed, so a short read needs no check: with 60 of 100 bytes there, the last 40
    // stay zero.
    Bytes bytes = AllocateBytes(GetSize());
    file_.Read(bytes);
    return bytes;
}

std::optional<std::string_view> CArcFile::GetEntryName(int index) const
{
    if (index < 0 || index >= GetCount())
        return std::nullopt;
    return directory_[index].name.View();
}

void ArcUnscramble(std::span<uint8_t> bytes)
{
    if (Profile.ArchiveKey)
        ApplyKey(bytes, *Profile.ArchiveKey);
}

} // namespace velto
