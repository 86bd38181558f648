// The rows of the grid model: capacity, order, marks, sorting, totals and loading from a query.
#include "ui/agrid_model.h"

#include "foundation/number_text.h"

#include <algorithm>

namespace ui {

// ---------------------------------------------------------------- order

void AGridModel::rebuildVisible()
{
    // The order must name each stored row 1..Rows()-1 exactly once; a size mismatch means rows
    // were added or removed since it was built. For example, order [3,1,2] after growing to six
    // rows becomes [3,1,2,4,5].
    if (m_order.size() != m_rows.size() - 1) {
        // Rows added at the end are shown last; rows gone are dropped from the order.
        QList<int> order;
        for (int stored : std::as_const(m_order)) {
            if (stored < m_rows.size())
                order << stored;
        }
        // This appends rows from order.size()+1 on, which assumes the surviving entries are
        // exactly rows 1..order.size().
        for (int r = int(order.size()) + 1; r < m_rows.size(); ++r)
            order << r;
        m_order = order;
    }
    m_visible.clear();
    // Hidden rows and the header row 0 keep -1, so modelRow gives -1 for them.
    m_positionOf = QList<int>(m_rows.size(), -1);
    for (int stored : std::as_const(m_order)) {
        if (!m_rows.at(stored).hidden) {
            m_positionOf[stored] = int(m_visible.size());
            m_visible << stored;
        }
    }
}

void AGridModel::relayout(const std::function<void()>& change)
{
    // Persistent indexes are carried across by stored row, not by position, so a selected or
    // edited cell follows its row wherever the change moves it.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    QList<int> storedBefore;
    // -1 marks an index whose row is not in the current visible list; it stays invalid afterwards.
    for (const QModelIndex& i : before)
        storedBefore << m_visible.value(i.row(), -1);
    change();
    rebuildVisible();
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i) {
        // A row that the change hid maps to -1 here and its persistent index becomes invalid.
        const int r = storedBefore.at(i) >= 0 ? m_positionOf.value(storedBefore.at(i), -1) : -1;
        after << (r >= 0 ? index(r, before.at(i).column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int AGridModel::storedRow(const QModelIndex& index) const
{
    // 0 is the header row's number, and no data row uses it, so it stands for "no row".
    if (!index.isValid() || index.row() >= m_visible.size())
        return 0;
    return m_visible.at(index.row());
}

int AGridModel::modelRow(int row) const
{
    return (row >= 0 && row < m_positionOf.size()) ? m_positionOf.at(row) : -1;
}

QModelIndex AGridModel::indexOf(int row, int col) const
{
    const int r = modelRow(row);
    return r >= 0 ? index(r, col) : QModelIndex();
}

int AGridModel::vRow(int position) const
{
    // Example: with m_visible [4,2,7], vRow(2) is 2 and vRow(4) is -1.
    return (position >= 1 && position <= m_visible.size()) ? m_visible.at(position - 1) : -1;
}

int AGridModel::Radif(int row) const
{
    // A hidden row gives -1 + 1 = 0. The first shown row gives 1.
    return modelRow(row) + 1;
}

int AGridModel::vCount() const
{
    int n = 0;
    for (int stored : m_visible) {
        // Empty capacity rows past LastAffectedRow are not counted, even when they are shown.
        if (stored <= m_lastAffectedRow)
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------- capacity and rows

void AGridModel::setRows(int rows)
{
    // Row 0 is the header, so the grid never has fewer than one row.
    rows = qMax(1, rows);
    const int old = Rows();
    if (rows == old)
        return;
    if (rows > old) {
        // New rows are appended at the end of the shown order.
        const int first = int(m_visible.size());
        // The new rows are not hidden, so they take the view positions after every row now shown.
        beginInsertRows({}, first, first + (rows - old) - 1);
        m_rows.resize(rows);
        rebuildVisible();
        endInsertRows();
    } else {
        // Shrinking drops any sort: the order is reset to stored order. LastAffectedRow is clamped
        // to the last remaining row.
        beginResetModel();
        m_rows.resize(rows);
        m_order.clear();
        for (int r = 1; r < rows; ++r)
            m_order << r;
        rebuildVisible();
        m_lastAffectedRow = qMin(m_lastAffectedRow, rows - 1);
        endResetModel();
    }
}

void AGridModel::setLastAffectedRow(int row)
{
    // Example: with Rows() 10, a request of 15 stores 9 and a request of -3 stores 0.
    m_lastAffectedRow = qBound(0, row, Rows() - 1);
}

void AGridModel::clear()
{
    beginResetModel();
    const int rows = Rows();
    // Capacity, columns and the look survive. Cells, marks, the row source, its field map and the
    // totals are all dropped.
    m_rows = QList<Row>(rows);
    m_order.clear();
    for (int r = 1; r < rows; ++r)
        m_order << r;
    m_source.reset();
    m_sourceFields.clear();
    m_lastAffectedRow = 0;
    m_totals = QList<AGridTotals>(m_columns.size());
    rebuildVisible();
    endResetModel();
    emit totalsChanged();
}

void AGridModel::InsertGridRow(int row)
{
    if (row < 1)
        return;
    // A row at or past the end only grows the grid. Example: with Rows() 5, InsertGridRow(7) gives
    // 8 rows, and rows 5 to 7 arrive empty at the end.
    if (row >= Rows()) {
        setRows(row + 1);
        return;
    }
    // The new row takes the shown place of the row it pushes down.
    int position = 0; // in m_visible
    // Counts the shown rows placed before `row` in the order; that count is the view position the
    // new row takes.
    for (int i = 0; i < m_order.size(); ++i) {
        const int stored = m_order.at(i);
        if (stored == row)
            break;
        if (!m_rows.at(stored).hidden)
            ++position;
    }
    beginInsertRows({}, position, position);
    // Stored rows from `row` on shift down by one. The order entries are renumbered to match, and
    // after that the pushed row is row + 1.
    m_rows.insert(row, Row{});
    for (int& stored : m_order) {
        if (stored >= row)
            ++stored;
    }
    // The new row goes directly before the row it pushed down, wherever the sort had placed that
    // row.
    m_order.insert(int(m_order.indexOf(row + 1)), row);
    if (m_lastAffectedRow >= row)
        ++m_lastAffectedRow;
    rebuildVisible();
    endInsertRows();
}

void AGridModel::DeleteGridRow(int row)
{
    if (!validRow(row))
        return;
    // A hidden row has no view position, so its removal is not announced to the view.
    const int position = modelRow(row);
    if (position >= 0)
        beginRemoveRows({}, position, position);
    m_rows.removeAt(row);
    m_order.removeOne(row);
    for (int& stored : m_order) {
        if (stored > row)
            --stored;
    }
    if (m_lastAffectedRow >= row)
        --m_lastAffectedRow;
    rebuildVisible();
    if (position >= 0)
        endRemoveRows();
    // The grid keeps its capacity: an empty row comes in at the end.
    beginInsertRows({}, int(m_visible.size()), int(m_visible.size()));
    // Deleting one row and appending one leaves Rows() unchanged.
    m_rows.append(Row{});
    rebuildVisible();
    endInsertRows();
}

void AGridModel::ExChangeRow(int row1, int row2)
{
    if (!validRow(row1) || !validRow(row2) || row1 == row2)
        return;
    // Only the contents swap; the order entries stay put. The two rows therefore trade shown
    // places, and marks and cells travel with them.
    relayout([&] { m_rows.swapItemsAt(row1, row2); });
    // Example: with LastAffectedRow 3, swapping rows 2 and 7 moves data to row 7, so
    // LastAffectedRow becomes 7.
    if (qMin(row1, row2) <= m_lastAffectedRow)
        m_lastAffectedRow = qMax(m_lastAffectedRow, qMax(row1, row2));
}

void AGridModel::ExChangeCol(int col1, int col2)
{
    if (col1 < 0 || col2 < 0 || col1 >= ColCount() || col2 >= ColCount() || col1 == col2)
        return;
    beginResetModel();
    m_columns.swapItemsAt(col1, col2);
    // The field map is indexed by column, so it is rebuilt on next use.
    m_sourceFields.clear();
    m_totals.swapItemsAt(col1, col2);
    for (Row& row : m_rows) {
        // Rows whose cells are not yet created or loaded have nothing to swap; their cells are
        // later made by column in the new order.
        if (row.cells.size() == m_columns.size())
            row.cells.swapItemsAt(col1, col2);
    }
    endResetModel();
    emit columnsChanged();
}

bool AGridModel::isComplete(int row) const
{
    for (int c = 0; c < m_columns.size(); ++c) {
        const AGridColumn& column = m_columns.at(c);
        // A grid without Necessary columns counts every row as complete.
        if (!column.Necessary)
            continue;
        if (cellText(row, c).trimmed().isEmpty())
            return false;
        // In a required numeric column, a zero counts as missing just as blank text does.
        if (column.isNumeric() && cellReal(row, c) == 0)
            return false;
    }
    return true;
}

int AGridModel::vCompletedCount() const
{
    int n = 0;
    for (int stored : m_visible) {
        if (stored <= m_lastAffectedRow && isComplete(stored))
            ++n;
    }
    return n;
}

// ---------------------------------------------------------------- marks

bool AGridModel::GetCheck(int row) const
{
    return validRow(row) && m_rows.at(row).checked;
}

void AGridModel::SetCheck(int row, bool checked)
{
    if (!validRow(row) || m_rows.at(row).checked == checked)
        return;
    m_rows[row].checked = checked;
    const int r = modelRow(row);
    // The row's vertical header is told to redraw along with its cells.
    if (r >= 0)
        emit headerDataChanged(Qt::Vertical, r, r);
    emitRowChanged(row);
    emit checkChanged(row, checked);
}

bool AGridModel::GetHidden(int row) const
{
    return validRow(row) && m_rows.at(row).hidden;
}

void AGridModel::SetHidden(int row, bool hidden)
{
    if (!validRow(row) || m_rows.at(row).hidden == hidden)
        return;
    if (hidden) {
        const int r = modelRow(row);
        // The row is visible at this point, so r is a valid position.
        beginRemoveRows({}, r, r);
        m_rows[row].hidden = true;
        rebuildVisible();
        endRemoveRows();
        return;
    }
    // Same counting as InsertGridRow: the row reappears after the shown rows that precede it in
    // the order.
    int position = 0;
    for (int stored : std::as_const(m_order)) {
        if (stored == row)
            break;
        if (!m_rows.at(stored).hidden)
            ++position;
    }
    beginInsertRows({}, position, position);
    m_rows[row].hidden = false;
    rebuildVisible();
    endInsertRows();
}

void AGridModel::SetHiddenRows(const std::function<bool(int row)>& hide)
{
    // Every answer is collected before the reset begins, so `hide` reads the grid in its old
    // state.
    QList<bool> hidden(m_rows.size(), false);
    for (int row = 1; row < m_rows.size(); ++row)
        hidden[row] = hide(row);
    beginResetModel();
    for (int row = 1; row < m_rows.size(); ++row)
        m_rows[row].hidden = hidden.at(row);
    rebuildVisible();
    endResetModel();
}

bool AGridModel::GetExtraColor(int row) const
{
    return validRow(row) && m_rows.at(row).extra;
}

void AGridModel::SetExtraColor(int row, bool extra)
{
    if (!validRow(row))
        return;
    m_rows[row].extra = extra;
    emitRowChanged(row);
}

void AGridModel::ClickCheck(int row)
{
    if (!validRow(row))
        return;
    const bool checked = !m_rows.at(row).checked;
    // The mark always flips here, so SetCheck never returns early.
    SetCheck(row, checked);
    // One click adjusts the checked totals by the row's value instead of counting again.
    m_totals.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).hasSelectedJam)
            continue;
        const double v = cellReal(row, c);
        m_totals[c].selected += checked ? v : -v;
        m_totals[c].selectedCount += checked ? 1 : -1;
    }
    emit totalsChanged();
}

QStringList AGridModel::checkedTexts(int col) const
{
    QStringList out;
    // Stored order, not shown order, so a sort does not change the list.
    for (int r = 1; r < Rows(); ++r) {
        if (m_rows.at(r).checked && !m_rows.at(r).hidden)
            out << cellText(r, col);
    }
    return out;
}

// ---------------------------------------------------------------- totals

void AGridModel::SetSelectedJam()
{
    m_totals = QList<AGridTotals>(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).hasTotal())
            continue;
        AGridTotals& t = m_totals[c];
        // Rows past LastAffectedRow and incomplete rows are skipped. Example: rows 1 to 3 hold 10,
        // 20 and 30, row 2 is hidden and row 3 checked. That gives all 60, hidden 20, visible 40
        // and selected 30.
        for (int r = 1; r <= m_lastAffectedRow; ++r) {
            if (!isComplete(r))
                continue;
            const double v = cellReal(r, c);
            t.all += v;
            if (m_rows.at(r).hidden) {
                t.hidden += v;
                ++t.hiddenCount;
                continue;
            }
            t.visible += v;
            ++t.visibleCount;
            // Checked rows count only while shown; a hidden checked row adds to hidden alone.
            if (m_rows.at(r).checked) {
                t.selected += v;
                ++t.selectedCount;
            }
        }
        // allCount is the number of rows 1..LastAffectedRow, whether or not they are complete.
        t.allCount = m_lastAffectedRow;
    }
    emit totalsChanged();
}

QString AGridModel::totalText(int col, double amount) const
{
    // The amount is always formatted as a real number.
    return numberText(col, amount, false, 0);
}

// ---------------------------------------------------------------- sorting

bool AGridModel::sortRows(int col, Qt::SortOrder order)
{
    // Fewer than two data rows leave nothing to sort.
    if (col < 0 || col >= ColCount() || m_lastAffectedRow <= 1)
        return false;
    const AGridColumn& column = m_columns.at(col);
    if (column.hasExpression() || (column.Value == ANoSort && !column.Radif))
        return false;

    // Only the rows that hold data take part; the empty rows stay after them.
    QList<int> data;
    QList<int> rest;
    // The current shown order is split, and each part keeps its relative order.
    for (int stored : std::as_const(m_order))
        (stored <= m_lastAffectedRow ? data : rest) << stored;

    const bool descending = order == Qt::DescendingOrder;
    if (column.Radif) {
        // Sorting stored numbers restores the stored order; reversing it gives the descending
        // order.
        std::sort(data.begin(), data.end());
        if (descending)
            std::reverse(data.begin(), data.end());
    } else if (column.Value == ANumber) {
        // Each key is read once per row rather than once per comparison. Reading a key may load
        // the row from the query or compute an expression.
        QHash<int, double> key;
        for (int r : std::as_const(data))
            key.insert(r, cellReal(r, col));
        std::stable_sort(data.begin(), data.end(), [&](int a, int b) {
            // Descending swaps the operands instead of negating the test. Equal keys therefore
            // keep their current order in both directions.
            return descending ? key.value(b) < key.value(a) : key.value(a) < key.value(b);
        });
    } else {
        QHash<int, QString> key;
        for (int r : std::as_const(data))
            key.insert(r, displayText(r, col).toUpper());
        // Character codes, not the locale's collation: the order the bookkeepers know.
        std::stable_sort(data.begin(), data.end(), [&](int a, int b) {
            return descending ? key.value(b) < key.value(a) : key.value(a) < key.value(b);
        });
    }
    relayout([&] { m_order = data + rest; });
    for (int c = 0; c < m_columns.size(); ++c)
        m_columns[c].TitleIsDown = c == col;
    emit headerDataChanged(Qt::Horizontal, 0, ColCount() - 1);
    if (column.Radif || m_columns.size() > 0)
        emit dataChanged(index(0, 0), index(qMax(0, rowCount() - 1), ColCount() - 1));
    return true;
}

void AGridModel::sort(int column, Qt::SortOrder order)
{
    // The view's sort request goes here; whether anything was sorted is not reported.
    sortRows(column, order);
}

// ---------------------------------------------------------------- loading

void AGridModel::InitialForUseQuery(std::unique_ptr<db::RowSource> source, bool editable)
{
    beginResetModel();
    m_source = std::move(source);
    m_sourceFields.clear();
    const int records = m_source ? m_source->recordCount() : 0;
    // An editable grid keeps the empty rows its form gave it for new entries.
    const int rows = editable ? qMax(Rows(), records + 1) : records + 1;
    m_rows = QList<Row>(rows);
    for (int r = 1; r <= records; ++r) {
        // Records are 0-based, so stored row r shows record r - 1. Its cells are read only when
        // first needed.
        m_rows[r].sourceRecord = r - 1;
        m_rows[r].loaded = false;
    }
    m_order.clear();
    for (int r = 1; r < rows; ++r)
        m_order << r;
    for (AGridColumn& column : m_columns)
        column.TitleIsDown = false;
    m_lastAffectedRow = editable ? records : rows - 1;
    rebuildVisible();
    endResetModel();

    // Totals from the source's sums where it has them; the rest from the cells.
    const QHash<QString, AGridTotals> precomputed = sourceTotals();
    // A single total column without a source sum makes SetSelectedJam count every column from the
    // cells. The source sums then overwrite the columns they cover.
    bool counted = false;
    for (int c = 0; c < m_columns.size(); ++c) {
        if (!m_columns.at(c).hasTotal())
            continue;
        const auto found = precomputed.constFind(m_columns.at(c).Name.toLower());
        if (found == precomputed.constEnd()) {
            counted = true;
            break;
        }
    }
    if (counted)
        SetSelectedJam();
    // When nothing was counted, this still gives every column a totals entry before the source
    // sums are written.
    m_totals.resize(m_columns.size());
    for (int c = 0; c < m_columns.size(); ++c) {
        const auto found = precomputed.constFind(m_columns.at(c).Name.toLower());
        if (m_columns.at(c).hasTotal() && found != precomputed.constEnd())
            m_totals[c] = found.value();
    }
    emit totalsChanged();
}

QHash<QString, AGridTotals> AGridModel::sourceTotals() const
{
    QHash<QString, AGridTotals> totals;
    if (!m_source)
        return totals;
    QStringList fields;
    for (const AGridColumn& column : m_columns)
        if (column.hasTotal() && !column.hasExpression() && m_source->hasField(column.Name))
            fields << column.Name;
    if (fields.isEmpty())
        return totals;
    const std::optional<db::RowSource::Sums> sums = m_source->sums(fields);
    // With no sums from the source the map stays empty, and InitialForUseQuery counts every total
    // column from the cells.
    if (!sums)
        return totals;
    for (auto it = sums->byField.cbegin(); it != sums->byField.cend(); ++it) {
        AGridTotals t;
        // A fresh load has no hidden or checked rows, so all equals visible, and hidden and
        // selected stay zero.
        t.all = t.visible = it.value();
        t.allCount = t.visibleCount = sums->count;
        totals.insert(it.key(), t);
    }
    return totals;
}

} // namespace ui
