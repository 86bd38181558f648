/*
 * Produces the two pieces needed to write rows into an existing workbook: a styles part with the
 * rows' cell formats appended, and the worksheet part itself. withSheetFormats gathers the
 * distinct formats the rows use and scans the styles part. FormatEntries turns each format into
 * font, fill, border, number-format and cell-format entries, which it asks StyleAdditions for.
 * StyleAdditions reuses an identical child the styles already have, or queues a new one after the
 * existing ones, and finally applies every queued child and count in one edit. The SheetFormats
 * map it fills (format key → cellXfs index) feeds worksheetPart, so it must be built first for the
 * same rows.
 */
#include "report/xlsx_sheet_part.h"

#include "report/sheet_table.h"
#include "report/xml_spans.h"

#include <QLocale>
#include <QMap>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Ids below this are the built-in number formats; new codes get this id or one past the largest id
// the styles already use.
constexpr int kFirstCustomNumberFormat = 164;

// The formats the rows use, by key.
QMap<int, CellFormat> usedFormats(const QList<ExportRow>& rows)
{
    QMap<int, CellFormat> used;
    for (const ExportRow& row : rows)
        for (const ExportCell& cell : row.cells)
            if (cell.filled()) {
                const CellFormat format = cellFormat(row, cell);
                // A plain cell gets no entry, so worksheetPart writes it without an s attribute
                // and it takes cell format 0.
                if (format.header || format.bold || format.decimals >= 0)
                    used.insert(format.key(), format);
            }
    return used;
}

// Builds the appended pieces of the styles part: each collection's new children.
class StyleAdditions {
public:
    // `styles` and `elements` are held by reference and must outlive the object; the index given
    // is the root element's.
    StyleAdditions(const QString& styles, const QList<XmlElement>& elements, int sheet)
        : m_styles(styles), m_elements(elements), m_sheet(sheet)
    {
    }

    // The index of `child` in `collection`: of the same element the styles have (one an earlier
    // export added), else of the one appended after them.
    int add(const QString& collection, const QString& child)
    {
        const QList<int> found = XmlChildren(m_elements, m_sheet, collection);
        const QList<int> had =
            found.isEmpty() ? QList<int>() : XmlChildren(m_elements, found.first(), childLocal(collection));
        // A child matches only when its source text equals `child` exactly, such as a bold font an
        // earlier export wrote with the same string.
        for (int i = 0; i < had.size(); ++i) {
            const XmlElement& e = m_elements.at(had.at(i));
            if (QStringView(m_styles).mid(e.start, e.end - e.start) == child)
                return i;
        }
        QStringList& added = m_added[collection];
        const qsizetype already = added.indexOf(child);
        // Queued children come after the existing ones: with 3 existing fonts, the first new font
        // is 3 and the second is 4, and asking again for the first gives 3 again.
        if (already >= 0)
            return int(had.size() + already);
        added.append(child);
        return int(had.size() + added.size()) - 1;
    }

    bool has(const QString& collection) const
    {
        return !XmlChildren(m_elements, m_sheet, collection).isEmpty();
    }
    QString prefixed(const QString& local) const { return m_elements.at(m_sheet).childName(local); }
    // The text of the first child of `collection` (the default font), empty when none.
    QString firstChildText(const QString& collection) const
    {
        const QList<int> found = XmlChildren(m_elements, m_sheet, collection);
        if (found.isEmpty())
            return {};
        const QList<int> children = XmlChildren(m_elements, found.first(), childLocal(collection));
        if (children.isEmpty())
            return {};
        const XmlElement& child = m_elements.at(children.first());
        return m_styles.mid(child.start, child.end - child.start);
    }

