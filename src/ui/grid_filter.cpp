/*
 * Decides which grid rows a set of per-column filters hides. Each ColumnFilter takes its kind from
 * the column and tests one cell. ApplyFilters hands the grid a row test built from the filters
 * that set some bound or exclusion. DistinctValues supplies the values a Values filter can leave
 * out.
 */
#include "ui/grid_filter.h"

#include "ui/agrid_model.h"

#include <QSet>

namespace ui {

ColumnFilter ColumnFilter::forColumn(const AGridColumn& column)
{
    ColumnFilter filter;
    if (column.isNumeric())
        filter.kind = Kind::NumberRange;
    else if (column.BoxStyle == EditDate || column.BoxStyle == EditTime)
        filter.kind = Kind::TextRange;
    else
        filter.kind = Kind::Values;
    return filter;
}

int ColumnFilter::count() const
{
    switch (kind) {
    case Kind::NumberRange:
        // Example: from 10 and to 0 gives 1, and the filter keeps every value from 10 upward.
        return (from != 0 ? 1 : 0) + (to != 0 ? 2 : 0);
    case Kind::TextRange:
        return (fromText.isEmpty() ? 0 : 1) + (toText.isEmpty() ? 0 : 2);
    case Kind::Values:
        return int(excluded.size());
    }
    return 0;
}

bool ColumnFilter::keeps(double value, const QString& text) const
{
    switch (kind) {
    case Kind::NumberRange:
        return !(from != 0 && value < from) && !(to != 0 && value > to);
    case Kind::TextRange:
        // QString comparison, code unit by code unit.
        return !(!fromText.isEmpty() && text < fromText) && !(!toText.isEmpty() && text > toText);
    case Kind::Values:
        return !excluded.contains(text);
    }
    return true;
}

bool FilterableColumn(const AGridColumn& column)
{
    return !column.SystemCol && !column.Radif && column.canFilter;
}

QStringList DistinctValues(const AGridModel& grid, int col)
{
    QSet<QString> seen;
    QStringList values;
    // The set keeps each text once, in first-seen order, before the sort.
    for (int row = 1; row <= grid.LastAffectedRow(); ++row) {
        const QString text = grid.displayText(row, col);
        if (!seen.contains(text)) {
            seen.insert(text);
            values.append(text);
        }
    }
    values.sort();
    return values;
}

void ApplyFilters(AGridModel& grid, const QHash<QString, ColumnFilter>& filters)
{
    QList<std::pair<int, const ColumnFilter*>> active;
    // Filters whose count is 0 are left out, so an empty hash or filters that set nothing hide no
    // row.
    for (auto it = filters.cbegin(); it != filters.cend(); ++it)
        if (it.value().count() > 0)
            active.append({grid.getColNo(it.key()), &it.value()});
    grid.SetHiddenRows([&grid, &active](int row) {
        if (row > grid.LastAffectedRow())
            return false;
        for (const auto& [col, filter] : active) {
            // Values filters compare the shown text, since that is what DistinctValues listed.
            // Ranges use cellText and cellReal.
            const QString text = filter->kind == ColumnFilter::Kind::Values ? grid.displayText(row, col)
                                                                            : grid.cellText(row, col);
            // One rejecting filter is enough to hide the row.
            if (!filter->keeps(grid.cellReal(row, col), text))
                return true;
        }
        return false;
    });
}

} // namespace ui
