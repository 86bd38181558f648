/*
 * Builds the column-layout dialog: one table line per column that isn't a system column. Text
 * items hold the name, title, default and width, and the colour items keep their colour in
 * UserRole. A combo box cell widget shows each of the five choice columns. lines() reads the table
 * back into ColumnSetup values, and setLines rebuilds the table from them, so moveLine swaps two
 * lines by reading all lines, swapping and rebuilding. apply() merges the lines into the model's
 * columns through ArrangedColumns, adds the search settings to the panel's look, stores both and
 * tells the grid's listeners.
 */
#include "ui/grid_setup_dialog.h"

#include "ui/agrid.h"
#include "ui/grid_look_panel.h"
#include "ui/screen_parts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

// The second entry of the search-field box, after an empty one and before the column names.
const QString SortedField = u"Sorted Field"_s;

// The texts of the choice columns, in the order of their values.
QStringList choices(int column)
{
    // A choice's index in the returned list is the value it stands for: the second entry means
    // true for Farsi, Hidden and the jumps, and Align follows the AlignType values.
    switch (column) {
    case GridSetupDialog::Farsi:
        return {u"انگليسي"_s, u"فارسي"_s};
    case GridSetupDialog::Align: // AlignType order
        return {u"چپ چين"_s, u"وسط چين"_s, u"راست چين"_s, u"بسته به حالت فارسي"_s};
    case GridSetupDialog::Hidden:
        return {u"موجود"_s, u"مخفي"_s};
    // setLines reaches this branch only for Enter and Tab, the two jump columns.
    default: // the jumps
        return {u"نپرد"_s, u"بپرد"_s};
    }
}

bool listed(const AGridColumn& column)
{
    // System columns are never listed in the dialog, and ArrangedColumns leaves them in their
    // places.
    return !column.SystemCol;
}

bool isColourColumn(int column)
{
    return column == GridSetupDialog::ForeColor || column == GridSetupDialog::BackColor;
}

// A colour cell is painted in its colour; the grid's own colour is said in words.
QTableWidgetItem* colourItem(const QColor& colour)
{
    // An invalid colour shows the words and no background. The item can't be edited, so a colour
    // changes only through AskColour or Delete; lineColour reads it back from UserRole.
    auto* item = new QTableWidgetItem(colour.isValid() ? QString() : u"رنگ جدول"_s);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    item->setData(Qt::UserRole, colour);
    if (colour.isValid())
        item->setBackground(colour);
    return item;
}

} // namespace

ColumnSetup ColumnSetup::of(const AGridColumn& column)
{
    // Only a Farsi mode of 2 or more counts as Farsi, and Align_None is shown as Align_Farsi.
    // Since ArrangedColumns writes 3 or 0, a column with mode 1 comes back with 0.
    return {column.Name,         column.Title,       column.ColDef,
            column.Width,        column.Farsi >= 2,  column.Align == Align_None ? Align_Farsi : column.Align,
            column.Hidden,       column.Enter,       column.Tab,
            column.ColForeColor, column.ColBackColor};
}

QList<AGridColumn> ArrangedColumns(const QList<AGridColumn>& columns, const QList<ColumnSetup>& lines)
{
    // The arrangement starts from a copy, so unlisted columns and listed slots without a line stay
    // as they were.
    QList<AGridColumn> arranged = columns;
    int next = 0;
    for (AGridColumn& slot : arranged) {
        // Each listed slot takes the next line in order; when there are fewer lines than listed
        // slots, the rest are left untouched.
        if (!listed(slot) || next >= lines.size())
            continue;
        const ColumnSetup& line = lines.at(next++);
        // The slot takes the whole column of the same name (any case), so its other properties
        // move with it. For listed A and B with lines B and A, slot A becomes column B with line
        // B's values. When no name matches, the slot keeps its own column and gets only the line's
        // values.
        for (const AGridColumn& column : columns)
            if (column.Name.compare(line.name, Qt::CaseInsensitive) == 0)
                slot = column;
        slot.Title = line.title;
        slot.ColDef = line.defaultText;
        // A negative width becomes 0.
        slot.Width = qMax(0, line.width);
        slot.Farsi = line.farsi ? 3 : 0;
        slot.Align = line.align;
        slot.Hidden = line.hidden;
        slot.Enter = line.enter;
        slot.Tab = line.tab;
        slot.ColForeColor = line.foreColor;
        slot.ColBackColor = line.backColor;
    }
    return arranged;
}

