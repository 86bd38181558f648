/*
 * Copies the name, title and width into a grid column; a width of 0 hides it.
 */
#include "accounting/forms/screen_columns.h"

namespace accounting::forms {

ui::AGridColumn screenColumn(const QString& name, const QString& title, int width, bool amount, bool total)
{
    ui::AGridColumn c;
    c.Name = name;
    c.Title = title;
    c.Width = width;
    c.Hidden = width == 0;
    // Amount columns take a comma-grouped numeric edit style and a number value, with Farsi set to
    // 0.
    if (amount) {
        c.BoxStyle = ui::EditCommaNumeric;
        c.Value = ui::ANumber;
        c.Farsi = 0;
    }
    c.hasJam = total;
    return c;
}

} // namespace accounting::forms
