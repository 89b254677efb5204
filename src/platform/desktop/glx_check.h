#pragma once

namespace velto::platform {

/// True on an X11 desktop whose OpenGL driver is missing or broken. Asked for a context there, Qt does not
/// fail but aborts the program.
bool IsGlxUnusable();

} // namespace velto::platform
