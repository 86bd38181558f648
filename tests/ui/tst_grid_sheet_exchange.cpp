// Grid rows to spreadsheet files and back: what is exported, how a sheet is checked before any
// row is written, key matching, and the round trip through xlsx and csv.
#include "support/grid_columns.h"
#include "support/scripted_prompt.h"
#include "support/spreadsheet_fixtures.h"

#include "report/csv_reader.h"
#include "report/xlsx_reader.h"
#include "ui/agrid.h"
#include "ui/grid_sheet_exchange.h"
#include "ui/sheet_exchange_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QSpinBox>

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace ui;
using testsupport::sheetTexts;
using namespace Qt::Literals::StringLiterals;

namespace {

// Builds the seven-column layout that every grid in these tests uses, so that a filled source and
// an empty target compare cell for cell. Only Radif is flagged as the row-number column; SumFi,
// Weight and Status get the settings the import checks lean on.
QList<AGridColumn> columns()
{
    // Radif marks the row-number column. roundTrip expects AllColumnsMap to leave it out, so six
    // of the seven columns reach the sheet.
    AGridColumn radif = testsupport::gridColumn(u"Radif"_s, EditNormal, false);
    radif.Radif = true;
    AGridColumn amount = testsupport::gridColumn(u"SumFi"_s, EditCommaNumeric);
    // roundTrip compares this column's totals between the exported grid and the re-imported one.
    amount.hasJam = true;
    AGridColumn weight = testsupport::gridColumn(u"Weight"_s, EditNumeric);
    // Two decimals cover the weights in kLines: 12.5, 0.25, 3 and -7.75.
    weight.Decimal = 2;
    AGridColumn status = testsupport::gridColumn(u"Status"_s, ComboDropDownList);
    // Status accepts only these two texts. The "not in the list" import row fails against them,
    // and importedTextsAreNormalised expects an imported variant to come back in this exact
    // spelling.
    status.Items = {u"انجام نشده"_s, u"انجام شده"_s};
    return {radif,
            testsupport::gridColumn(u"Sharh"_s),
            amount,
            weight,
            testsupport::gridColumn(u"Tarikh"_s, EditDate),
            testsupport::gridColumn(u"Saat"_s, EditTime),
            status};
}

// One grid record as typed texts. Its fields follow the order of the Sharh, SumFi, Weight, Tarikh,
// Saat and Status columns.
struct Line {
    QString sharh, amount, weight, date, time, status;
};

// Four records chosen for their edges. They hold a twelve-digit amount, a description with a comma
// and double quotes for csv quoting, and negative and zero numbers. They also have empty cells,
// the times 00:00 and 23:59, and a description written with Arabic kaf and yeh.
// exportIntoExistingWorkbook expects that description back unchanged.
const QList<Line> kLines = {
    {u"کیوی درجه یک"_s, u"999999999999"_s, u"12.5"_s, u"1404/01/01"_s, u"08:30"_s, u"انجام شده"_s},
    {u"سیب, \"قرمز\""_s, u"-1250"_s, u"0.25"_s, u"1403/12/30"_s, u""_s, u"انجام نشده"_s},
    {u""_s, u"0"_s, u"3"_s, u""_s, u"23:59"_s, u""_s},
    {u"كاهو علي"_s, u"1234567"_s, u"-7.75"_s, u"1404/06/31"_s, u"00:00"_s, u"انجام شده"_s},
};

// Sets the shared layout and types each Line into the grid through the model. Records start at row
// 1, and three spare rows follow them.
void fill(AGrid& grid, const QList<Line>& lines)
{
    grid.setColumns(columns());
    // With kLines this gives 7 rows: 4 records and 3 empty rows. The empty rows let
    // LastAffectedRow stop before the grid's end.
    grid.setRows(int(lines.size()) + 3);
    AGridModel& m = *grid.model();
    for (int i = 0; i < lines.size(); ++i) {
        const Line& l = lines.at(i);
        // Records start at grid row 1. shown() and every GetText(1, ...) in the tests count rows
        // from 1.
        const int row = i + 1;
        m.setTypedText(row, m.getColNo(u"Sharh"_s), l.sharh);
        m.setTypedText(row, m.getColNo(u"SumFi"_s), l.amount);
        m.setTypedText(row, m.getColNo(u"Weight"_s), l.weight);
        m.setTypedText(row, m.getColNo(u"Tarikh"_s), l.date);
        m.setTypedText(row, m.getColNo(u"Saat"_s), l.time);
        m.setTypedText(row, m.getColNo(u"Status"_s), l.status);
    }
    m.SetSelectedJam(); // as a form does after filling a grid by code
}

// Every cell as shown, the rows that hold data.
QList<QStringList> shown(const AGrid& grid)
{
    const AGridModel& m = *grid.model();
    QList<QStringList> rows;
    // Only rows up to LastAffectedRow are read, so empty trailing rows never enter a comparison.
    // The check state is appended as one more cell, so comparing two grids also compares their
    // checks.
    for (int row = 1; row <= m.LastAffectedRow(); ++row) {
        QStringList cells;
        for (int c = 0; c < m.ColCount(); ++c)
            cells.append(m.displayText(row, c));
        cells.append(m.GetCheck(row) ? u"checked"_s : QString());
        rows.append(cells);
    }
    return rows;
}

// Builds an in-memory sheet straight from texts, so import tests need no file. Each non-empty text
// becomes a Text cell without a number, so the import must parse numbers, dates and times from
// text alone. An empty text becomes a default cell.
report::SheetTable sheetOf(const QList<QStringList>& rows)
{
    report::SheetTable sheet;
    for (const QStringList& row : rows) {
        QList<report::SheetCell> cells;
        for (const QString& text : row)
            cells.append(text.isEmpty() ? report::SheetCell{}
                                        : report::SheetCell{report::SheetCellKind::Text, text, std::nullopt});
        sheet.rows.append(cells);
    }
    return sheet;
}

// The texts of the rows as written, in the shape a sheet reads back.
QList<QStringList> writtenTexts(const QList<report::ExportRow>& rows)
{
    // The widest row sets the column count. Shorter rows, such as the empty rows before a title
    // row, are padded out to it.
    qsizetype columns = 0;
    for (const report::ExportRow& row : rows)
        columns = qMax(columns, row.cells.size());
    QList<QStringList> texts;
    for (const report::ExportRow& row : rows) {
        QStringList cells;
        for (qsizetype c = 0; c < columns; ++c)
            cells.append(row.cells.value(c).text);
        texts.append(cells);
    }
    return texts;
}

// An unreadable file gives an empty array. Tests compare these bytes before and after a refused
// export to prove the file was not touched.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sheet columns A.. for Sharh, SumFi, Weight, Tarikh, Saat, Status.
QList<SheetColumnMap> fullMap()
{
    // Sheet columns count from 0, so 0 is column A. The Radif column has no entry, so fullMap()
    // leaves it out of imports.
    return {{u"Sharh"_s, 0},  {u"SumFi"_s, 1}, {u"Weight"_s, 2},
            {u"Tarikh"_s, 3}, {u"Saat"_s, 4},  {u"Status"_s, 5}};
}

} // namespace

