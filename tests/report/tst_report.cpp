/*
 * Exercises the report library with Qt Test. Reports built in memory pass through cell formatting,
 * totals, column fitting and the page layout, then out through the CSV, PDF and XLSX exporters,
 * and the written files are read back to check them. PDFs are inspected with the external
 * pdftotext and pdfinfo tools. XLSX files are unzipped with QuaZip and their XML is scanned with
 * QXmlStreamReader. initTestCase must run first because it registers the bundled font that the
 * layout and PDF text checks depend on; apart from that, each slot builds its own report and
 * temporary directory.
 */
#include "report/cell_text.h"
#include "report/column_widths.h"
#include "report/csv_export.h"
#include "report/export_rows.h"
#include "report/pdf_export.h"
#include "report/query_rows.h"
#include "report/report.h"
#include "report/report_font.h"
#include "report/report_layout.h"
#include "report/xlsx_export.h"

#include <QPdfWriter>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <numeric>

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

using namespace report;

namespace {

// Sets only title, kind, summed and decimals and leaves every other Column field at its default,
// so tests that need blankZero, key or width set them on the returned value.
Column column(const QString& title, CellKind kind = CellKind::Text, bool summed = false, int decimals = 0)
{
    Column c;
    c.title = title;
    c.kind = kind;
    c.summed = summed;
    c.decimals = decimals;
    return c;
}

// A settlement-like sheet: heading fields, a goods table padded to ten rows with totals, a
// costs table, summary fields and closing lines.
Report sampleReport()
{
    Report r;
    r.companyName = QStringLiteral("شرکت کلواران");
    r.address = addressLine(QStringLiteral("ميدان بار، غرفه 12"), QStringLiteral("021-5555"));
    r.title = QStringLiteral("صورت حساب بارنامه");
    r.rangeCaption = QStringLiteral("از تاريخ: 1403/01/01    تا تاريخ: 1403/12/29");
    r.fields = {{QStringLiteral("شماره بارنامه:"), QStringLiteral("1024")},
                {QStringLiteral("شماره ماشين:"), QStringLiteral("12 ع 345")}};

    Table goods;
    goods.columns = {column(QStringLiteral("رديف"), CellKind::Integer),
                     column(QStringLiteral("نوع جنس")),
                     column(QStringLiteral("تعداد"), CellKind::Integer, true),
                     column(QStringLiteral("وزن"), CellKind::Decimal, true, 1),
                     column(QStringLiteral("في فروش"), CellKind::Integer),
                     column(QStringLiteral("قيمت کل"), CellKind::Integer, true)};
    // Column 4 is the unit price, and blankZero makes the 0 in the second row print and export as
    // empty; the XLSX test checks this as a missing E10 cell.
    goods.columns[4].blankZero = true;
    // The rows mix value types: a text with a comma and double quotes for CSV quoting, a negative
    // amount, a null count that totals skip, and a grouped string price that the XLSX export
    // stores as the number 12000.
    goods.rows = {{1, QStringLiteral("سيب, درجه \"يک\""), 40, 812.25, 9500, qint64(7716375)},
                  {2, QStringLiteral("پرتقال (برگشتي)"), 5, 100.0, 0, qint64(-250000)},
                  {3, QStringLiteral("خيار"), QVariant(), 50.5, QStringLiteral("12,000"), qint64(606000)}};
    goods.totalsLabel = QStringLiteral("جمع:");
    // The padding affects printing only: the XLSX test still finds the totals row straight after
    // the three data rows, at sheet row 12.
    goods.minRows = 10;

    Table costs;
    costs.caption = QStringLiteral("کسورات");
    costs.columns = {column(QStringLiteral("شرح")), column(QStringLiteral("مبلغ"), CellKind::Integer, true)};
    costs.rows = {{QStringLiteral("حق العمل:"), qint64(807237)},
                  {QStringLiteral("کرايه بار:"), qint64(50000)}};
    costs.totalsLabel = QStringLiteral("جمع مخارج:");

    r.tables = {goods, costs};
    r.summaryFields = {{QStringLiteral("ميانگين في:"), QStringLiteral("8,521")}};
    // Each footer entry gives a text, a flag, an optional colour and an alignment; the second line
    // is red and aligned to the end.
    r.footerTexts = {
        {QStringLiteral("اين بارنامه بدون مهر و امضا فاقد اعتبار مي باشد."), false, {}, Align::Start},
        {QStringLiteral("مهر و امضا"), true, QColor(Qt::red), Align::End}};
    return r;
}

// Builds one table whose third column holds i × 1000, so its total is 1000 × rows × (rows + 1) /
// 2; for 150 rows that is 11,325,000, the figure the PDF test looks for on the last page.
Report longReport(int rows)
{
    Report r;
    r.companyName = QStringLiteral("شرکت کلواران");
    r.title = QStringLiteral("ليست فروش");
    Table t;
    t.columns = {column(QStringLiteral("رديف"), CellKind::Integer), column(QStringLiteral("نام مشتري")),
                 column(QStringLiteral("مبلغ کل"), CellKind::Integer, true)};
    for (int i = 1; i <= rows; ++i)
        t.rows.append({i, QStringLiteral("مشتري شماره %1").arg(i), qint64(i) * 1000});
    t.totalsLabel = QStringLiteral("جمع:");
    r.tables = {t};
    return r;
}

// Text of a PDF page as pdftotext gives it, with the Arabic presentation forms folded back to
// letters and the direction marks it adds removed.
QString pdfPageText(const QString& path, int page)
{
    // -f and -l limit the extraction to the one page, and "-" sends the text to standard output
    // instead of a file.
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                          QString::number(page), path, QStringLiteral("-")});
    // A failed, timed-out or non-zero run returns an empty string, which then fails the callers'
    // contains checks and shows up empty in their messages.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    // NFKC folds the Arabic presentation-form code points that pdftotext emits back to ordinary
    // letters, so they compare equal to the strings the report was built from.
    QString text = QString::fromUtf8(p.readAllStandardOutput()).normalized(QString::NormalizationForm_KC);
    // Removes LRM and RLM, the embedding and override marks, and the isolate marks; otherwise they
    // would sit between the characters of an expected phrase and break the match.
    text.remove(
        QRegularExpression(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]")));
    return text;
}

