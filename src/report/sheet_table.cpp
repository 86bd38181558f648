/*
 * Answers size and cell lookups on a worksheet whose rows may be ragged, and converts between
 * 0-based column numbers and spreadsheet column letters in both directions.
 */
#include "report/sheet_table.h"

namespace report {

int SheetTable::columnCount() const
{
    int widest = 0;
    for (const QList<SheetCell>& row : rows)
        widest = qMax(widest, int(row.size()));
    return widest;
}

const SheetCell* SheetTable::cell(int row, int column) const
{
    // A row shorter than the widest has no cell past its end, so such lookups give null just as
    // positions outside the table do.
    if (row < 0 || row >= rows.size() || column < 0 || column >= rows.at(row).size())
        return nullptr;
    return &rows.at(row).at(column);
}

QString SheetTable::text(int row, int column) const
{
    const SheetCell* found = cell(row, column);
    return found ? found->text : QString();
}

QString ColumnLetters(int column)
{
    if (column < 0)
        return {};
    QString letters;
    // Letters are a base-26 count with no zero digit: column 27 gives n = 28, first 'B' (27 % 26 =
    // 1), then n = 27 / 26 = 1 gives 'A', so "AB".
    for (int n = column + 1; n > 0; n = (n - 1) / 26)
        letters.prepend(QChar(u'A' + (n - 1) % 26));
    return letters;
}

int ColumnIndex(const QString& letters)
{
    if (letters.isEmpty() || letters.size() > 3)
        return -1;
    int n = 0;
    for (const QChar c : letters) {
        const QChar upper = c.toUpper();
        if (upper < u'A' || upper > u'Z')
            return -1;
        n = n * 26 + (upper.unicode() - u'A' + 1);
    }
    return n - 1;
}

} // namespace report
