/*
 * Flattens a Report into a list of spreadsheet rows and derives what a workbook needs from them: a
 * cell format per cell and a width per column. exportRows walks the report top to bottom, heading
 * lines, fields, each table through appendTable, then the summary and closing lines, and builds
 * every cell with textCell or valueCell. A value cell keeps its printed text and, when that text
 * reads as a number, the number too. cellFormat and sheetColumnWidths then work only on the
 * finished rows, so both exports get their formats and widths from the same cells.
 */
#include "report/export_rows.h"

#include "report/cell_text.h"

#include <cmath>

namespace report {

namespace {

// Bounds in characters for sheetColumnWidths; a column that holds only short cells is still 8
// wide.
constexpr double kMinColumnWidth = 8;
constexpr double kMaxColumnWidth = 50;

ExportCell textCell(const QString& text)
{
    // No number and zero decimals, so the cell is written and formatted as text.
    return ExportCell{text, std::nullopt, 0};
}

ExportCell valueCell(const QVariant& value, const Column& column)
{
    // The sheet holds the number as printed (rounded to the column's places), so its sums agree
    // with the printed report.
    ExportCell cell = textCell(plainCellText(value, column));
    // Text columns never get a number, even when their text would parse as one.
    if (column.kind == CellKind::Text)
        return cell;
    bool ok = false;
    // Text that does not parse, for example an empty value, leaves the cell as text only.
    const double number = cell.text.toDouble(&ok);
    if (ok) {
        cell.number = number;
        // Only Decimal columns keep their places; any other numeric kind is shown whole, and a
        // negative place count becomes 0.
        cell.decimals = column.kind == CellKind::Decimal ? qMax(0, column.decimals) : 0;
    }
    return cell;
}

void appendLine(QList<ExportRow>& rows, const QString& text, bool bold)
{
    // An empty text adds no row at all, so a report without an address or caption has no blank
    // line in its place.
    if (!text.isEmpty())
        rows.append(ExportRow{{textCell(text)}, bold, false});
}

void appendFields(QList<ExportRow>& rows, const QList<Field>& fields)
{
    for (const Field& field : fields)
        rows.append(ExportRow{{textCell(field.label), textCell(field.value)}, false, false});
}

void appendTable(QList<ExportRow>& rows, const Table& table)
{
    for (qsizetype i = 0; i < table.headingLines.size(); ++i)
        appendLine(rows, table.headingLines.at(i), i == 0);
    appendFields(rows, table.fields);
    appendLine(rows, table.caption, true);
    // The spans' band: each heading over the first of its columns.
    const QList<HeaderSpan> spans = validHeaderSpans(table);
    if (!spans.isEmpty()) {
        // The band has one empty cell per column, so each title lands in its column's position and
        // the cells between stay blank.
        ExportRow band{QList<ExportCell>(table.columns.size()), true, true};
        for (const HeaderSpan& span : spans)
            band.cells[span.firstColumn] = textCell(span.title);
        rows.append(band);
    }
    ExportRow header{{}, true, true};
    for (const Column& column : table.columns)
        header.cells.append(textCell(column.title));
    rows.append(header);
    for (qsizetype r = 0; r < table.rows.size(); ++r) {
        // Rule rows are skipped entirely, so the sheet's data rows are the table's rows with those
        // indices left out.
        if (table.ruleRows.contains(int(r)))
            continue;
        const QVariantList& values = table.rows.at(r);
        ExportRow row;
        for (int c = 0; c < table.columns.size(); ++c)
            row.cells.append(valueCell(values.value(c), table.columns.at(c)));
        rows.append(row);
    }
    if (!table.totalsLabel.isEmpty()) {
        const QVariantList totals = totalsRow(table);
        const int labelColumn = totalsLabelColumn(table);
        // A totals row is bold but not a header row, so its numbers keep their decimals in
        // cellFormat.
        ExportRow row{{}, true, false};
        for (int c = 0; c < table.columns.size(); ++c)
            row.cells.append(c == labelColumn ? textCell(table.totalsLabel)
                                              : valueCell(totals.value(c), table.columns.at(c)));
        rows.append(row);
    }
    appendFields(rows, table.footerFields);
    appendLine(rows, table.footerLine, false);
}

} // namespace

QList<ExportRow> exportRows(const Report& report)
{
    QList<ExportRow> rows;
    appendLine(rows, report.companyName, true);
    appendLine(rows, report.address, false);
    appendLine(rows, report.title, true);
    appendLine(rows, report.rangeCaption, false);
    appendFields(rows, report.fields);
    for (const Table& table : report.tables) {
        // A blank row separates tables from what precedes them, but none is added before a first
        // table when nothing came before it.
        if (!rows.isEmpty())
            rows.append(ExportRow{});
        appendTable(rows, table);
    }
    // One blank row before the closing part, added only when there is a summary or footer text to
    // follow.
    if (!report.summaryFields.isEmpty() || !report.footerTexts.isEmpty())
        rows.append(ExportRow{});
    appendFields(rows, report.summaryFields);
    for (const Paragraph& text : report.footerTexts)
        appendLine(rows, text.text, text.bold);
    return rows;
}

CellFormat cellFormat(const ExportRow& row, const ExportCell& cell)
{
    // Header rows share a single format whatever their cells hold.
    if (row.header)
        return CellFormat{true, true, -1};
    // Text cells get decimals -1, so with CellFormat::key a plain cell keys to 0 or 1 (bold) and a
    // two-place number keys to 6 or 7.
    return CellFormat{false, row.bold, cell.number ? qMax(0, cell.decimals) : -1};
}

QList<double> sheetColumnWidths(const QList<ExportRow>& rows)
{
    QList<double> widths;
    for (const ExportRow& row : rows) {
        // Rows of fewer than two cells are skipped, so long titles and closing lines do not widen
        // the first column.
        if (row.cells.size() < 2)
            continue;
        for (qsizetype c = 0; c < row.cells.size(); ++c) {
            const ExportCell& cell = row.cells.at(c);
            const double length = double(cell.text.size());
            // A number gets one extra character per three digits for the grouping the sheet shows:
            // "1234567" has length 7, shows as 9, and with 2 of padding asks for 11.
            const double shown = cell.number ? length + std::floor(length / 3) : length;
            if (widths.size() <= c)
                widths.resize(c + 1, kMinColumnWidth);
            // Widths only grow while rows are scanned and never pass 50.
            widths[c] = qMin(kMaxColumnWidth, qMax(widths.at(c), shown + 2));
        }
    }
    return widths;
}

} // namespace report