    QString applied() const
    {
        XmlEdits edits(m_styles);
        for (auto it = m_added.cbegin(); it != m_added.cend(); ++it) {
            const QList<int> found = XmlChildren(m_elements, m_sheet, it.key());
            const QString children = it.value().join(QString());
            if (found.isEmpty()) { // only the number formats may be missing: they come first
                const QString name = prefixed(it.key());
                edits.prependChildren(m_elements.at(m_sheet),
                                      u'<' + name + u" count=\""_s + QString::number(it.value().size()) +
                                          u"\">"_s + children + u"</"_s + name + u'>');
                continue;
            }
            const XmlElement& collection = m_elements.at(found.first());
            const qsizetype had = XmlChildren(m_elements, found.first(), childLocal(it.key())).size();
            edits.appendChildren(collection, children);
            // The count becomes the old children plus the new, e.g. 3 + 2 = 5.
            edits.setAttribute(collection, u"count"_s, QString::number(had + it.value().size()));
        }
        return edits.applied();
    }

private:
    static QString childLocal(const QString& collection)
    {
        if (collection == u"cellXfs")
            return u"xf"_s;
        // Drops the trailing letter, so only collections named as plural plus s map correctly;
        // cellXfs is the one exception handled.
        return collection.chopped(1); // fonts → font, numFmts → numFmt …
    }

    const QString& m_styles;
    const QList<XmlElement>& m_elements;
    int m_sheet;
    QMap<QString, QStringList> m_added;
};

QString numberFormatCode(int decimals)
{
    // E.g. 3 decimals gives "#,##0.000"; 0 or fewer gives "#,##0".
    return decimals > 0 ? u"#,##0."_s + QString(decimals, u'0') : u"#,##0"_s;
}

// The styles' entries one cell format needs, each made (or found) once.
class FormatEntries {
public:
    FormatEntries(StyleAdditions& add, const QList<XmlElement>& elements) : m_add(add)
    {
        m_nextNumberFormat = kFirstCustomNumberFormat;
        // Every numFmt element in the part is scanned, keyed by its code, so a code an earlier
        // export added is reused rather than duplicated.
        for (const XmlElement& e : elements)
            if (e.name == u"numFmt") {
                const int id = e.attribute(u"numFmtId").toInt();
                m_nextNumberFormat = qMax(m_nextNumberFormat, id + 1);
                m_numberFormatOf.insert(e.attribute(u"formatCode"), id);
            }
        // When the styles have cell style formats, each new xf points at the first of them.
        m_hasStyleXfs = !XmlChildren(elements, 0, u"cellStyleXfs"_s).isEmpty();
    }

    // The cell format's index among the styles' cell formats.
    int cellFormat(const CellFormat& format)
    {
        const int numberFormat = numberFormatId(format.decimals);
        // Element names take the styles' own namespace prefix through p().
        QString xf = u"<%1 numFmtId=\"%2\" fontId=\"%3\" fillId=\"%4\" borderId=\"%5\""_s.arg(
            p(u"xf"_s), QString::number(numberFormat), QString::number(format.bold ? boldFont() : 0),
            QString::number(format.header ? headerFill() : 0),
            QString::number(format.header ? headerBorder() : 0));
        if (m_hasStyleXfs)
            xf += u" xfId=\"0\""_s;
        if (numberFormat != 0)
            xf += u" applyNumberFormat=\"1\""_s;
        if (format.bold)
            xf += u" applyFont=\"1\""_s;
        if (format.header)
            xf +=
                u" applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\"><%1 horizontal=\"center\"/></%2>"_s
                    .arg(p(u"alignment"_s), p(u"xf"_s));
        else
            xf += u"/>"_s;
        // Two formats that build the same xf text share one index.
        return m_add.add(u"cellXfs"_s, xf);
    }

private:
    QString p(const QString& local) const { return m_add.prefixed(local); }

    // The default font made bold.
    int boldFont()
    {
        const QString font = m_add.firstChildText(u"fonts"_s);
        const QString bold = u'<' + p(u"b"_s) + u"/>"_s;
        const QString end = u"</"_s + p(u"font"_s) + u'>';
        // Three shapes of the default font: none at all gives a font holding only <b/>; a
        // self-closing <font/> is opened to hold it; otherwise <b/> goes right after the start
        // tag, keeping the font's size, colour and name.
        const qsizetype close = font.indexOf(u'>');
        if (close < 0)
            return m_add.add(u"fonts"_s, u'<' + p(u"font"_s) + u'>' + bold + end);
        if (font.at(close - 1) == u'/') // <font/>
            return m_add.add(u"fonts"_s, font.left(close - 1) + u'>' + bold + end);
        return m_add.add(u"fonts"_s, font.left(close + 1) + bold + font.mid(close + 1));
    }

