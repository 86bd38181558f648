/*
 * Builds and reads spreadsheet fixtures. `calcWorkbook` returns the parts of an xlsx package as
 * in-memory byte arrays. `writeZip` packs such parts into a file and `readZip` unpacks one back
 * into the same list form, so a test can inspect what the program wrote. `sheetTexts` flattens a
 * parsed sheet into a grid of strings for direct comparison.
 */
#include "support/spreadsheet_fixtures.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

namespace testsupport {

bool writeZip(const QString& path, const ZipParts& parts)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    // Parts are written in list order. The first part that cannot be opened, or whose write comes
    // up short, makes the whole call return false.
    for (const auto& [name, content] : parts) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)) || file.write(content) != content.size())
            return false;
        file.close();
    }
    zip.close();
    // Closing flushes the central directory; any error there is only visible through getZipError,
    // and zero means none.
    return zip.getZipError() == 0;
}

ZipParts calcWorkbook(bool date1904)
{
    // The date1904 flag is spliced into workbookPr, and the same flag picks C2's stored number in
    // sheet2. activeTab=1 makes the second sheet the active one.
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
    // rId2 has a target relative to xl/, while rId3 is an absolute package path; both forms reach
    // a sheet. rId4 points at sharedStrings.xml.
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
    // Shared strings are indexed from 0 in order. The cells A1, A2, A4 and D5 refer to them as 0,
    // 1, 2 and 3. The third string is split into two runs and carries an rPh element. The fourth
    // has spaces and leading zeros that xml:space keeps.
    const QByteArray strings =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
        "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"4\" "
        "uniqueCount=\"4\">"
        "<si><t xml:space=\"preserve\">نام</t></si>"
        "<si><t xml:space=\"preserve\">علی کریمی</t></si>"
        "<si><r><rPr><b val=\"true\"/></rPr><t xml:space=\"preserve\">سیب </t></r><r><t>قرمز</t></r>"
        "<rPh sb=\"0\" eb=\"1\"><t>x</t></rPh></si>"
        "<si><t xml:space=\"preserve\"> 0012 </t></si></sst>";
    // Cell styles are picked by position in cellXfs: s=1 uses custom format 165, s=2 built-in 14,
    // s=3 built-in 20, s=4 custom 166 with its quoted text, and s=5 built-in 3.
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
    // Row 3 and cell D4 are left out, and AB5 sits far to the right; a reader must place cells by
    // their r reference, not by their order. B5 is a str formula whose cached value is read, C5 is
    // a boolean, and AB5 has no type and so is a number.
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
    // The content-types part is an empty Types element, so the parts are found through the
    // relationships only.
    return {{QStringLiteral("[Content_Types].xml"), "<?xml version=\"1.0\"?><Types/>"},
            {QStringLiteral("xl/workbook.xml"), workbook},
            {QStringLiteral("xl/_rels/workbook.xml.rels"), rels},
            {QStringLiteral("xl/sharedStrings.xml"), strings},
            {QStringLiteral("xl/styles.xml"), styles},
            {QStringLiteral("xl/worksheets/sheet1.xml"), sheet1},
            {QStringLiteral("xl/worksheets/sheet2.xml"), sheet2}};
}

std::optional<ZipParts> readZip(const QString& path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return std::nullopt;
    ZipParts parts;
    // An archive without entries makes goToFirstFile false, giving an empty list rather than
    // nullopt. An entry that cannot be opened makes the whole result nullopt.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        parts.append({zip.getCurrentFileName(), file.readAll()});
    }
    return parts;
}

QList<QStringList> sheetTexts(const report::SheetTable& sheet)
{
    QList<QStringList> rows;
    for (int r = 0; r < sheet.rowCount(); ++r) {
        QStringList row;
        // columnCount is the same for every row, so short rows come back padded with whatever
        // `text` returns for their empty cells.
        for (int c = 0; c < sheet.columnCount(); ++c)
            row.append(sheet.text(r, c));
        rows.append(row);
    }
    return rows;
}

} // namespace testsupport
