/*
 * Tests the spreadsheet readers and the helpers around them. `XlsxReader` is opened on workbooks
 * built by the support fixtures (`calcWorkbook`, `writeZip`) and on files written by the program's
 * own `exportXlsx`, and cell texts and kinds are compared. `readCsv` and `csvTable` are checked
 * for separators, quoting, line breaks and a non-UTF-8 file. `JalaliFromSerial` turns spreadsheet
 * day serials into solar hijri date text, and `ColumnLetters` and `ColumnIndex` convert between
 * zero-based column numbers and column letters in both directions. Unreadable files must fail with
 * an error message that names the file and leave the reader with no sheets.
 */
#include "support/spreadsheet_fixtures.h"

#include "report/csv_export.h"
#include "report/csv_reader.h"
#include "report/xlsx_export.h"
#include "report/xlsx_reader.h"

#include <QTemporaryDir>
#include <QTest>

using namespace report;
using testsupport::calcWorkbook;
using testsupport::sheetTexts;
using testsupport::writeZip;

namespace {

// Rows with the texts the program keeps: Persian letters ی and ک, grouped-size amounts,
// negatives, fractions and solar hijri dates.
Report gridLikeReport()
{
    Table table;
    table.columns = {Column{QStringLiteral("شرح"), {}, CellKind::Text},
                     Column{QStringLiteral("مبلغ"), {}, CellKind::Integer},
                     Column{QStringLiteral("وزن"), {}, CellKind::Decimal, 2},
                     Column{QStringLiteral("تاريخ"), {}, CellKind::Text}};
    // The rows hold a comma and doubled quotes inside one field, empty texts, a line break inside
    // a field, a negative amount and a twelve-digit amount; the weight column has two decimals, so
    // CSV writes 12.5 as "12.50".
    table.rows = {{QStringLiteral("کیوی یک"), qint64(999'999'999'999), 12.5, QStringLiteral("1404/01/01")},
                  {QStringLiteral("سیب, \"قرمز\""), qint64(-1250), 0.25, QStringLiteral("1403/12/30")},
                  {QString(), qint64(0), 3.0, QString()},
                  {QStringLiteral("دو\nخط"), qint64(1), -7.75, QStringLiteral("1404/06/31")}};
    Report report;
    report.tables = {table};
    return report;
}

} // namespace

class TestSpreadsheetReader : public QObject {
    Q_OBJECT
private slots:
    void calcWorkbookSheets();
    void calcWorkbookCells_data();
    void calcWorkbookCells();
    void dates1904();
    void serialDates_data();
    void serialDates();
    void ownXlsxReadsBackEqual();
    void ownCsvReadsBackEqual();
    void csvFields_data();
    void csvFields();
    void csvInWindowsArabic();
    void unreadableFiles_data();
    void unreadableFiles();
    void columnLetters_data();
    void columnLetters();
};

// The Calc fixture has two sheets; the second one is active and right to left.
void TestSpreadsheetReader::calcWorkbookSheets()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc.xlsx"));
    QVERIFY(writeZip(path, calcWorkbook()));
    XlsxReader book;
    QString error;
    QVERIFY2(book.open(path, &error), qPrintable(error));
    QCOMPARE(book.sheetNames(), QStringList({QStringLiteral("Sheet1"), QStringLiteral("فروش")}));
    QCOMPARE(book.activeSheet(), 1);
    const std::optional<SheetTable> first = book.readSheet(0, &error);
    QVERIFY(first);
    QVERIFY(!first->rightToLeft);
    QCOMPARE(first->text(0, 0), QStringLiteral("7"));
    const std::optional<SheetTable> active = book.readSheet(1, &error);
    QVERIFY(active);
    QVERIFY(active->rightToLeft);
    QCOMPARE(active->name, QStringLiteral("فروش"));
    QCOMPARE(active->rowCount(), 5);
    QCOMPARE(active->columnCount(), 28);   // up to AB
    QVERIFY(active->rows.at(2).isEmpty()); // row 3 is not in the file
    // Index 2 is past the last sheet, so `readSheet` must return no table.
    QVERIFY(!book.readSheet(2, &error));
}

void TestSpreadsheetReader::calcWorkbookCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    // The cell kind is stored as an int, since that is the column type registered for the data
    // rows.
    const auto row = [](const char* name, int r, int c, const QString& text, SheetCellKind kind) {
        QTest::newRow(name) << r << c << text << int(kind);
    };
    row("shared string", 0, 0, QStringLiteral("نام"), SheetCellKind::Text);
    row("persian letters kept", 1, 0, QStringLiteral("علی کریمی"), SheetCellKind::Text);
    row("grouped number", 1, 1, QStringLiteral("1234567"), SheetCellKind::Number);
    row("custom date format", 1, 2, QStringLiteral("1404/01/01"), SheetCellKind::Date);
    row("time format", 1, 3, QStringLiteral("13:30"), SheetCellKind::Date);
    row("rich text without phonetic", 3, 0, QStringLiteral("سیب قرمز"), SheetCellKind::Text);
    row("negative fraction", 3, 1, QStringLiteral("-12.5"), SheetCellKind::Number);
    row("built-in date format, first day", 3, 2, QStringLiteral("1278/10/11"), SheetCellKind::Date);
    // The format contains a "d" only inside quotes, which is literal text, so the cell must stay a
    // number and must not be read as a date.
    row("quoted d is no date", 3, 4, QStringLiteral("31"), SheetCellKind::Number);
    row("inline string", 4, 0, QStringLiteral("کاهو"), SheetCellKind::Text);
    row("formula cached text", 4, 1, QStringLiteral("کاهو"), SheetCellKind::Text);
    row("boolean", 4, 2, QStringLiteral("1"), SheetCellKind::Number);
    row("blanks kept", 4, 3, QStringLiteral(" 0012 "), SheetCellKind::Text);
    row("largest amount", 4, 27, QStringLiteral("999999999999"), SheetCellKind::Number);
    // Cell D4 is absent from the file: `text` gives an empty string and `cell` gives null, which
    // the test counts as Empty.
    row("missing cell", 3, 3, QString(), SheetCellKind::Empty);
}

