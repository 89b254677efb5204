// What the eight forms share.
#pragma once

#include "platform/desktop/toolkit.h"

#include <QDialog>
#include <QFont>
#include <initializer_list>

class QHBoxLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velto {

/// A dialog of the game's window, which opens in the middle of the screen.
class TForm : public QDialog {
public:
    void setVisible(bool visible) override;

    /// Shows the form and lets the game go on.
    void ShowModeless();

protected:
    explicit TForm(const QString& caption);

    /// A control of this form, known by its name.
    template <typename Widget, typename... Arguments>
    Widget* Make(const char* name, const Arguments&... arguments)
    {
        auto* widget = new Widget(arguments..., this);
        widget->setObjectName(name);
        return widget;
    }

    /// Enter presses only a button that was made the default.
    QPushButton* MakeButton(const char* name, const QString& caption, std::function<void()> click);
    QPushButton* MakeOkButton(const char* name = "BtOk", const QString& caption = "OK");
    QPushButton* MakeCancelButton(const char* name);

    QLineEdit* MakeReadOnlyEdit(const char* name);
    QPlainTextEdit* MakeMemo(const char* name);
};

/// At the right end of their line.
QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons);

/// That face or, when it is not installed, a fixed-pitch Japanese one.
QFont JapaneseFont(const QString& face);

/// For text that is laid out in columns.
QFont FixedPitchFont();

} // namespace velto
