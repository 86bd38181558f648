/*
 * Each function fills a fresh ui::AGridColumn with the settings of one column kind and returns it
 * by value, ready for a grid's column list. Fields a function does not set keep the AGridColumn
 * defaults.
 */
#include "trading/forms/trade_columns.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

ui::AGridColumn RowNumberColumn(const QString& name)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = u"رديف"_s;
    c.Width = 40;
    // Radif marks this as the grid's row-number column; its title is fixed, whatever name is
    // passed.
    c.Radif = true;
    c.Farsi = 0;
    c.Value = ui::ANumber;
    return c;
}

ui::AGridColumn TextColumn(const QString& name, const QString& title, int width, bool editable)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 3;
    return c;
}

ui::AGridColumn NumberColumn(const QString& name, const QString& title, int width, int decimals, bool total,
                             bool editable, bool grouped)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 0;
    // With grouped false, as for codes, the entry box is plain numeric with no thousands
    // separators.
    c.BoxStyle = grouped ? ui::EditCommaNumeric : ui::EditNumeric;
    c.Value = ui::ANumber;
    c.Decimal = decimals;
    // The footer total is shown only when the caller passes total as true.
    c.hasJam = total;
    return c;
}

ui::AGridColumn DateColumn(const QString& name, const QString& title, int width, bool editable)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 0;
    c.BoxStyle = ui::EditDate;
    return c;
}

ui::AGridColumn SystemColumn(const QString& name)
{
    ui::AGridColumn c;
    c.Name = name;
    // The title simply repeats the name, because the column is hidden and marked as a system
    // column.
    c.Title = name;
    c.Hidden = true;
    c.SystemCol = true;
    c.Farsi = 0;
    return c;
}

} // namespace trading::forms