// Waits at most 60 seconds and returns standard output only. A failure, timeout or non-zero exit
// gives an empty string, so callers' regex checks fail instead of hanging.
QString run(const QString& program, const QStringList& arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// An empty result means the entry is missing or could not be opened; callers check isEmpty before
// parsing it.
QByteArray zipEntry(const QString& zipPath, const QString& entry)
{
    QuaZipFile file(zipPath, entry);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

// Attribute values of the <c> cells of a worksheet, by cell reference.
struct SheetCell {
    QString type;
    QString style;
    QString value;
};

// Reads the worksheet XML in one pass. Each <c> element starts a record keyed by its r reference,
// holding its t and s attributes, and a following <v> fills in the value. A cell without <v>, such
// as a styled blank, keeps an empty value.
QHash<QString, SheetCell> sheetCells(const QByteArray& xml)
{
    QHash<QString, SheetCell> cells;
    QXmlStreamReader reader(xml);
    QString current;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement() && reader.name() == u"c") {
            current = reader.attributes().value(QStringLiteral("r")).toString();
            cells[current] = SheetCell{reader.attributes().value(QStringLiteral("t")).toString(),
                                       reader.attributes().value(QStringLiteral("s")).toString(), QString()};
        } else if (reader.isStartElement() && reader.name() == u"v") {
            // current still names the most recently opened <c>, so a <v> is credited to the cell
            // it sits in.
            cells[current].value = reader.readElementText();
        }
    }
    return cells;
}

// Whether cell style `style` of the workbook's styles.xml uses a bold font.
bool styleIsBold(const QByteArray& stylesXml, int style)
{
    QXmlStreamReader reader(stylesXml);
    QList<bool> fontBold;
    QList<int> xfFont;
    QString section;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            const auto name = reader.name();
            // The section name keeps <xf> elements of cellStyleXfs out of xfFont, so positions in
            // xfFont line up with the style indices that cells carry.
            if (name == u"fonts" || name == u"cellXfs" || name == u"cellStyleXfs")
                section = name.toString();
            else if (name == u"font" && section == u"fonts")
                fontBold.append(false);
            else if (name == u"b" && section == u"fonts")
                fontBold.last() = true;
            else if (name == u"xf" && section == u"cellXfs")
                xfFont.append(reader.attributes().value(QStringLiteral("fontId")).toInt());
        } else if (reader.isEndElement() && reader.name() == section) {
            section.clear();
        }
    }
    // A style past the end of cellXfs counts as not bold, and QList::value returns false for a
    // fontId past the font list. A missing s attribute reaches here as 0 through toInt and reads
    // the first xf.
    return style < xfFont.size() && fontBold.value(xfFont.at(style));
}

} // namespace

// Qt Test runs the private slots in declaration order. Before each test it calls the matching
// *_data slot, if there is one, to fill that test's rows.
class TestReport : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cellTexts_data();
    void cellTexts();
    void totals();
    void addressLines();
    void csvMatchesExpectedFile();
    void pdfRepeatsHeaderAndNumbersPages();
    void pdfHasTheReportsPaper();
    void xlsxStoresNumbersRightToLeft();
    void xlsxWriterAndQuaZipShareOneProcess();
    void rowsFromQuery();
    void unwritablePathIsReported();
    void columnWidthsFromContents_data();
    void columnWidthsFromContents();
    void statementColumnsKeepNumbersWhole();
    void pdfGivesBackJoinedLetters();
    void stoppedPdfLeavesNoFile();
    void headerSpansStandOverTheirColumns();
    void blocksStayWholeAndRulesHideTheirTexts();
};

void TestReport::initTestCase()
{
    Q_INIT_RESOURCE(fonts); // as the program does at start
    // A failure in initTestCase makes Qt Test skip every other slot, so a missing font resource
    // stops the run here rather than as confusing text mismatches later.
    QCOMPARE(reportFontFamily(), QStringLiteral("Vazirmatn"));
}

