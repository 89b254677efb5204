/*
 * Sets up a private X server with a window manager and lets tests look at and operate the windows
 * on it. The constructor first clears and sets environment variables, then starts Xvfb, connects
 * to it and starts openbox, each step needing the one before. Questions about windows, pixels and
 * the screen saver go over the xcb connection, while keys and mouse actions are left to xdotool
 * processes that find the server through DISPLAY. On destruction the window manager ends first,
 * then the connection, the server and the temporary folder, in reverse order of the members.
 */
#include "desktop/harness/virtual_desktop.h"

#include "platform/geometry.h"

#include <QDir>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

namespace velto {
namespace {

/// Takes over an answer of the X server, which is null when the window has gone meanwhile.
template <typename Reply>
auto Own(Reply* reply)
{
    // xcb allocates its answers with malloc, so they are released with free and not with delete.
    return std::unique_ptr<Reply, void (*)(void*)>(reply, std::free);
}

void AwaitStart(Process& process, const std::string& name, const std::function<bool()>& ready)
{
    // An early exit ends the waiting at once instead of using up the whole patience. The second
    // ExitCode call tells that case from readiness, and a timeout ends in the same exception.
    if (!WaitUntil([&] { return process.ExitCode() || ready(); }) || process.ExitCode())
        throw std::runtime_error(name + " did not start: " + process.Output());
}

} // namespace

VirtualDesktop::VirtualDesktop(QSize screen) : screen_(screen), connection_(nullptr, xcb_disconnect)
{
    // Inherited values could lead Qt to another display, platform plugin, theme, scale or input
    // method than the tests expect.
    for (const char* name : {"WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_PLATFORMTHEME", "QT_SCALE_FACTOR",
                             "QT_IM_MODULE", "XMODIFIERS", "XDG_CURRENT_DESKTOP", "SESSION_MANAGER"})
        qunsetenv(name);
    qputenv("XDG_RUNTIME_DIR", home_.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home_.path().toLocal8Bit());
    qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    qputenv("LC_ALL", "C.UTF-8");
    StartServer();
    StartWindowManager();
}

void VirtualDesktop::StartServer()
{
    // The server picks a free display, and writes its number when it is ready.
    const std::string format =
        std::to_string(screen_.width()) + 'x' + std::to_string(screen_.height()) + "x24";
    const QString numberFile = home_.filePath("display");
    // The words after the script become $0 and $1, here the screen format, such as 1280x1024x24,
    // and the path of the file. The shell opens that file as descriptor 3, and exec puts Xvfb in
    // the shell's place, so the signals of Process reach the server itself.
    server_.emplace(std::vector<std::string>{"sh", "-c",
                                             R"(exec Xvfb -displayfd 3 -noreset -screen 0 "$0" 3>"$1")",
                                             format, numberFile.toStdString()});
    QByteArray number;
    AwaitStart(*server_, "Xvfb", [&] {
        QFile file(numberFile);
        // The line end proves that the number is complete: a lone "1" could be the beginning of
        // "12".
        return file.open(QIODevice::ReadOnly) && (number = file.readAll()).endsWith('\n');
    });
    qputenv("DISPLAY", ':' + number.trimmed());

    // Without a name, xcb_connect goes by DISPLAY, which therefore has to be set first.
    connection_.reset(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection_.get()))
        throw std::runtime_error("Cannot connect to Xvfb: " + server_->Output());
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_.get())).data->root;
}

void VirtualDesktop::StartWindowManager()
{
    // The echoed words land in the output that Process collects, where their appearance is the
    // sign of readiness.
    windowManager_.emplace(
        std::vector<std::string>{"openbox", "--sm-disable", "--startup", "echo managing windows"});
    AwaitStart(*windowManager_, "openbox",
               [this] { return windowManager_->Output().find("managing windows") != std::string::npos; });
}

std::string VirtualDesktop::Property(uint32_t window, std::string_view name) const
{
    // The length is counted in units of four bytes, so at most 4096 bytes of a property are read.
    constexpr uint32_t MAX_WORDS = 1024;
    xcb_connection_t* x = connection_.get();
    const auto atom =
        Own(xcb_intern_atom_reply(x, xcb_intern_atom(x, false, name.size(), name.data()), nullptr));
    // An unknown name is created by the request, so a null answer points to a lost connection and
    // not to a missing property.
    if (!atom)
        throw std::runtime_error("Xvfb has gone: " + server_->Output());
    const auto request = xcb_get_property(x, false, window, atom->atom, XCB_ATOM_ANY, 0, MAX_WORDS);
    const auto reply = Own(xcb_get_property_reply(x, request, nullptr));
    if (!reply)
        return {};
    return {static_cast<const char*>(xcb_get_property_value(reply.get())),
            size_t(xcb_get_property_value_length(reply.get()))};
}

DesktopWindow VirtualDesktop::ActiveWindow() const
{
    uint32_t id = 0;
    // Without this property nothing is copied and the id stays 0. Window then gets no answers from
    // the server and returns an empty DesktopWindow.
    Property(root_, "_NET_ACTIVE_WINDOW").copy(reinterpret_cast<char*>(&id), sizeof id);
    return Window(id);
}