// Each private slot runs as one test. Each slot ending in _data supplies the rows for the test of
// the same name without that suffix.
class TestGridSheetExchange : public QObject {
    Q_OBJECT
private slots:
    void roundTrip_data();
    void roundTrip();
    void badRowLeavesGridAsItWas_data();
    void badRowLeavesGridAsItWas();
    void importedTextsAreNormalised();
    void keyColumnMatchesRows();
    void importStopsAtFormToRow_data();
    void importStopsAtFormToRow();
    void dialogRangesCountAlike();
    void exportTitlesOnceAboveFirstRecord();
    void exportCheckedRowsOnly();
    void unknownColumnInMapRaises();
    void columnMenuOpensExchange();
    void dialogExportsAndRefusesBadFile();
    void dialogMapsByFirstRowTitles();
    void exportIntoExistingWorkbook();
    void exportIntoOtherFiles();
};

// The same records make the round trip through both file kinds. The file name's extension picks
// the format.
void TestGridSheetExchange::roundTrip_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << u"rows.xlsx"_s;
    QTest::newRow("csv") << u"rows.csv"_s;
}

// Exports every mapped column with a title row, then reads the file back. It imports from sheet
// row 2 into a target of only two rows, so the import must add rows to hold four records. The
// displayed texts and the SumFi totals must then equal the source's.
void TestGridSheetExchange::roundTrip()
{
    QFETCH(QString, file);
    AGrid source;
    fill(source, kLines);
    QCOMPARE(AllColumnsMap(*source.model()).size(), 6); // the row-number column is left out
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
    SheetExportOptions out;
    out.map = AllColumnsMap(*source.model());
    out.withTitles = true;
    QString error;
    QVERIFY2(ExportGridRows(*source.model(), out, path, &error), qPrintable(error));

    const std::optional<report::SheetTable> sheet = ReadSheetFile(path, -1, &error);
    QVERIFY2(sheet, qPrintable(error));
    // The read-back sheet counts from 0: row 0 is the title row, and column 1 is SumFi because
    // Sharh comes first in the map.
    QCOMPARE(sheet->text(0, 1), u"SumFi"_s);
    AGrid target;
    target.setColumns(columns());
    target.setRows(2);
    SheetImportOptions in;
    in.map = out.map;
    // Sheet rows for import count from 1. Starting at 2 skips the title row, which text() reads as
    // row 0.
    in.sheetFromRow = 2;
    const SheetImportPlan plan = target.importSheet(*sheet, in);
    QVERIFY2(plan.problems.isEmpty(), qPrintable(plan.problemText()));
    // shown() compares display texts, so each value must also keep its formatting through the
    // file.
    QCOMPARE(shown(target), shown(source));
    QCOMPARE(target.model()->totals(target.model()->getColNo(u"SumFi"_s)).visible,
             source.model()->totals(source.model()->getColNo(u"SumFi"_s)).visible);
}

