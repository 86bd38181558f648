#pragma once

#include "report/report.h"

#include <optional>

// A report as spreadsheet rows, shared by the csv and xlsx exports so both hold the same cells:
// heading lines, fields as label/value pairs, each table with its header and totals, the
// summary fields and the closing lines. Padding rows and page numbers belong to print only.
namespace report {

struct ExportCell {
    QString text;                 // the plain text; numbers without grouping
    std::optional<double> number; // set when the cell is a number
    int decimals = 0;

    bool filled() const { return number || !text.isEmpty(); }
};

struct ExportRow {
    QList<ExportCell> cells;
    bool bold = false;
    bool header = false; // a table's column titles
};

QList<ExportRow> exportRows(const Report& report);

// The cell format a workbook gives a cell: the table header's, or bold or not with the number of
// decimals (-1 for text). Equal keys share one format.
struct CellFormat {
    bool header = false;
    bool bold = false;
    int decimals = -1;

    int key() const { return header ? -1 : (decimals + 1) * 2 + (bold ? 1 : 0); }
};
CellFormat cellFormat(const ExportRow& row, const ExportCell& cell);

// Column widths in characters, from the cells' texts (numbers with the grouping a sheet adds),
// within bounds; single-cell lines (titles, closing texts) may run over their neighbours.
QList<double> sheetColumnWidths(const QList<ExportRow>& rows);

} // namespace report