DesktopWindow VirtualDesktop::Window(uint32_t id) const
{
    xcb_connection_t* x = connection_.get();
    const auto size = Own(xcb_get_geometry_reply(x, xcb_get_geometry(x, id), nullptr));
    // The geometry's own position is relative to the parent, which may be the window manager's
    // frame, so the window's origin is translated to the root window.
    const auto corner =
        Own(xcb_translate_coordinates_reply(x, xcb_translate_coordinates(x, id, root_, 0, 0), nullptr));
    if (!size || !corner)
        return {};
    return {id, Property(id, "_NET_WM_NAME"), QRect(corner->dst_x, corner->dst_y, size->width, size->height)};
}

QImage VirtualDesktop::Capture(QRect area) const
{
    xcb_connection_t* x = connection_.get();
    // The pixels belong to the reply, and QImage only wraps them, so the image returned must be a
    // copy made before the reply is freed.
    const auto request = xcb_get_image(x, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, int16_t(area.x()),
                                       int16_t(area.y()), area.width(), area.height(), ~0U);
    const auto reply = Own(xcb_get_image_reply(x, request, nullptr));
    if (!reply)
        throw std::runtime_error("The area to capture does not lie on the screen");
    // The conversion copies the pixels and makes them opaque.
    return QImage(xcb_get_image_data(reply.get()), area.width(), area.height(), QImage::Format_ARGB32)
        .convertToFormat(QImage::Format_RGB32);
}

void VirtualDesktop::SetScreenSaverTimeout(int seconds) const
{
    xcb_connection_t* x = connection_.get();
    xcb_set_screen_saver(x, int16_t(seconds), 0, XCB_BLANKING_DEFAULT, XCB_EXPOSURES_DEFAULT);
    // The reset starts the count of idle time afresh. Neither request has an answer to wait for,
    // so without the flush both could stay in the buffer.
    xcb_force_screen_saver(x, XCB_SCREEN_SAVER_RESET);
    xcb_flush(x);
}

bool VirtualDesktop::ScreenSaverIsOn() const
{
    xcb_connection_t* x = connection_.get();
    const auto info = Own(xcb_screensaver_query_info_reply(x, xcb_screensaver_query_info(x, root_), nullptr));
    if (!info)
        throw std::runtime_error("The server has no screen-saver extension");
    return info->state == XCB_SCREENSAVER_STATE_ON;
}

// Characters above 0x7F take one key code each, from the highest downwards; ASCII ones take none.
// A Unicode keysym is the code point plus 0x01000000, so U+042B becomes 0x0100042B. Each call
// starts at the highest code again and so replaces the keys of an earlier call.
void VirtualDesktop::AddKeysFor(std::string_view utf8) const
{
    constexpr xcb_keysym_t UNICODE_KEYSYMS = 0x01000000;
    xcb_connection_t* x = connection_.get();
    xcb_keycode_t key = xcb_get_setup(x)->max_keycode; // The last keys are those of rare keyboards.
    for (const char32_t character : QString::fromUtf8(utf8.data(), std::ssize(utf8)).toStdU32String()) {
        const xcb_keysym_t symbol = UNICODE_KEYSYMS | character;
        // The check waits for the server and returns null on success, so a non-null result is an
        // error.
        if (character > 0x7F &&
            Own(xcb_request_check(x, xcb_change_keyboard_mapping_checked(x, 1, key--, 1, &symbol))))
            throw std::runtime_error("Cannot change the keyboard's layout");
    }
}

void VirtualDesktop::MoveMouse(QPoint position) const
{
    Xdotool({"mousemove", std::to_string(position.x()), std::to_string(position.y())});
}

void VirtualDesktop::Xdotool(std::vector<std::string> arguments) const
{
    arguments.insert(arguments.begin(), "xdotool");
    Process xdotool(std::move(arguments));
    // An empty result also differs from 0, so running out of patience counts as a failure too.
    if (xdotool.Wait() != 0)
        throw std::runtime_error("xdotool failed: " + xdotool.Output());
}

QRect PictureArea(const DesktopWindow& window)
{
    // Only the top edge moves. If the window is 22 rows taller than SCREEN_HEIGHT, the top goes
    // down by 22 and the lowest SCREEN_HEIGHT rows remain.
    return window.area.adjusted(0, window.area.height() - SCREEN_HEIGHT, 0, 0);
}

int LargestDifference(const QImage& first, const QImage& second)
{
    // Channels differ by 255 at most, so 256 exceeds any tolerance a caller could sensibly allow.
    if (first.size() != second.size())
        return 256;
    // With four bytes per pixel in both pictures, the same offset means the same channel of the
    // same pixel, and the rows have no padding that could differ.
    const QImage a = first.convertToFormat(QImage::Format_RGB32);
    const QImage b = second.convertToFormat(QImage::Format_RGB32);
    const uchar* bytesOfA = a.constBits();
    const uchar* bytesOfB = b.constBits();
    int largest = 0;
    for (qsizetype i = 0, count = a.sizeInBytes(); i < count; ++i)
        largest = std::max(largest, std::abs(bytesOfA[i] - bytesOfB[i]));
    return largest;
}

void KeepScreenshot(const QImage& picture, const std::string& name)
{
    const QDir folder(VELTO_SCREENSHOT_FOLDER);
    if (!folder.mkpath(".") || !picture.save(folder.filePath(QString::fromStdString(name) + ".png")))
        throw std::runtime_error("Cannot write the screenshot " + name);
}

} // namespace velto
