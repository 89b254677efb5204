/*
 * Turns the tree of controls in OptionModel into widgets and keeps the two in step. Build picks a
 * builder by the control's kind; the builder connects the widget's signals to the model and adds
 * to refreshers_ a function that copies the model back into the widget. Change hands a new value
 * to the model and then refreshes the whole form, so that other controls the model altered show it
 * too. The lambdas keep references to the controls, so the tree must stay where it is in memory
 * once the form is built.
 */
#include "settings/dialogs/option_form.h"

#include "app/main_form.h"
#include "platform/files.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSlider>
#include <QStackedWidget>

namespace velto {
namespace {

using Kind = Control::Kind;

constexpr QSize LEAST_SHEET_SIZE{423, 380};
constexpr int SHEET_NAME_PADDING = 10;
constexpr int LEAST_SWITCH_WIDTH = 64; ///< Lines up the track bars that follow switches.
constexpr int FONT_SAMPLE_HEIGHT = 18;

QString FromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

template <typename Widget>
Widget* Named(std::string_view name, Widget* widget)
{
    widget->setObjectName(FromUtf8(name));
    return widget;
}

QHBoxLayout* Line(QWidget* owner)
{
    auto* line = new QHBoxLayout(owner);
    line->setContentsMargins({});
    return line;
}

/// The others draw their own captions.
bool NeedsCaptionLabel(const Control& control)
{
    return (control.kind == Kind::Track || control.kind == Kind::List) && !control.caption.empty();
}

/// Wide enough for every reading, so that the slider keeps its length.
QLabel* MakeReadingLabel(const Control& trackBar)
{
    auto* label = Named(trackBar.label, new QLabel);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance("0.00秒"));
    return label;
}

} // namespace

TOptionForm::TOptionForm()
    : TForm("詳細設定"), model_([this](std::string_view current) { return ChooseCursorFile(current); })
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    QPushButton* reset = MakeButton("BtReset", "デフォルトに更新", [this] {
        model_.ResetToDefaults();
        Refresh();
    });
    QPushButton* cancel = MakeButton("BtCancel", "キャンセル", [this] {
        model_.Cancel();
        // reject() is overridden to do nothing, so only done() can close the form with this
        // result.
        done(Rejected);
    });
    reset->hide();
    cancel->hide();

    auto* column = new QVBoxLayout(this);
    // The form takes the size of its contents, and follows when controls are hidden or shown.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(BuildSheets());
    column->addLayout(ButtonRow({reset, MakeOkButton(), cancel}));
}

void TOptionForm::ShowModal()
{
    // The form is kept between showings, so its widgets still hold the old values until the model
    // is loaded and Refresh has run.
    model_.Load();
    Refresh();
    sheetNames_->setFocus();
    platform::RunModally(*this);
}

void TOptionForm::accept()
{
    // OK and the close box both end up here, so this is the one place where the settings are
    // confirmed.
    model_.Confirm();
    TForm::accept();
}

// Some desktops draw a close box whatever they are asked. There it means OK.
void TOptionForm::closeEvent(QCloseEvent* /*event*/)
{
    // The base handler would call reject(), which is empty here, and the form would stay open.
    accept();
}

// Fourteen tabs would not fit in a line, so the sheets' names stand in a list beside them.
QLayout* TOptionForm::BuildSheets()
{
    auto* names = Make<QListWidget>("SheetNames");
    sheetNames_ = names;
    auto* pages = Make<QStackedWidget>("PageControl");
    pages->setMinimumSize(LEAST_SHEET_SIZE);
    for (Control& sheet : model_.Sheets) {
        auto* name = new QListWidgetItem(FromUtf8(sheet.caption), names);
        const QSize text = names->fontMetrics().size(0, name->text());
        name->setSizeHint(text + QSize(3 * SHEET_NAME_PADDING, SHEET_NAME_PADDING));
        pages->addWidget(Build(sheet));
        // A hidden name keeps its row number, so the rows of the list, the pages and model_.Page
        // go on matching.
        refreshers_.emplace_back([name, &sheet] { name->setHidden(!sheet.shown); });
    }
    const int frame = 2 * names->frameWidth();
    // Measured before any name is hidden, so the list has room for all of them.
    names->setFixedWidth(names->sizeHintForColumn(0) + frame);
    names->setMinimumHeight(names->count() * names->sizeHintForRow(0) + frame);

    connect(names, &QListWidget::currentRowChanged, this, [this, pages](int row) {
        model_.Page = row;
        pages->setCurrentIndex(row);
    });
    // If the row differs, this emits currentRowChanged, which turns the page and stores the same
    // number in Page again.
    refreshers_.emplace_back([this, names] { names->setCurrentRow(model_.Page); });

    auto* line = new QHBoxLayout;
    line->addWidget(names);
    line->addSpacing(SHEET_NAME_PADDING / 2);
    line->addWidget(pages);
    return line;
}

