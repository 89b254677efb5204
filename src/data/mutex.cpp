#include "data/mutex.h"

#include "data/text.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace velto {
namespace {

/// -1 unless the file is the user's own: another user must not be able to keep the game from starting.
int OpenLockFile(const std::string& path)
{
    const int descriptor = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    struct stat status;
    if (descriptor < 0 || (fstat(descriptor, &status) == 0 && status.st_uid == geteuid()))
        return descriptor;
    close(descriptor);
    return -1;
}

} // namespace

bool CMutex::Create(std::string_view name)
{
    Close();
    if (const char* folder = std::getenv("XDG_RUNTIME_DIR"); folder && *folder)
        descriptor_ = OpenLockFile(Format("%s/%s", folder, name));
    if (descriptor_ < 0)
        descriptor_ = OpenLockFile(Format("/tmp/velto-%u-%s", geteuid(), name));

    if (flock(descriptor_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK)
        return true;
    Close();
    return false;
}

void CMutex::Close()
{
    if (descriptor_ >= 0)
        close(std::exchange(descriptor_, -1));
}

} // namespace velto
