/*
 * Finds files on the host's disk for the game's paths, which are in Shift-JIS, use either slash
 * and need not match the disk's letter case. RouteOf decodes a path and splits it into names,
 * Follow walks them folder by folder, and a Listing gives each name as the disk spells it.
 * AdmitHostPath registers a host file or folder in `Admitted` and returns a marked path that
 * RouteOf looks up there. SetProgramPath has to come before any search for the game's files, which
 * otherwise starts at the current folder.
 */
#include "platform/files.h"

#include "platform/encoding.h"

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace velto::platform {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Time = std::chrono::sys_time<std::chrono::microseconds>;

constexpr std::string_view SEPARATORS = "\\/";

/// Begins the path of something admitted. No game's own file name can hold it.
constexpr char ADMITTED_MARK = '*';

// Only ASCII letters change: the bytes of other UTF-8 characters lie above them and stay as they
// are.
std::string Folded(std::string name)
{
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z')
            c += 'a' - 'A';
    }
    return name;
}

Time ToTime(const timespec& stamp)
{
    return Time(std::chrono::seconds(stamp.tv_sec) + std::chrono::microseconds(stamp.tv_nsec / 1000));
}

/// The names in one folder, read again whenever the folder's time stamps have moved.
class Listing {
public:
    /// False when there is no such folder.
    bool Refresh(const std::string& folder)
    {
        struct stat status;
        if (stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
            return false;
        // Taken before the folder is read, so a change during the reading moves the stamps seen
        // next time.
        const Stamp stamp{status.st_ino, ToTime(status.st_mtim), ToTime(status.st_ctim)};
        if (settled_ && stamp == stamp_)
            return true;

        // A second change within one tick of the disk's clock would leave the stamp as it is.
        const auto tick = status.st_mtim.tv_nsec == 0 ? 2100ms : 20ms;
        const Time now = std::chrono::time_point_cast<Time::duration>(std::chrono::system_clock::now());
        // A folder written 5 ms ago stays unsettled and is read again next time, even with the
        // same stamp; one written a minute ago is not. A stamp without nanoseconds is taken for a
        // coarse clock's, hence the longer tick.
        settled_ = std::chrono::abs(now - stamp.written) > tick;
        stamp_ = stamp;

        names_.clear();
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; entry != end; entry.increment(error))
            names_.emplace(Folded(entry->path().filename()), entry->path().filename());
        settled_ = settled_ && !error;
        return true;
    }

    /// How the disk spells `name`. Of several spellings, the very same one wins.
    const std::string* Spelling(const std::string& name) const
    {
        const std::string* found = nullptr;
        for (auto [each, end] = names_.equal_range(Folded(name)); each != end; ++each) {
            if (each->second == name)
                return &each->second;
            // The least in byte order, so the choice does not hang on the order of the hash table:
            // "DATA" goes before "Data".
            if (!found || each->second < *found)
                found = &each->second;
        }
        return found;
    }

private:
    struct Stamp {
        ino_t inode = 0;
        Time written;
        Time changed;
        bool operator==(const Stamp&) const = default;
    };

    Stamp stamp_;
    bool settled_ = false;
    std::unordered_multimap<std::string, std::string> names_;
};

/// A folder on the disk, and the UTF-8 names that lead on from it.
struct Route {
    std::string start;
    std::vector<std::string> names;
};

fs::path Program;
fs::path Folder = ".";
std::unordered_map<std::string, Route> Admitted;
std::unordered_map<std::string, Listing> Listings;

std::optional<Route> RouteOf(std::string_view path)
{
    Route route{Folder.native(), {}};
    if (path.starts_with(ADMITTED_MARK)) {
        if (const auto whole = Admitted.find(std::string(path)); whole != Admitted.end())
            return whole->second;
        // Not an admitted file, so the part up to the first backslash has to be an admitted
        // folder: "*1f\bg\a" looks up "*1f\" and leaves "bg\a" to follow.
        const auto folder = Admitted.find(std::string(path.substr(0, path.find('\\') + 1)));
        if (folder == Admitted.end())
            return std::nullopt;
        route = folder->second;
        path.remove_prefix(folder->first.size());
    }

    // Decoded first, since the second byte of a character can look like a backslash.
    const std::string text = ToUtf8(path);
    const bool absolute = text.find_first_of(SEPARATORS) == 0 || text.find(':') == 1;
    if (text.empty() || absolute || text.find('\0') != std::string::npos)
        return std::nullopt;

    for (size_t begin = 0, end = 0; begin < text.size(); begin = end + 1) {
        // Doubled separators and "." add no name, so "bg\.\a" gives "bg" and "a". A ".." refuses
        // the whole path, so that no route climbs above its start.
        end = std::min(text.find_first_of(SEPARATORS, begin), text.size());
        std::string name = text.substr(begin, end - begin);
        if (name == "..")
            return std::nullopt;
        if (!name.empty() && name != ".")
            route.names.push_back(std::move(name));
    }
    return route;
}