QWidget* TOptionForm::Build(Control& control)
{
    switch (control.kind) {
    case Kind::Sheet: return BuildBox(control, Named(control.name, new QWidget));
    case Kind::Group: return BuildBox(control, new QGroupBox(FromUtf8(control.caption)));
    case Kind::Row: return BuildRow(control);
    case Kind::Radios: return BuildRadios(control);
    case Kind::Radio: return Named(control.name, new QRadioButton(FromUtf8(control.caption)));
    case Kind::Check: return BuildCheck(control);
    case Kind::Track: return BuildTrack(control);
    case Kind::List: return BuildList(control);
    case Kind::Edit: return BuildEdit(control);
    case Kind::FontSample: return BuildFontSample(control);
    case Kind::Button: return BuildButton(control);
    case Kind::Note: break;
    }
    // A note consists of its caption alone.
    return new QLabel(FromUtf8(control.caption));
}

QWidget* TOptionForm::BuildBox(Control& control, QWidget* box)
{
    auto* grid = new QGridLayout(box);
    grid->setColumnStretch(1, 1);
    int row = 0;
    for (Control& child : control.children) {
        QWidget* widget = Build(child);
        // Tracks and lists get their caption in column 0 and the widget in column 1; other kinds
        // span both columns.
        if (NeedsCaptionLabel(child)) {
            auto* caption = new QLabel(FromUtf8(child.caption));
            grid->addWidget(caption, row, 0);
            grid->addWidget(widget, row, 1);
            // The caption is a widget of its own, so it has to be hidden and greyed along with the
            // control.
            Follow(child, caption);
        } else {
            grid->addWidget(widget, row, 0, 1, 2);
        }
        Follow(child, widget);
        ++row;
    }
    if (control.kind == Kind::Sheet) {
        grid->setContentsMargins({});
        // `row` is now one past the last child. With three children in rows 0 to 2, row 3 takes
        // the spare height and keeps them at the top.
        grid->setRowStretch(row, 1);
    }
    return box;
}

QWidget* TOptionForm::BuildRow(Control& control)
{
    auto* row = new QWidget;
    QHBoxLayout* line = Line(row);
    for (Control& child : control.children) {
        QWidget* widget = Build(child);
        if (child.kind == Kind::Check)
            widget->setMinimumWidth(std::max(widget->sizeHint().width(), LEAST_SWITCH_WIDTH));
        // Checks and buttons keep their own width, and the other kinds share what is left.
        line->addWidget(widget, child.kind == Kind::Check || child.kind == Kind::Button ? 0 : 1);
        Follow(child, widget);
    }
    return row;
}

QWidget* TOptionForm::BuildRadios(Control& control)
{
    auto* row = new QWidget;
    QHBoxLayout* line = Line(row);
    auto* group = Named(control.name, new QButtonGroup(row));
    for (Control& child : control.children) {
        // The cast holds only while the children of a Radios control are all of kind Radio.
        auto* button = static_cast<QRadioButton*>(Build(child));
        // The count is taken before the button joins the line, so the ids run 0, 1, 2 and equal
        // the control's value for that choice.
        group->addButton(button, line->count());
        line->addWidget(button);
    }
    line->addStretch();
    // idClicked reports clicks, not setChecked, so the refresher below does not set it off.
    connect(group, &QButtonGroup::idClicked, this, [this, &control](int id) { Change(control, id); });
    refreshers_.emplace_back([group, &control] {
        // An exclusive group would refuse to have none checked.
        group->setExclusive(false);
        // A value that matches no id leaves all the buttons unchecked.
        for (QAbstractButton* button : group->buttons())
            button->setChecked(group->id(button) == control.value);
        group->setExclusive(true);
    });
    return row;
}

QWidget* TOptionForm::BuildCheck(Control& control)
{
    auto* check = Named(control.name, new QCheckBox(FromUtf8(control.caption)));
    connect(check, &QCheckBox::toggled, this, [this, &control](bool checked) { Change(control, checked); });
    refreshers_.emplace_back([check, &control] { check->setChecked(control.value); });
    return check;
}

