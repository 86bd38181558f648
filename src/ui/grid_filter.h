#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace ui {

struct AGridColumn;
class AGridModel;

// The filter of one grid column while its form is open (not stored with the layout). Number
// columns keep a range of amounts (0 is no bound), date and time columns a range of texts
// (compared character by character, which orders "1404/01/05" and "09:30" rightly; empty is no
// bound), other columns the values left out.
struct ColumnFilter {
    enum class Kind { NumberRange, TextRange, Values };
    Kind kind = Kind::Values;
    double from = 0, to = 0;
    QString fromText, toText;
    QStringList excluded;

    static ColumnFilter forColumn(const AGridColumn& column);
    // 1 from only, 2 to only, 3 both, 0 neither; for values, how many are left out.
    int count() const;
    bool keeps(double value, const QString& text) const;
};

// Columns offered by the filter: not internal, not a row number, and filterable.
bool FilterableColumn(const AGridColumn& column);
// The distinct texts of a column over the rows that hold data (hidden ones too), sorted.
QStringList DistinctValues(const AGridModel& grid, int col);
// Shows every row, then hides the rows with data that some column's filter does not keep.
// Filters are keyed by the column's name in lower case.
void ApplyFilters(AGridModel& grid, const QHash<QString, ColumnFilter>& filters);

} // namespace ui
