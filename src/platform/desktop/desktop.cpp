#include "platform/desktop/desktop.h"

#include "platform/desktop/event_pump.h"
#include "platform/desktop/game_window.h"
#include "platform/desktop/icon.h"
#include "platform/screen.h"

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>

namespace velto::platform {
namespace {

/// Qt aborts when none of the platforms it is given starts. This one always does, and shows nothing.
constexpr char NO_DISPLAY[] = "minimal";

QByteArray PlatformsToTry(bool preferX11)
{
    QByteArrayList platforms;
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        platforms << qgetenv("QT_QPA_PLATFORM");
    } else {
        if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
            platforms << "wayland";
        if (!qEnvironmentVariableIsEmpty("DISPLAY"))
            platforms.insert(preferX11 ? 0 : platforms.size(), "xcb");
    }
    return (platforms << NO_DISPLAY).join(';');
}

void CreateApplication(bool withoutOpenGL)
{
    // On Wayland Qt loads the driver before it draws a frame around a window. Without that frame some
    // desktops show no title bar, so their X11 server is the better place.
    if (withoutOpenGL)
        qputenv("QT_WAYLAND_DISABLE_WINDOWDECORATION", "1");

    // Qt keeps referring to its arguments. It is not shown the player's, which are the game's own.
    static char name[] = "velto";
    static char option[] = "-platform";
    static QByteArray platforms;
    static std::array<char*, 4> arguments;
    static int count;
    platforms = PlatformsToTry(withoutOpenGL);
    arguments = {name, option, platforms.data(), nullptr};
    count = 3;
    new QApplication(count, arguments.data());
} // NOLINT(clang-analyzer-cplusplus.NewDeleteLeaks): it lives on as qApp.

/// Left to itself, Qt takes kana from one stand-in font and kanji from another, often a Chinese one.
void PreferJapaneseFont()
{
    QFont font = QApplication::font();
    if (QFontDatabase::writingSystems(QFontInfo(font).family()).contains(QFontDatabase::Japanese))
        return;
    for (const char* family : {"Noto Sans CJK JP", "IPAexGothic", "IPAPGothic"}) {
        if (QFontDatabase::hasFamily(family)) {
            font.setFamily(family);
            QApplication::setFont(font);
            return;
        }
    }
}

/// For the texts that Qt brings along: the font dialog and the menus of edit fields.
void TranslateToolkit()
{
    auto* translator = new QTranslator(qApp);
    if (translator->load("qtbase_ja", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

Desktop::Desktop(bool withoutOpenGL)
{
    CreateApplication(withoutOpenGL);
    if (!*this) {
        std::fputs("VELTO cannot open its window: there is no display (X11 or Wayland) to connect to.\n",
                   stderr);
        return;
    }
    // The game decides when it ends.
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setQuitLockEnabled(false);
    QApplication::setWindowIcon(DrawIcon());
    PreferJapaneseFont();
    TranslateToolkit();
    TheWindow = new GameWindow;
}

Desktop::~Desktop()
{
    CancelPendingWork();
    CloseAcceleratedDevice();
    delete std::exchange(TheWindow, nullptr);
    delete qApp;
}

Desktop::operator bool() const
{
    return QApplication::platformName() != NO_DISPLAY;
}

} // namespace velto::platform
