// What code that builds its own Qt widgets shares with the desktop.
#pragma once

#include "platform/encoding.h"

#include <QString>
#include <filesystem>

class QDialog;
class QWidget;

namespace velto::platform {

inline QString ToQString(std::string_view sjis)
{
    return QString::fromStdString(ToUtf8(sjis));
}

/// Characters that Shift-JIS cannot hold are dropped.
inline std::string FromQString(const QString& text)
{
    return ToSjis(text.toStdString());
}

inline QString PathToQString(const std::filesystem::path& path)
{
    return QString::fromLocal8Bit(path.c_str());
}

inline std::filesystem::path PathFromQString(const QString& path)
{
    return path.toLocal8Bit().toStdString();
}

/// The game's window, shown or not, as the parent of dialogs. It lives as long as the Desktop.
QWidget* DialogParent();

/// Shows the dialog modally, over whichever dialog is open already, and returns its result code. Use this
/// in place of QDialog::exec: it also works while a menu is open, and gives the focus back afterwards.
int RunModally(QDialog& dialog);

} // namespace velto::platform