// Each row names a sheet column by its fullMap index (1 SumFi, 2 Weight, 3 Tarikh, 4 Saat, 5
// Status), the bad text for it, and a piece that must appear in the problem text.
void TestGridSheetExchange::badRowLeavesGridAsItWas_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("reason");
    QTest::newRow("letters for an amount") << 1 << u"دوازده"_s << u"عددي"_s;
    // Thirteen digits, one past the twelve-digit 999999999999 in kLines, which passes the round
    // trip.
    QTest::newRow("amount past twelve digits") << 1 << u"1,000,000,000,000"_s << u"SumFi"_s;
    QTest::newRow("two points") << 2 << u"1.2.3"_s << u"Weight"_s;
    QTest::newRow("no such day") << 3 << u"1404/07/31"_s << u"تاريخ"_s;
    QTest::newRow("time past midnight") << 4 << u"25:10"_s << u"ساعت"_s;
    QTest::newRow("not in the list") << 5 << u"نيمه کاره"_s << u"ليست"_s;
}

// One bad cell in the middle of five good sheet rows must stop the whole import. The test expects
// exactly one problem, reported for sheet row 4. The grid must keep its display texts and its
// LastAffectedRow, and no OnEditChange may be emitted, so every row is checked before any is
// written.
void TestGridSheetExchange::badRowLeavesGridAsItWas()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, reason);
    AGrid grid;
    // One record in row 1 gives the test a state to compare against afterwards.
    fill(grid, kLines.mid(0, 1));
    const QList<QStringList> before = shown(grid);
    QList<QStringList> rows(
        5, QStringList{u"کالا"_s, u"1,000"_s, u"2"_s, u"1404/02/02"_s, u"10:00"_s, u"انجام شده"_s});
    rows[3][column] = text; // sheet row 4, in the middle
    QSignalSpy edits(&grid, &AGrid::OnEditChange);
    SheetImportOptions in;
    in.map = fullMap();
    // The good rows would go into grid rows 2 onward, after the record already there.
    in.gridFromRow = 2;
    const SheetImportPlan plan = grid.importSheet(sheetOf(rows), in);
    QCOMPARE(plan.problems.size(), 1);
    // The bad text sits at rows[3], and problems report sheet rows from 1, so the expected row is
    // 4.
    QCOMPARE(plan.problems.first().sheetRow, 4);
    QVERIFY2(plan.problemText().startsWith(u"سطر 4: "_s), qPrintable(plan.problemText()));
    QVERIFY2(plan.problemText().contains(reason), qPrintable(plan.problemText()));
    QCOMPARE(shown(grid), before);
    // Still 1, so no row was added for the good sheet rows 1 to 3 either.
    QCOMPARE(grid.model()->LastAffectedRow(), 1);
    QCOMPARE(edits.count(), 0);
}