GridSetupDialog::GridSetupDialog(AGrid* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(u"GridSetupF"_s);
    setWindowTitle(u"تنظيمات جدول"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_table = new QTableWidget(0, ColumnCount, this);
    m_table->setHorizontalHeaderLabels({u"نام ستون"_s, u"تيتر ستون"_s, u"پيش فرض ستون"_s, u"عرض ستون"_s,
                                        u"رنگ متن"_s, u"رنگ زمينه"_s, u"حالت فارسي"_s, u"قرار گرفتن"_s,
                                        u"مخفي"_s, u"پرش وقت Enter"_s, u"پرش وقت Tab"_s});
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->installEventFilter(this);
    connect(m_table, &QTableWidget::cellActivated, this, [this](int line, int column) {
        // Enter or a double click on a colour cell opens the colour dialog with that line's
        // present colour.
        if (isColourColumn(column))
            setLineColour(line, column, AskColour(this, lineColour(line, column)));
    });
    QPushButton* up = KeyButton(this, u"BtnUp"_s, u"بالا"_s);
    QPushButton* down = KeyButton(this, u"BtnDown"_s, u"پايين"_s);
    connect(up, &QPushButton::clicked, this, [this] { moveLine(-1); });
    connect(down, &QPushButton::clicked, this, [this] { moveLine(1); });

    const AGridModel& model = *grid->model();
    m_searchField = new QComboBox(this);
    // Index 0 is empty and index 1 is SortedField; column names follow from index 2 in the grid's
    // order.
    m_searchField->addItems({QString(), SortedField});
    QList<ColumnSetup> present;
    for (const AGridColumn& column : model.columns())
        if (listed(column)) {
            present.append(ColumnSetup::of(column));
            m_searchField->addItem(column.Name);
        }
    // MatchFixedString finds the stored field in any case; when it is not found, findText gives -1
    // and qMax picks the empty entry.
    m_searchField->setCurrentIndex(
        qMax(0, m_searchField->findText(model.look().SearchField, Qt::MatchFixedString)));
    m_searchFromStart = new QCheckBox(u"جستجو از ابتداي متن"_s, this);
    m_searchFromStart->setChecked(model.look().SearchFieldState);
    m_searchTime = new QSpinBox(this);
    // From one tenth of a second to 600 seconds; QSpinBox clamps a stored value outside this
    // range.
    m_searchTime->setRange(1, 6000);
    m_searchTime->setValue(model.look().SearchTimeInTenthOfSecond);
    m_look = new GridLookPanel(model.look(), grid->horizontalHeader()->font(), grid->font(), this);
    setLines(present);
    buildLayout(up, down);
}

void GridSetupDialog::buildLayout(QPushButton* up, QPushButton* down)
{
    QPushButton* ok = KeyButton(this, u"(F2)"_s);
    QPushButton* cancel = KeyButton(this, u"(Esc)"_s);
    connect(ok, &QPushButton::clicked, this, &GridSetupDialog::apply);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* moves = new QVBoxLayout;
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_table, 1);
    top->addLayout(moves);
    auto* search = new QFormLayout;
    search->addRow(u"فيلد جستجو:"_s, m_searchField);
    search->addRow(m_searchFromStart);
    search->addRow(u"زمان بسته شدن ليست جستجو (دهم ثانيه):"_s, m_searchTime);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(m_look);
    layout->addLayout(search);
    layout->addLayout(buttons);
    BindFunctionKeys(this);
    resize(1000, 680);
}

QComboBox* GridSetupDialog::choice(int line, int column) const
{
    // lines() uses this result without a check; it relies on setLines having put a combo box in
    // every choice cell.
    return qobject_cast<QComboBox*>(m_table->cellWidget(line, column));
}

