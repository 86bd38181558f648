#include "foundation/rows_complete.h"

#include "foundation/number_text.h"

using namespace Qt::StringLiterals;

namespace foundation {

bool RowsComplete(RowAccess& grid, const QString& columnName, int rowCount)
{
    const int rows = qMax(rowCount, 0);
    grid.setLastAffectedRow(rows);
    for (int row = 1; row <= rows; ++row) {
        // A line without an item is an unused line at the end of the grid, not a missing value.
        if (!NonBlank(grid.cellText(row, columnName)) && NonBlank(grid.cellText(row, u"ItemNO"_s)))
            return false;
    }
    return true;
}

} // namespace foundation