// Imports one row whose texts differ from the forms the grid keeps. It has a tab inside the
// description, Persian digits with Persian separators, the unpadded date 1404/1/5, the time 830
// without a colon, and a status with one letter swapped by replace(). Each cell must come back in
// the grid's own form.
void TestGridSheetExchange::importedTextsAreNormalised()
{
    AGrid grid;
    grid.setColumns(columns());
    grid.setRows(3);
    const report::SheetTable sheet = sheetOf(
        {{u"نام\tدو"_s, u"۱۲٬۵۰۰"_s, u"۲٫۵"_s, u"1404/1/5"_s, u"830"_s, u"انجام شده"_s.replace(u'ی', u'ي')}});
    SheetImportOptions in;
    in.map = fullMap();
    // Marks each written row as checked, which GetCheck(1) confirms below.
    in.checkImported = true;
    const SheetImportPlan plan = grid.importSheet(sheet, in);
    QVERIFY2(plan.problems.isEmpty(), qPrintable(plan.problemText()));
    const AGridModel& m = *grid.model();
    // The tab is replaced by a single space.
    QCOMPARE(m.GetText(1, u"Sharh"_s), u"نام دو"_s);
    QCOMPARE(m.GetReal(1, u"SumFi"_s), 12500.0);
    QCOMPARE(m.GetReal(1, u"Weight"_s), 2.5);
    // Day and month are zero-padded, and 830 becomes 08:30, as the next line confirms.
    QCOMPARE(m.GetText(1, u"Tarikh"_s), u"1404/01/05"_s);
    QCOMPARE(m.GetText(1, u"Saat"_s), u"08:30"_s);
    QCOMPARE(m.GetText(1, u"Status"_s), u"انجام شده"_s); // the list's own spelling
    QVERIFY(m.GetCheck(1));
}

// With a key column, each sheet row finds its grid row by SumFi value instead of by position. The
// text 10.0 matches the record with amount 10, so the keys compare as numbers. The key 99 matches
// no row: it is counted as skipped and adds no row. Only matched rows are checked.
void TestGridSheetExchange::keyColumnMatchesRows()
{
    AGrid grid;
    QList<Line> lines;
    for (const QString& code : {u"10"_s, u"20"_s, u"30"_s})
        lines.append({u"کالا "_s + code, code, u"1"_s, {}, {}, {}});
    fill(grid, lines);
    // Key SumFi in column A, the new description in column B; "99" has no row.
    const report::SheetTable sheet =
        sheetOf({{u"30"_s, u"سی"_s}, {u"99"_s, u"نود و نه"_s}, {u"10.0"_s, u"ده"_s}});
    SheetImportOptions in;
    in.map = {{u"SumFi"_s, 0}, {u"Sharh"_s, 1}};
    in.keyColumn = u"SumFi"_s;
    in.checkImported = true;
    const SheetImportPlan plan = grid.importSheet(sheet, in);
    QCOMPARE(plan.skipped, 1);
    const AGridModel& m = *grid.model();
    // Grid row 1 holds amount 10. It received the text from the third sheet row, whose key was
    // 10.0, so match order follows the keys, not the sheet order.
    QCOMPARE(m.GetText(1, u"Sharh"_s), u"ده"_s);
    QCOMPARE(m.GetText(2, u"Sharh"_s), u"کالا 20"_s);
    QCOMPARE(m.GetText(3, u"Sharh"_s), u"سی"_s);
    QCOMPARE(QList<bool>({m.GetCheck(1), m.GetCheck(2), m.GetCheck(3)}), QList<bool>({true, false, true}));
    // The unmatched 99 did not append a fourth row.
    QCOMPARE(m.LastAffectedRow(), 3);
}

// Both modes leave grid row 3 with its old description. By position, the third sheet row simply
// falls outside the range and is not counted. By key, 30 finds grid row 3, which lies past
// gridToRow, and is counted as skipped.
void TestGridSheetExchange::importStopsAtFormToRow_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QStringList>("sharh");
    QTest::addColumn<int>("skipped");
    QTest::newRow("by position") << false << QStringList({u"۱۰"_s, u"۲۰"_s, u"کالا 30"_s}) << 0;
    QTest::newRow("by key") << true << QStringList({u"۱۰"_s, u"۲۰"_s, u"کالا 30"_s}) << 1;
}

