#pragma once

#include <QIcon>

namespace velto::platform {

/// The program's icon: a speech balloon against an evening sky, holding the mark that waits for a click.
QIcon DrawIcon();

} // namespace velto::platform
