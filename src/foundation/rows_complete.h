#pragma once

#include <QString>

namespace foundation {

// What RowsComplete needs of a grid; the data grid implements it.
class RowAccess {
public:
    virtual ~RowAccess() = default;
    virtual QString cellText(int row, const QString& columnName) const = 0; // rows 1-based
    virtual void setLastAffectedRow(int row) = 0;
};

// False when a row 1..rowCount has an empty cell in `columnName` while its ItemNO cell is filled.
bool RowsComplete(RowAccess& grid, const QString& columnName, int rowCount);

} // namespace foundation