// "Form To Row:" 2 keeps the third grid row out of the import, by position and by key alike.
void TestGridSheetExchange::importStopsAtFormToRow()
{
    QFETCH(bool, byKey);
    QFETCH(QStringList, sharh);
    QFETCH(int, skipped);
    AGrid grid;
    QList<Line> lines;
    for (const QString& code : {u"10"_s, u"20"_s, u"30"_s})
        lines.append({u"کالا "_s + code, code, u"1"_s, {}, {}, {}});
    fill(grid, lines);
    // These descriptions use Persian digits and go into Sharh, a plain text column, so they are
    // expected to stay exactly as written.
    const report::SheetTable sheet = sheetOf({{u"10"_s, u"۱۰"_s}, {u"20"_s, u"۲۰"_s}, {u"30"_s, u"۳۰"_s}});
    SheetImportOptions in;
    in.map = {{u"SumFi"_s, 0}, {u"Sharh"_s, 1}};
    in.keyColumn = byKey ? u"SumFi"_s : QString();
    // Grid row 2 is the last one the import may write, for both the position and the key import.
    in.gridToRow = 2;
    const SheetImportPlan plan = grid.importSheet(sheet, in);
    QVERIFY(plan.problems.isEmpty());
    QCOMPARE(plan.skipped, skipped);
    const AGridModel& m = *grid.model();
    QCOMPARE(QStringList({m.GetText(1, u"Sharh"_s), m.GetText(2, u"Sharh"_s), m.GetText(3, u"Sharh"_s)}),
             sharh);
}

// The counts follow the ranges and keep both sides equal; an open "To Row:" counts to the end.
void TestGridSheetExchange::dialogRangesCountAlike()
{
    AGrid grid;
    fill(grid, kLines);
    SheetExchangeDialog in(&grid, SheetExchangeDialog::Direction::Import);
    // No sheet range has been set yet, so the grid count starts at 0 even though the grid holds
    // four records.
    QCOMPARE(in.gridCount()->value(), 0);
    in.sheetFrom()->setValue(3);
    in.sheetTo()->setValue(7);
    // Ranges are inclusive: sheet rows 3 to 7 are 7 - 3 + 1 = 5 rows.
    QCOMPARE(in.sheetCount()->value(), 5);
    QCOMPARE(in.gridCount()->value(), 5);
    // The grid range takes the same count: 1 + 5 - 1 = 5.
    QCOMPARE(in.gridTo()->value(), 5); // grid from 1
    in.gridFrom()->setValue(4);        // a new start keeps the count
    // With grid rows starting at 4, the end moves to 4 + 5 - 1 = 8, and the sheet range does not
    // change.
    QCOMPARE(in.gridTo()->value(), 8);
    QCOMPARE(in.sheetTo()->value(), 7);
    in.gridTo()->setValue(5); // a shorter grid range shortens the sheet's
    QCOMPARE(in.gridCount()->value(), 2);
    // Grid rows 4 to 5 make a count of 2, so the sheet range ends at 3 + 2 - 1 = 4.
    QCOMPARE(in.sheetTo()->value(), 4);
    in.sheetTo()->setValue(0);
    // An open sheet end makes the grid end open too, and both counts read 0.
    QCOMPARE(in.gridTo()->value(), 0);
    QCOMPARE(in.sheetCount()->value(), 0);
}

// GridSheetRows builds the rows without writing a file. sheetStartRow 3 puts two empty rows first,
// and the titles appear only once, just above the first record. Cells are placed by their mapped
// sheet column, not by map order, so SumFi comes first. fromRow 2 to toRow 3 covers kLines[1] and
// kLines[2].
void TestGridSheetExchange::exportTitlesOnceAboveFirstRecord()
{
    AGrid grid;
    fill(grid, kLines);
    SheetExportOptions out;
    out.map = {{u"Sharh"_s, 1}, {u"SumFi"_s, 0}};
    out.sheetStartRow = 3;
    out.withTitles = true;
    out.fromRow = 2;
    out.toRow = 3;
    const QList<report::ExportRow> rows = GridSheetRows(*grid.model(), out);
    QCOMPARE(rows.size(), 5); // two empty, titles, two records
    QVERIFY(rows.at(0).cells.isEmpty() && rows.at(1).cells.isEmpty());
    QCOMPARE(rows.at(2).cells.at(0).text, u"SumFi"_s);
    QCOMPARE(rows.at(2).cells.at(1).text, u"Sharh"_s);
    QCOMPARE(rows.at(3).cells.at(1).text, kLines.at(1).sharh);
    // A numeric column carries a number as well as its text.
    QCOMPARE(rows.at(3).cells.at(0).number, std::optional<double>(-1250));
    QCOMPARE(rows.at(3).cells.at(0).text, u"-1250"_s); // no grouping
    // An amount of 0 still carries a number, so zero is not written as a blank cell.
    QCOMPARE(rows.at(4).cells.at(0).number, std::optional<double>(0));
}

