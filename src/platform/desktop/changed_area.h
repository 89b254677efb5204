#pragma once

#include "platform/screen.h"

#include <QRect>

namespace velto::platform {

/// The part of `whole` outside which the two lists draw the same. It looks at no texture's pixels.
QRect ChangedArea(const DrawList& before, const DrawList& after, QRect whole);

} // namespace velto::platform
