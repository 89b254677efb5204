#pragma once

namespace velto::platform {

/// Asks an X server to hold off its own screen saver and display power saving for as long as our connection
/// lives, so that they come back by themselves when the program ends. False when there is no X server or it
/// lacks the screen-saver extension.
bool HoldOffXScreenSaver();

} // namespace velto::platform