// Grid rows 2 and 4 are checked and row 4 is hidden. With checkedOnly set, only row 2 may reach
// the file.
void TestGridSheetExchange::exportCheckedRowsOnly()
{
    AGrid grid;
    fill(grid, kLines);
    grid.model()->SetCheck(2, true);
    grid.model()->SetCheck(4, true);
    grid.model()->SetHidden(4, true);
    SheetExportOptions out;
    out.map = {{u"Sharh"_s, 0}};
    out.checkedOnly = true;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"checked.csv"_s);
    // A null error pointer is accepted when the caller does not need the message.
    QVERIFY(ExportGridRows(*grid.model(), out, path, nullptr));
    const std::optional<report::SheetTable> sheet = report::readCsv(path);
    QVERIFY(sheet);
    QCOMPARE(sheet->rowCount(), 1); // the hidden checked row is not shown, so not exported
    // Grid row 2 holds kLines[1]. Its comma and quotes must survive csv quoting.
    QCOMPARE(sheet->text(0, 0), kLines.at(1).sharh);
}

// A map naming a column the grid lacks throws std::out_of_range instead of adding a problem to the
// plan.
void TestGridSheetExchange::unknownColumnInMapRaises()
{
    AGrid grid;
    fill(grid, kLines);
    SheetImportOptions in;
    in.map = {{u"NoSuchColumn"_s, 0}};
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, grid.importSheet(sheetOf({{u"x"_s}}), in));
}

// makePopup hands over a menu that the caller owns, and unique_ptr deletes it. Both exchange
// actions must be present with these exact texts.
void TestGridSheetExchange::columnMenuOpensExchange()
{
    AGrid grid;
    fill(grid, kLines);
    std::unique_ptr<QMenu> menu(grid.makePopup());
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts.append(a->text());
    QVERIFY(texts.contains(u"بازيابي فرم Excel"_s));
    QVERIFY(texts.contains(u"انتقال به فرم Excel"_s));
}

// ScriptedPrompt records the dialog's messages and supplies scripted answers, so run() needs no
// user. The first half exports through the dialog. The second half imports a csv that holds one
// bad date and must leave the target empty.
void TestGridSheetExchange::dialogExportsAndRefusesBadFile()
{
    testsupport::ScriptedPrompt prompt;
    AGrid source;
    fill(source, kLines);
    QTemporaryDir dir;
    SheetExchangeDialog out(&source, SheetExchangeDialog::Direction::Export);
    // The dialog adds the workbook extension, so the file is read back as rows.xlsx.
    out.fileEdit()->setText(dir.filePath(u"rows"_s)); // no extension: a workbook
    out.mapAllColumns();
    out.withTitles()->setChecked(true);
    out.run();
    QCOMPARE(out.result(), int(QDialog::Accepted));
    // A successful export clears the titles box again.
    QVERIFY(!out.withTitles()->isChecked());
    const std::optional<report::SheetTable> sheet = ReadSheetFile(dir.filePath(u"rows.xlsx"_s), -1, nullptr);
    QVERIFY(sheet);
    // One title row plus the four records.
    QCOMPARE(sheet->rowCount(), int(kLines.size()) + 1);

    // The same rows as csv with a bad date in the middle: nothing is written.
    QFile csv(dir.filePath(u"bad.csv"_s));
    QVERIFY(csv.open(QIODevice::WriteOnly));
    // A title row and three records. The middle record has month 13.
    csv.write("Sharh,SumFi,Weight,Tarikh,Saat,Status\n"
              "a,1,1,1404/01/01,,\n"
              "b,2,1,1404/13/01,,\n"
              "c,3,1,1404/01/03,,\n");
    csv.close();
    AGrid target;
    target.setColumns(columns());
    target.setRows(5);
    SheetExchangeDialog in(&target, SheetExchangeDialog::Direction::Import);
    in.fileEdit()->setText(csv.fileName());
    in.mapAllColumns();
    // Starting at sheet row 2 skips the titles, so the bad record is sheet row 3, which the error
    // must name together with the Tarikh column.
    in.sheetFrom()->setValue(2);
    in.run();
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QVERIFY2(prompt.lastText().contains(u"سطر 3: «Tarikh»"_s), qPrintable(prompt.lastText()));
    // Not even record a, which comes before the bad row, is written.
    QCOMPARE(target.model()->LastAffectedRow(), 0);
}

