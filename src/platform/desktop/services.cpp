#include "platform/services.h"

#include "platform/desktop/toolkit.h"
#include "platform/desktop/x_screen_saver.h"

#include <QClipboard>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QProcess>
#include <QUrl>
#include <fstream>
#include <mntent.h>

namespace velto::platform {
namespace {

namespace fs = std::filesystem;

/// The kernel marks the drive, which for a partition is the folder above.
bool IsRemovableDevice(const fs::path& device)
{
    std::error_code error;
    const fs::path block = "/sys/class/block" / canonical(device, error).filename();
    if (error)
        return false;
    return std::ifstream(block / "removable").get() == '1' ||
           std::ifstream(block / "../removable").get() == '1';
}

bool IsRemovable(const mntent& mount)
{
    const std::string_view type = mount.mnt_type;
    const std::string_view folder = mount.mnt_dir;
    if (type == "iso9660" || type == "udf")
        return true;
    if (!std::string_view(mount.mnt_fsname).starts_with("/dev/"))
        return false;
    // External disks call themselves fixed, but desktops mount them here.
    return folder.starts_with("/media/") || folder.starts_with("/run/media/") ||
           IsRemovableDevice(mount.mnt_fsname);
}

} // namespace

void SetClipboardText(std::string_view text)
{
    QGuiApplication::clipboard()->setText(ToQString(text));
}

bool OpenWebPage(std::string_view address)
{
    const QUrl url(ToQString(address));
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool OpenDocument(const fs::path& file)
{
    std::error_code error;
    const fs::path found = canonical(file, error);
    return !error && QDesktopServices::openUrl(QUrl::fromLocalFile(PathToQString(found)));
}

bool StartProgram(std::string_view program, const std::vector<std::string>& arguments)
{
    QStringList words;
    for (const std::string& argument : arguments)
        words << ToQString(argument);
    return QProcess::startDetached(ToQString(program), words);
}

std::vector<fs::path> RemovableVolumes()
{
    std::vector<fs::path> volumes;
    if (FILE* table = setmntent("/proc/self/mounts", "r")) {
        while (const mntent* mount = getmntent(table)) {
            if (IsRemovable(*mount))
                volumes.emplace_back(mount->mnt_dir);
        }
        endmntent(table);
    }
    return volumes;
}

void KeepDisplayAwake()
{
    constexpr char SERVICE[] = "org.freedesktop.ScreenSaver";
    const QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.interface()->isServiceRegistered(SERVICE)) {
        // The desktop drops the request when our connection to the bus ends, so its answer is of no use.
        auto request =
            QDBusMessage::createMethodCall(SERVICE, "/org/freedesktop/ScreenSaver", SERVICE, "Inhibit");
        request << QGuiApplication::applicationName() << QString("ゲームを実行中");
        bus.send(request);
        return;
    }
    // A plain window manager leaves the saver to the X server.
    HoldOffXScreenSaver();
}

} // namespace velto::platform
