// Rows written into one sheet of an existing workbook: the other sheets stay as they were, part for
// part and cell for cell; the written sheet reads back as the rows; a file that is no workbook, or
// a write that is stopped, leaves the file as it was.
#include "support/spreadsheet_fixtures.h"

#include "report/xlsx_reader.h"
#include "report/xlsx_sheet_update.h"
#include "report/xlsxwriter_library.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace report;
using namespace Qt::StringLiterals;
using testsupport::ZipParts;

namespace {

// Two sheets as the program's own export writes them (through the same library): shared strings,
// a bold grouped-number format, a date format, column widths; the first right to left.
bool writeProgramWorkbook(const QString& path)
{
    // The writer library may not be available, in which case no fixture is made and the caller's
    // check fails.
    const XlsxWriterLibrary* x = xlsxWriterLibrary();
    if (!x)
        return false;
    // The path is turned into the file system's byte encoding before it goes to the C library.
    lxw_workbook* book = x->workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* goods = x->workbook_add_worksheet(book, "کالا");
    lxw_worksheet* other = x->workbook_add_worksheet(book, "Sheet2");
    x->worksheet_right_to_left(goods);
    lxw_format* amount = x->workbook_add_format(book);
    x->format_set_bold(amount);
    x->format_set_num_format(amount, "#,##0");
    lxw_format* date = x->workbook_add_format(book);
    x->format_set_num_format(date, "yyyy/mm/dd");
    x->worksheet_write_string(goods, 0, 0, "شرح کالا", nullptr);
    x->worksheet_write_string(goods, 1, 0, "کیوی یک", nullptr);
    x->worksheet_write_number(goods, 1, 1, 1234567, amount);
    x->worksheet_write_number(goods, 1, 2, 45737, date);
    x->worksheet_set_column(goods, 0, 0, 30, nullptr);
    x->worksheet_write_string(other, 2, 3, "علی", nullptr);
    x->worksheet_write_number(other, 2, 4, -0.5, nullptr);
    // Nothing is on disk until `workbook_close`, which also frees the workbook, so only its result
    // tells whether the file was written.
    return x->workbook_close(book) == LXW_NO_ERROR;
}

// The Calc workbook with a calculation chain, which lists formula cells by sheet.
ZipParts calcWorkbookWithChain()
{
    ZipParts parts = testsupport::calcWorkbook();
    // Adds a relationship to the calculation chain in the workbook's relationships part, so that
    // the chain part appended below is referenced.
    for (auto& [name, content] : parts)
        if (name == u"xl/_rels/workbook.xml.rels")
            content.replace(
                "</Relationships>",
                "<Relationship Id=\"rId9\" Type=\"http://schemas.openxmlformats.org/officeDocument/"
                "2006/relationships/calcChain\" Target=\"calcChain.xml\"/></Relationships>");
    // The chain lists a formula cell, B5, on sheet id 2.
    parts.append({u"xl/calcChain.xml"_s, "<?xml version=\"1.0\"?><calcChain xmlns=\"http://schemas."
                                         "openxmlformats.org/spreadsheetml/2006/main\"><c r=\"B5\" i=\"2\"/>"
                                         "</calcChain>"});
    return parts;
}

// The same package with the spreadsheet parts' elements written with a prefix ("x:workbook"), as
// some generators write them.
bool prefixElements(const QString& path)
{
    std::optional<ZipParts> parts = testsupport::readZip(path);
    if (!parts)
        return false;
    // Matches opening and closing tags whose name has no prefix yet: the lookahead needs a space,
    // "/" or ">" right after the name, so "<x:row", "<?xml" and "<!" are left alone.
    static const QRegularExpression tag(uR"(<(/?)([A-Za-z]\w*)(?=[\s/>]))"_s);
    const QString main = uR"(xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main")"_s;
    int prefixed = 0;
    for (auto& [name, content] : *parts) {
        QString text = QString::fromUtf8(content);
        if (!text.contains(main))
            continue;
        // Puts the "x:" prefix in front of each matched element name and keeps the leading "/" of
        // a closing tag.
        text.replace(tag, uR"(<\1x:\2)"_s);
        // `mid(5)` drops "xmlns", so the default namespace declaration becomes `xmlns:x="…"` and
        // the prefixed names stay in the same namespace.
        text.replace(main, u"xmlns:x"_s + main.mid(5));
        content = text.toUtf8();
        ++prefixed; // the workbook, its styles, shared strings and sheets
    }
    // Fewer than five rewritten parts means the package is not laid out as expected; the old zip
    // is removed before the new one is written at the same path.
    return prefixed >= 5 && QFile::remove(path) && testsupport::writeZip(path, *parts);
}

