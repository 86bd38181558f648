/*
 * Copies the stored text width of a table column onto a line edit's maximum length or onto a grid
 * column's MaxLength.
 */
#include "ui/column_limits.h"

#include "db/schema/schema.h"
#include "ui/agrid_column.h"

#include <QLineEdit>

namespace ui {

void LimitToColumn(QLineEdit* box, const QString& table, const QString& column)
{
    // A width of 0 or less leaves the box's existing limit in place.
    if (const int width = db::schema::textWidth(table, column); width > 0)
        box->setMaxLength(width);
}

void LimitToColumn(AGridColumn& gridColumn, const QString& table, const QString& column)
{
    // Unlike the box overload, this copies the width as it is, including 0 or a negative value.
    gridColumn.MaxLength = db::schema::textWidth(table, column);
}

} // namespace ui
