#include "platform/desktop/x_screen_saver.h"

#include <QGuiApplication>

// Last, since its macros take names that Qt uses.
#include <X11/extensions/scrnsaver.h>

namespace velto::platform {

bool HoldOffXScreenSaver()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    int eventBase = 0;
    int errorBase = 0;
    if (!x11 || !XScreenSaverQueryExtension(x11->display(), &eventBase, &errorBase))
        return false;
    // The suspension covers the power saving timers too, and the server ends it when our connection closes.
    XScreenSaverSuspend(x11->display(), True);
    XFlush(x11->display());
    return true;
}

} // namespace velto::platform
