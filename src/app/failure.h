#pragma once

#include "platform/encoding.h"
#include "platform/services.h"
#include "script/shell.h"

namespace velto {

/// The main form's own error box.
inline void ReportFailure(std::string_view text)
{
    platform::ShowMessage(APP_CAPTION, text, platform::Icon::Error);
}

/// Names only the file: the folder of an admitted path would mean nothing to the player.
inline void ReportUnwritable(std::string_view path)
{
    ReportFailure("ファイルに書き込めません\n"_sj + std::string(path.substr(path.find('\\') + 1)));
}

} // namespace velto
