#include "settings/dialogs/small_forms.h"

#include "data/file.h"
#include "platform/services.h"
#include "settings/dialogs/rules/text_filters.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

namespace velto {

using platform::FromQString;
using platform::ToQString;

namespace {

constexpr int COMMENT_EDIT_WIDTH = 520;
constexpr QSize LEAST_HELP_SIZE{360, 200};

/// Runs a filter on every change of an edit. It never sees what an input method is still composing.
class EditFilter : public QValidator {
public:
    using Filter = EditText (*)(const EditText&);

    EditFilter(Filter filter, QLineEdit* edit) : QValidator(edit), filter_(filter) {}

    State validate(QString& text, int& caret) const override
    {
        const EditText kept = filter_({FromQString(text.left(caret)), FromQString(text.mid(caret))});
        text = ToQString(kept.before + kept.after);
        caret = static_cast<int>(ToQString(kept.before).size());
        return Acceptable;
    }

private:
    Filter filter_;
};

QVBoxLayout* FixedColumn(QDialog* form)
{
    auto* column = new QVBoxLayout(form);
    column->setSizeConstraint(QLayout::SetFixedSize);
    return column;
}

/// The edit's text, unless the form is cancelled.
std::optional<std::string> AskText(QDialog& form, QLineEdit& edit)
{
    edit.selectAll();
    edit.setFocus();
    if (platform::RunModally(form) != QDialog::Accepted)
        return std::nullopt;
    return FromQString(edit.text());
}

QString HelpText()
{
    const std::optional<Bytes> file = ReadWholeFile(platform::ProgramFile(".hlp"));
    QString text = file ? ToQString(AsText(*file)).replace("\r\n", "\n") : "ファイルが無い";
    if (text.endsWith('\n'))
        text.chop(1);
    return text;
}

} // namespace

TNameForm::TNameForm() : TForm("名前の変更"), EdName(Make<QLineEdit>("EdName")), BtOk(MakeOkButton())
{
    EdName->setValidator(new EditFilter(FilterName, EdName));
    connect(EdName, &QLineEdit::textChanged, this,
            [this](const QString& name) { BtOk->setEnabled(!name.isEmpty()); });

    QPushButton* cancel = MakeCancelButton("BtCansel");
    // The default is no name at all, and the story then uses its own.
    QPushButton* useDefault = MakeButton("BtDefault", "デフォルト", [this] {
        EdName->clear();
        BtOk->setEnabled(true);
    });

    QVBoxLayout* column = FixedColumn(this);
    column->addWidget(new QLabel(QString("全角%1文字まで").arg(NAME_MAX_CHARS)));
    column->addWidget(EdName);
    column->addLayout(ButtonRow({BtOk, cancel, useDefault}));
}

std::string TNameForm::Ask(std::string_view name)
{
    const std::string given(name);
    EdName->setText(ToQString(given));
    BtOk->setEnabled(true);
    return AskText(*this, *EdName).value_or(given);
}

TComForm::TComForm() : TForm("コメントの入力"), EdComment(Make<QLineEdit>("EdComment"))
{
    EdComment->setValidator(new EditFilter(FilterComment, EdComment));
    EdComment->setMinimumWidth(COMMENT_EDIT_WIDTH);

    auto* entry = new QFormLayout;
    entry->addRow("コメント", EdComment);

    QVBoxLayout* column = FixedColumn(this);
    column->addWidget(new QLabel("［ＯＫ］で上書き"));
    column->addWidget(new QLabel("［キャンセル］でセーブしない"));
    column->addLayout(entry);
    column->addLayout(ButtonRow({MakeOkButton(), MakeCancelButton("BtCansel")}));
}

std::optional<std::string> TComForm::Ask(std::string_view comment)
{
    constexpr std::string_view NO_COMMENT = "\x01";
    EdComment->setText(comment == NO_COMMENT ? "" : ToQString(comment));
    return AskText(*this, *EdComment);
}

TDrvForm::TDrvForm() : TForm("ドライブの設定"), CBox(Make<QComboBox>("CBox"))
{
    CBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);

    QVBoxLayout* column = FixedColumn(this);
    column->addWidget(new QLabel("ゲームディスクの場所を指定して下さい"));
    column->addWidget(CBox);
    column->addLayout(ButtonRow({MakeOkButton("BtOk", "Ok")}));
}

std::optional<std::filesystem::path> TDrvForm::Ask()
{
    const std::vector<std::filesystem::path> volumes = platform::RemovableVolumes();
    CBox->clear();
    for (const std::filesystem::path& volume : volumes)
        CBox->addItem(platform::PathToQString(volume));
    if (platform::RunModally(*this) != Accepted || volumes.empty())
        return std::nullopt;
    return volumes[CBox->currentIndex()];
}

TJumpForm::TJumpForm() : TForm("スキップ先"), EdJump(Make<QLineEdit>("EdJump"))
{
    EdJump->setInputMethodHints(Qt::ImhPreferNumbers);

    auto* entry = new QFormLayout;
    entry->addRow("行番号", EdJump);

    QVBoxLayout* column = FixedColumn(this);
    column->addLayout(entry);
    column->addLayout(ButtonRow({MakeOkButton(), MakeCancelButton("BtCancel")}));
}

std::optional<std::string> TJumpForm::Ask()
{
    return AskText(*this, *EdJump);
}

void TJumpForm::Clear()
{
    EdJump->clear();
}

THelpForm::THelpForm() : TForm("キーボード説明")
{
    const QString text = HelpText();
    QPlainTextEdit* memo = MakeMemo("Memo1");
    memo->setFont(FixedPitchFont());
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setPlainText(text);

    // The whole text without scrolling, as far as the screen allows.
    const QFontMetrics metrics = memo->fontMetrics();
    const int margin = 2 * metrics.height();
    const QSize whole = metrics.size(Qt::TextExpandTabs, text, static_cast<int>(memo->tabStopDistance())) +
                        QSize(margin, margin);
    memo->setMinimumSize(whole.expandedTo(LEAST_HELP_SIZE).boundedTo(screen()->availableSize() * 0.8));

    QVBoxLayout* column = FixedColumn(this);
    column->addWidget(memo);
    column->addLayout(ButtonRow({MakeOkButton("BtClose", "閉じる")}));
}

} // namespace velto
