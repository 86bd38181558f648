#include "report/csv_export.h"
#include "report/csv_reader.h"
#include "report/xlsx_export.h"
#include "report/xlsx_reader.h"

#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace report;

namespace {

using Parts = QList<QPair<QString, QByteArray>>;

bool writeZip(const QString& path, const Parts& parts)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto& [name, content] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(content) != content.size())
            return false;
        file.close();
    }
    zip.close();
    return zip.getZipError() == 0;
}

// The parts of a workbook as LibreOffice Calc saves one: two sheets, the second active and
// right to left; shared strings (one of them rich text with a phonetic hint), an inline string,
// numbers, dates under a custom and a built-in date format, a time, a number format with a
// quoted "d", a formula's cached value and a boolean.
Parts calcWorkbook(bool date1904 = false)
{
    const QByteArray workbook =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
        "<fileVersion appName=\"Calc\"/><workbookPr backupFile=\"false\" showObjects=\"all\" date1904=\"" +
        QByteArray(date1904 ? "true" : "false") +
        "\"/><workbookProtection/><bookViews><workbookView showHorizontalScroll=\"true\" "
        "activeTab=\"1\" firstSheet=\"0\"/></bookViews><sheets>"
        "<sheet name=\"Sheet1\" sheetId=\"1\" state=\"visible\" r:id=\"rId2\"/>"
        "<sheet name=\"فروش\" sheetId=\"2\" state=\"visible\" r:id=\"rId3\"/></sheets>"
        "<calcPr iterateCount=\"100\"/></workbook>";
    const QByteArray rels =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles\" "
        "Target=\"styles.xml\"/>"
        "<Relationship Id=\"rId2\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"worksheets/sheet1.xml\"/>"
        "<Relationship Id=\"rId3\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
        "Target=\"/xl/worksheets/sheet2.xml\"/>"
        "<Relationship Id=\"rId4\" "
        "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/sharedStrings\" "
        "Target=\"sharedStrings.xml\"/>"
        "</Relationships>";
    const QByteArray strings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"4\" "
        "uniqueCount=\"4\">"
        "<si><t xml:space=\"preserve\">نام</t></si>"
        "<si><t xml:space=\"preserve\">علی کریمی</t></si>"
        "<si><r><rPr><b val=\"true\"/></rPr><t xml:space=\"preserve\">سیب </t></r><r><t>قرمز</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> 0012 </t></si></sst>";
    const QByteArray styles =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<numFmts count=\"3\"><numFmt numFmtId=\"164\" formatCode=\"General\"/>"
        "<numFmt numFmtId=\"165\" formatCode=\"YYYY\\-MM\\-DD\"/>"
        "<numFmt numFmtId=\"166\" formatCode=\"#,##0&quot; dd&quot;\"/></numFmts>"
        "<cellStyleXfs count=\"1\"><xf numFmtId=\"164\"/></cellStyleXfs>"
        "<cellXfs count=\"6\"><xf numFmtId=\"164\" xfId=\"0\"/><xf numFmtId=\"165\" xfId=\"0\" "
        "applyNumberFormat=\"true\"/>"
        "<xf numFmtId=\"14\" xfId=\"0\"/><xf numFmtId=\"20\" xfId=\"0\"/><xf numFmtId=\"166\" xfId=\"0\"/>"
        "<xf numFmtId=\"3\" xfId=\"0\"/></cellXfs></styleSheet>";
    const QByteArray sheet1 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>"
        "<row r=\"1\"><c r=\"A1\" s=\"0\" t=\"n\"><v>7</v></c></row></sheetData></worksheet>";
    const QByteArray sheet2 =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetViews><sheetView rightToLeft=\"true\" tabSelected=\"true\" workbookViewId=\"0\"/></sheetViews>"
        "<sheetData>"
        "<row r=\"1\"><c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c></row>"
        "<row r=\"2\"><c r=\"A2\" s=\"0\" t=\"s\"><v>1</v></c><c r=\"B2\" s=\"5\" t=\"n\"><v>1234567</v></c>"
        "<c r=\"C2\" s=\"1\" t=\"n\"><v>" +
        QByteArray(date1904 ? "44275" : "45737") +
        "</v></c>"
        "<c r=\"D2\" s=\"3\" t=\"n\"><v>0.5625</v></c></row>"
        "<row r=\"4\"><c r=\"A4\" s=\"0\" t=\"s\"><v>2</v></c><c r=\"B4\" s=\"0\" t=\"n\"><v>-12.5</v></c>"
        "<c r=\"C4\" s=\"2\" t=\"n\"><v>1</v></c><c r=\"E4\" s=\"4\" t=\"n\"><v>31</v></c></row>"
        "<row r=\"5\"><c r=\"A5\" t=\"inlineStr\"><is><t>کاهو</t></is></c><c r=\"B5\" "
        "t=\"str\"><f>A5&amp;\"\"</f><v>کاهو</v></c>"
        "<c r=\"C5\" t=\"b\"><v>1</v></c><c r=\"D5\" s=\"0\" t=\"s\"><v>3</v></c><c "
        "r=\"AB5\"><v>999999999999</v></c></row>"
        "</sheetData></worksheet>";
    return {{QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
            {QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/sharedStrings.xml"), strings},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
            {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2}};
}

// Rows with the texts the program keeps: Persian letters ی and ک, grouped-size amounts,
// negatives, fractions and solar hijri dates.
Report gridLikeReport()
{
    Table table;
    table.columns = {Column{QStringLiteral("شرح"), {}, CellKind::Text},
                     Column{QStringLiteral("مبلغ"), {}, CellKind::Integer},
                     Column{QStringLiteral("وزن"), {}, CellKind::Decimal, 2},
                     Column{QStringLiteral("تاريخ"), {}, CellKind::Text}};
    table.rows = {{QStringLiteral("کیوی یک"), qint64(999'999'999'999), 12.5, QStringLiteral("1404/01/01")},
                  {QStringLiteral("سیب, \"قرمز\""), qint64(-1250), 0.25, QStringLiteral("1403/12/30")},
                  {QString(), qint64(0), 3.0, QString()},
                  {QStringLiteral("دو\nخط"), qint64(1), -7.75, QStringLiteral("1404/06/31")}};
    Report report;
    report.tables = {table};
    return report;
}

QList<QStringList> texts(const SheetTable& table)
{
    QList<QStringList> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < table.columnCount(); ++c)
            row.append(table.text(r, c));
        rows.append(row);
    }
    return rows;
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
    QVERIFY(!book.readSheet(2, &error));
}

void TestSpreadsheetReader::calcWorkbookCells_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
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
    row("quoted d is no date", 3, 4, QStringLiteral("31"), SheetCellKind::Number);
    row("inline string", 4, 0, QStringLiteral("کاهو"), SheetCellKind::Text);
    row("formula cached text", 4, 1, QStringLiteral("کاهو"), SheetCellKind::Text);
    row("boolean", 4, 2, QStringLiteral("1"), SheetCellKind::Number);
    row("blanks kept", 4, 3, QStringLiteral(" 0012 "), SheetCellKind::Text);
    row("largest amount", 4, 27, QStringLiteral("999999999999"), SheetCellKind::Number);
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
    QCOMPARE(cell ? int(cell->kind) : int(SheetCellKind::Empty), kind);
}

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
    QTest::newRow("nowruz 1404") << 45737.0 << QStringLiteral("1404/01/01");
    QTest::newRow("time of day ignored") << 45737.75 << QStringLiteral("1404/01/01");
    QTest::newRow("last day of leap 1403") << 45736.0 << QStringLiteral("1403/12/30");
    QTest::newRow("after phantom 29 feb 1900") << 61.0 << QStringLiteral("1278/12/10");
    QTest::newRow("negative") << -1.0 << QString();
    QTest::newRow("past 9999") << 3e6 << QString();
}

