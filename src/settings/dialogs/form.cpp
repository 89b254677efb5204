/*
 * Supplies what the dialogs have in common: a parent, a place on the screen, named controls,
 * buttons and fonts. Centring sits in setVisible because both show() and a modal run pass through
 * it. Controls made here are children of the form, which deletes them.
 */
#include "settings/dialogs/form.h"

#include <QBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>

namespace velto {

TForm::TForm(const QString& caption) : QDialog(platform::DialogParent())
{
    setWindowTitle(caption);
}

void TForm::setVisible(bool visible)
{
    // A form that stays open beside the game comes back where it was left.
    if (visible && !isVisible() && (isModal() || !testAttribute(Qt::WA_Moved))) {
        // The layout is brought up to date first, so that the centre is worked out from the final
        // size. The move below sets WA_Moved, so a modeless form is centred only the first time, a
        // modal one at each showing.
        layout()->activate();
        if (!testAttribute(Qt::WA_Resized))
            adjustSize();
        move(parentWidget()->screen()->geometry().center() - rect().center());
    }
    QDialog::setVisible(visible);
}

void TForm::ShowModeless()
{
    show();
    raise();
    activateWindow();
}

QPushButton* TForm::MakeButton(const char* name, const QString& caption, std::function<void()> click)
{
    auto* button = Make<QPushButton>(name, caption);
    // Push buttons in a QDialog are auto-default unless told otherwise.
    button->setAutoDefault(false);
    connect(button, &QPushButton::clicked, this, std::move(click));
    return button;
}

QPushButton* TForm::MakeOkButton(const char* name, const QString& caption)
{
    QPushButton* button = MakeButton(name, caption, [this] { accept(); });
    button->setDefault(true);
    return button;
}

QPushButton* TForm::MakeCancelButton(const char* name)
{
    QPushButton* button = MakeButton(name, "キャンセル", [this] { reject(); });
    button->setAutoDefault(true); // While it has the focus, Enter must not mean OK.
    return button;
}

QLineEdit* TForm::MakeReadOnlyEdit(const char* name)
{
    auto* edit = Make<QLineEdit>(name);
    edit->setReadOnly(true);
    return edit;
}

QPlainTextEdit* TForm::MakeMemo(const char* name)
{
    auto* memo = Make<QPlainTextEdit>(name);
    memo->setReadOnly(true);
    return memo;
}

QHBoxLayout* ButtonRow(std::initializer_list<QPushButton*> buttons)
{
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton* button : buttons)
        row->addWidget(button);
    return row;
}

QFont JapaneseFont(const QString& face)
{
    QFont font;
    font.setFamilies({face, "IPAGothic", "Noto Sans Mono CJK JP"});
    font.setStyleHint(QFont::Monospace);
    return font;
}

QFont FixedPitchFont()
{
    QFont font = JapaneseFont("ＭＳ ゴシック");
    // In pixels, like the table cells that hold this text, so the two keep their proportion.
    font.setPixelSize(12);
    return font;
}

} // namespace velto
