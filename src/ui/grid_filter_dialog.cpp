/*
 * Edits the grid's filters on a copy. The table lists the filterable columns, and one shared pair
 * of range boxes and one value list show the filter of the current column. Leaving a column writes
 * the controls back into the copy under the column's lower-case name. apply stores the current
 * column, hands the copy to the grid and applies it; reject clears the grid's filters. Because the
 * controls are shared, each change of column must store the old line before showing the new one.
 */
#include "ui/grid_filter_dialog.h"

#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/screen_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace ui {

namespace {

QString key(const AGridColumn& column)
{
    // Lower case, the keying ApplyFilters expects.
    return column.Name.toLower();
}

} // namespace

GridFilterDialog::GridFilterDialog(AGrid* grid, QWidget* parent)
    : QDialog(parent), m_grid(grid), m_filters(grid->filters())
{
    setObjectName(u"GridFilterF"_s);
    setWindowTitle(u"فيلتر"_s);
    setLayoutDirection(Qt::RightToLeft);
    buildControls();
    const AGridModel& model = *grid->model();
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        if (!FilterableColumn(column))
            continue;
        const int line = int(m_columnOf.size());
        m_columnOf.append(c);
        m_columns->setRowCount(line + 1);
        m_columns->setItem(line, 0, new QTableWidgetItem(column.Name));
        m_columns->setItem(line, 1, new QTableWidgetItem(column.Title));
    }
    // Connected before the first line is made current, so setCurrentCell below fills the pages for
    // that line. The previous line is then -1, which storeLine ignores.
    connect(m_columns, &QTableWidget::currentCellChanged, this,
            [this](int line, int, int previousLine, int) { columnChanged(line, previousLine); });
    if (!m_columnOf.isEmpty())
        m_columns->setCurrentCell(0, 1);
    BindFunctionKeys(this);
    resize(560, 420);
}

void GridFilterDialog::buildControls()
{
    m_columns = new QTableWidget(0, 2, this);
    m_columns->setHorizontalHeaderLabels({u"نام ستون"_s, u"تيتر ستون"_s});
    m_columns->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_columns->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_columns->setSelectionMode(QAbstractItemView::SingleSelection);
    m_columns->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_columns->verticalHeader()->hide();

    auto* rangePage = new QWidget(this);
    m_fromLabel = new QLabel(rangePage);
    m_toLabel = new QLabel(rangePage);
    m_from = new AEdit(rangePage);
    m_to = new AEdit(rangePage);
    auto* range = new QFormLayout(rangePage);
    range->addRow(m_fromLabel, m_from);
    range->addRow(m_toLabel, m_to);
    auto* listPage = new QWidget(this);
    m_values = new QListWidget(listPage);
    auto* list = new QVBoxLayout(listPage);
    list->addWidget(new QLabel(u"انتخاب از ليست"_s, listPage));
    list->addWidget(m_values);
    m_pages = new QStackedWidget(this);
    // Page 0 holds the range and page 1 the value list; showLine switches pages by these indexes.
    m_pages->addWidget(rangePage);
    m_pages->addWidget(listPage);

    m_apply = KeyButton(this, u"(F12)"_s);
    QPushButton* clear = KeyButton(this, u"(Esc)"_s);
    connect(m_apply, &QPushButton::clicked, this, &GridFilterDialog::apply);
    connect(clear, &QPushButton::clicked, this, &GridFilterDialog::reject);
    auto* sides = new QHBoxLayout;
    sides->addWidget(m_columns, 1);
    sides->addWidget(m_pages, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_apply);
    buttons->addWidget(clear);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(sides);
    layout->addLayout(buttons);
}

void GridFilterDialog::columnChanged(int line, int previousLine)
{
    // Storing first matters, because showLine overwrites the shared controls.
    storeLine(previousLine);
    showLine(line);
}

// Keeps what the controls say for the column of `line`.
void GridFilterDialog::storeLine(int line)
{
    if (line < 0 || line >= m_columnOf.size())
        return;
    const AGridColumn& column = m_grid->model()->column(m_columnOf.at(line));
    // The filter is rebuilt from the controls alone. For values, each unchecked line becomes a
    // left-out value.
    ColumnFilter filter = ColumnFilter::forColumn(column);
    switch (filter.kind) {
    case ColumnFilter::Kind::NumberRange:
        filter.from = m_from->readRealVal();
        filter.to = m_to->readRealVal();
        break;
    case ColumnFilter::Kind::TextRange:
        filter.fromText = m_from->text().trimmed();
        filter.toText = m_to->text().trimmed();
        break;
    case ColumnFilter::Kind::Values:
        for (int i = 0; i < m_values->count(); ++i)
            if (m_values->item(i)->checkState() != Qt::Checked)
                filter.excluded.append(m_values->item(i)->text());
        break;
    }
    m_filters.insert(key(column), filter);
}

void GridFilterDialog::showLine(int line)
{
    if (line < 0 || line >= m_columnOf.size())
        return;
    const int col = m_columnOf.at(line);
    const AGridColumn& column = m_grid->model()->column(col);
    // A column not set yet starts from an empty filter of its kind.
    const ColumnFilter filter = m_filters.value(key(column), ColumnFilter::forColumn(column));
    if (filter.kind == ColumnFilter::Kind::Values) {
        // The list is rebuilt each time from the column's current values, all checked except those
        // left out before.
        m_values->clear();
        for (const QString& value : DistinctValues(*m_grid->model(), col)) {
            auto* item = new QListWidgetItem(value, m_values);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(filter.excluded.contains(value) ? Qt::Unchecked : Qt::Checked);
        }
        m_pages->setCurrentIndex(1);
        return;
    }
    const bool numbers = filter.kind == ColumnFilter::Kind::NumberRange;
    // Amounts use comma numbers; dates and times keep the column's own edit style.
    const EditStyle style = numbers ? EditStyle::CommaNumeric : column.editStyle();
    m_from->setEditStyle(style);
    m_to->setEditStyle(style);
    m_from->setDecimal(column.Decimal);
    m_to->setDecimal(column.Decimal);
    m_fromLabel->setText(numbers ? u"از شماره/مبلغ:"_s : u"از تاريخ/ساعت:"_s);
    m_toLabel->setText(numbers ? u"تا شماره/مبلغ:"_s : u"تا تاريخ/ساعت:"_s);
    if (numbers) {
        // A bound of 0 shows as an empty box; 1500 with Decimal 2 shows as 1500.00.
        m_from->setText(filter.from != 0 ? QString::number(filter.from, 'f', column.Decimal) : QString());
        m_to->setText(filter.to != 0 ? QString::number(filter.to, 'f', column.Decimal) : QString());
    } else {
        m_from->setText(filter.fromText);
        m_to->setText(filter.toText);
    }
    m_pages->setCurrentIndex(0);
}

void GridFilterDialog::apply()
{
    // The current line has not been stored yet, since storing happens only when a line is left.
    storeLine(m_columns->currentRow());
    m_grid->filters() = m_filters;
    m_grid->applyFilters();
    accept();
}

void GridFilterDialog::reject()
{
    // Clears every filter on the grid, not only this dialog's edits. QDialog also routes closing
    // the window here.
    m_grid->clearFilters();
    QDialog::reject();
}

} // namespace ui