void TestSpreadsheetReader::serialDates()
{
    QFETCH(double, serial);
    QFETCH(QString, jalali);
    QCOMPARE(JalaliFromSerial(serial), jalali);
}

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
    QList<QStringList> expected = texts(*fromCsv);
    expected[1][2] = QStringLiteral("12.5");
    expected[3][2] = QStringLiteral("3");
    QCOMPARE(texts(*fromXlsx), expected);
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
    QCOMPARE(texts(*table), expected);
}

void TestSpreadsheetReader::csvFields_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::newRow("plain") << QStringLiteral("a,b\r\nc,d\r\n")
                           << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, u"d"_qs}};
    QTest::newRow("no final break") << QStringLiteral("a,b\nc")
                                    << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"c"_qs, QString()}};
    QTest::newRow("quoted separator and quote")
        << QStringLiteral("\"1,234\",\"a \"\"b\"\"\"\n") << QList<QStringList>{{u"1,234"_qs, u"a \"b\""_qs}};
    QTest::newRow("break inside quotes")
        << QStringLiteral("\"x\r\ny\",z\n") << QList<QStringList>{{u"x\r\ny"_qs, u"z"_qs}};
    QTest::newRow("semicolon") << QStringLiteral("a;b\n1,5;2\n")
                               << QList<QStringList>{{u"a"_qs, u"b"_qs}, {u"1,5"_qs, u"2"_qs}};
    QTest::newRow("tab") << QStringLiteral("a\tb\n") << QList<QStringList>{{u"a"_qs, u"b"_qs}};
    QTest::newRow("empty line keeps its place")
        << QStringLiteral("a\n\nb\n") << QList<QStringList>{{u"a"_qs}, {QString()}, {u"b"_qs}};
}

void TestSpreadsheetReader::csvFields()
{
    QFETCH(QString, text);
    QFETCH(QList<QStringList>, rows);
    QCOMPARE(texts(csvTable(text)), rows);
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
    const std::optional<SheetTable> table = readCsv(path);
    QVERIFY(table);
    QCOMPARE(table->text(0, 0), QStringLiteral("سيب"));
    QCOMPARE(table->text(0, 1), QStringLiteral("12"));
}

void TestSpreadsheetReader::unreadableFiles_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("zipped");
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
    QVERIFY(error.contains(QStringLiteral("bad.xlsx")));
    QVERIFY(book.sheetNames().isEmpty());
    QVERIFY(!book.readSheet(0));
}

void TestSpreadsheetReader::columnLetters_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("letters");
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
    QCOMPARE(ColumnLetters(column), letters);
    QCOMPARE(ColumnIndex(letters), column);
    QCOMPARE(ColumnIndex(letters.toLower()), column);
}

QTEST_GUILESS_MAIN(TestSpreadsheetReader)
#include "tst_spreadsheet_reader.moc"
