#pragma once

#include "report/export_rows.h"
#include "report/report.h"

namespace report {

// Writes the report's rows (see exportRows) into an .xlsx workbook of one right-to-left sheet:
// numbers stored as numbers with grouped display formats, table headers and totals bold,
// columns as wide as their texts, the sheet printing on the report's paper and orientation.
// The file is replaced only when all of it was written. On failure returns false and, when
// `error` is given, the message for the user.
bool exportXlsx(const Report& report, const QString& path, QString* error = nullptr);

// The same for rows made by the caller (a grid's rows), on a sheet of that name.
bool exportXlsxRows(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error = nullptr);

// A sheet name a workbook accepts, from a title: without []:*?/\' and at most 31 characters;
// "Sheet1" when nothing is left.
QString sheetNameFor(const QString& title);

} // namespace report