void TestSpreadsheetReader::calcWorkbookCells()
{
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(int, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("calc.xlsx"));
    QVERIFY(writeZip(path, calcWorkbook()));
    XlsxReader book;
    QVERIFY(book.open(path));
    const std::optional<SheetTable> sheet = book.readSheet(1);
    QVERIFY(sheet);
    QCOMPARE(sheet->text(row, column), text);
    const SheetCell* cell = sheet->cell(row, column);
    // A null cell is compared as Empty, so "missing" and "present but empty" pass alike.
    QCOMPARE(cell ? int(cell->kind) : int(SheetCellKind::Empty), kind);
}

// The same fixture in the 1904 date system must still show 1404/01/01, so the reader has to honour
// the workbook's date base.
void TestSpreadsheetReader::dates1904()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("mac.xlsx"));
    QVERIFY(writeZip(path, calcWorkbook(true)));
    XlsxReader book;
    QVERIFY(book.open(path));
    QCOMPARE(book.readSheet(1)->text(1, 2), QStringLiteral("1404/01/01"));
}

void TestSpreadsheetReader::serialDates_data()
{
    QTest::addColumn<double>("serial");
    QTest::addColumn<QString>("jalali");
    // Serial 45737 is the first day of 1404, and a fraction of a day (here 0.75) does not change
    // the date.
    QTest::newRow("nowruz 1404") << 45737.0 << QStringLiteral("1404/01/01");
    QTest::newRow("time of day ignored") << 45737.75 << QStringLiteral("1404/01/01");
    QTest::newRow("last day of leap 1403") << 45736.0 << QStringLiteral("1403/12/30");
    // Spreadsheets count a nonexistent 29 February 1900 as serial 60, so serial 61 must convert
    // one day lower than plain day counting would give.
    QTest::newRow("after phantom 29 feb 1900") << 61.0 << QStringLiteral("1278/12/10");
    // Serials below zero, or too large to fall before year 10000, give an empty text.
    QTest::newRow("negative") << -1.0 << QString();
    QTest::newRow("past 9999") << 3e6 << QString();
}

void TestSpreadsheetReader::serialDates()
{
    QFETCH(double, serial);
    QFETCH(QString, jalali);
    QCOMPARE(JalaliFromSerial(serial), jalali);
}

// Both exports are written from the same report, so the texts read back from the xlsx can be
// checked against those read from the CSV.
void TestSpreadsheetReader::ownXlsxReadsBackEqual()
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(QStringLiteral("own.xlsx"));
    const QString csv = dir.filePath(QStringLiteral("own.csv"));
    QString error;
    // The csv side is checked text by text in ownCsvReadsBackEqual.
    QVERIFY2(exportXlsx(gridLikeReport(), xlsx, &error), qPrintable(error));
    QVERIFY(exportCsv(gridLikeReport(), csv, &error));
    XlsxReader book;
    QVERIFY2(book.open(xlsx, &error), qPrintable(error));
    const std::optional<SheetTable> fromXlsx = book.readSheet(book.activeSheet(), &error);
    const std::optional<SheetTable> fromCsv = readCsv(csv, &error);
    QVERIFY(fromXlsx && fromCsv);
    QVERIFY(fromXlsx->rightToLeft);
    // The sheet keeps numbers as numbers: the csv's "12.50" is 12.5 there.
    QList<QStringList> expected = sheetTexts(*fromCsv);
    // Row 1 is the first data row; the weight column is index 2, so "12.50" becomes "12.5" and, on
    // row 3, "3.00" becomes "3".
    expected[1][2] = QStringLiteral("12.5");
    expected[3][2] = QStringLiteral("3");
    QCOMPARE(sheetTexts(*fromXlsx), expected);
    QCOMPARE(fromXlsx->cell(1, 1)->kind, SheetCellKind::Number);
    QCOMPARE(fromXlsx->cell(1, 0)->kind, SheetCellKind::Text);
}