void TestReport::cellTexts_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("blankZero");
    QTest::addColumn<QString>("printed");
    QTest::addColumn<QString>("plain");

    // Cell kinds travel through the data table as int and are cast back to CellKind in cellTexts.
    const int text = int(CellKind::Text), integer = int(CellKind::Integer), decimal = int(CellKind::Decimal);
    QTest::newRow("amount") << QVariant(qint64(1234567)) << integer << 0 << false << "1,234,567"
                            << "1234567";
    QTest::newRow("negative amount") << QVariant(qint64(-250000)) << integer << 0 << false << "-250,000"
                                     << "-250000";
    QTest::newRow("small amount") << QVariant(999) << integer << 0 << false << "999"
                                  << "999";
    QTest::newRow("zero") << QVariant(0) << integer << 0 << false << "0"
                          << "0";
    QTest::newRow("blank zero") << QVariant(0) << integer << 0 << true << ""
                                << "";
    // Integer columns round a double to the nearest whole number: 1500.6 prints as 1,501.
    QTest::newRow("integer from a double") << QVariant(1500.6) << integer << 0 << false << "1,501"
                                           << "1501";
    // A grouped text in an integer column prints as given, but the plain form strips the
    // separators, giving 12000.
    QTest::newRow("grouped text") << QVariant(QStringLiteral("12,000")) << integer << 0 << false << "12,000"
                                  << "12000";
    QTest::newRow("decimal places") << QVariant(1234.5) << decimal << 2 << false << "1,234.50"
                                    << "1234.50";
    // With two places, 1800.0 prints as 1,800 because the rounded value is whole, but the plain
    // form keeps the places as 1800.00. 1799.999 rounds to 1800.00 first and so takes the same
    // path.
    QTest::newRow("whole weight prints no places") << QVariant(1800.0) << decimal << 2 << false << "1,800"
                                                   << "1800.00";
    QTest::newRow("weight whole once rounded") << QVariant(1799.999) << decimal << 2 << false << "1,800"
                                               << "1800.00";
    QTest::newRow("weight with places") << QVariant(1800.05) << decimal << 2 << false << "1,800.05"
                                        << "1800.05";
    // 812.25 with one place gives 812.3, both printed and plain.
    QTest::newRow("decimal half rounds up") << QVariant(812.25) << decimal << 1 << false << "812.3"
                                            << "812.3";
    QTest::newRow("null") << QVariant() << integer << 0 << false << ""
                          << "";
    QTest::newRow("non-number text") << QVariant(QStringLiteral("ندارد")) << integer << 0 << false << "ندارد"
                                     << "ندارد";
    // A Text column leaves a string of digits ungrouped even though it reads as a number.
    QTest::newRow("text is not grouped")
        << QVariant(QStringLiteral("500012")) << text << 0 << false << "500012"
        << "500012";
}

// Each row builds a throwaway column and checks both forms of the same value: cellText for printed
// output and plainCellText for the form without separators.
void TestReport::cellTexts()
{
    QFETCH(QVariant, value);
    QFETCH(int, kind);
    QFETCH(int, decimals);
    QFETCH(bool, blankZero);
    Column c = column(QStringLiteral("x"), CellKind(kind), false, decimals);
    c.blankZero = blankZero;
    QTEST(cellText(value, c), "printed");
    QTEST(plainCellText(value, c), "plain");
}

void TestReport::totals()
{
    Report r = sampleReport();
    Table& goods = r.tables[0];
    // totalsRow returns one entry per column and leaves a null where the column is not summed.
    const QVariantList sums = totalsRow(goods);
    QCOMPARE(sums.size(), goods.columns.size());
    QVERIFY(sums.at(0).isNull());
    QCOMPARE(sums.at(2).toLongLong(), 45); // the empty cell counts as nothing
    // 812.25 + 100.0 + 50.5 = 962.75: the raw values are summed, not the one-place printed ones.
    QCOMPARE(sums.at(3).toDouble(), 962.75);
    // 7,716,375 − 250,000 + 606,000 = 8,072,375; the negative row subtracts.
    QCOMPARE(sums.at(5).toLongLong(), 8072375);
    // The label goes into column 0, which is not summed.
    QCOMPARE(totalsLabelColumn(goods), 0);

    // Totals given by the caller win over the rows (a summary over more than the rows shown).
    goods.totals = {QVariant(), QVariant(), 100, QVariant(), QVariant(), qint64(9000000)};
    // Column 5 now reports the given 9,000,000 instead of its row sum.
    QCOMPARE(totalsRow(goods).at(5).toLongLong(), 9000000);

    // Once column 0 is summed it can no longer hold the label, which moves to column 1, the next
    // column that is not summed.
    goods.columns[0].summed = true;
    QCOMPARE(totalsLabelColumn(goods), 1);
}

void TestReport::addressLines()
{
    // The two parts are joined with " - ". An empty part drops the separator, and surrounding
    // spaces are trimmed, so " 021 " becomes "021".
    QCOMPARE(addressLine(QStringLiteral("تهران"), QStringLiteral("021")), QStringLiteral("تهران - 021"));
    QCOMPARE(addressLine(QStringLiteral("تهران"), QString()), QStringLiteral("تهران"));
    QCOMPARE(addressLine(QString(), QStringLiteral(" 021 ")), QStringLiteral("021"));
}

void TestReport::csvMatchesExpectedFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    QVERIFY(exportCsv(sampleReport(), path));
    QFile written(path);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    // The file starts with the UTF-8 byte order mark.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));

    const QString expectedPath = QFINDTESTDATA("expected/sample_report.csv");
    QVERIFY2(!expectedPath.isEmpty(), "expected/sample_report.csv is missing");
    QFile expected(expectedPath);
    QVERIFY(expected.open(QIODevice::ReadOnly));
    // Both sides are split on CRLF, so the expected file must keep CRLF line endings to compare
    // line for line.
    const QStringList want = QString::fromUtf8(expected.readAll()).split(QStringLiteral("\r\n"));
    // mid(3) skips the three BOM bytes before decoding, since the expected file is compared
    // without them.
    const QStringList got = QString::fromUtf8(bytes.mid(3)).split(QStringLiteral("\r\n"));
    // Comparing line by line points a failure at the first differing line; the size check
    // afterwards catches lines that are extra or missing.
    for (int i = 0; i < qMin(want.size(), got.size()); ++i)
        QCOMPARE(got.at(i), want.at(i));
    QCOMPARE(got.size(), want.size());
}

