#pragma once

#include "settings/dialogs/form.h"
#include "settings/dialogs/rules/option_model.h"

namespace velto {

/// The option dialog: a widget for each control of the model, which makes all the decisions.
class TOptionForm : public TForm {
public:
    TOptionForm();

    void ShowModal();

    void accept() override;

    /// Some settings have changed already, so Esc could not take them back and does nothing.
    void reject() override {}

private:
    void closeEvent(QCloseEvent* event) override;

    QLayout* BuildSheets();
    QWidget* Build(Control& control);
    QWidget* BuildBox(Control& control, QWidget* box);
    QWidget* BuildRow(Control& control);
    QWidget* BuildRadios(Control& control);
    QWidget* BuildCheck(Control& control);
    QWidget* BuildTrack(Control& control);
    QWidget* BuildList(Control& control);
    QWidget* BuildEdit(Control& control);
    QWidget* BuildFontSample(Control& control);
    QWidget* BuildButton(Control& control);

    /// Has the widget shown and enabled when the control is.
    void Follow(const Control& control, QWidget* widget);

    void Change(Control& control, int value = 0);
    void Refresh();
    std::optional<std::string> ChooseCursorFile(std::string_view current);

    OptionModel model_;
    QWidget* sheetNames_ = nullptr;
    std::vector<std::function<void()>> refreshers_; ///< Each makes a widget show what the model holds.
    bool refreshing_ = false;
};

} // namespace velto
