#pragma once

#include "settings/dialogs/form.h"

#include <QTimer>

class QTableWidget;

namespace velto {

/// The flag viewer, which stays open beside the running game.
class TFlagForm : public TForm {
public:
    TFlagForm();

    /// A script can assign millions of times a second, so the grids follow only as often as the eye can.
    void RefreshSoon();

private:
    void showEvent(QShowEvent* event) override;

    QLayout* BuildStartRow();
    QWidget* BuildMacroGroup();
    int Start() const;
    void RefreshGrids();

    QLineEdit* EdStart;
    QTableWidget* SgFlag;
    QTableWidget* SgSystem;
    QLineEdit* EdMacro;
    QLineEdit* EdDefine;
    QLineEdit* EdValue;
    QTimer refreshTimer_;
};

} // namespace velto
