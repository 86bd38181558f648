/*
 * Lists missing numbers in a numeric grid column. ColumnGaps reads the column's integer parts in
 * display order. FindMissingNumbers finds the numbers skipped between neighbouring values, up to a
 * limit. The dialog shows them for the chosen column.
 */
#include "ui/grid_gap_dialog.h"

#include "ui/agrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace ui {

MissingNumbers FindMissingNumbers(const QList<qint64>& values, int limit)
{
    MissingNumbers missing;
    QList<qint64> distinct;
    QSet<qint64> seen;
    // Repeats are dropped but the order is kept, not sorted. Gaps are looked for only between
    // neighbouring values that rise by more than 1, so [5, 2, 4] gives only 3.
    for (const qint64 v : values)
        if (!seen.contains(v)) {
            seen.insert(v);
            distinct.append(v);
        }
    for (int i = 1; i < distinct.size(); ++i) {
        const qint64 from = distinct.at(i - 1), to = distinct.at(i);
        if (to - from <= 1)
            continue;
        const qint64 gap = to - from - 1;
        // room is how many more numbers may still be listed; the rest of each gap is only counted.
        // Example: [3, 7, 8, 12] with limit 5 lists 4, 5, 6, 9, 10 and counts 1 more (11).
        const qint64 room = qMax<qint64>(0, limit - missing.numbers.size());
        for (qint64 n = from + 1; n < from + 1 + qMin(gap, room); ++n)
            missing.numbers.append(n);
        missing.more += gap - qMin(gap, room);
    }
    return missing;
}

MissingNumbers ColumnGaps(const AGridModel& grid, int col)
{
    QList<qint64> values;
    for (int p = 1; p <= grid.rowCount(); ++p) {
        const int row = grid.vRow(p);
        // Rows past the data and blank cells are skipped, so an empty cell is not read as 0.
        if (row > grid.LastAffectedRow() || grid.cellText(row, col).trimmed().isEmpty())
            continue;
        // The fraction is cut toward zero: 12.9 counts as 12.
        values.append(qint64(std::trunc(grid.cellReal(row, col))));
    }
    return FindMissingNumbers(values);
}

GridGapDialog::GridGapDialog(AGrid* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(u"GridCheckGapF"_s);
    setWindowTitle(u"کنترل شماره هاي خالي در يک ستون"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_columns = new QListWidget(this);
    m_gaps = new QListWidget(this);
    const AGridModel& model = *grid->model();
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        // Only numeric columns that are neither internal nor a row number are offered.
        if (column.isNumeric() && !column.SystemCol && !column.Radif) {
            m_columnOf.append(c);
            m_columns->addItem(column.Title.isEmpty() ? column.Name : column.Title);
        }
    }
    auto* columnsSide = new QVBoxLayout;
    columnsSide->addWidget(new QLabel(u"تيتر ستون"_s, this));
    columnsSide->addWidget(m_columns);
    auto* gapsSide = new QVBoxLayout;
    gapsSide->addWidget(new QLabel(u"شماره هاي خالي"_s, this));
    gapsSide->addWidget(m_gaps);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(columnsSide);
    layout->addLayout(gapsSide);
    // Connected before the first line is made current, so the first column's gaps show at once.
    connect(m_columns, &QListWidget::currentRowChanged, this, &GridGapDialog::showGaps);
    if (!m_columnOf.isEmpty())
        m_columns->setCurrentRow(0);
    resize(420, 360);
}

void GridGapDialog::showGaps()
{
    // Cleared first, so a missing selection leaves an empty list.
    m_gaps->clear();
    const int line = m_columns->currentRow();
    if (line < 0 || line >= m_columnOf.size())
        return;
    const MissingNumbers missing = ColumnGaps(*m_grid->model(), m_columnOf.at(line));
    for (const qint64 n : missing.numbers)
        m_gaps->addItem(QString::number(n));
    // One last line counts the numbers past the limit.
    if (missing.more > 0)
        m_gaps->addItem(u"… و "_s + QString::number(missing.more) + u" شماره ديگر"_s);
}

} // namespace ui
