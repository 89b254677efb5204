/*
 * Shows the flags and variables of SaveData as two tables, with a lookup for one macro below them.
 * SetUpGrid makes the cells once, and Fill later replaces only their text. RefreshGrids does all
 * the reading of state; it runs when the form is shown, when the start number or macro name
 * changes, and when the timer started by RefreshSoon runs out.
 */
#include "settings/dialogs/flag_form.h"

#include "settings/dialogs/rules/flag_grids.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>

namespace velto {

using platform::FromQString;
using platform::ToQString;

namespace {

constexpr int REFRESH_DELAY_MILLISECONDS = 30;
constexpr QSize FLAG_CELL{44, 20};
constexpr QSize VARIABLE_CELL{60, 20};

/// The first row, and the first `headerColumns` columns, look like headers.
void SetUpGrid(QTableWidget& table, const Grid& grid, QSize cell, int headerColumns)
{
    table.setFont(FixedPitchFont());
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setTabKeyNavigation(false);
    table.setWordWrap(false);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setRowCount(static_cast<int>(grid.size()));
    // The first row sets the column count, so a grid needs at least one row and rows of equal
    // length; Fill indexes them without checks.
    table.setColumnCount(static_cast<int>(grid.front().size()));
    for (const auto& [header, size] :
         {std::pair{table.horizontalHeader(), cell.width()}, {table.verticalHeader(), cell.height()}}) {
        header->hide();
        // The minimum also keeps resizeColumnsToContents in Fill from making a column narrower
        // than the cell.
        header->setMinimumSectionSize(size);
        header->setDefaultSectionSize(size);
    }
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column) {
            // Every cell needs an item, because Fill uses item() without a null check.
            auto* item = new QTableWidgetItem;
            if (row == 0 || column < headerColumns) {
                item->setBackground(table.palette().window());
                // Enabled but not selectable: the text is not greyed, yet a click does not select
                // it.
                item->setFlags(Qt::ItemIsEnabled);
            }
            table.setItem(row, column, item);
        }
    }
}

QSize WholeSize(const QTableWidget& table)
{
    const int frame = 2 * table.frameWidth();
    // A hidden header still knows the total length of its sections. For the flag grid that is 11 *
    // 44 = 484 by 11 * 20 = 220, plus the frame on both sides.
    return {table.horizontalHeader()->length() + frame, table.verticalHeader()->length() + frame};
}

void Fill(QTableWidget& table, const Grid& grid)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        for (int column = 0; column < table.columnCount(); ++column)
            table.item(row, column)->setText(QString::fromStdString(grid[row][column]));
    }
    table.resizeColumnsToContents();
}

} // namespace

TFlagForm::TFlagForm()
    : TForm("フラグ"), EdStart(Make<QLineEdit>("EdStart", "0")), SgFlag(Make<QTableWidget>("SgFlag")),
      SgSystem(Make<QTableWidget>("SgSystem")), EdMacro(Make<QLineEdit>("EdMacro")),
      EdDefine(MakeReadOnlyEdit("EdDefine")), EdValue(MakeReadOnlyEdit("EdValue"))
{
    // Only the dimensions of this grid are used here; the texts come with the first RefreshGrids.
    SetUpGrid(*SgFlag, FlagGrid(SaveData, 0), FLAG_CELL, 1);
    SgFlag->setFixedSize(WholeSize(*SgFlag));

    SetUpGrid(*SgSystem, VariableGrid(SaveData), VARIABLE_CELL, 0);
    // The 26 columns of 60 pixels make 1560, much wider than SgFlag, so this table takes the width
    // of SgFlag and scrolls. The bar is always there, and the height below makes room for it.
    SgSystem->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SgSystem->setFixedSize(SgFlag->width(), WholeSize(*SgSystem).height() +
                                                SgSystem->horizontalScrollBar()->sizeHint().height());

    auto* column = new QVBoxLayout(this);
    column->setSizeConstraint(QLayout::SetFixedSize);
    column->addLayout(BuildStartRow());
    column->addWidget(SgFlag);
    column->addWidget(SgSystem);
    column->addWidget(BuildMacroGroup());
    column->addLayout(ButtonRow({MakeButton("BtOk", "OK", [this] { accept(); }),
                                 MakeButton("BtCancel", "キャンセル", [this] { reject(); })}));

    refreshTimer_.setSingleShot(true);
    connect(&refreshTimer_, &QTimer::timeout, this, &TFlagForm::RefreshGrids);
    connect(EdStart, &QLineEdit::textChanged, this, &TFlagForm::RefreshGrids);
    connect(EdMacro, &QLineEdit::textChanged, this, &TFlagForm::RefreshGrids);
}

QLayout* TFlagForm::BuildStartRow()
{
    const auto turnTo = [this](int (*page)(int)) {
        // Setting the text emits textChanged, which refreshes the grids. At either end the number
        // may stay the same, and then nothing is emitted.
        return [this, page] { EdStart->setText(QString::number(page(Start()))); };
    };
    EdStart->setFixedWidth(2 * FLAG_CELL.width());

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("開始番号 F"));
    row->addWidget(EdStart);
    row->addWidget(MakeButton("BtPrev", "-100", turnTo(PreviousFlagPage)));
    row->addWidget(MakeButton("BtNext", "+100", turnTo(NextFlagPage)));
    row->addStretch();
    return row;
}

QWidget* TFlagForm::BuildMacroGroup()
{
    EdValue->setFixedWidth(FLAG_CELL.width());

    auto* group = new QGroupBox("マクロ");
    auto* row = new QHBoxLayout(group);
    row->addWidget(EdMacro);
    row->addWidget(new QLabel("定義"));
    row->addWidget(EdDefine);
    row->addWidget(new QLabel("値"));
    row->addWidget(EdValue);
    return group;
}

void TFlagForm::showEvent(QShowEvent* event)
{
    // RefreshSoon ignores a hidden form, so whatever changed meanwhile is caught up here.
    RefreshGrids();
    TForm::showEvent(event);
}

void TFlagForm::RefreshSoon()
{
    // A running timer is left alone: restarting it would push the refresh back at each call, and a
    // busy script could hold it off for good. The refresh reads the state when it fires, so it
    // includes later changes too.
    if (isVisible() && !refreshTimer_.isActive())
        refreshTimer_.start(REFRESH_DELAY_MILLISECONDS);
}

int TFlagForm::Start() const
{
    return ParseInt(FromQString(EdStart->text()));
}

void TFlagForm::RefreshGrids()
{
    Fill(*SgFlag, FlagGrid(SaveData, Start()));
    Fill(*SgSystem, VariableGrid(SaveData));

    const MacroMeaning macro = LookUpMacro(SaveData, FromQString(EdMacro->text()));
    EdDefine->setText(ToQString(macro.definition));
    EdValue->setText(ToQString(macro.value));
}

} // namespace velto
