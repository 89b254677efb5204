#pragma once

namespace velto {

/// Puts back whatever outlives a main form, so that the next one starts as it would in a new process. A
/// global that is added to the engine belongs here too.
void ResetProcessState();

} // namespace velto