bool makeFixture(const QString& kind, const QString& path)
{
    if (kind == u"calc")
        return testsupport::writeZip(path, calcWorkbookWithChain());
    // "program" is the library-written workbook; any other kind except "calc" (the tests use
    // "prefixed") is that workbook with prefixed elements.
    return writeProgramWorkbook(path) && (kind == u"program" || prefixElements(path));
}

QList<ExportRow> gridRows()
{
    // A text cell has no number; a number cell keeps its value and also its text, formatted with
    // the given decimals, e.g. `number(12.5, 1)` gives "12.5".
    const auto text = [](const QString& t) { return ExportCell{t, std::nullopt, 0}; };
    const auto number = [](double n, int decimals) {
        return ExportCell{QString::number(n, 'f', decimals), n, decimals};
    };
    // The header row takes two extra flags; the data include "<", "&" and quotes, which have to be
    // escaped in XML, an empty row, and a row whose second cell is empty.
    return {ExportRow{{text(u"شرح"_s), text(u"مبلغ"_s), text(u"وزن"_s), text(u"تاريخ"_s)}, true, true},
            ExportRow{{text(u"کیوی درجه یک"_s), number(999'999'999'999, 0), number(12.5, 1),
                       text(u"1404/01/01"_s)}},
            ExportRow{
                {text(u"سیب <قرمز> & \"زرد\""_s), number(-1250, 0), number(0.125, 3), text(u"1403/12/30"_s)}},
            ExportRow{}, ExportRow{{text(u"كاهو علي"_s), {}, number(-7.75, 2), text(u"1404/06/31"_s)}}};
}

// Each cell as kind and text.
QList<QStringList> cells(const SheetTable& sheet)
{
    // Encodes each cell as "kind:text", or as an empty string when it is missing or Empty, and
    // ends every row with "rtl" or "ltr", so the sheet's direction is compared along with its
    // cells.
    QList<QStringList> rows;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList row;
        for (int c = 0; c < sheet.columnCount(); ++c) {
            const SheetCell* cell = sheet.cell(r, c);
            const bool empty = !cell || cell->kind == SheetCellKind::Empty;
            row.append(empty ? QString() : QString::number(int(cell->kind)) + u':' + cell->text);
        }
        row.append(sheet.rightToLeft ? u"rtl"_s : u"ltr"_s);
        rows.append(row);
    }
    return rows;
}

QList<QStringList> expectedCells(const QList<ExportRow>& rows)
{
    QList<QStringList> expected;
    for (const ExportRow& row : rows) {
        QStringList line;
        // Builds the same encoding from the rows written: four columns, Number when a value is
        // present, Text for non-empty text, otherwise empty; every row ends in "rtl", so the
        // written sheet must be right to left.
        for (int c = 0; c < 4; ++c) {
            const ExportCell cell = row.cells.value(c);
            const auto kind = cell.number ? SheetCellKind::Number : SheetCellKind::Text;
            line.append(cell.number || !cell.text.isEmpty() ? QString::number(int(kind)) + u':' + cell.text
                                                            : QString());
        }
        line.append(u"rtl"_s);
        expected.append(line);
    }
    return expected;
}

