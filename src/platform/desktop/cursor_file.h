#pragma once

#include <QCursor>
#include <filesystem>
#include <optional>

namespace velto::platform {

/// A ".cur" file, or the first frame of an ".ani" file. Nothing when the file is missing or damaged.
std::optional<QCursor> ReadCursorFile(const std::filesystem::path& file);

} // namespace velto::platform
