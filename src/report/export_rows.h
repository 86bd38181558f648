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
};

struct ExportRow {
    QList<ExportCell> cells;
    bool bold = false;
    bool header = false; // a table's column titles
};

QList<ExportRow> exportRows(const Report& report);

} // namespace report
