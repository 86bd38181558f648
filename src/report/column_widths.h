#pragma once

#include <QList>

namespace report {

// What one table column needs across the page: the width of its widest text on one line, the
// narrowest width it can take without breaking a word, and its share of any room left over.
struct ColumnNeed {
    double natural = 0; // widest cell (or title) on one line, padding included
    double minimum = 0; // widest single word, padding included; equals natural for numbers
    int weight = 1;     // share of the spare width, relative to the other columns
};

// The widths of a table's columns filling `available`:
// - when every column fits on one line, each gets its natural width and the spare width is
//   shared by weight;
// - otherwise the columns that may wrap (minimum < natural) give up width in proportion to how
//   much they could, the others keep their natural width;
// - when even the narrowest words do not fit, every column is scaled down alike.
QList<double> fitColumnWidths(const QList<ColumnNeed>& needs, double available);

} // namespace report
