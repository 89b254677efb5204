// Every file is read and written through here, by its engine path (see platform/files.h). Nothing here shows
// a message: the callers decide what to report.
#pragma once

#include "data/bytes.h"
#include "platform/files.h"

#include <compare>
#include <optional>
#include <string>

namespace velto {

/// Local time in decimal digits: 9 March 2004, 07:05:02 is {20040309, 70502}.
struct FileTime {
    int date = 0;
    int time = 0;
    auto operator<=>(const FileTime&) const = default; // NOLINT(modernize-use-nullptr)
};

/// While it is closed, every operation answers false, 0 or nothing.
class CFile {
public:
    enum class Access {
        Read,      ///< The file must exist.
        Write,     ///< Creates the file or empties it. For anything worth keeping, use WriteWholeFile.
        ReadWrite, ///< Creates the file when it is missing.
    };
    enum class Origin { Start, Current, End };

    CFile() = default;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    ~CFile() { Close(); }

    bool Open(std::string_view path, Access access = Access::Read);
    bool Close();
    bool IsOpen() const { return descriptor_ >= 0; }

    /// Both answer how many bytes were moved.
    size_t Read(std::span<uint8_t> buffer);
    size_t Write(ByteView bytes);

    /// All of the next `count` bytes or nothing. No memory is taken for more than the file holds.
    std::optional<Bytes> ReadBytes(uint64_t count);

    uint64_t GetSize() const;
    bool Seek(int64_t distance, Origin origin = Origin::Start);

    /// When the file was last written.
    std::optional<FileTime> GetTime() const;

    /// The same as "2004/03/09 07:05", or "Error".
    std::string GetTimeText() const;
    bool SetTime(FileTime time);

    static bool Delete(std::string_view path);

private:
    int descriptor_ = -1;
};

/// Nothing larger is read into memory.
inline constexpr size_t MAX_WHOLE_FILE_SIZE = size_t{1} << 30;

/// Whether the disk has the file. The archives are not asked.
bool LooseFileExists(std::string_view path);

/// Nothing when the file is missing or cannot be read to its end.
std::optional<Bytes> ReadWholeFile(std::string_view path);

/// Writes beside the old file, flushes, and renames over it: a kill or a full disk leaves the old file whole.
[[nodiscard]] bool WriteWholeFile(std::string_view path, ByteView bytes);

} // namespace velto
