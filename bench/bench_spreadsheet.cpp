// Exports a 10,000-row grid (text, grouped amounts, weights, dates) to xlsx and csv and imports
// each file back into an empty grid, printing the time of every step and the file sizes; then
// writes the grid into a sheet of the existing 10,000-row workbook, first as a sheet added to it,
// then over that sheet again, and checks that the first sheet reads back as before.
#include "report/xlsx_reader.h"
#include "ui/agrid.h"
#include "ui/grid_sheet_exchange.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

namespace {

// Number of data rows: the grid holds them in rows 1 to kRows, and a sheet with titles holds kRows
// + 1 rows.
constexpr int kRows = 10'000;

QList<AGridColumn> columns()
{
    // Every column is editable and uses its name as its title; only the style differs.
    const auto column = [](const QString& name, BoxStyleType style) {
        AGridColumn c;
        c.Name = name;
        c.Title = name;
        c.BoxStyle = style;
        c.Editable = true;
        return c;
    };
    // The only column with hasJam set; its totals, at column index 2, are compared after import.
    AGridColumn amount = column(u"SumFi"_s, EditCommaNumeric);
    amount.hasJam = true;
    AGridColumn weight = column(u"Weight"_s, EditNumeric);
    // Matches the weights written by fill, which all have one decimal place.
    weight.Decimal = 1;
    // This order fixes the indexes used by fill: 0 Sharh, 1 AccNo, 2 SumFi, 3 Weight, 4 Tarikh.
    return {column(u"Sharh"_s, EditNormal), column(u"AccNo"_s, EditNormal), amount, weight,
            column(u"Tarikh"_s, EditDate)};
}

void fill(AGrid& grid)
{
    grid.setColumns(columns());
    // Row 0 is left empty and rows 1 to kRows get data, so kRows + 1 rows.
    grid.setRows(kRows + 1);
    AGridModel& m = *grid.model();
    for (int row = 1; row <= kRows; ++row) {
        m.setTypedText(row, 0, u"فروش کیوی و سیب ردیف "_s + QString::number(row));
        // Cycles through 500 values: row 1 gives 300001 and row 500 gives 300000.
        m.setTypedText(row, 1, QString::number(300000 + row % 500));
        // Row 10,000 gives 10,000 × 137,531 = 1,375,310,000.
        m.setTypedText(row, 2, QString::number(qint64(row) * 137'531));
        // Row 1234 gives "234.5".
        m.setTypedText(row, 3, QString::number(row % 1000) + u".5"_s);
        // Month is 1 + row % 12 and day is 1 + row % 29, both padded to two digits; row 10,000
        // gives "1404/05/25", the date checked after import.
        m.setTypedText(row, 4,
                       u"1404/%1/%2"_s.arg(1 + row % 12, 2, 10, QLatin1Char('0'))
                           .arg(1 + row % 29, 2, 10, QLatin1Char('0')));
    }
    m.SetSelectedJam();
}

// The grid written twice into the workbook at `path` (which holds the grid's rows in its first
// sheet): the time of each write and whether the first sheet is still the same.
bool intoExistingWorkbook(const AGrid& source, const QString& path, QTextStream& out)
{
    // Read before any write, from the xlsx that main exported. If it cannot be read, kept is false
    // on both passes.
    report::XlsxReader book;
    const std::optional<report::SheetTable> firstBefore = book.open(path) ? book.readSheet(0) : std::nullopt;
    SheetExportOptions options;
    options.map = AllColumnsMap(*source.model());
    options.withTitles = true;
    options.sheetName = u"فروش دوم"_s;
    // Both passes use the same sheetName: the first adds the sheet, the second writes over it.
    for (const char* step : {"added as a new sheet", "written over that sheet"}) {
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!ExportGridRows(*source.model(), options, path, &error)) {
            out << step << ": " << error << Qt::endl;
            return false;
        }
        // Taken before the file is reread, so it times only the write.
        const qint64 written = timer.elapsed();
        // The workbook is reopened after each write so that the new file is read; sheet 1 comes
        // from the same open book.
        const std::optional<report::SheetTable> first = book.open(path) ? book.readSheet(0) : std::nullopt;
        const std::optional<report::SheetTable> second = book.readSheet(1);
        // Row kRows, column 4, is the last data row's date, because sheet row 0 holds the titles.
        // Requiring exactly two sheets shows the second pass did not add a third.
        const bool kept = firstBefore && first && first->rows.size() == firstBefore->rows.size() &&
                          first->text(kRows, 4) == firstBefore->text(kRows, 4) &&
                          book.sheetNames().size() == 2;
        // The sheet has titles plus kRows rows; its last row's first cell must match the source
        // grid's Sharh.
        const bool same = second && second->rowCount() == kRows + 1 &&
                          second->text(kRows, 0) == source.model()->GetText(kRows, u"Sharh"_s);
        out << "grid.xlsx, " << kRows << " rows " << step << ": " << written << " ms, "
            << QFileInfo(path).size() / 1024 << " KiB; "
            << (kept ? "first sheet as before" : "FIRST SHEET CHANGED") << ", "
            << (same ? "rows equal" : "ROWS DIFFER") << Qt::endl;
        // Stops at the first pass that fails, so the second write is never timed on a changed
        // file.
        if (!kept || !same)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Set before QApplication is built, so the bench runs without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream out(stdout);
    AGrid source;
    fill(source);
    // Removed with its files when main returns.
    QTemporaryDir dir;
    // The two passes differ only in the file name's extension.
    for (const QString& file : {u"grid.xlsx"_s, u"grid.csv"_s}) {
        const QString path = dir.filePath(file);
        SheetExportOptions exportOptions;
        exportOptions.map = AllColumnsMap(*source.model());
        exportOptions.withTitles = true;
        QElapsedTimer timer;
        timer.start();
        QString error;
        if (!ExportGridRows(*source.model(), exportOptions, path, &error)) {
            out << file << ": " << error << Qt::endl;
            return 1;
        }
        // restart() returns the time so far and starts again, so the export, read and import times
        // do not overlap.
        const qint64 exported = timer.restart();
        // If the read fails, sheet is empty, plan is default and the row check reports a
        // difference.
        const std::optional<report::SheetTable> sheet = ReadSheetFile(path, -1, &error);
        const qint64 read = timer.restart();
        AGrid target;
        target.setColumns(columns());
        SheetImportOptions importOptions;
        // Uses the same map as the export, so the columns line up.
        importOptions.map = exportOptions.map;
        // Starts at the second sheet row, past the title row written because withTitles is set.
        importOptions.sheetFromRow = 2;
        const SheetImportPlan plan = sheet ? target.importSheet(*sheet, importOptions) : SheetImportPlan{};
        const qint64 imported = timer.elapsed();
        // Checks the last filled row, the last date and the amount column's totals against the
        // source.
        const bool same =
            target.model()->LastAffectedRow() == kRows &&
            target.model()->GetText(kRows, u"Tarikh"_s) == source.model()->GetText(kRows, u"Tarikh"_s) &&
            target.model()->totals(2).visible == source.model()->totals(2).visible;
        // On a mismatch, prints the four compared values before the summary line.
        if (!same)
            out << target.model()->LastAffectedRow() << " " << target.model()->GetText(kRows, u"Tarikh"_s)
                << " " << target.model()->totals(2).visible << " " << source.model()->totals(2).visible
                << Qt::endl;
        // Size in KiB, rounded down by integer division.
        out << file << ": " << kRows << " rows, " << QFileInfo(path).size() / 1024 << " KiB; export "
            << exported << " ms, read " << read << " ms, check and write into the grid " << imported
            << " ms; " << (same && plan.problems.isEmpty() ? "rows equal" : "ROWS DIFFER") << Qt::endl;
    }
    // Reuses the xlsx written in the first pass as the existing workbook; any failure there makes
    // the exit status 1.
    return intoExistingWorkbook(source, dir.filePath(u"grid.xlsx"_s), out) ? 0 : 1;
}