QWidget* TOptionForm::BuildTrack(Control& control)
{
    auto* slider = Named(control.name, new QSlider(Qt::Horizontal));
    slider->setRange(0, control.maximum);
    // A sixteenth of the range, but at least 1: a maximum of 255 gives 16, and a maximum of 10
    // gives 11 / 16 = 0, raised to 1.
    slider->setPageStep(std::max(1, (control.maximum + 1) / 16));
    connect(slider, &QSlider::valueChanged, this, [this, &control](int value) { Change(control, value); });
    refreshers_.emplace_back([slider, &control] { slider->setValue(control.value); });

    auto* row = new QWidget;
    QHBoxLayout* line = Line(row);
    line->addWidget(slider, 1);
    if (!control.lowEnd.empty()) {
        // The slider is in the line already, so the low end goes in before it. The high end is
        // shown only together with a low end.
        line->insertWidget(0, new QLabel(FromUtf8(control.lowEnd)));
        line->addWidget(new QLabel(FromUtf8(control.highEnd)));
    }
    if (control.reading) {
        QLabel* label = MakeReadingLabel(control);
        line->addWidget(label);
        // Dragging the slider calls Change, and its Refresh brings this text up to date.
        refreshers_.emplace_back(
            [label, &control] { label->setText(FromUtf8(control.reading(control.value))); });
    }
    return row;
}

QWidget* TOptionForm::BuildList(Control& control)
{
    auto* list = Named(control.name, new QComboBox);
    list->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    connect(list, &QComboBox::currentIndexChanged, this,
            [this, &control](int index) { Change(control, index); });
    // `listed` remembers what the box holds, so it is refilled only when the items differ. The
    // index is set last, because clearing and refilling change it.
    refreshers_.emplace_back([list, &control, listed = std::vector<std::string>()]() mutable {
        if (listed != control.items) {
            listed = control.items;
            list->clear();
            for (const std::string& item : listed)
                list->addItem(FromUtf8(item));
        }
        list->setCurrentIndex(control.value);
    });
    return list;
}

QWidget* TOptionForm::BuildEdit(Control& control)
{
    auto* edit = Named(control.name, new QLineEdit);
    // For an edit, a maximum of 0 means read-only.
    edit->setReadOnly(control.maximum == 0);
    // textEdited comes from typing, not from setText. The text goes straight into the model
    // without a Refresh, whose setText would send the cursor to the end at each key.
    connect(edit, &QLineEdit::textEdited, this,
            [&control](const QString& text) { control.text = platform::FromQString(text); });
    refreshers_.emplace_back([edit, &control] { edit->setText(platform::ToQString(control.text)); });
    return edit;
}

QWidget* TOptionForm::BuildFontSample(Control& control)
{
    auto* sample = Named(control.name, new QLabel);
    // Keeps a face name from being read as rich text.
    sample->setTextFormat(Qt::PlainText);
    // The sample ignores the control's value and asks the main form for the chosen font at each
    // refresh. Its height stays the same whatever size was chosen.
    refreshers_.emplace_back([sample] {
        const platform::FontChoice chosen = TMainForm::ChosenFont();
        const QString face = platform::ToQString(chosen.face);
        QFont font = JapaneseFont(face);
        font.setPixelSize(FONT_SAMPLE_HEIGHT);
        font.setBold(chosen.bold);
        font.setItalic(chosen.italic);
        sample->setFont(font);
        sample->setText(face);
    });
    return sample;
}

QWidget* TOptionForm::BuildButton(Control& control)
{
    // Named replaces the empty name given to MakeButton.
    return Named(control.name,
                 MakeButton("", FromUtf8(control.caption), [this, &control] { Change(control); }));
}

void TOptionForm::Follow(const Control& control, QWidget* widget)
{
    refreshers_.emplace_back([widget, &control] {
        widget->setHidden(!control.shown);
        widget->setEnabled(control.IsEnabled());
    });
}

void TOptionForm::Change(Control& control, int value)
{
    // setChecked, setValue and setCurrentIndex emit the same signals as the user does. Without
    // this test, a Refresh would start others inside itself and write passing values into the
    // model, such as the -1 of a list being cleared.
    if (refreshing_)
        return;
    OptionModel::Change(control, value);
    Refresh();
}

void TOptionForm::Refresh()
{
    // The guard puts the old value back however the function is left, even by an exception.
    const QScopedValueRollback guard(refreshing_, true);
    for (const auto& refresh : refreshers_)
        refresh();
}

std::optional<std::string> TOptionForm::ChooseCursorFile(std::string_view current)
{
    // A relative path is taken from the game folder; an absolute one replaces it.
    const std::filesystem::path start = platform::GameFolderPath() / ToUtf8(current);
    QFileDialog dialog(this, "マウスカーソル", platform::PathToQString(start),
                       "マウスカーソル (*.cur *.ani)");
    dialog.setFileMode(QFileDialog::ExistingFile);
    // Added to a name typed without a suffix.
    dialog.setDefaultSuffix("cur");
    if (platform::RunModally(dialog) != Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return platform::FromQString(dialog.selectedFiles().front());
}

} // namespace velto