struct Workbook {
    QStringList names;
    QList<QList<QStringList>> sheets;
};

Workbook readAll(const QString& path)
{
    Workbook all;
    XlsxReader book;
    // A file that cannot be opened gives a workbook with no names and no sheets.
    if (!book.open(path))
        return all;
    all.names = book.sheetNames();
    for (int i = 0; i < all.names.size(); ++i)
        all.sheets.append(cells(book.readSheet(i).value_or(SheetTable{})));
    return all;
}

QByteArray partOf(const ZipParts& parts, const QString& name)
{
    for (const auto& [entry, content] : parts)
        if (entry == name)
            return content;
    return {};
}

// Reads to the end only to find XML errors; the content is not kept.
bool wellFormed(const QByteArray& xml)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file yields empty bytes.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestXlsxSheetUpdate : public QObject {
    Q_OBJECT
private slots:
    void otherSheetsStay_data();
    void otherSheetsStay();
    void writtenTwiceKeepsOneSheet();
    void chartSheetIsNotWrittenOver();
    void unreadableFileUntouched_data();
    void unreadableFileUntouched();
    void stoppedWriteLeavesOldFile_data();
    void stoppedWriteLeavesOldFile();
};

void TestXlsxSheetUpdate::otherSheetsStay_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("index"); // where the written sheet stands afterwards
    QTest::newRow("program, its first sheet") << u"program"_s << u"کالا"_s << 0;
    QTest::newRow("program, a new sheet") << u"program"_s << u"فروش ۱۴۰۴"_s << 2;
    QTest::newRow("prefixed, its second sheet") << u"prefixed"_s << u"Sheet2"_s << 1;
    QTest::newRow("prefixed, a new sheet") << u"prefixed"_s << u"جدید"_s << 2;
    QTest::newRow("calc, its active sheet") << u"calc"_s << u"فروش"_s << 1;
    // "SHEET1" must match the existing "Sheet1" regardless of case and replace that sheet, not add
    // a new one.
    QTest::newRow("calc, named in other case") << u"calc"_s << u"SHEET1"_s << 0;
    QTest::newRow("calc, a new sheet") << u"calc"_s << u"Sheet3"_s << 2;
}