// Maps by the titles in the csv's first row. The sheet holds the amount first and the description
// second, the reverse of the grid. Each setMapLine pairs a grid column with a sheet title.
// markRows checks the imported rows, and the final message reports a count of 2.
void TestGridSheetExchange::dialogMapsByFirstRowTitles()
{
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir dir;
    const QString path = dir.filePath(u"titled.csv"_s);
    QFile csv(path);
    QVERIFY(csv.open(QIODevice::WriteOnly));
    csv.write("\xEF\xBB\xBFمبلغ,شرح\n1500,کالای یک\n2500,کالای دو\n");
    csv.close();
    AGrid grid;
    grid.setColumns(columns());
    grid.setRows(2);
    SheetExchangeDialog in(&grid, SheetExchangeDialog::Direction::Import);
    in.fileEdit()->setText(path);
    in.loadFirstRow();
    in.setMapLine(0, u"Sharh"_s, u"شرح"_s);
    in.setMapLine(1, u"SumFi"_s, u"مبلغ"_s);
    in.sheetFrom()->setValue(2);
    in.markRows()->setChecked(true);
    in.run();
    QCOMPARE(prompt.lastText(), u"2 رديف وارد شد."_s);
    QCOMPARE(grid.model()->GetText(2, u"Sharh"_s), u"کالای دو"_s);
    QCOMPARE(grid.model()->GetReal(2, u"SumFi"_s), 2500.0);
    QVERIFY(grid.model()->GetCheck(1) && grid.model()->GetCheck(2));
}

// A workbook keeps its other sheets: the sheet named loses its cells only after the user agrees
// (No leaves the file as it was); a new name adds a sheet without a question.
void TestGridSheetExchange::exportIntoExistingWorkbook()
{
    testsupport::ScriptedPrompt prompt;
    AGrid source;
    fill(source, kLines);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    SheetExportOptions descriptions;
    descriptions.map = {{u"Sharh"_s, 0}};
    descriptions.sheetName = u"قديمي"_s;
    // A workbook with one sheet that holds only descriptions, without titles. Its bytes are kept
    // to show that a refused export leaves them alone.
    QVERIFY(ExportGridRows(*source.model(), descriptions, path, nullptr));
    const QByteArray before = fileBytes(path);
    // Index 0 reads the first sheet. This content must survive when a second sheet is added.
    const QList<QStringList> oldSheet = sheetTexts(*ReadSheetFile(path, 0, nullptr));
    QCOMPARE(oldSheet.size(), kLines.size());

    SheetExchangeDialog out(&source, SheetExchangeDialog::Direction::Export);
    out.fileEdit()->setText(path);
    // Finishing the file edit makes the dialog read the workbook's sheets into the sheet box.
    emit out.fileEdit()->editingFinished();
    QCOMPARE(out.sheetBox()->currentText(), u"قديمي"_s); // the workbook's active sheet
    out.mapAllColumns();
    // The next question is answered No, so the named sheet must not be overwritten.
    prompt.answer(ui::Prompt::Answer::No);
    out.run();
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Question);
    QVERIFY2(prompt.lastText().contains(u"«قديمي»"_s) && prompt.lastText().contains(u"book.xlsx"_s),
             qPrintable(prompt.lastText()));
    QCOMPARE(out.result(), int(QDialog::Rejected));
    QCOMPARE(fileBytes(path), before);

    // A name the workbook lacks, so the export adds a sheet.
    out.sheetBox()->setCurrentText(u"جديد"_s);
    const qsizetype shownBefore = prompt.messages().size();
    out.run();
    QCOMPARE(out.result(), int(QDialog::Accepted));
    QCOMPARE(prompt.messages().size(), shownBefore); // adding a sheet loses nothing: no question
    report::XlsxReader book;
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), QStringList({u"قديمي"_s, u"جديد"_s}));
    QCOMPARE(sheetTexts(*book.readSheet(0)), oldSheet);
    SheetExportOptions all;
    all.map = AllColumnsMap(*source.model());
    // The expected sheet is built from the same rows written directly with the same map and no
    // titles. writtenTexts gives them the shape the file reads back as.
    const QList<QStringList> gridSheet = writtenTexts(GridSheetRows(*source.model(), all));
    const std::optional<report::SheetTable> added = book.readSheet(1);
    QCOMPARE(sheetTexts(*added), gridSheet);
    QCOMPARE(added->text(0, 0), u"کیوی درجه یک"_s);
    QCOMPARE(added->text(3, 0), u"كاهو علي"_s); // Arabic kaf and yeh as the grid holds them
    // The twelve-digit amount is stored as a Number cell, yet it reads back as the same digits,
    // with no grouping or exponent.
    QCOMPARE(added->cell(0, 1)->kind, report::SheetCellKind::Number);
    QCOMPARE(added->text(0, 1), u"999999999999"_s);
    QCOMPARE(added->text(0, 3), u"1404/01/01"_s);

    // Overwriting the old sheet after a Yes. Both sheets then hold the grid, and their names and
    // order stay as they were.
    out.sheetBox()->setCurrentText(u"قديمي"_s);
    prompt.answer(ui::Prompt::Answer::Yes);
    out.run();
    // The reader is opened again so that it sees the file as rewritten.
    QVERIFY(book.open(path));
    QCOMPARE(book.sheetNames(), QStringList({u"قديمي"_s, u"جديد"_s}));
    QCOMPARE(sheetTexts(*book.readSheet(0)), gridSheet);
    QCOMPARE(sheetTexts(*book.readSheet(1)), gridSheet);
}