std::optional<fs::path> Follow(std::string_view path, bool lastMayBeNew)
{
    std::optional<Route> route = RouteOf(path);
    if (!route)
        return std::nullopt;

    std::string reached = std::move(route->start);
    for (const std::string& name : route->names) {
        Listing& listing = Listings[reached];
        if (!listing.Refresh(reached))
            return std::nullopt;
        const std::string* spelling = listing.Spelling(name);
        // Compares addresses, not text, since a folder earlier in the path can bear the same name.
        // Only the last name may be new; a missing folder fails even when writing.
        if (!spelling && !(lastMayBeNew && &name == &route->names.back()))
            return std::nullopt;
        reached.append("/").append(spelling ? *spelling : name);
    }
    return reached;
}

fs::path Absolute(const fs::path& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute;
}

} // namespace

// A relative path is resolved against the current folder, so this must run before that changes.
// Without a hit on PATH the process's own link decides, and an empty path comes back if that
// cannot be read.
fs::path LocateProgram(std::string_view startedAs)
{
    if (startedAs.find('/') != std::string_view::npos)
        return Absolute(startedAs);

    // A bare name was found on the search path.
    std::error_code error;
    const char* searchPath = std::getenv("PATH");
    std::istringstream folders(searchPath ? searchPath : "");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / startedAs;
        if (fs::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0)
            return Absolute(candidate);
    }
    return fs::read_symlink("/proc/self/exe", error);
}

void SetProgramPath(const fs::path& program)
{
    Program = Absolute(program);
    Folder = Program.parent_path();
}

std::string ProgramFile(std::string_view extension)
{
    // The file need not exist, since AdmitHostPath takes whatever is no folder for a file.
    // "/games/story" with ".ini" gives "/games/story.ini".
    return AdmitHostPath(fs::path(Program).replace_extension(extension));
}

const fs::path& GameFolderPath()
{
    return Folder;
}

std::optional<fs::path> FindHostFile(std::string_view path)
{
    return Follow(path, false);
}

std::optional<fs::path> HostFileToWrite(std::string_view path)
{
    return Follow(path, true);
}

std::vector<std::string> ListFiles(std::string_view folder, std::string_view extension)
{
    std::vector<std::string> names;
    const std::optional<fs::path> host = FindHostFile(folder);
    if (!host)
        return names;

    std::error_code error;
    for (fs::directory_iterator entry(*host, error), end; entry != end; entry.increment(error)) {
        const std::string name = entry->path().filename();
        const bool wanted = Folded(name).ends_with(Folded(std::string(extension)));
        // A name that changes on the way to Shift-JIS and back could not be found again by the
        // name returned.
        const bool reachable = ToUtf8(ToSjis(name)) == name;
        if (std::error_code ignored; wanted && reachable && entry->is_regular_file(ignored))
            names.push_back(ToSjis(name));
    }
    std::ranges::sort(names);
    return names;
}

std::string AdmitHostPath(const fs::path& fileOrFolder)
{
    // A hash, so that a dropped script has the same path, and with it the same read marks, in every run.
    const fs::path host = Absolute(fileOrFolder);
    std::ostringstream path;
    path << ADMITTED_MARK << std::hex << static_cast<uint32_t>(fs::hash_value(host)) << '\\';

    if (std::error_code error; fs::is_directory(host, error)) {
        // The path of a folder ends in its backslash, which is the key RouteOf cuts out when names
        // follow.
        Admitted[path.str()] = {host, {}};
    } else {
        path << ToSjis(host.filename().native());
        // The route keeps the host's own spelling, so the file is found even if Shift-JIS lacks
        // some of its characters.
        Admitted[path.str()] = {host.parent_path(), {host.filename()}};
    }
    return path.str();
}

} // namespace velto::platform
