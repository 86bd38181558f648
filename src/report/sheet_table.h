#pragma once

#include <QList>
#include <QString>

#include <optional>

// One worksheet as read from a spreadsheet file: the cells by row and column (both 0-based), each
// as the text a grid cell takes. Shared by the xlsx and csv readers.
namespace report {

enum class SheetCellKind { Empty, Text, Number, Date };

struct SheetCell {
    SheetCellKind kind = SheetCellKind::Empty;
    // Text as stored; a number without grouping ("1234567", "12.5"); a date as its solar hijri
    // "yyyy/mm/dd" (a time of day alone as "HH:mm").
    QString text;
    std::optional<double> number; // set for numbers (and for dates: the stored serial)
};

struct SheetTable {
    QString name;
    bool rightToLeft = false;
    QList<QList<SheetCell>> rows; // rows may be shorter than the widest one

    int rowCount() const { return int(rows.size()); }
    int columnCount() const;
    // The cell's text; empty outside the table.
    QString text(int row, int column) const;
    const SheetCell* cell(int row, int column) const;
};

// "A" for 0, "Z" for 25, "AA" for 26 …; and back (-1 for a text that is no column name).
QString ColumnLetters(int column);
int ColumnIndex(const QString& letters);

} // namespace report