void TestReport::pdfRepeatsHeaderAndNumbersPages()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    // 150 rows are enough to need at least three pages, which the checks on page 2 and the last
    // page rely on.
    const Report r = longReport(150);
    QString error;
    QVERIFY2(renderPdf(r, path, &error), qPrintable(error));

    // The page count the layout computes for the same paper is the count in the file.
    QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
    probe.setResolution(300);
    probe.setPageLayout(pageLayout(r));
    // ReportLayout measures against the writer it is given, so the 300 dpi resolution and
    // pageLayout(r) set above decide the page count compared with the file.
    const int pages = ReportLayout(r, probe).pageCount();
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // Requiring a newline after the number pins it whole, so a count of 3 cannot match "30".
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))),
             qPrintable(info));

    // Page 2 carries the table's header again, a later customer and its own page number.
    const QString page2 = pdfPageText(path, 2);
    QVERIFY2(page2.contains(QStringLiteral("نام مشتري")), qPrintable(page2));
    QVERIFY(page2.contains(QStringLiteral("مبلغ کل")));
    // pdftotext spaces numbers inside Persian lines as it likes.
    QVERIFY(QString(page2).remove(QLatin1Char(' ')).contains(QStringLiteral("صفحه2از%1").arg(pages)));
    // Customer 1 belongs on page 1. The trailing newline keeps longer numbers such as 10 or 11
    // from matching.
    QVERIFY(!page2.contains(QStringLiteral("مشتري شماره 1\n")));
    // The last page ends with the totals: 1000 × (1 + … + 150).
    const QString last = pdfPageText(path, pages);
    QVERIFY2(last.contains(QStringLiteral("11,325,000")), qPrintable(last));
    QVERIFY(last.contains(QStringLiteral("جمع:")));
}

void TestReport::pdfHasTheReportsPaper()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a5.pdf"));
    Report r = sampleReport();
    r.pageSize = PageSize::A5;
    r.orientation = Orientation::Landscape;
    QVERIFY(renderPdf(r, path));
    // 595 × 420 points is 210 × 148 mm at 72 points per inch. The pattern accepts 419 or 420 and
    // any fraction, to allow for rounding.
    const QString info = run(QStringLiteral("pdfinfo"), {path});
    // A5 landscape: 210 × 148 mm.
    QVERIFY2(info.contains(
                 QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts"))),
             qPrintable(info));
}

void TestReport::xlsxStoresNumbersRightToLeft()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.xlsx"));
    QString error;
    QVERIFY2(exportXlsx(sampleReport(), path, &error), qPrintable(error));

    const QByteArray sheet = zipEntry(path, QStringLiteral("xl/worksheets/sheet1.xml"));
    QVERIFY(!sheet.isEmpty());
    // The sheet is marked right to left for Persian text.
    QVERIFY(sheet.contains("rightToLeft=\"1\""));
    QVERIFY(sheet.contains("<col ")); // column widths

    // Rows (1-based): company, address, title, range, two fields, blank, header at 8, rows 9–11.
    const QHash<QString, SheetCell> cells = sheetCells(sheet);
    // Header cells are shared strings, marked with t="s".
    QCOMPARE(cells.value(QStringLiteral("A8")).type, QStringLiteral("s"));
    QCOMPARE(cells.value(QStringLiteral("F9")).value, QStringLiteral("7716375"));
    // A numeric cell has either no t attribute or t="n"; both mean a number.
    QVERIFY(cells.value(QStringLiteral("F9")).type.isEmpty() ||
            cells.value(QStringLiteral("F9")).type == u"n");
    QCOMPARE(cells.value(QStringLiteral("F10")).value, QStringLiteral("-250000"));
    // The weight is stored rounded to its column's one place, so 812.25 becomes 812.3.
    QCOMPARE(cells.value(QStringLiteral("D9")).value, QStringLiteral("812.3"));
    // The grouped text "12,000" in an integer column is stored as the number 12000.
    QCOMPARE(cells.value(QStringLiteral("E11")).value, QStringLiteral("12000"));
    QVERIFY(!cells.contains(QStringLiteral("E10")));                               // zero left blank
    QCOMPARE(cells.value(QStringLiteral("F12")).value, QStringLiteral("8072375")); // totals row

    const QByteArray styles = zipEntry(path, QStringLiteral("xl/styles.xml"));
    // A thousands-separator number format is defined among the workbook's styles.
    QVERIFY(styles.contains("#,##0"));
    // Header and totals cells use bold styles, while an ordinary amount cell in F9 does not.
    QVERIFY(styleIsBold(styles, cells.value(QStringLiteral("A8")).style.toInt()));
    QVERIFY(styleIsBold(styles, cells.value(QStringLiteral("F12")).style.toInt()));
    QVERIFY(!styleIsBold(styles, cells.value(QStringLiteral("F9")).style.toInt()));

    // Cell texts live in the shared string table, not in sheet1.xml, so this is where the titles
    // and labels are found.
    const QString strings = QString::fromUtf8(zipEntry(path, QStringLiteral("xl/sharedStrings.xml")));
    QVERIFY(strings.contains(QStringLiteral("نوع جنس")));
    QVERIFY(strings.contains(QStringLiteral("جمع مخارج:")));
}

