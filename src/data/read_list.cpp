/*
 * Keeps the message offsets and read marks of each script, and stores the marks in a file. Lookups
 * by name go through Seek, which leaves the entry's index in cursor_ for its caller. While a
 * script is loaded its count restarts and rises with each position set, and that count decides how
 * many marks Save writes. Load restores names, marks and counts but no offsets, so these must be
 * set again before FindIndex or GetPosition can answer from them.
 */
#include "data/read_list.h"

#include "data/file.h"
#include "data/text.h"

namespace velto {
namespace {

constexpr int UNUSED = -1;
constexpr int TEXT_START = 1;

// In the file, each script has its name, a zero byte, a byte for each message, and an end mark.
constexpr char MARK_READ = 1;
constexpr char MARK_UNREAD = 0;
constexpr char END_OF_RECORD = '\xFF';

constexpr bool IsMessageIndex(int index)
{
    return index >= 0 && index < VOICE_POS_MAX;
}

/// Takes everything up to `end`, or all there is, off `text`, and drops the `end`.
std::string_view TakeUntil(std::string_view& text, char end)
{
    // Without an `end`, find gives npos and everything is taken; the minimum below then keeps
    // remove_prefix within the text.
    const std::string_view taken = text.substr(0, text.find(end));
    text.remove_prefix(std::min(taken.size() + 1, text.size()));
    return taken;
}

} // namespace

// A failed search leaves cursor_ where it was, so the result must be tested before items_[cursor_]
// is used.
bool CReadList::Seek(std::string_view script) const
{
    const auto named = [&](const tagREAD_ENTRY& entry) { return EqualsNoCase(entry.script, script); };
    if (cursor_ < items_.size() && named(items_[cursor_]))
        return true;
    const auto found = std::ranges::find_if(items_, named);
    if (found == items_.end())
        return false;
    cursor_ = found - items_.begin();
    return true;
}

// The pointer holds only until the next Add or Clear, since growing the vector may move the
// entries.
tagREAD_ENTRY* CReadList::FindOrAdd(std::string_view script)
{
    if (Seek(script))
        return &items_[cursor_];
    return Add(script) ? &items_.back() : nullptr;
}

bool CReadList::Add(std::string_view script)
{
    // An empty name, or a zero inside one, would cost the file every record after it.
    if (items_.size() == CAPACITY || script.empty() || script.find('\0') != std::string_view::npos)
        return false;
    items_.push_back({std::string(script)});
    return true;
}

void CReadList::ResetPositions(std::string_view script)
{
    // Without this, a script loaded with 3 marks and then given its 3 positions would count 6.
    if (tagREAD_ENTRY* entry = FindOrAdd(script))
        entry->positionCount = 0;
}

bool CReadList::SetPosition(std::string_view script, int index, int offset)
{
    if (!IsMessageIndex(index) || !Seek(script) || items_[cursor_].positionCount == VOICE_POS_MAX)
        return false;
    tagREAD_ENTRY& entry = items_[cursor_];
    // Setting index 5 in an empty list makes six slots, the first five unused.
    if (index >= std::ssize(entry.positions))
        entry.positions.resize(index + 1, UNUSED);
    entry.positions[index] = offset;
    ++entry.positionCount;
    // The map was built from the old offsets; FindIndex rebuilds it when it finds it empty.
    if (!entry.indexOfOffset.empty())
        entry.indexOfOffset.clear();
    return true;
}

int CReadList::FindIndex(std::string_view script, int offset)
{
    tagREAD_ENTRY* entry = FindOrAdd(script);
    if (!entry)
        return 0;

    const std::vector<int>& positions = entry->positions;
    const auto used = [&] { return std::ranges::find(positions, UNUSED) - positions.begin(); };
    if (entry->indexOfOffset.empty()) {
        // Runs backward so that the lowest index is written last and wins: offsets 40, 90, 90 map
        // 90 to 1. Slots from the first unused one on are left out.
        for (auto index = used() - 1; index >= 0; --index)
            entry->indexOfOffset[positions[index]] = static_cast<int>(index);
    }
    if (const auto found = entry->indexOfOffset.find(offset); found != entry->indexOfOffset.end())
        return found->second;
    return used() == VOICE_POS_MAX ? -1 : 0;
}

int CReadList::GetPosition(std::string_view script, int index) const
{
    if (index < 0 || !Seek(script))
        return TEXT_START;
    const std::vector<int>& positions = items_[cursor_].positions;
    return index < std::ssize(positions) && positions[index] != UNUSED ? positions[index] : TEXT_START;
}

bool CReadList::CheckRead(std::string_view script, int index, bool mark)
{
    tagREAD_ENTRY* entry = FindOrAdd(script);
    if (!entry || !IsMessageIndex(index))
        return false;
    const bool wasRead = entry->read[index];
    // A mark is only ever added here: passing false leaves an earlier one set.
    entry->read[index] = wasRead || mark;
    return wasRead;
}

bool CReadList::IsRead(std::string_view script, int index) const
{
    return IsMessageIndex(index) && Seek(script) && items_[cursor_].read[index];
}

bool CReadList::Save(std::string_view path) const
{
    std::string file;
    for (const tagREAD_ENTRY& entry : items_) {
        file.append(entry.script).push_back('\0');
        for (int index = 0; index < entry.positionCount; ++index)
            file += entry.read[index] ? MARK_READ : MARK_UNREAD;
        file += END_OF_RECORD;
    }
    return items_.empty() || WriteWholeFile(path, AsBytes(file));
}

bool CReadList::Load(std::string_view path)
{
    Clear();
    const std::optional<Bytes> file = ReadWholeFile(path);
    if (!file)
        return false;

    // Ends when Add refuses the name, as it does for the empty one left at the end of the data, or
    // when the list is full.
    for (std::string_view rest = AsText(*file); Add(TakeUntil(rest, '\0'));) {
        tagREAD_ENTRY& entry = items_.back();
        // The cut keeps the index within the bitset; marks beyond it are dropped with their
        // record.
        for (const char mark : TakeUntil(rest, END_OF_RECORD).substr(0, VOICE_POS_MAX))
            entry.read[entry.positionCount++] = mark == MARK_READ;
    }
    return true;
}

void CReadList::Clear()
{
    items_.clear();
    cursor_ = 0;
}

} // namespace velto
