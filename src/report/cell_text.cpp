/*
 * Turns cell values into report text: cellNumber reads a number from a value, plainCellText
 * formats it for export, and cellText groups that same text by thousands for print, dropping the
 * places of whole numbers.
 */
#include "report/cell_text.h"

#include "foundation/number_text.h"

#include <cmath>

namespace report {

std::optional<double> cellNumber(const QVariant& value)
{
    // Text is trimmed and its grouping removed before parsing, so "1,800" reads as 1800; a text
    // that is not a number gives nothing.
    if (value.isNull() || !value.isValid())
        return std::nullopt;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString
                              ? foundation::UngroupNumber(value.toString().trimmed()).toDouble(&ok)
                              : value.toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return number;
}

static QString numberText(double number, const Column& column)
{
    // Only Decimal columns keep places, and a negative count counts as none. Whole output is
    // rounded, so 2.5 prints as "3".
    const int places = column.kind == CellKind::Decimal ? qMax(0, column.decimals) : 0;
    if (places == 0)
        return QString::number(qRound64(number));
    return QString::number(number, 'f', places);
}

QString plainCellText(const QVariant& value, const Column& column)
{
    // Text columns print the value as it is, even when it looks like a number.
    if (column.kind == CellKind::Text)
        return value.toString();
    const std::optional<double> number = cellNumber(value);
    if (!number)
        return value.toString();
    // With blankZero, a zero prints as an empty cell.
    if (column.blankZero && *number == 0)
        return QString();
    return numberText(*number, column);
}

QString cellText(const QVariant& value, const Column& column)
{
    const std::optional<double> number = column.kind == CellKind::Text ? std::nullopt : cellNumber(value);
    if (!number)
        return plainCellText(value, column);
    // A whole weight reads "1,800", not "1,800.00".
    Column shown = column;
    const double scale = std::pow(10.0, qMax(0, column.decimals));
    // With 2 decimals, 1800.00 gives 180000 on both sides and prints as an integer; 1800.5 gives
    // 180050 against 180000 and keeps its places.
    if (column.kind == CellKind::Decimal && std::round(*number * scale) == std::round(*number) * scale)
        shown.kind = CellKind::Integer;
    return foundation::GroupThousands(plainCellText(value, shown));
}

} // namespace report