// Linked side by side, libxlsxwriter and QuaZip called each other's minizip functions and the
// export crashed; both must keep working in one program, before and after an export.
void TestReport::xlsxWriterAndQuaZipShareOneProcess()
{
    QTemporaryDir dir;
    const QString zipPath = dir.filePath(QStringLiteral("made.zip"));
    {
        // The inner scope closes the entry and the archive before the first export runs.
        QuaZip zip(zipPath);
        QVERIFY(zip.open(QuaZip::mdCreate));
        QuaZipFile entry(&zip);
        QVERIFY(entry.open(QIODevice::WriteOnly, QuaZipNewInfo(QStringLiteral("a.txt"))));
        entry.write("before");
        entry.close();
        zip.close();
    }
    QVERIFY(exportXlsx(sampleReport(), dir.filePath(QStringLiteral("one.xlsx"))));
    // Reading the archive back after an export shows that QuaZip still reads correctly.
    QCOMPARE(zipEntry(zipPath, QStringLiteral("a.txt")), QByteArray("before"));
    // A second export must still produce a workbook with at least one sheet entry.
    QVERIFY(exportXlsx(sampleReport(), dir.filePath(QStringLiteral("two.xlsx"))));
    QVERIFY(zipEntry(dir.filePath(QStringLiteral("two.xlsx")), QStringLiteral("xl/workbook.xml"))
                .contains("<sheet "));
}

void TestReport::rowsFromQuery()
{
    QTemporaryDir dir;
    {
        // A named connection keeps this test off the default one. Every handle to it lives in the
        // inner scope, so removeDatabase at the end finds none still in use.
        auto db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("rows"));
        db.setDatabaseName(dir.filePath(QStringLiteral("rows.sqlite")));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("create table Foroosh (Tarikh text, AccOnvan text, SumFi integer)")));
        QVERIFY(q.exec(QStringLiteral("insert into Foroosh values ('1403/01/02', 'حسن', 1200000), "
                                      "('1403/01/03', 'رضا', 300)")));
        // The select lists its fields in a different order from the columns, which shows that
        // matching goes by key and not by position.
        QVERIFY(q.exec(QStringLiteral("select SumFi, Tarikh, AccOnvan from Foroosh order by Tarikh")));

        Table t;
        t.columns = {column(QStringLiteral("تاريخ")), column(QStringLiteral("نام")),
                     column(QStringLiteral("قيمت"), CellKind::Integer, true),
                     column(QStringLiteral("ندارد"))};
        t.columns[0].key = QStringLiteral("Tarikh");
        t.columns[1].key = QStringLiteral("AccOnvan");
        t.columns[2].key = QStringLiteral("SumFi");
        // No field in the query has this key, so the cell is left null, as checked below.
        t.columns[3].key = QStringLiteral("Missing");
        appendQueryRows(t, q);
        QCOMPARE(t.rows.size(), 2);
        QCOMPARE(t.rows.at(0).at(0).toString(), QStringLiteral("1403/01/02"));
        QCOMPARE(t.rows.at(1).at(1).toString(), QStringLiteral("رضا"));
        QCOMPARE(cellText(t.rows.at(0).at(2), t.columns.at(2)), QStringLiteral("1,200,000"));
        QVERIFY(t.rows.at(0).at(3).isNull());
        // 1,200,000 + 300 = 1,200,300; the values taken from the query are summed like any row
        // values.
        QCOMPARE(totalsRow(t).at(2).toLongLong(), 1200300);

        // Without keys the columns take the query's fields in order.
        QVERIFY(q.exec(QStringLiteral("select Tarikh, AccOnvan from Foroosh order by Tarikh")));
        Table byPosition;
        byPosition.columns = {column(QStringLiteral("a")), column(QStringLiteral("b")),
                              column(QStringLiteral("c"))};
        // Two fields fill columns a and b; column c has no field left and gets null.
        appendQueryRows(byPosition, q);
        QCOMPARE(byPosition.rows.size(), 2);
        QCOMPARE(byPosition.rows.at(1).at(1).toString(), QStringLiteral("رضا"));
        QVERIFY(byPosition.rows.at(1).at(2).isNull());
    }
    // Called after the scope closes, so no QSqlDatabase or QSqlQuery still refers to the
    // connection.
    QSqlDatabase::removeDatabase(QStringLiteral("rows"));
}

void TestReport::unwritablePathIsReported()
{
    QTemporaryDir dir;
    // The folder does not exist, so every exporter fails to open its file.
    const QString path = dir.filePath(QStringLiteral("missing-folder/report"));
    const Report r = sampleReport();
    QString error;
    QVERIFY(!exportCsv(r, path + QStringLiteral(".csv"), &error));
    // Each error message contains the path that was tried, checked here without its extension.
    QVERIFY(error.contains(path));
    error.clear();
    QVERIFY(!renderPdf(r, path + QStringLiteral(".pdf"), &error));
    QVERIFY(error.contains(path));
    error.clear();
    QVERIFY(!exportXlsx(r, path + QStringLiteral(".xlsx"), &error));
    QVERIFY(error.contains(path));
    QVERIFY(!QFile::exists(path + QStringLiteral(".pdf")));
}