    int headerFill()
    {
        // A solid light-grey fill for header cells.
        return m_add.add(
            u"fills"_s,
            u"<%1><%2 patternType=\"solid\"><%3 rgb=\"FFE6E6E6\"/><%4 indexed=\"64\"/></%2></%1>"_s.arg(
                p(u"fill"_s), p(u"patternFill"_s), p(u"fgColor"_s), p(u"bgColor"_s)));
    }

    int headerBorder()
    {
        QString sides;
        for (const QString& side : {u"left"_s, u"right"_s, u"top"_s, u"bottom"_s})
            sides += u"<%1 style=\"thin\"><%2 auto=\"1\"/></%1>"_s.arg(p(side), p(u"color"_s));
        // Thin automatic-colour lines on all four sides, with an empty diagonal as the border
        // element expects.
        return m_add.add(u"borders"_s, u"<%1>%2<%3/></%1>"_s.arg(p(u"border"_s), sides, p(u"diagonal"_s)));
    }

    // Grouped thousands with the decimals: a built-in format, one the styles have, or a new one.
    int numberFormatId(int decimals)
    {
        if (decimals < 0)
            return 0;
        // Ids 3 and 4 are built in and need no numFmt entry in the styles.
        if (decimals == 0 || decimals == 2)
            return decimals == 0 ? 3 : 4; // built in: #,##0 and #,##0.00
        const QString code = numberFormatCode(decimals);
        if (const auto found = m_numberFormatOf.constFind(code); found != m_numberFormatOf.cend())
            return found.value();
        // A new code takes the next free id and is remembered, so a second request for it returns
        // the same id.
        const int id = m_nextNumberFormat++;
        m_numberFormatOf.insert(code, id);
        m_add.add(u"numFmts"_s, u"<%1 numFmtId=\"%2\" formatCode=\"%3\"/>"_s.arg(p(u"numFmt"_s),
                                                                                 QString::number(id), code));
        return id;
    }

    StyleAdditions& m_add;
    QHash<QString, int> m_numberFormatOf; // format code → id
    int m_nextNumberFormat = 0;
    bool m_hasStyleXfs = false;
};

} // namespace

std::optional<QString> withSheetFormats(const QString& styles, const QList<ExportRow>& rows,
                                        SheetFormats& formats)
{
    formats.clear();
    const QMap<int, CellFormat> used = usedFormats(rows);
    const std::optional<QList<XmlElement>> elements = ScanXmlElements(styles);
    // The root must be a styleSheet in the spreadsheet namespace; anything else leaves the styles
    // untouched.
    if (!elements || elements->first().name != u"styleSheet" ||
        elements->first().namespaceUri != SpreadsheetNamespace())
        return std::nullopt;
    StyleAdditions add(styles, *elements, 0);
    // New entries are appended into these four collections, so each must exist; only numFmts may
    // be created.
    for (const QString& needed : {u"fonts"_s, u"fills"_s, u"borders"_s, u"cellXfs"_s})
        if (!add.has(needed))
            return std::nullopt;
    // With no formats needed, the styles come back unchanged and `formats` stays empty.
    if (used.isEmpty())
        return styles;
    FormatEntries entries(add, *elements);
    for (const CellFormat& format : used)
        formats.insert(format.key(), entries.cellFormat(format));
    return add.applied();
}

namespace {

// The cell's text for an XML element: escaped, without the characters XML 1.0 cannot hold.
QByteArray xmlText(const QString& text)
{
    QString safe;
    safe.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // A surrogate pair is kept whole; lone surrogates, U+FFFE, U+FFFF and controls below 0x20
        // other than tab, LF and CR are dropped, so "a\x01b" becomes "ab".
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            safe += c;
            safe += text.at(++i);
        } else if (c == u'&') {
            safe += u"&amp;"_s;
        } else if (c == u'<') {
            safe += u"&lt;"_s;
        } else if (c == u'>') {
            safe += u"&gt;"_s;
        } else if (!c.isSurrogate() && c != QChar(0xFFFE) && c != QChar(0xFFFF) &&
                   (c.unicode() >= 0x20 || c == u'\t' || c == u'\n' || c == u'\r')) {
            safe += c;
        }
    }
    return safe.toUtf8();
}

