/*
 * Moves grid rows to and from sheet files. Export turns visible grid positions into ExportRow
 * lists, one cell for each mapped column, then writes CSV or xlsx by the file's suffix. Import
 * reads a SheetTable. PlanSheetImport then checks every mapped cell against its grid column and
 * returns the writes, target rows, skipped count and problems; it doesn't change the grid. Rows
 * are matched by the key column's value when one is given, or else by position, and a progress
 * callback can cancel both long paths.
 */
#include "ui/grid_sheet_exchange.h"

#include "foundation/date_text.h"
#include "foundation/number_parse.h"
#include "foundation/number_text.h"
#include "foundation/typed_text.h"
#include "report/csv_export.h"
#include "report/csv_reader.h"
#include "report/xlsx_export.h"
#include "report/xlsx_reader.h"
#include "report/xlsx_sheet_update.h"
#include "ui/agrid_model.h"

#include <QFileInfo>
#include <QHash>

using namespace Qt::StringLiterals;

namespace ui {

namespace {

bool isCsv(const QString& path)
{
    // The suffix is compared in any case; every other suffix is treated as xlsx.
    return QFileInfo(path).suffix().compare(u"csv"_s, Qt::CaseInsensitive) == 0;
}

// Visible positions that hold data: the last one, 0 when none.
int lastDataPosition(const AGridModel& grid)
{
    // Positions 1 to 4 showing stored rows 1, 2, 7, 3 with LastAffectedRow 3 give 4: position 3 is
    // skipped but position 4 still counts.
    int last = 0;
    for (int p = 1; p <= grid.rowCount(); ++p)
        if (grid.vRow(p) <= grid.LastAffectedRow())
            last = p;
    return last;
}

report::ExportCell exportCell(const AGridModel& grid, int row, int col)
{
    const AGridColumn& column = grid.column(col);
    // Only comma-numeric columns that are not row numbers export a value; the others export their
    // display text alone.
    if (column.BoxStyle != EditCommaNumeric || column.Radif)
        return report::ExportCell{grid.displayText(row, col), std::nullopt, 0};
    const QString text = grid.cellText(row, col).trimmed();
    // An empty number gives a default cell rather than a zero.
    if (text.isEmpty())
        return {};
    return report::ExportCell{text, grid.cellReal(row, col), qMax(0, column.Decimal)};
}

void putCell(report::ExportRow& row, int at, const report::ExportCell& cell)
{
    // The row grows as needed, so sheet columns may come in any order or with gaps, which stay
    // default cells.
    if (row.cells.size() <= at)
        row.cells.resize(at + 1);
    row.cells[at] = cell;
}

// The text a cell takes from the sheet, or the reason it cannot.
struct CheckedText {
    QString text;
    QString problem;
};

CheckedText checkCellText(const AGridColumn& column, const QString& given)
{
    const QString title = column.Title.isEmpty() ? column.Name : column.Title;
    // Each problem names the column by its title, or by its name when the title is empty.
    const auto refuse = [&title](const QString& why) -> CheckedText {
        return {{}, u"«"_s + title + u"»: "_s + why};
    };
    QString text = foundation::CleanTypedText(given);
    if (column.isNumeric()) {
        text = foundation::LatinDigits(text).trimmed();
        const foundation::ParsedNumber n = foundation::ParseNumber(text);
        // Only malformed and too-large numbers are refused; the text written is the ungrouped form
        // of the Latin-digit text.
        if (n.check == foundation::NumberCheck::Malformed || n.check == foundation::NumberCheck::TooLarge)
            return refuse(foundation::NumberCheckMessage(n.check) + u" ("_s + given.trimmed() + u")"_s);
        return {foundation::UngroupNumber(text), {}};
    }
    if (column.BoxStyle == EditDate) {
        text = foundation::LatinDigits(text).trimmed();
        // An empty date passes and is written empty.
        if (!text.isEmpty() && !foundation::IsDate(text))
            return refuse(u"تاريخ نادرست است ("_s + given.trimmed() + u")"_s);
        return {text, {}};
    }
    if (column.BoxStyle == EditTime) {
        text = foundation::LatinDigits(text).trimmed();
        if (!edit_text::NormalizeTime(text))
            return refuse(u"ساعت نادرست است ("_s + given.trimmed() + u")"_s);
        return {text, {}};
    }
    // A drop-down list column's text must match one of its items with Persian letters unified on
    // both sides; the item itself is written, so the list's spelling wins. Empty text passes
    // unchecked.
    if (column.BoxStyle == ComboDropDownList && !column.Items.isEmpty() && !text.trimmed().isEmpty()) {
        const QString wanted = foundation::PersianLetters(text.trimmed());
        for (const QString& item : column.Items)
            if (foundation::PersianLetters(item.trimmed()) == wanted)
                return {item, {}};
        return refuse(u"مقدار در ليست نيست ("_s + text.trimmed() + u")"_s);
    }
    return {text, {}};
}

// The key as rows are matched: numbers by value, texts with the Persian letters.
QString keyForm(const AGridColumn& column, const QString& text)
{
    if (column.isNumeric()) {
        const foundation::ParsedNumber n = foundation::ParseNumber(foundation::LatinDigits(text));
        // Numbers are keyed by value with six decimals, so two texts ParseNumber reads as the same
        // value share a key; a number it can't read gives an empty key.
        return n.check == foundation::NumberCheck::Ok ? QString::number(n.value, 'f', 6) : QString();
    }
    return foundation::PersianLetters(text.trimmed());
}

} // namespace

QList<SheetColumnMap> AllColumnsMap(const AGridModel& grid)
{
    QList<SheetColumnMap> map;
    for (int c = 0; c < grid.ColCount(); ++c) {
        const AGridColumn& column = grid.column(c);
        // Sheet columns are numbered 0, 1, 2 in the order kept: with A hidden, B and C map to 0
        // and 1.
        if (!column.Hidden && !column.SystemCol && !column.Radif)
            map.append({column.Name, int(map.size())});
    }
    return map;
}

QList<report::ExportRow> GridSheetRows(const AGridModel& grid, const SheetExportOptions& options)
{
    // sheetStartRow 3 puts two empty rows before the titles and data; 1 or less puts none.
    QList<report::ExportRow> rows(qMax(0, options.sheetStartRow - 1));
    if (options.withTitles) {
        report::ExportRow titles{{}, true, true};
        for (const SheetColumnMap& m : options.map) {
            const AGridColumn& column = grid.column(grid.getColNo(m.column));
            putCell(titles, m.sheetColumn,
                    {column.Title.isEmpty() ? column.Name : column.Title, std::nullopt, 0});
        }
        rows.append(titles);
    }
    // A positive toRow is capped at the shown row count; otherwise the export ends at the last
    // position holding data.
    const int last = options.toRow > 0 ? qMin(options.toRow, grid.rowCount()) : lastDataPosition(grid);
    for (int p = qMax(1, options.fromRow); p <= last; ++p) {
        const int row = grid.vRow(p);
        // A position without a stored row is skipped, as is any unchecked row when only checked
        // rows are wanted.
        if (row < 1 || (options.checkedOnly && !grid.GetCheck(row)))
            continue;
        report::ExportRow line;
        for (const SheetColumnMap& m : options.map)
            putCell(line, m.sheetColumn, exportCell(grid, row, grid.getColNo(m.column)));
        rows.append(line);
    }
    return rows;
}

bool ExportGridRows(const AGridModel& grid, const SheetExportOptions& options, const QString& path,
                    QString* error, const std::function<bool(int)>& progress)
{
    // Only the xlsx writer gets the progress callback.
    const QList<report::ExportRow> rows = GridSheetRows(grid, options);
    if (isCsv(path))
        return report::exportCsvRows(rows, path, error);
    return report::writeXlsxSheet(rows, ExportSheetName(options, path), path, error, progress);
}

QString ExportSheetName(const SheetExportOptions& options, const QString& path)
{
    const QString named = options.sheetName.trimmed();
    // A blank sheet name falls back to the file name without its last suffix: "sales.q1.xlsx"
    // gives "sales.q1".
    return report::sheetNameFor(named.isEmpty() ? QFileInfo(path).completeBaseName() : named);
}

QString SheetImportPlan::problemText() const
{
    // At most 20 problems are listed; with 23, a last line gives the count of the other 3.
    constexpr int kShown = 20;
    QStringList lines;
    for (int i = 0; i < problems.size() && i < kShown; ++i)
        lines.append(u"سطر "_s + QString::number(problems.at(i).sheetRow) + u": "_s + problems.at(i).reason);
    if (problems.size() > kShown)
        lines.append(QString::number(problems.size() - kShown) + u" اشکال ديگر"_s);
    return lines.join(u'\n');
}

SheetImportPlan PlanSheetImport(const AGridModel& grid, const report::SheetTable& sheet,
                                const SheetImportOptions& options, const std::function<bool(int)>& progress)
{
    SheetImportPlan plan;
    QList<QPair<int, int>> targets; // grid column, sheet column
    for (const SheetColumnMap& m : options.map) {
        const int col = grid.getColNo(m.column);
        // Row-number columns and columns with an expression are never written from the sheet.
        if (!grid.column(col).Radif && !grid.column(col).hasExpression())
            targets.append({col, m.sheetColumn});
    }
    const int keyCol = options.keyColumn.isEmpty() ? -1 : grid.getColNo(options.keyColumn);
    int keySheetColumn = -1;
    QHash<QString, int> rowOfKey;
    if (keyCol >= 0) {
        // When the key column is mapped more than once, the last mapping gives the sheet column.
        for (const SheetColumnMap& m : options.map)
            if (grid.getColNo(m.column) == keyCol)
                keySheetColumn = m.sheetColumn;
        const int last =
            options.gridToRow > 0 ? qMin(options.gridToRow, lastDataPosition(grid)) : lastDataPosition(grid);
        for (int p = qMax(1, options.gridFromRow); p <= last; ++p)
            rowOfKey.insert(keyForm(grid.column(keyCol), grid.cellText(grid.vRow(p), keyCol)), grid.vRow(p));
    }
    const int from = qMax(1, options.sheetFromRow);
    // A non-positive sheetToRow reads to the sheet's end; sheet rows count from 1 here, and
    // sheet.text takes them from 0.
    const int to = options.sheetToRow > 0 ? options.sheetToRow : sheet.rowCount();
    const int shownRows = grid.rowCount();
    for (int sheetRow = from; sheetRow <= to; ++sheetRow) {
        // Progress is asked every 256 rows: rows 1 to 1000 report 51 at row 513. A false answer
        // returns the plan gathered so far, marked cancelled.
        if (progress && (sheetRow - from) % 256 == 0 &&
            !progress(int(100LL * (sheetRow - from) / qMax(1, to - from + 1)))) {
            plan.cancelled = true;
            return plan;
        }
        int row = 0;
        if (keyCol >= 0) {
            row = rowOfKey.value(keyForm(grid.column(keyCol), sheet.text(sheetRow - 1, keySheetColumn)), 0);
            // A sheet row whose key is in no grid row writes nothing and is only counted as
            // skipped.
            if (row == 0) {
                ++plan.skipped;
                continue;
            }
        } else {
            // Sheet row `from` goes to grid position gridFromRow and on one by one, stopping past
            // a positive gridToRow.
            const int position = options.gridFromRow + (sheetRow - from);
            if (options.gridToRow > 0 && position > options.gridToRow)
                break;
            // Positions past the shown rows go to stored rows after the last one: with 10 shown
            // and Rows() 12, position 12 gives row 13.
            row = position <= shownRows ? grid.vRow(position) : grid.Rows() - 1 + (position - shownRows);
        }
        bool any = false;
        for (const auto& [col, sheetColumn] : targets) {
            const QString given = sheet.text(sheetRow - 1, sheetColumn);
            const CheckedText checked = checkCellText(grid.column(col), given);
            // A refused cell isn't written. When matching by key every checked cell is written,
            // empty ones included, but by position an empty sheet cell leaves the grid cell alone.
            if (!checked.problem.isEmpty())
                plan.problems.append({sheetRow, checked.problem});
            else if (!given.isEmpty() || keyCol >= 0)
                plan.writes.append({row, col, checked.text});
            any = any || !given.isEmpty();
        }
        // A positional row is listed only when some mapped sheet cell held text; a keyed row is
        // always listed.
        if (any || keyCol >= 0)
            plan.rows.append(row);
    }
    return plan;
}

std::optional<report::SheetTable> ReadSheetFile(const QString& path, int sheet, QString* error)
{
    if (isCsv(path))
        return report::readCsv(path, error);
    report::XlsxReader book;
    if (!book.open(path, error))
        return std::nullopt;
    // A negative sheet number reads the book's active sheet; a CSV file ignores it.
    return book.readSheet(sheet < 0 ? book.activeSheet() : sheet, error);
}

} // namespace ui