void TestReport::columnWidthsFromContents_data()
{
    QTest::addColumn<QList<double>>("natural");
    QTest::addColumn<QList<double>>("minimum");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<double>("available");
    QTest::addColumn<QList<double>>("widths");

    // The naturals total 30 against 70, leaving 40 to spare. Split 1:3 by weight it adds 10 and
    // 30, giving 20 and 50.
    QTest::newRow("room to spare goes by weight")
        << QList<double>{10, 20} << QList<double>{10, 5} << QList<int>{1, 3} << 70.0 << QList<double>{20, 50};
    // The naturals total 130 against 80, so 50 must go. The first column is already at its
    // minimum, so only the second shrinks, from 100 to 50.
    QTest::newRow("only the wrapping column gives up width")
        << QList<double>{30, 100} << QList<double>{30, 20} << QList<int>{1, 1} << 80.0
        << QList<double>{30, 50};
    // The naturals total 130 against 100, so 30 must go. The first column cannot shrink, and the
    // other two can give up 40 and 20 above their minimums, so they yield 20 and 10, giving 40 and
    // 30. Weights play no part when shrinking.
    QTest::newRow("wrapping columns give up in proportion")
        << QList<double>{30, 60, 40} << QList<double>{30, 20, 20} << QList<int>{5, 1, 1} << 100.0
        << QList<double>{30, 40, 30};
    // Even the minimums total 70 against 35, so both are scaled from their minimums by 35/70 =
    // 0.5, giving 20 and 15.
    QTest::newRow("words too wide for the page scale alike")
        << QList<double>{40, 60} << QList<double>{40, 30} << QList<int>{1, 1} << 35.0
        << QList<double>{20, 15};
}

void TestReport::columnWidthsFromContents()
{
    QFETCH(QList<double>, natural);
    QFETCH(QList<double>, minimum);
    QFETCH(QList<int>, weights);
    QFETCH(double, available);
    QFETCH(QList<double>, widths);
    QList<ColumnNeed> needs;
    // Each need lists the natural width, the minimum width and the weight, in that order.
    for (qsizetype i = 0; i < natural.size(); ++i)
        needs.append({natural.at(i), minimum.at(i), weights.at(i)});
    const QList<double> got = fitColumnWidths(needs, available);
    QCOMPARE(got.size(), widths.size());
    for (qsizetype i = 0; i < got.size(); ++i)
        QVERIFY2(qAbs(got.at(i) - widths.at(i)) < 1e-9, qPrintable(QString::number(got.at(i))));
}

// The printed statement of account: eleven columns on portrait A4. Dates, amounts, weights and
// the debtor/creditor label stay on one line; only the description wraps.
void TestReport::statementColumnsKeepNumbersWhole()
{
    Report r;
    r.title = QStringLiteral("صورتحساب جناب: حسن");
    Table t;
    t.columns = {column(QStringLiteral("فاکتور/ماشين")),
                 column(QStringLiteral("رسيد")),
                 column(QStringLiteral("تاريخ")),
                 column(QStringLiteral("شـــــــــرح")),
                 column(QStringLiteral("تعداد"), CellKind::Integer, true),
                 column(QStringLiteral("وزن"), CellKind::Decimal, true, 2),
                 column(QStringLiteral("في"), CellKind::Integer),
                 column(QStringLiteral("بدهـکار"), CellKind::Integer, true),
                 column(QStringLiteral("بستـانکار"), CellKind::Integer, true),
                 column(QStringLiteral("مـانـده"), CellKind::Integer),
                 column(QStringLiteral("وض"))};
    // Only the description column gets an explicit width value; the others are sized from their
    // contents.
    t.columns[3].width = 22;
    const QString sharh =
        QStringLiteral("فروش سيب درختي و پرتقال تامسون به مشتري بازار ميدان مرکزي با کرايه و "
                       "تخليه و باربري و هزينه هاي متفرقه ديگر که در رسيد آمده است");
    t.rows = {{QStringLiteral("12 ع 345"), QStringLiteral("1024"), QStringLiteral("1405/09/22"), sharh, 120,
               1800.0, 9500, qint64(1800000000), 0, qint64(1799999999), QStringLiteral("بد")},
              {QString(), QString(), QStringLiteral("1405/09/23"), QStringLiteral("دريافت نقدي"), 0, 0.0, 0,
               0, qint64(1), qint64(1799999998), QStringLiteral("بس")}};
    t.totalsLabel = QStringLiteral("جمع");
    r.tables = {t};

    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("statement.pdf")));
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(r));
    ReportLayout layout(r, writer);
    // Both rows and the totals must fit on one page.
    QCOMPARE(layout.pageCount(), 1);
    // pageLines lists the texts laid out on a page line by line, so a value that shows up whole
    // here was not wrapped.
    const QStringList lines = layout.pageLines(0);
    for (const QString& whole :
         {QStringLiteral("1405/09/22"), QStringLiteral("1405/09/23"), QStringLiteral("1,800"),
          QStringLiteral("1,800,000,000"), QStringLiteral("1,799,999,999"), QStringLiteral("بد"),
          QStringLiteral("بس"), QStringLiteral("12 ع 345")})
        QVERIFY2(lines.contains(whole),
                 qPrintable(whole + QStringLiteral(" | ") + lines.join(QLatin1Char('|'))));
    // The description broke into lines, every one a run of whole words.
    const QStringList words = sharh.split(QLatin1Char(' '));
    int sharhLines = 0;
    for (const QString& line : lines) {
        // A piece of the wrapped description is a line contained in it but not equal to all of it;
        // empty lines are skipped because every string contains them.
        if (!sharh.contains(line) || line.isEmpty() || line == sharh)
            continue;
        ++sharhLines;
        for (const QString& word : line.split(QLatin1Char(' ')))
            QVERIFY2(words.contains(word), qPrintable(line));
    }
    // At least two pieces show that the description really wrapped instead of being squeezed onto
    // one line.
    QVERIFY2(sharhLines >= 2, qPrintable(lines.join(QLatin1Char('|'))));
    // The widths fill the page's width.
    const QList<double> widths = layout.columnWidths(0);
    const double total = std::accumulate(widths.begin(), widths.end(), 0.0);
    // In device pixels at 300 dpi, the column widths must add up to the paint rectangle's width to
    // within one pixel.
    QVERIFY(qAbs(total - writer.pageLayout().paintRectPixels(300).width()) < 1);
}