void GridSetupDialog::setLines(const QList<ColumnSetup>& lines)
{
    // setItem and setCellWidget replace what a cell held, so calling this again rebuilds every
    // line.
    m_table->setRowCount(int(lines.size()));
    for (int line = 0; line < lines.size(); ++line) {
        const ColumnSetup& s = lines.at(line);
        auto* name = new QTableWidgetItem(s.name);
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        m_table->setItem(line, Name, name);
        m_table->setItem(line, Title, new QTableWidgetItem(s.title));
        m_table->setItem(line, Default, new QTableWidgetItem(s.defaultText));
        m_table->setItem(line, Width, new QTableWidgetItem(QString::number(s.width)));
        m_table->setItem(line, ForeColor, colourItem(s.foreColor));
        m_table->setItem(line, BackColor, colourItem(s.backColor));
        // Ordered like the columns Farsi through Tab and read as values[column - Farsi]; this
        // relies on those five enum values being consecutive.
        const int values[] = {s.farsi ? 1 : 0, s.align == Align_None ? int(Align_Farsi) : int(s.align),
                              s.hidden ? 1 : 0, s.enter ? 1 : 0, s.tab ? 1 : 0};
        for (int column = Farsi; column <= Tab; ++column) {
            auto* box = new QComboBox(m_table);
            box->addItems(choices(column));
            box->setCurrentIndex(values[column - Farsi]);
            m_table->setCellWidget(line, column, box);
        }
    }
}

QList<ColumnSetup> GridSetupDialog::lines() const
{
    QList<ColumnSetup> lines;
    for (int line = 0; line < m_table->rowCount(); ++line) {
        ColumnSetup s;
        s.name = m_table->item(line, Name)->text();
        s.title = m_table->item(line, Title)->text();
        s.defaultText = m_table->item(line, Default)->text();
        // Width text that is not a number reads as 0, and a negative width is also kept at 0.
        s.width = qMax(0, m_table->item(line, Width)->text().trimmed().toInt());
        s.farsi = choice(line, Farsi)->currentIndex() == 1;
        // The index becomes the alignment directly, which is why choices() lists Align in
        // AlignType order.
        s.align = AlignType(choice(line, Align)->currentIndex());
        s.hidden = choice(line, Hidden)->currentIndex() == 1;
        s.enter = choice(line, Enter)->currentIndex() == 1;
        s.tab = choice(line, Tab)->currentIndex() == 1;
        s.foreColor = lineColour(line, ForeColor);
        s.backColor = lineColour(line, BackColor);
        lines.append(s);
    }
    return lines;
}

void GridSetupDialog::moveLine(int step)
{
    const int line = m_table->currentRow();
    const int other = line + step;
    // Nothing moves without a current line or when the move would go past the first or last line.
    if (line < 0 || other < 0 || other >= m_table->rowCount())
        return;
    QList<ColumnSetup> all = lines();
    all.swapItemsAt(line, other);
    setLines(all);
    // The current column is kept; when there is none, the title column is taken.
    m_table->setCurrentCell(other, m_table->currentColumn() < 0 ? Title : m_table->currentColumn());
}

QColor GridSetupDialog::lineColour(int line, int column) const
{
    // A cell without a stored colour yields an invalid QColor, which means the grid's colour.
    return m_table->item(line, column)->data(Qt::UserRole).value<QColor>();
}

void GridSetupDialog::setLineColour(int line, int column, const QColor& colour)
{
    // Out-of-range lines and columns other than the two colour columns are ignored; this covers
    // Delete pressed with no current line.
    if (line >= 0 && line < m_table->rowCount() && isColourColumn(column))
        m_table->setItem(line, column, colourItem(colour));
}

bool GridSetupDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Delete on a colour cell gives the column the grid's colour again.
    if (watched == m_table && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete && isColourColumn(m_table->currentColumn())) {
        setLineColour(m_table->currentRow(), m_table->currentColumn(), QColor());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void GridSetupDialog::apply()
{
    AGridModel& model = *m_grid->model();
    // The model takes the new columns and look before SaveGridInfo and OnChangeSetup run, so both
    // see the changed layout.
    model.arrangeColumns(ArrangedColumns(model.columns(), lines()));
    AGridLook look = m_look->look();
    // The text is empty, "Sorted Field" or a column name, as the box was filled.
    look.SearchField = m_searchField->currentText();
    look.SearchFieldState = m_searchFromStart->isChecked();
    look.SearchTimeInTenthOfSecond = m_searchTime->value();
    model.setLook(look);
    model.SetSelectedJam();
    m_grid->SaveGridInfo();
    emit m_grid->OnChangeSetup(m_grid);
    accept();
}

} // namespace ui
