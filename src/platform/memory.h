#pragma once

#include <cstddef>

namespace velto::platform {

/// A hint that all of this fresh memory is about to be written. Getting its pages in one go costs a fraction
/// of taking a fault for each, which is most of the time that loading a picture takes.
void PrepareToFill(void* memory, size_t bytes);

} // namespace velto::platform
