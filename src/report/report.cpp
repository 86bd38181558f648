/*
 * Derives values from the plain report data: the heading's address line, the totals row and its
 * label column, the header spans that can be drawn, and the message for an unwritable file.
 */
#include "report/report.h"

#include "report/cell_text.h"

namespace report {

QString addressLine(const QString& address, const QString& telephone)
{
    const QString a = address.trimmed();
    const QString t = telephone.trimmed();
    if (a.isEmpty() || t.isEmpty())
        return a.isEmpty() ? t : a;
    return a + QStringLiteral(" - ") + t;
}

QVariantList totalsRow(const Table& table)
{
    QVariantList row;
    row.reserve(table.columns.size());
    for (int c = 0; c < table.columns.size(); ++c) {
        const Column& column = table.columns.at(c);
        // Given totals win for every column, even unsummed ones; a column past their end gets null
        // from value().
        if (!table.totals.isEmpty()) {
            row.append(table.totals.value(c));
            continue;
        }
        // Text columns are never summed, even when marked summed.
        if (!column.summed || column.kind == CellKind::Text) {
            row.append(QVariant());
            continue;
        }
        double sum = 0;
        for (qsizetype r = 0; r < table.rows.size(); ++r)
            if (!table.ruleRows.contains(int(r))) // a separator carries no figures
                sum += cellNumber(table.rows.at(r).value(c)).value_or(0.0);
        // Cells that are not numbers add 0; Integer sums are rounded, so 2.5 + 1 gives 4.
        if (column.kind == CellKind::Integer)
            row.append(qRound64(sum));
        else
            row.append(sum);
    }
    return row;
}

int totalsLabelColumn(const Table& table)
{
    for (int c = 0; c < table.columns.size(); ++c)
        if (!table.columns.at(c).summed)
            return c;
    return -1;
}

QList<HeaderSpan> validHeaderSpans(const Table& table)
{
    QList<HeaderSpan> spans;
    int free = 0; // the first column no span has taken
    for (const HeaderSpan& span : table.headerSpans) {
        // With 5 columns, the spans (0,2), (1,2) and (3,2) keep the first and the third: (1,2)
        // starts before column 2, where the first span ends.
        if (span.firstColumn < free || span.columnCount < 1 ||
            span.firstColumn + span.columnCount > table.columns.size())
            continue;
        spans.append(span);
        free = span.firstColumn + span.columnCount;
    }
    return spans;
}

QString fileNotWrittenMessage(const QString& path)
{
    return QStringLiteral("امکان ذخيره فايل %1 وجود ندارد.").arg(path);
}

} // namespace report
