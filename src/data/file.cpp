/*
 * Does the file work on POSIX descriptors, for an open CFile as well as for whole files by path.
 * Opening for reading looks for a host file, and opening for writing asks for a path to write to;
 * both then go through OpenRegularFile. Reads, writes and Seek share the descriptor's one
 * position. WriteWholeFile goes round CFile, because it must flush a second file before that takes
 * the old one's place.
 */
#include "data/file.h"

#include "data/text.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velto {
namespace {

namespace fs = std::filesystem;

constexpr int TM_FIRST_YEAR = 1900;

/// Only a regular file is opened: reading a pipe or a device might never end.
int OpenRegularFile(const fs::path& file, int flags)
{
    // O_NONBLOCK keeps the open itself from waiting on a pipe that has no writer, so that the
    // check below is reached. O_CLOEXEC keeps the descriptor from programs that are started later.
    const int descriptor = open(file.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
    struct stat status;
    if (descriptor < 0 || (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)))
        return descriptor;
    close(descriptor);
    return -1;
}

/// Repeats `read` or `write` until everything is moved or nothing more will be.
template <typename Call, typename Byte>
size_t Transfer(Call call, int descriptor, std::span<Byte> bytes)
{
    // One call may move less than it was asked to, and a signal may interrupt it before it moves
    // anything. After another error the count so far is returned, so callers compare it with what
    // they wanted.
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t moved = call(descriptor, bytes.data() + done, bytes.size() - done);
        if (moved > 0)
            done += moved;
        else if (moved == 0 || errno != EINTR)
            break;
    }
    return done;
}

/// A rename would go over a write-protected file too, and over one whose content we could not have read.
bool MayReplace(const fs::path& file)
{
    std::error_code error;
    return !fs::exists(file, error) ||
           (fs::is_regular_file(file, error) && access(file.c_str(), R_OK | W_OK) == 0);
}

bool WriteAndFlush(const fs::path& file, ByteView bytes)
{
    // What a kill left behind goes first, so that we never write through a link of that name.
    unlink(file.c_str());
    // O_EXCL makes this fail if the name is still taken after the unlink.
    const int descriptor = OpenRegularFile(file, O_WRONLY | O_CREAT | O_EXCL);
    if (descriptor < 0)
        return false;
    // The content must be on the disk before the rename, or a power cut could leave the new name
    // on an incomplete file.
    const bool written = Transfer(write, descriptor, bytes) == bytes.size() && fsync(descriptor) == 0;
    // Close comes first in the condition so that it also runs after a failed write.
    return close(descriptor) == 0 && written;
}

/// Makes a rename outlast a power cut. Not every file system can, and the file is whole either way.
void FlushFolder(const fs::path& folder)
{
    if (const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); descriptor >= 0) {
        fsync(descriptor);
        close(descriptor);
    }
}

} // namespace

bool CFile::Open(std::string_view path, Access access)
{
    Close();
    const bool reading = access == Access::Read;
    const int flags = reading ? O_RDONLY : O_CREAT | (access == Access::Write ? O_WRONLY | O_TRUNC : O_RDWR);
    if (const auto file = reading ? platform::FindHostFile(path) : platform::HostFileToWrite(path))
        descriptor_ = OpenRegularFile(*file, flags);
    return IsOpen();
}

bool CFile::Close()
{
    // The descriptor is forgotten as it is closed, so a second Close, such as the destructor's,
    // cannot close a number that the system has since given to another file.
    return IsOpen() && close(std::exchange(descriptor_, -1)) == 0;
}

size_t CFile::Read(std::span<uint8_t> buffer)
{
    return Transfer(read, descriptor_, buffer);
}

std::optional<Bytes> CFile::ReadBytes(uint64_t count)
{
    const off_t position = lseek(descriptor_, 0, SEEK_CUR);
    // At position 10 of a 100-byte file, a count of 90 passes and 91 does not. The limit is tested
    // before the sum, which therefore cannot overflow.
    if (position < 0 || count > MAX_WHOLE_FILE_SIZE || position + count > GetSize())
        return std::nullopt;
    Bytes bytes = AllocateBytes(count);
    if (Read(bytes) != count)
        return std::nullopt;
    return bytes;
}

size_t CFile::Write(ByteView bytes)
{
    return Transfer(write, descriptor_, bytes);
}

uint64_t CFile::GetSize() const
{
    struct stat status;
    return fstat(descriptor_, &status) == 0 ? status.st_size : 0;
}

bool CFile::Seek(int64_t distance, Origin origin)
{
    const int whence = origin == Origin::Start ? SEEK_SET : origin == Origin::Current ? SEEK_CUR : SEEK_END;
    // Going past the end succeeds, and the next read then moves nothing.
    return lseek(descriptor_, distance, whence) >= 0;
}

std::optional<FileTime> CFile::GetTime() const
{
    struct stat status;
    std::tm local{};
    if (fstat(descriptor_, &status) != 0 || !localtime_r(&status.st_mtim.tv_sec, &local))
        return std::nullopt;
    // The C library counts years from 1900 and months from 0: 104, 2 and 9 become 20040309.
    return FileTime{(local.tm_year + TM_FIRST_YEAR) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday,
                    local.tm_hour * 10000 + local.tm_min * 100 + local.tm_sec};
}

std::string CFile::GetTimeText() const
{
    const std::optional<FileTime> written = GetTime();
    if (!written)
        return "Error";
    const auto [date, time] = *written;
    return Format("%04d/%02d/%02d %02d:%02d", date / 10000, date / 100 % 100, date % 100, time / 10000,
                  time / 100 % 100);
}

bool CFile::SetTime(FileTime time)
{
    // Takes the digits apart again, the reverse of GetTime. With -1, mktime works out for itself
    // whether daylight saving time applied.
    std::tm local{.tm_sec = time.time % 100,
                  .tm_min = time.time / 100 % 100,
                  .tm_hour = time.time / 10000,
                  .tm_mday = time.date % 100,
                  .tm_mon = time.date / 100 % 100 - 1,
                  .tm_year = time.date / 10000 - TM_FIRST_YEAR,
                  .tm_isdst = -1};
    const timespec stamp{std::mktime(&local), 0};
    const timespec accessedAndWritten[] = {stamp, stamp};
    return IsOpen() && futimens(descriptor_, accessedAndWritten) == 0;
}

bool CFile::Delete(std::string_view path)
{
    const std::optional<fs::path> file = platform::FindHostFile(path);
    return file && unlink(file->c_str()) == 0;
}

bool LooseFileExists(std::string_view path)
{
    // The temporary closes the file again at once. A folder, or a file that may not be read,
    // counts as not there.
    return CFile().Open(path);
}

std::optional<Bytes> ReadWholeFile(std::string_view path)
{
    CFile file;
    // An empty file gives empty bytes, which is not the same as nothing.
    return file.Open(path) ? file.ReadBytes(file.GetSize()) : std::nullopt;
}

bool WriteWholeFile(std::string_view path, ByteView bytes)
{
    const std::optional<fs::path> file = platform::HostFileToWrite(path);
    if (!file || !MayReplace(*file))
        return false;

    // It lies in the same folder because a rename cannot cross file systems.
    const fs::path beside = file->native() + ".new";
    if (!WriteAndFlush(beside, bytes) || rename(beside.c_str(), file->c_str()) != 0) {
        unlink(beside.c_str());
        return false;
    }
    FlushFolder(file->parent_path());
    return true;
}

} // namespace velto
