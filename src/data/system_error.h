#pragma once

#include <string_view>

namespace velto {

/// The source that the engine's own reports name.
inline constexpr std::string_view ERROR_SOURCE = "SCRIPT";

/// The modal "System Error" box. `place` is a fixed number that tells the reports apart, and `detail` is
/// usually the file concerned. Of `source` only the part after the last backslash is shown.
void ShowSystemError(std::string_view source, int place, std::string_view message,
                     std::string_view detail = {});

} // namespace velto
