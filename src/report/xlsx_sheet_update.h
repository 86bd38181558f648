#pragma once

#include "report/export_rows.h"

#include <QStringList>

#include <functional>

namespace report {

// What stands at a path rows are to be written into.
struct WorkbookAtPath {
    bool exists = false;   // a file is there
    bool writable = false; // and it is a workbook a sheet can be written into
    QStringList sheetNames;
    QString error; // why not, for the user
    // Another program holds it open (its lock file is beside it): what that program saves later
    // would undo the sheet written now.
    bool openElsewhere = false;
};
WorkbookAtPath inspectWorkbook(const QString& path);

// Writes the rows into the sheet `sheetName` (made fit for a sheet name by sheetNameFor) of the
// .xlsx workbook at `path`: a new workbook when there is no file; else the existing workbook with
// that sheet's cells replaced, or with the sheet added after the others. Every other sheet keeps
// its cells, formats, column widths and direction; only the sheet list, its relationships, the
// content types and the cell formats gain what the sheet needs. The file is replaced only by a
// whole workbook that was read back: written under a temporary name in the same folder, then
// renamed over it. A file that is no workbook this program can write into (encrypted, an old .xls,
// not a zip) is left untouched.
//
// `progress` (0..100) may stop the work by returning false. Returns false with `error` set when
// the rows could not be written, with `error` empty when stopped; the file is as it was either way.
bool writeXlsxSheet(const QList<ExportRow>& rows, const QString& sheetName, const QString& path,
                    QString* error = nullptr, const std::function<bool(int percent)>& progress = {});

} // namespace report
