#pragma once

namespace velto::platform {

/// Stops the timers and drops the posted actions, whose targets go away with the window.
void CancelPendingWork();

} // namespace velto::platform