void TestXlsxSheetUpdate::otherSheetsStay()
{
    QFETCH(QString, fixture);
    QFETCH(QString, sheet);
    QFETCH(int, index);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    QVERIFY(makeFixture(fixture, path));
    const Workbook before = readAll(path);
    QCOMPARE(before.names.size(), 2);
    const std::optional<ZipParts> partsBefore = testsupport::readZip(path);
    QVERIFY(partsBefore);

    const QList<ExportRow> rows = gridRows();
    QString error;
    QVERIFY2(writeXlsxSheet(rows, sheet, path, &error), qPrintable(error));

    const Workbook after = readAll(path);
    // An index equal to the old sheet count means the sheet was appended.
    const bool added = index == before.names.size();
    QCOMPARE(after.names.size(), before.names.size() + (added ? 1 : 0));
    for (int i = 0; i < before.names.size(); ++i) {
        QCOMPARE(after.names.at(i), before.names.at(i)); // a replaced sheet keeps its name as it was
        if (i != index)
            QCOMPARE(after.sheets.at(i), before.sheets.at(i));
    }
    QCOMPARE(after.sheets.at(index), expectedCells(rows));

    // Every part of the package is well-formed, and every part the update need not touch
    // (the other sheets, the shared strings) is the same to the byte.
    const std::optional<ZipParts> partsAfter = testsupport::readZip(path);
    QVERIFY(partsAfter);
    // Parts the update may rewrite when it adds or replaces a sheet; every other part except the
    // written sheet and the calculation chain must stay byte for byte.
    const QStringList edited{u"xl/workbook.xml"_s, u"xl/_rels/workbook.xml.rels"_s, u"[Content_Types].xml"_s,
                             u"xl/styles.xml"_s, u"docProps/app.xml"_s};
    QString writtenPart;
    for (const auto& [name, content] : *partsAfter) {
        QVERIFY2(wellFormed(content), qPrintable(name));
        // The written sheet is the worksheet part whose bytes changed or that did not exist
        // before.
        if (name.startsWith(u"xl/worksheets/sheet"_s) && partOf(*partsBefore, name) != content)
            writtenPart = name;
    }
    QVERIFY(!writtenPart.isEmpty());
    for (const auto& [name, content] : *partsBefore) {
        if (edited.contains(name) || name == writtenPart || name == u"xl/calcChain.xml")
            continue;
        QVERIFY2(partOf(*partsAfter, name) == content, qPrintable(name));
    }
    // The document properties (the program's own, laid out as Excel's) count the sheets and name them.
    if (fixture != u"calc") {
        const QString app = QString::fromUtf8(partOf(*partsAfter, u"docProps/app.xml"_s));
        QVERIFY2(app.contains(u"<vt:i4>%1</vt:i4>"_s.arg(after.names.size())), qPrintable(app));
        QVERIFY2(app.contains(u"<vt:vector size=\"%1\" baseType=\"lpstr\">"_s.arg(after.names.size())),
                 qPrintable(app));
        QVERIFY2(app.contains(u"<vt:lpstr>"_s + after.names.last() + u"</vt:lpstr></vt:vector>"_s),
                 qPrintable(app));
    }
    // Only the sheet shown on opening is marked selected: two marked sheets open grouped, and what
    // is typed into one goes into both.
    XlsxReader book;
    QVERIFY(book.open(path));
    QCOMPARE(partOf(*partsAfter, writtenPart).contains("tabSelected=\"1\""), index == book.activeSheet());
    // The sheet added is declared; a replaced sheet takes the calculation chain with it.
    const QByteArray types = partOf(*partsAfter, u"[Content_Types].xml"_s);
    // An added sheet must be declared by part name; with the Calc fixture a replaced sheet must
    // not be, while the program's own files declare it either way.
    QCOMPARE(types.contains(QByteArray("/" + writtenPart.toUtf8())), added || fixture != u"calc");
    const bool hadChain = !partOf(*partsBefore, u"xl/calcChain.xml"_s).isEmpty();
    const bool hasChain = !partOf(*partsAfter, u"xl/calcChain.xml"_s).isEmpty();
    // Only the Calc fixture has a chain; it survives only when a new sheet is added and is
    // dropped, together with its relationship, when a sheet is replaced.
    QCOMPARE(hasChain, hadChain && added);
    QCOMPARE(partOf(*partsAfter, u"xl/_rels/workbook.xml.rels"_s).contains("calcChain"), hasChain);
}

// Written twice into a new name: the second time replaces the sheet the first one added.
void TestXlsxSheetUpdate::writtenTwiceKeepsOneSheet()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    QVERIFY(makeFixture(u"calc"_s, path));
    QList<ExportRow> rows = gridRows();
    QVERIFY(writeXlsxSheet(rows, u"گزارش"_s, path));
    rows.resize(3); // fewer rows than before: none of the old ones stays
    QString error;
    QVERIFY2(writeXlsxSheet(rows, u"گزارش"_s, path, &error), qPrintable(error));
    const Workbook after = readAll(path);
    // The first write added the third sheet; the second found it by name and replaced its rows.
    QCOMPARE(after.names, QStringList({u"Sheet1"_s, u"فروش"_s, u"گزارش"_s}));
    QCOMPARE(after.sheets.at(2), expectedCells(rows));
}

