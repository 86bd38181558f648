/*
 * Builds a test grid column, and sets Value to ui::ANumber only when the column reports itself
 * numeric.
 */
#include "support/grid_columns.h"

namespace testsupport {

ui::AGridColumn gridColumn(const QString& name, ui::BoxStyleType style, bool editable)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = name;
    c.BoxStyle = style;
    c.Editable = editable;
    c.Width = 90;
    if (c.isNumeric())
        c.Value = ui::ANumber;
    return c;
}

} // namespace testsupport
