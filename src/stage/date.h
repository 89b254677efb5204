// Today's date and the time, for a script to put on the screen.
#pragma once

#include <ctime>
#include <string>
#include <string_view>

namespace velto {

/// Replaces %y, %m, %d, %h, %n and %s, in either case, by full-width digits. Other letters give nothing.
std::string FormatDate(std::string_view format, const std::tm& time);

} // namespace velto