void TestSpreadsheetReader::ownCsvReadsBackEqual()
{
    QTemporaryDir dir;
    const QString csv = dir.filePath(QStringLiteral("own.csv"));
    QVERIFY(exportCsv(gridLikeReport(), csv));
    const std::optional<SheetTable> table = readCsv(csv);
    QVERIFY(table);
    const QList<QStringList> expected = {
        {QStringLiteral("شرح"), QStringLiteral("مبلغ"), QStringLiteral("وزن"), QStringLiteral("تاريخ")},
        {QStringLiteral("کیوی یک"), QStringLiteral("999999999999"), QStringLiteral("12.50"),
         QStringLiteral("1404/01/01")},
        {QStringLiteral("سیب, \"قرمز\""), QStringLiteral("-1250"), QStringLiteral("0.25"),
         QStringLiteral("1403/12/30")},
        {QString(), QStringLiteral("0"), QStringLiteral("3.00"), QString()},
        {QStringLiteral("دو\nخط"), QStringLiteral("1"), QStringLiteral("-7.75"),
         QStringLiteral("1404/06/31")}};
    // The CSV keeps each text exactly, including the quotes, the comma and the line break inside
    // fields, and the two-decimal weights.
    QCOMPARE(sheetTexts(*table), expected);
}

void TestSpreadsheetReader::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    // The table uses the Qt `_qs` literal; each row gives the raw text and the fields expected per
    // line.
    QTest::newRow("plain") << QStringLiteral("a,b\r\nc,d\r\n")
                           << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, u"d"_qs}};
    // A last line without a break still counts, and a shorter row is padded with an empty field up
    // to the widest row.
    QTest::newRow("no final break") << QStringLiteral("a,b\nc")
                                    << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, QString()}};
    QTest::newRow("quoted separator and quote")
        << QStringLiteral("\"1,234\",\"a \"\"b\"\"\"\n") << QList<QStringList>{{u"1,234"_qs, u"a \"b\""_qs}};
    QTest::newRow("break inside quotes")
        << QStringLiteral("\"x\r\ny\",z\n") << QList<QStringList>{{u"x\r\ny"_qs, u"z"_qs}};
    // With semicolons as the separator, "1,5" stays one field.
    QTest::newRow("semicolon") << QStringLiteral("a;b\n1,5;2\n")
                               << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"1,5"_qs, u"2"_qs}};
    QTest::newRow("tab") << QStringLiteral("a\tb\n") << QList<QStringList>{{u"a"_qs, u"b"_qs}};
    // A blank line becomes a row with one empty field rather than being dropped.
    QTest::newRow("empty line keeps its place")
        << QStringLiteral("a\n\nb\n") << QList<QStringList>{{u"a"_qs}, {QString()}, {u"b"_qs}};
}

void TestSpreadsheetReader::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    // `csvTable` parses text that is already in memory, so no encoding detection is involved.
    QCOMPARE(sheetTexts(csvTable(text)), rows);
}

void TestSpreadsheetReader::csvInWindowsArabic()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("ansi.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // "سيب,12" in code page 1256
    file.write("\xD3\xED\xC8,12\r\n");
    file.close();
    // Bytes that are not valid UTF-8 must be decoded as code page 1256.
    const std::optional<SheetTable> table = readCsv(path);
    QVERIFY(table);
    QCOMPARE(table->text(0, 0), QStringLiteral("سيب"));
    QCOMPARE(table->text(0, 1), QStringLiteral("12"));
}

void TestSpreadsheetReader::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("zipped");
    // Each case is written under an .xlsx name: plain CSV text, or a zip holding only an unrelated
    // part.
    QTest::newRow("not a zip") << QByteArray("name,amount\n") << false;
    QTest::newRow("zip without workbook") << QByteArray() << true;
}

void TestSpreadsheetReader::unreadableFiles()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, zipped);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.xlsx"));
    if (zipped) {
        QVERIFY(writeZip(path, {{QStringLiteral("word/document.xml"), "<w/>"}}));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    XlsxReader book;
    QString error;
    QVERIFY(!book.open(path, &error));
    // The error must name the file so the user can tell which one failed.
    QVERIFY(error.contains(QStringLiteral("bad.xlsx")));
    QVERIFY(book.sheetNames().isEmpty());
    QVERIFY(!book.readSheet(0));
}

void TestSpreadsheetReader::columnLetters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
    // Column numbers are zero-based: 25 is Z, 26 is AA, 701 is ZZ (26 + 26 × 26 − 1), and 702 is
    // AAA.
    QTest::newRow("A") << 0 << QStringLiteral("A");
    QTest::newRow("Z") << 25 << QStringLiteral("Z");
    QTest::newRow("AA") << 26 << QStringLiteral("AA");
    QTest::newRow("ZZ") << 701 << QStringLiteral("ZZ");
    QTest::newRow("AAA") << 702 << QStringLiteral("AAA");
}

void TestSpreadsheetReader::columnLetters()
{
    QFETCH(int, column);
    QFETCH(QString, letters);
    // The conversion must round-trip, and `ColumnIndex` must ignore letter case.
    QCOMPARE(ColumnLetters(column), letters);
    QCOMPARE(ColumnIndex(letters), column);
    QCOMPARE(ColumnIndex(letters.toLower()), column);
}

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
