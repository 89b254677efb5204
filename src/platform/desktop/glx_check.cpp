/*
 * Asks the default X11 screen for a configuration that can draw RGBA into a window, and takes
 * finding none to mean that GLX is unusable. Without X11 the answer is false.
 */
#include "platform/desktop/glx_check.h"

#include <QGuiApplication>

// Last, since its macros take names that Qt uses.
#include <GL/glx.h>

namespace velto::platform {

bool IsGlxUnusable()
{
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11)
        return false;
    constexpr int COLOUR_WINDOW[] = {GLX_RENDER_TYPE, GLX_RGBA_BIT, GLX_DRAWABLE_TYPE, GLX_WINDOW_BIT, None};
    int count = 0;
    // The list belongs to the caller and is freed at once, as only the count matters.
    if (GLXFBConfig* configs =
            glXChooseFBConfig(x11->display(), XDefaultScreen(x11->display()), COLOUR_WINDOW, &count))
        XFree(configs);
    return count == 0;
}

} // namespace velto::platform