// pdftotext gives back every letter of the joined forms of پ, ت and ی with the program's own
// font registered (as initTestCase does).
void TestReport::pdfGivesBackJoinedLetters()
{
    Report r;
    r.title = QStringLiteral("پرتقال تيپ ميليون");
    Table t;
    t.columns = {column(QStringLiteral("شرح")), column(QStringLiteral("مبلغ"), CellKind::Integer)};
    t.rows = {{QStringLiteral("پيش پرداخت بیست ميليون"), qint64(20000000)},
              {QStringLiteral("کلواران پستچي تپه"), qint64(5)}};
    r.tables = {t};
    // The footer line puts joined forms of the same letters in a run with no spaces, in the footer
    // area instead of a table cell.
    r.footerTexts = {{QStringLiteral("بیستپنجمین پیتزا"), true, {}, Align::Start}};
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("letters.pdf"));
    QVERIFY(renderPdf(r, path));
    // Spaces are removed because pdftotext spaces Persian text unpredictably; the phrases checked
    // below contain no spaces themselves.
    const QString text = pdfPageText(path, 1).remove(QLatin1Char(' '));
    // Each phrase is normalized in the same way as the extracted text, so both sides compare in
    // one form.
    for (const QString& phrase :
         {QStringLiteral("پرتقال"), QStringLiteral("تيپ"), QStringLiteral("ميليون"), QStringLiteral("پيش"),
          QStringLiteral("پرداخت"), QStringLiteral("بیست"), QStringLiteral("کلواران"),
          QStringLiteral("پستچي"), QStringLiteral("تپه"), QStringLiteral("بیستپنجمین"),
          QStringLiteral("پیتزا"), QStringLiteral("20,000,000")})
        QVERIFY2(text.contains(QString(phrase).normalized(QString::NormalizationForm_KC)),
                 qPrintable(phrase + QStringLiteral(" in ") + text));
}

void TestReport::stoppedPdfLeavesNoFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stopped.pdf"));
    QList<int> told;
    int pages = 0;
    QString error;
    // The callback receives the 1-based page number and the page count; returning false stops the
    // render.
    const bool written = renderPdf(longReport(150), path, &error, [&](int page, int pageCount) {
        told.append(page);
        pages = pageCount;
        // Returns true for page 1 and false for page 2, so the render stops once page 2 has been
        // reported.
        return page < 2;
    });
    QVERIFY(!written);
    // Stopping through the callback is not an error, so the error text stays empty.
    QVERIFY(error.isEmpty());
    // No file is left at the path after the stop.
    QVERIFY(!QFile::exists(path));
    QCOMPARE(told, QList<int>({1, 2}));
    // The full page count was already known when the render stopped.
    QVERIFY(pages >= 3);

    // Let through, every page is told once and the file is whole.
    told.clear();
    // The same path is used again, so the earlier stopped render does not block writing a complete
    // file.
    QVERIFY(renderPdf(longReport(150), path, &error, [&](int page, int) {
        told.append(page);
        return true;
    }));
    // The callback was called once per page of the finished file.
    QCOMPARE(told.size(), pages);
    QVERIFY(run(QStringLiteral("pdfinfo"), {path})
                .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\\n").arg(pages))));
}

