#pragma once

#include "report/export_rows.h"
#include "report/report.h"

namespace report {

// Writes the report's rows (see exportRows) as a comma-separated file in UTF-8 with a byte-order
// mark, so spreadsheet programs read the Persian texts; numbers are written without grouping.
// The file is replaced only when all of it was written. On failure returns false and, when
// `error` is given, the message for the user.
bool exportCsv(const Report& report, const QString& path, QString* error = nullptr);

// The csv text itself, without the byte-order mark.
QString csvText(const Report& report);

// The same for rows made by the caller (a grid's rows).
bool exportCsvRows(const QList<ExportRow>& rows, const QString& path, QString* error = nullptr);
QString csvRowsText(const QList<ExportRow>& rows);

} // namespace report
