// The forms that ask for one thing, and the key help.
#pragma once

#include "settings/dialogs/form.h"

#include <optional>

class QComboBox;

namespace velto {

class TNameForm : public TForm {
public:
    TNameForm();

    /// Cancelling gives `name` back.
    std::string Ask(std::string_view name);

private:
    QLineEdit* EdName;
    QPushButton* BtOk;
};

class TComForm : public TForm {
public:
    TComForm();
    std::optional<std::string> Ask(std::string_view comment);

private:
    QLineEdit* EdComment;
};

class TDrvForm : public TForm {
public:
    TDrvForm();
    std::optional<std::filesystem::path> Ask();

private:
    QComboBox* CBox;
};

class TJumpForm : public TForm {
public:
    TJumpForm();
    std::optional<std::string> Ask();
    void Clear();

private:
    QLineEdit* EdJump;
};

class THelpForm : public TForm {
public:
    THelpForm();
};

} // namespace velto
