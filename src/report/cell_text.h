#pragma once

#include "report/report.h"

#include <optional>

// Texts of report cells. Printed amounts are grouped by "," every three digits; exported ones
// stay plain so spreadsheet programs read them as numbers.
namespace report {

// The number a cell holds, or nothing for an empty cell or a text that is not a number.
std::optional<double> cellNumber(const QVariant& value);

// The printed text of a cell of `column`; a whole number in a Decimal column prints without its
// places.
QString cellText(const QVariant& value, const Column& column);

// The exported text of a cell: numbers without grouping, with the column's decimal places.
QString plainCellText(const QVariant& value, const Column& column);

} // namespace report
