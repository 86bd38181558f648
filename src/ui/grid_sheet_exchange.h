#pragma once

#include "report/export_rows.h"
#include "report/sheet_table.h"

#include <QList>
#include <QString>

#include <functional>

namespace ui {

class AGridModel;

// Which grid column goes to (or comes from) which sheet column.
struct SheetColumnMap {
    QString column;  // grid column name
    int sheetColumn; // 0-based: 0 is "A"
};

// Every visible grid column the user works with (not system, not row number), in shown order,
// mapped to the sheet columns A, B, C …
QList<SheetColumnMap> AllColumnsMap(const AGridModel& grid);

// --- grid rows to a sheet
struct SheetExportOptions {
    QList<SheetColumnMap> map;
    int fromRow = 1;          // visible positions of the grid, 1-based
    int toRow = 0;            // 0: the last row that holds data
    int sheetStartRow = 1;    // 1-based row of the sheet the first line goes to
    bool checkedOnly = false; // only rows with a check mark
    bool withTitles = false;  // the mapped columns' titles in the start row, the rows below it
    QString sheetName;        // the workbook's sheet written; empty: named after the file
};

// The sheet's rows: grouped-amount columns as numbers (plain, with their decimals), every other
// column as its shown text.
QList<report::ExportRow> GridSheetRows(const AGridModel& grid, const SheetExportOptions& options);

// Writes the rows, by the file's extension, to a .csv file (replacing it) or into the named sheet
// of an .xlsx workbook (a new one, or the existing one with its other sheets kept: see
// report::writeXlsxSheet). `progress` (0..100) may stop the work; false with `error` empty then.
bool ExportGridRows(const AGridModel& grid, const SheetExportOptions& options, const QString& path,
                    QString* error, const std::function<bool(int percent)>& progress = {});

// The sheet an export to `path` writes: the one named in the options, else one named after the file.
QString ExportSheetName(const SheetExportOptions& options, const QString& path);

// --- a sheet into the grid
struct SheetImportOptions {
    QList<SheetColumnMap> map;
    int sheetFromRow = 1; // 1-based rows of the sheet
    int sheetToRow = 0;   // 0: the sheet's last row
    int gridFromRow = 1;  // visible position of the first grid row written (without a key)
    int gridToRow = 0;    // the last visible position written or matched by key; 0: no limit
    QString keyColumn;    // when set: each sheet row goes to the grid row with the same key
    bool checkImported = false;
};

// One cell to write and the problems found, by sheet row.
struct SheetImportPlan {
    struct Write {
        int row; // stored grid row
        int col;
        QString text;
    };
    struct Problem {
        int sheetRow; // 1-based, as the spreadsheet numbers it
        QString reason;
    };
    QList<Write> writes;
    QList<int> rows; // stored grid rows written, in order
    QList<Problem> problems;
    int skipped = 0; // sheet rows without a matching key
    bool cancelled = false;

    // "سطر 5: …" one line per problem (the first 20, then how many more).
    QString problemText() const;
};

// Checks every mapped cell of the sheet's rows before anything is written: numbers must be
// numbers within the books' range, dates dates, times times, a drop-down list's value one of its
// items. `progress` (0..100) may stop the check by returning false. A mapping that names no column
// of the grid throws std::out_of_range, as any unknown column name does.
SheetImportPlan PlanSheetImport(const AGridModel& grid, const report::SheetTable& sheet,
                                const SheetImportOptions& options,
                                const std::function<bool(int percent)>& progress = {});

// Reads the sheet of an .xlsx workbook (the `sheet`-th) or a .csv file.
std::optional<report::SheetTable> ReadSheetFile(const QString& path, int sheet, QString* error);

} // namespace ui