// A file the program cannot write a sheet into is named in a message and left as it was; a csv
// holds one sheet, so an existing one is replaced whole, after the user agrees; a workbook open in
// another program is written only after the user agrees.
void TestGridSheetExchange::exportIntoOtherFiles()
{
    testsupport::ScriptedPrompt prompt;
    AGrid source;
    fill(source, kLines);
    QTemporaryDir dir;
    // Both files hold bytes that are no sheet at all.
    for (const QString& name : {u"kept.xlsx"_s, u"kept.csv"_s}) {
        const QString path = dir.filePath(name);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("an earlier file");
        old.close();
    }
    SheetExchangeDialog out(&source, SheetExchangeDialog::Direction::Export);
    out.mapAllColumns();
    out.fileEdit()->setText(dir.filePath(u"kept.xlsx"_s));
    // The xlsx cannot be read as a workbook, so the dialog reports an error naming the file and
    // leaves it untouched.
    out.run();
    QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Error);
    QVERIFY2(prompt.lastText().contains(u"kept.xlsx"_s), qPrintable(prompt.lastText()));
    QCOMPARE(fileBytes(dir.filePath(u"kept.xlsx"_s)), QByteArray("an earlier file"));
    QCOMPARE(out.result(), int(QDialog::Rejected));

    out.fileEdit()->setText(dir.filePath(u"kept.csv"_s));
    // An existing csv triggers a question. After a No, the old bytes stay.
    prompt.answer(ui::Prompt::Answer::No);
    out.run();
    QVERIFY2(prompt.lastText().contains(u"kept.csv"_s), qPrintable(prompt.lastText()));
    QCOMPARE(fileBytes(dir.filePath(u"kept.csv"_s)), QByteArray("an earlier file"));
    prompt.answer(ui::Prompt::Answer::Yes);
    out.run();
    QCOMPARE(out.result(), int(QDialog::Accepted));
    const std::optional<report::SheetTable> sheet = ReadSheetFile(dir.filePath(u"kept.csv"_s), -1, nullptr);
    QVERIFY(sheet);
    // The csv was replaced whole: four records and no title row, since titles were never
    // requested.
    QCOMPARE(sheet->rowCount(), int(kLines.size()));
    // Hidden files are listed too, so any temporary or leftover file from the writes would make
    // this comparison fail.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList({u"kept.csv"_s, u"kept.xlsx"_s}));

    // A workbook another program holds open: its saving later would undo the export.
    const QString book = dir.filePath(u"open.xlsx"_s);
    SheetExportOptions descriptions;
    descriptions.map = {{u"Sharh"_s, 0}};
    QVERIFY(ExportGridRows(*source.model(), descriptions, book, nullptr));
    const QByteArray before = fileBytes(book);
    // An empty lock file beside the workbook, named after it, stands for another program holding
    // the workbook open.
    QFile lock(dir.filePath(u".~lock.open.xlsx#"_s));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    lock.close();
    out.fileEdit()->setText(book);
    // A new sheet name alone raises no question, as exportIntoExistingWorkbook shows, so this
    // question comes from the lock file.
    out.sheetBox()->setCurrentText(u"جديد"_s);
    prompt.answer(ui::Prompt::Answer::No);
    out.run();
    QVERIFY2(prompt.lastText().contains(u"برنامه ديگري باز است"_s), qPrintable(prompt.lastText()));
    QCOMPARE(fileBytes(book), before);
}

// Creates the application object and runs every private slot. The moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestGridSheetExchange)
#include "tst_grid_sheet_exchange.moc"
