/*
 * Maps a column's box style to its editor's edit style, and converts colours to and from the
 * blue-green-red integers kept in the database.
 */
#include "ui/agrid_column.h"

namespace ui {

EditStyle AGridColumn::editStyle() const
{
    switch (BoxStyle) {
    case EditCommaNumeric:
        return EditStyle::CommaNumeric;
    case EditNumeric:
        return EditStyle::Numeric;
    case EditDate:
        return EditStyle::Date;
    case EditTime:
        return EditStyle::Time;
    default:
        return EditStyle::Normal;
    }
}

int BgrFromColor(const QColor& color)
{
    if (!color.isValid())
        return -1;
    // Red takes the low byte, so pure red gives 0x0000FF and pure blue 0xFF0000.
    return (color.blue() << 16) | (color.green() << 8) | color.red();
}

QColor ColorFromBgr(int bgr)
{
    if (bgr < 0)
        return {};
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

} // namespace ui
