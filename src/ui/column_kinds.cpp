/*
 * Factory functions that build an AGridColumn for each kind of grid column. Each starts from a
 * default-constructed column and sets the name, the title or width where given, and the fields of
 * its kind. Fields a function leaves alone keep AGridColumn's defaults.
 */
#include "ui/column_kinds.h"

namespace ui {

using namespace Qt::StringLiterals;

AGridColumn RowNumberColumn(const QString& name)
{
    AGridColumn c;
    c.Name = name;
    c.Title = u"رديف"_s;
    c.Width = 40;
    // Marked as a row-number column and typed as a number.
    c.Radif = true;
    c.Farsi = 0;
    c.Value = ANumber;
    return c;
}

AGridColumn TextColumn(const QString& name, const QString& title, int width, bool editable)
{
    AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 3;
    return c;
}

AGridColumn NumberColumn(const QString& name, const QString& title, int width, int decimals, bool total,
                             bool editable, bool grouped)
{
    AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 0;
    // grouped chooses EditCommaNumeric over EditNumeric, and hasJam carries the footer-total flag.
    c.BoxStyle = grouped ? EditCommaNumeric : EditNumeric;
    c.Value = ANumber;
    c.Decimal = decimals;
    c.hasJam = total;
    return c;
}

AGridColumn DateColumn(const QString& name, const QString& title, int width, bool editable)
{
    AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Editable = editable;
    c.Farsi = 0;
    c.BoxStyle = EditDate;
    return c;
}

AGridColumn SystemColumn(const QString& name)
{
    AGridColumn c;
    c.Name = name;
    c.Title = name;
    // Hidden and marked as a system column, with the name doubling as the title.
    c.Hidden = true;
    c.SystemCol = true;
    c.Farsi = 0;
    return c;
}

AGridColumn ListColumn(const QString& name, const QString& title, int width, int farsi, bool hidden)
{
    AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Farsi = farsi;
    c.Hidden = hidden;
    c.Editable = false;
    return c;
}

AGridColumn ScreenColumn(const QString& name, const QString& title, int width, bool amount, bool total)
{
    AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    // A width of 0 hides the column; any other width shows it.
    c.Hidden = width == 0;
    // Only amount columns become numeric with grouped editing; text columns keep the default
    // BoxStyle, Value and Farsi.
    if (amount) {
        c.BoxStyle = EditCommaNumeric;
        c.Value = ANumber;
        c.Farsi = 0;
    }
    // The total flag is set even when amount is false.
    c.hasJam = total;
    return c;
}

} // namespace ui
