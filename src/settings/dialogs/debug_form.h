#pragma once

#include "settings/dialogs/dialogs.h"
#include "settings/dialogs/form.h"

namespace velto {

/// Shows a script error, or the running line and its scene.
class TDebugForm : public TForm {
public:
    TDebugForm();

    void ShowModal(const DebugReport& report);
    void setVisible(bool visible) override;

private:
    QLayout* BuildScene();
    QWidget* BuildEditorGroup();
    void ShowLines(const std::vector<std::string>& lines);

    QLineEdit* EdLine;
    QPlainTextEdit* Memo;
    QPushButton* BtUnread = nullptr;
    std::vector<QLineEdit*> sceneEdits_;
    std::vector<std::pair<QLineEdit*, std::string*>> editorSettings_;
};

} // namespace velto