// A chart sheet has no cells: rows named for it are refused, and the workbook stays as it was.
void TestXlsxSheetUpdate::chartSheetIsNotWrittenOver()
{
    ZipParts parts = testsupport::calcWorkbook();
    // Changes sheet1's relationship type to chartsheet, so the reader sees the first sheet as a
    // chart sheet.
    for (auto& [name, content] : parts)
        if (name == u"xl/_rels/workbook.xml.rels")
            content.replace("relationships/worksheet\" Target=\"worksheets/sheet1.xml\"",
                            "relationships/chartsheet\" Target=\"worksheets/sheet1.xml\"");
    QTemporaryDir dir;
    const QString path = dir.filePath(u"chart.xlsx"_s);
    QVERIFY(testsupport::writeZip(path, parts));
    const QByteArray before = fileBytes(path);
    QString error;
    // Refusing must leave the file byte for byte as it was, with the sheet name quoted in the
    // error.
    QVERIFY(!writeXlsxSheet(gridRows(), u"Sheet1"_s, path, &error));
    QVERIFY2(error.contains(u"«Sheet1»"_s), qPrintable(error));
    QCOMPARE(fileBytes(path), before);
    // The same file still takes a new sheet under another name.
    QVERIFY2(writeXlsxSheet(gridRows(), u"Sheet3"_s, path, &error), qPrintable(error));
}

void TestXlsxSheetUpdate::unreadableFileUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("zipped");
    QTest::addColumn<QString>("reason");
    QTest::newRow("not a zip") << QByteArray("name,amount\n") << false << u"معتبر"_s;
    // A 512-byte buffer starting with the eight signature bytes that the "encrypted or xls" case
    // uses, then zeros.
    QTest::newRow("encrypted or xls")
        << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(504, '\0') << false << u"رمز"_s;
    QTest::newRow("zip without workbook") << QByteArray() << true << u"معتبر"_s;
}

void TestXlsxSheetUpdate::unreadableFileUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, zipped);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"old.xlsx"_s);
    if (zipped) {
        QVERIFY(testsupport::writeZip(path, {{u"word/document.xml"_s, "<w/>"}}));
    } else {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    const QByteArray before = fileBytes(path);
    QString error;
    QVERIFY(!writeXlsxSheet(gridRows(), u"Sheet1"_s, path, &error));
    // The error must name the file and contain the reason text for the case.
    QVERIFY2(error.contains(u"old.xlsx"_s) && error.contains(reason), qPrintable(error));
    QCOMPARE(fileBytes(path), before);
    // The folder must still hold only the original file: no temporary or partial output is left
    // behind.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"old.xlsx"_s}));
}

void TestXlsxSheetUpdate::stoppedWriteLeavesOldFile_data()
{
    QTest::addColumn<int>("stopAt"); // the progress call that answers "stop"
    QTest::newRow("while the rows are written") << 1;
    QTest::newRow("when the new file is whole") << -1;
}

void TestXlsxSheetUpdate::stoppedWriteLeavesOldFile()
{
    QFETCH(int, stopAt);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"book.xlsx"_s);
    QVERIFY(makeFixture(u"program"_s, path));
    const QByteArray before = fileBytes(path);
    QList<ExportRow> rows;
    for (int i = 0; i < 3000; ++i)
        rows.append(ExportRow{{ExportCell{u"ردیف"_s, std::nullopt, 0}, ExportCell{u"5"_s, 5.0, 0}}});
    int calls = 0;
    QString error = u"unchanged"_s;
    const bool written = writeXlsxSheet(rows, u"کالا"_s, path, &error, [&](int percent) {
        ++calls;
        // The callback returns whether to continue. With `stopAt` 1 the first call already returns
        // false; with -1 it continues until the call that reports 100 percent, so the new file is
        // complete but must still not replace the old one.
        return stopAt > 0 ? calls < stopAt : percent < 100;
    });
    QVERIFY(!written);
    QVERIFY2(error.isEmpty(), qPrintable(error)); // stopped, not failed
    QCOMPARE(fileBytes(path), before);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({u"book.xlsx"_s}));
}

QTEST_GUILESS_MAIN(TestXlsxSheetUpdate)
#include "tst_xlsx_sheet_update.moc"