// The start of the part, up to the cells: its size, direction and column widths.
QByteArray sheetHead(const QList<ExportRow>& rows, int lastRow, int lastColumn, bool selected)
{
    QByteArray head = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"" +
                      SpreadsheetNamespace().toUtf8() + "\"><dimension ref=\"A1";
    // A sheet with no filled cell keeps the reference "A1"; otherwise it spans to the last
    // column's letters and the last row.
    if (lastRow > 0)
        head += ":" + ColumnLetters(lastColumn - 1).toLatin1() + QByteArray::number(lastRow);
    // Every sheet written here is shown right to left.
    head += "\"/><sheetViews><sheetView rightToLeft=\"1\"";
    if (selected)
        head += " tabSelected=\"1\"";
    head += " workbookViewId=\"0\"/></sheetViews><sheetFormatPr defaultRowHeight=\"15\"/>";
    const QList<double> widths = sheetColumnWidths(rows);
    if (!widths.isEmpty()) {
        head += "<cols>";
        // One col element per column, numbered from 1, with the width to two decimals.
        for (int c = 0; c < widths.size(); ++c)
            head += "<col min=\"" + QByteArray::number(c + 1) + "\" max=\"" + QByteArray::number(c + 1) +
                    "\" width=\"" + QByteArray::number(widths.at(c), 'f', 2) + "\" customWidth=\"1\"/>";
        head += "</cols>";
    }
    return head;
}

} // namespace

QString SpreadsheetNamespace()
{
    return u"http://schemas.openxmlformats.org/spreadsheetml/2006/main"_s;
}

std::optional<QByteArray> worksheetPart(const QList<ExportRow>& rows, const SheetFormats& formats,
                                        bool selected, const std::function<bool(int)>& progress)
{
    // lastRow is the last row holding a filled cell and lastColumn the widest filled column over
    // all rows; rows after lastRow are not written.
    int lastRow = 0, lastColumn = 0;
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).cells.size(); ++c)
            if (rows.at(r).cells.at(c).filled()) {
                lastRow = r + 1;
                lastColumn = qMax(lastColumn, c + 1);
            }
    QList<QByteArray> letters;
    for (int c = 0; c < lastColumn; ++c)
        letters.append(ColumnLetters(c).toLatin1());
    QByteArray part = sheetHead(rows, lastRow, lastColumn, selected) + "<sheetData>";
    for (int r = 0; r < lastRow; ++r) {
        // Progress is reported every 512 rows and scaled into 0..90, leaving the rest of the range
        // to the caller: row 512 of 1024 reports 45. The 64-bit product keeps 90 × r from
        // overflowing.
        if (progress && r % 512 == 0 && !progress(int(90LL * r / lastRow)))
            return std::nullopt;
        const ExportRow& row = rows.at(r);
        const QByteArray number = QByteArray::number(r + 1);
        // The row element opens only at its first filled cell, so a row without one is left out
        // entirely.
        bool opened = false;
        for (int c = 0; c < row.cells.size(); ++c) {
            const ExportCell& cell = row.cells.at(c);
            if (!cell.filled())
                continue;
            if (!opened)
                part += "<row r=\"" + number + "\">";
            opened = true;
            part += "<c r=\"" + letters.at(c) + number + '"';
            // -1 when the key has no index: a plain cell, or styles that could not be extended.
            const int format = formats.value(cellFormat(row, cell).key(), -1);
            if (format >= 0)
                part += " s=\"" + QByteArray::number(format) + '"';
            // The shortest text that reads back as the same double.
            if (cell.number)
                part += "><v>" + QByteArray::number(*cell.number, 'g', QLocale::FloatingPointShortest) +
                        "</v></c>";
            else
                part +=
                    " t=\"inlineStr\"><is><t xml:space=\"preserve\">" + xmlText(cell.text) + "</t></is></c>";
        }
        if (opened)
            part += "</row>";
    }
    // The margins written are fixed; they depend on nothing in the rows.
    part += "</sheetData><pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
            "footer=\"0.3\"/></worksheet>";
    return part;
}

} // namespace report
