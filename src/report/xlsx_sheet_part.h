#pragma once

#include "report/export_rows.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>
#include <optional>

// The pieces of a workbook package that writing rows into one sheet of it needs: the cell
// formats the rows take, added to the workbook's styles after the ones it has, and the sheet part
// itself. Texts are written as inline strings, so the workbook's shared strings stay as they are.
namespace report {

// The index in the workbook's cell formats of each CellFormat::key() the rows use; a key without
// one is written without a format.
using SheetFormats = QHash<int, int>;

// The namespace of the spreadsheet's own elements (workbook, worksheet, styles).
QString SpreadsheetNamespace();

// The workbook's styles part with the formats `rows` need appended (fonts, fills, borders and
// number formats it has keep their indices, so every other sheet looks as before). nullopt when
// the part is not laid out as expected: the rows are then written without formats.
std::optional<QString> withSheetFormats(const QString& styles, const QList<ExportRow>& rows,
                                        SheetFormats& formats);

// A worksheet part of the rows: right to left, columns as wide as their texts, numbers as numbers.
// `selected` marks the sheet as the one shown when the workbook opens. `progress` (0..100) is
// called as the rows are written and stops the work by returning false (nullopt then).
std::optional<QByteArray> worksheetPart(const QList<ExportRow>& rows, const SheetFormats& formats,
                                        bool selected, const std::function<bool(int percent)>& progress);

} // namespace report
