/*
 * Gives the bench the solid colour it waits for on screen.
 */
#pragma once

#include <QRgb>

namespace velto {

inline constexpr QRgb BARE_COLOUR = qRgb(40, 80, 160);

} // namespace velto