// A band of headings over runs of columns: drawn above the titles on every page the table goes
// on to, wide enough for its heading, exported as a row of its own; a span that overlaps another
// or leaves the table is left out.
void TestReport::headerSpansStandOverTheirColumns()
{
    Report r = longReport(150);
    const QString wide = QStringLiteral("مبلغ کل فروشهاي اين مشتري در تمام سال");
    // Adds a fourth column that copies the amounts, so a span can cover columns 2 and 3.
    r.tables[0].columns.append(column(QStringLiteral("مانده"), CellKind::Integer));
    for (QVariantList& row : r.tables[0].rows)
        row.append(row.at(2));
    // The first span covers columns 2 and 3, where the export check finds its heading. Of the
    // other two, one overlaps it and one reaches past the fourth column, so both must be dropped.
    r.tables[0].headerSpans = {
        {wide, 2, 2}, {QStringLiteral("روي هم"), 3, 1}, {QStringLiteral("بيرون"), 3, 5}};

    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("spans.pdf")));
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(r));
    ReportLayout layout(r, writer);
    QVERIFY(layout.pageCount() >= 3);
    // The first, second and last pages are checked, since the band has to repeat wherever the
    // header does.
    for (int page : {0, 1, layout.pageCount() - 1}) {
        const QStringList lines = layout.pageLines(page);
        const qsizetype span = lines.indexOf(wide);
        QVERIFY2(span >= 0, qPrintable(lines.join(QLatin1Char('|'))));
        // The band's heading comes directly before the four column titles.
        QCOMPARE(lines.mid(span + 1, 4), (QStringList{QStringLiteral("رديف"), QStringLiteral("نام مشتري"),
                                                      QStringLiteral("مبلغ کل"), QStringLiteral("مانده")}));
        QVERIFY(!lines.contains(QStringLiteral("روي هم")));
        QVERIFY(!lines.contains(QStringLiteral("بيرون")));
    }
    // The two spanned columns hold the heading on one line, more than their numbers need.
    const QList<double> widths = layout.columnWidths(0);
    Report plain = longReport(150);
    plain.tables[0].columns.append(column(QStringLiteral("مانده"), CellKind::Integer));
    for (QVariantList& row : plain.tables[0].rows)
        row.append(row.at(2));
    // The same table without spans, laid out on the same writer, gives the widths to compare
    // against.
    const QList<double> plainWidths = ReportLayout(plain, writer).columnWidths(0);
    QVERIFY(widths.at(2) + widths.at(3) > plainWidths.at(2) + plainWidths.at(3));
    // The report with spans must also render to a PDF without error.
    QVERIFY(renderPdf(r, dir.filePath(QStringLiteral("spans2.pdf"))));

    // The sheet: the band's row, each heading over the first of its columns, then the titles.
    const QList<ExportRow> rows = exportRows(r);
    qsizetype band = -1;
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows.at(i).header) {
            band = i;
            break;
        }
    QVERIFY(band >= 0);
    // The band row has one cell per column. Column 2 holds the heading, and column 3, covered by
    // the span, is empty.
    QCOMPARE(rows.at(band).cells.size(), 4);
    QCOMPARE(rows.at(band).cells.at(2).text, wide);
    QVERIFY(rows.at(band).cells.at(3).text.isEmpty());
    // The column titles follow directly as a second header row.
    QVERIFY(rows.at(band + 1).header);
    QCOMPARE(rows.at(band + 1).cells.at(3).text, QStringLiteral("مانده"));
}

// Blocks kept together start a page when the rest of one is too short, a block longer than a page
// still flows over pages, and a rule row shows none of its texts, printed or exported.
void TestReport::blocksStayWholeAndRulesHideTheirTexts()
{
    Report r;
    // With the report heading off, each block's own first heading line is the first text on its
    // page.
    r.printHeading = false;
    // Two blocks of 25 rows that cannot share a page, then one of 120 rows that cannot fit on any
    // page and so must flow across several.
    for (int rows : {25, 25, 120}) {
        Table t;
        const QString name = QStringLiteral("بلوک %1").arg(r.tables.size() + 1);
        t.headingLines = {name, QStringLiteral("خط دوم")};
        t.fields = {{QStringLiteral("کد :"), QStringLiteral("300002")}};
        t.columns = {{QStringLiteral("شرح"), {}, CellKind::Text, 0, Align::Start, 3},
                     {QStringLiteral("مبلغ"), {}, CellKind::Integer, 0, Align::End, 1, true}};
        for (int i = 1; i <= rows; ++i)
            t.rows.append({QStringLiteral("ردیف %1").arg(i), i});
        // A row of rule characters carrying an amount of 999, marked as a rule row through its
        // index on the next line.
        t.rows.append({QStringLiteral("======="), 999});
        t.ruleRows = {int(t.rows.size() - 1)};
        t.totalsLabel = QStringLiteral("جمع:");
        t.footerFields = {{QStringLiteral("کل بدهي:"), QStringLiteral("1,000")}};
        t.footerLine = QStringLiteral("نشانی");
        t.keepTogether = true;
        r.tables.append(t);
    }
    QTemporaryDir dir;
    QPdfWriter writer(dir.filePath(QStringLiteral("blocks.pdf")));
    writer.setResolution(300);
    writer.setPageLayout(pageLayout(r));
    ReportLayout layout(r, writer);
    QVERIFY2(layout.pageCount() >= 5, qPrintable(QString::number(layout.pageCount())));
    QCOMPARE(layout.pageLines(0).first(), QStringLiteral("بلوک 1"));
    QVERIFY(!layout.pageLines(0).contains(QStringLiteral("بلوک 2")));
    QCOMPARE(layout.pageLines(1).first(), QStringLiteral("بلوک 2"));
    QCOMPARE(layout.pageLines(2).first(), QStringLiteral("بلوک 3"));
    // The block's footer field prints as its label and value on one line.
    QVERIFY(layout.pageLines(1).contains(QStringLiteral("کل بدهي: 1,000")));
    // Rule rows print nothing and count in no total: 1 + … + 25.
    QVERIFY(layout.pageLines(0).contains(QStringLiteral("325")));
    // No page shows the rule row's text or its amount.
    for (int page = 0; page < layout.pageCount(); ++page) {
        QVERIFY(!layout.pageLines(page).contains(QStringLiteral("=======")));
        QVERIFY(!layout.pageLines(page).contains(QStringLiteral("999")));
    }

    QStringList exported;
    for (const ExportRow& row : exportRows(r))
        for (const ExportCell& cell : row.cells)
            exported.append(cell.text);
    // Each block heading appears once in the export, and the footer line once for each of the
    // three blocks; the rule text never appears.
    QCOMPARE(exported.count(QStringLiteral("بلوک 1")), 1);
    QCOMPARE(exported.count(QStringLiteral("نشانی")), 3);
    QCOMPARE(exported.count(QStringLiteral("=======")), 0);
}

// QTEST_MAIN supplies main and the application object Qt Test needs, and the moc include provides
// the meta-object code for a QObject declared in this .cpp file.
QTEST_MAIN(TestReport)
#include "tst_report.moc"
