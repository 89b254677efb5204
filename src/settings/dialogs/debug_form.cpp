/*
 * Builds the debug dialog, which doubles as the script-error box, and fills it from a DebugReport.
 * The constructor creates the widgets once and records them in two lists: read-only scene fields,
 * matched by position to a static table, and editor settings, each paired with the option it
 * edits. ShowModal then refreshes everything before running the dialog. Typing in an editor field
 * changes the option at once, so closing the dialog has nothing to store.
 */
#include "settings/dialogs/debug_form.h"

#include "app/main_form.h"
#include "settings/developer.h"
#include "settings/dialogs/rules/unread_finder.h"
#include "settings/options.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace velto {

using platform::ToQString;

namespace {

constexpr QSize MEMO_SIZE{520, 120};
constexpr int SCENE_ROWS = 5;

// The captureless lambdas convert to plain function pointers, which lets the whole table be
// constexpr.
struct SceneField {
    const char* name;
    const char* caption;
    std::string (*text)(const DebugReport&);
};

// The order matters twice: it sets the place in the grid, and ShowModal uses the same index to
// find the edit that belongs to an entry.
constexpr SceneField SCENE_FIELDS[] = {
    {"EdBg", "背景", [](const DebugReport& report) { return report.pictures[0]; }},
    {"EdSp0", "立ち１", [](const DebugReport& report) { return report.pictures[1]; }},
    {"EdSp1", "立ち２", [](const DebugReport& report) { return report.pictures[2]; }},
    {"EdSp2", "立ち３", [](const DebugReport& report) { return report.pictures[3]; }},
    {"EdSp3", "立ち４", [](const DebugReport& report) { return report.pictures[4]; }},
    {"EdBgm", "ＢＧＭ", [](const DebugReport& report) { return report.bgm; }},
    {"EdSe", "ＳＥ", [](const DebugReport& report) { return report.se; }},
    {"EdVo", "音声", [](const DebugReport& report) { return report.voice; }},
    {"EdSex", "ＨＳＥ", [](const DebugReport& report) { return report.sex; }},
};

} // namespace

TDebugForm::TDebugForm() : TForm("デバッグ"), EdLine(MakeReadOnlyEdit("EdLine")), Memo(MakeMemo("Memo"))
{
    Memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo->setFixedHeight(MEMO_SIZE.height());
    Memo->setMinimumWidth(MEMO_SIZE.width());

    auto* report = new QFormLayout;
    report->addRow("実行中の行", EdLine);
    report->addRow("メッセージ", Memo);

    auto* column = new QVBoxLayout(this);
    // Ties the dialog to its layout's preferred size, so the user cannot resize it and it adapts
    // when the unread button is shown or hidden.
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(report);
    column->addLayout(BuildScene());
    column->addWidget(BuildEditorGroup());

    // The search result replaces the message in the memo, and the dialog stays open.
    BtUnread = MakeButton("BtUnread", "未読位置確認", [this] { ShowLines(SearchScriptsForUnread()); });
    column->addLayout(ButtonRow({BtUnread, MakeOkButton("BtClose", "閉じる")}));
}

QLayout* TDebugForm::BuildScene()
{
    auto* grid = new QGridLayout;
    for (const SceneField& field : SCENE_FIELDS) {
        // The number of edits made so far is the index of this field, so the list must be empty at
        // the start. Index 6, "EdSe", gets row 1, with its label in column 2 and its edit in
        // column 3.
        const int index = static_cast<int>(sceneEdits_.size());
        const int row = index % SCENE_ROWS;
        const int column = 2 * (index / SCENE_ROWS);
        grid->addWidget(new QLabel(field.caption), row, column);
        grid->addWidget(sceneEdits_.emplace_back(MakeReadOnlyEdit(field.name)), row, column + 1);
    }
    return grid;
}

QWidget* TDebugForm::BuildEditorGroup()
{
    auto* group = new QGroupBox("Text Editor");
    auto* rows = new QFormLayout(group);
    // `setting` is kept by reference and by pointer beyond this call, so it must outlive the form,
    // as the members of Options do.
    const auto addSetting = [&](const char* name, const char* caption, std::string& setting) {
        auto* edit = Make<QLineEdit>(name);
        // textEdited fires for the user's typing but not for setText, so filling the fields in
        // ShowModal does not write back to the options.
        connect(edit, &QLineEdit::textEdited, this,
                [&setting](const QString& text) { setting = platform::FromQString(text); });
        rows->addRow(caption, edit);
        editorSettings_.emplace_back(edit, &setting);
    };
    addSetting("EdEditorPath", "Editor Path", Options.Editor.Path);
    addSetting("EdScrPath", "Scr Path", Options.Editor.ScrPath);
    addSetting("EdJumpOption", "Jump Option", Options.Editor.JumpOption);

    // The editor is called first, with the settings as they stand in the fields, and then the
    // dialog closes.
    QPushButton* jump = MakeButton("BtEdJump", "Editor Jump", [this] {
        MainForm->MnEditorClick();
        accept();
    });
    auto* help = new QHBoxLayout;
    help->addWidget(new QLabel("※ %s…ファイル名 %d…行番号\n"
                               "例 MIFES %s+%d　　WZ /j%d %s\n"
                               "　  秀丸 /j%d %s"),
                    1);
    help->addWidget(jump, 0, Qt::AlignTop);
    rows->addRow(" ", help);
    return group;
}

void TDebugForm::ShowLines(const std::vector<std::string>& lines)
{
    QStringList texts;
    for (const std::string& line : lines)
        texts.append(ToQString(line));
    Memo->setPlainText(texts.join('\n'));
}

void TDebugForm::setVisible(bool visible)
{
    TForm::setVisible(visible);
    EdLine->deselect(); // The edge of a selection would hide the underscore of "_Open".
}

void TDebugForm::ShowModal(const DebugReport& report)
{
    EdLine->setText(ToQString(report.place));
    ShowLines(report.lines);
    // Relies on BuildScene having made one edit for each table entry, in table order.
    for (size_t index = 0; index < sceneEdits_.size(); ++index)
        sceneEdits_[index]->setText(ToQString(SCENE_FIELDS[index].text(report)));
    // Read again at each showing, so a setting changed elsewhere since then appears correctly.
    for (const auto& [edit, setting] : editorSettings_)
        edit->setText(ToQString(*setting));

    // Decided at each showing, because the form is built independently of developer mode.
    BtUnread->setVisible(DebugMode);
    Memo->selectAll();
    EdLine->setFocus();
    platform::RunModally(*this);
}

} // namespace velto
