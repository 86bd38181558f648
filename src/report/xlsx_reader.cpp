/*
 * Reads an .xlsx package into SheetTable values: open() reads the sheet list and relationships,
 * then the shared strings, then the cell styles, into the reader's state. readSheet() turns one
 * sheet's XML into cells using that state. Every part is read by reopening the zip and streaming
 * its XML, and parts above a size limit are refused. Numbers whose style has a date format become
 * solar hijri dates, time-only formats become "HH:mm", and other numbers plain text without
 * grouping. Each failure gives the user one message naming the file.
 */
#include "report/xlsx_reader.h"

#include "foundation/jalali_calendar.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QDate>
#include <QFileInfo>
#include <QHash>
#include <QXmlStreamReader>

#include <cmath>

namespace report {

namespace {

// A part larger than this is refused: a sheet of a million rows stays well below it, a crafted
// file that unpacks to gigabytes does not.
constexpr qint64 kMaxPartSize = qint64(512) * 1024 * 1024;

// The kind of each cellXfs entry, stored by readStyles and looked up by a cell's style number.
enum FormatKind { OtherFormat = 0, DateFormat = 1, TimeFormat = 2 };

QString notReadMessage(const QString& path)
{
    return QStringLiteral("فایل «%1» خوانده نشد: فایل اکسل (xlsx) معتبری نیست.")
        .arg(QFileInfo(path).fileName());
}

// Reads one part of the package through `read`; false when the part is missing (`required`
// makes that a failure) or is no well-formed XML.
bool readPart(const QString& path, const QString& part, bool required,
              const std::function<void(QXmlStreamReader&)>& read, bool* found = nullptr)
{
    // Each call opens the package anew, so every part is read independently of the others.
    QuaZip zip(path);
    if (found)
        *found = false;
    if (!zip.open(QuaZip::mdUnzip))
        return false;
    // An absent optional part counts as read (true) and `read` is never called; an absent required
    // part fails.
    if (!zip.setCurrentFile(part, QuaZip::csInsensitive))
        return !required;
    QuaZipFileInfo64 info;
    // The size comes from the zip's own entry before unpacking, so an oversized part is refused
    // without being read.
    if (!zip.getCurrentFileInfo(&info) || qint64(info.uncompressedSize) > kMaxPartSize)
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    if (found)
        *found = true;
    QXmlStreamReader xml(&file);
    read(xml);
    return !xml.hasError();
}

QString attribute(const QXmlStreamReader& xml, const char* name)
{
    return xml.attributes().value(QLatin1StringView(name)).toString();
}

bool isAttributeTrue(const QXmlStreamReader& xml, const char* name)
{
    const QString value = attribute(xml, name);
    return value == u"1" || value == u"true";
}

// The text of a string item (<si> or <is>): its <t> and the <t> of its runs, phonetic hints left out.
QString stringItem(QXmlStreamReader& xml)
{
    QString text;
    // The closing tag is matched by the opening element's name, so the same loop serves <si> and
    // <is>; rPh nesting is counted so that <t> inside phonetic runs is skipped.
    const QString end = xml.name().toString();
    int phonetic = 0;
    while (xml.readNext() != QXmlStreamReader::Invalid) {
        if (xml.isEndElement() && xml.name() == end)
            break;
        if (xml.isStartElement() && xml.name() == u"rPh")
            ++phonetic;
        else if (xml.isEndElement() && xml.name() == u"rPh")
            --phonetic;
        else if (xml.isStartElement() && xml.name() == u"t" && phonetic == 0)
            text += xml.readElementText();
    }
    return text;
}

// What a number format shows: a date, a time of day or something else. Quoted texts, escaped
// characters and bracketed parts ([Red], [$-fa-IR]) are left out before looking for the letters.
FormatKind formatCodeKind(const QString& code)
{
    bool quoted = false, bracket = false, date = false, time = false;
    // Only y and d mark a date, and only h and s a time; m is shared by months and minutes, so it
    // decides nothing. Date wins over time: "yyyy/mm/dd hh:mm" is a date, "[h]:mm" a time, and a
    // code whose d sits in quotes is neither.
    for (int i = 0; i < code.size(); ++i) {
        const QChar c = code.at(i).toLower();
        if (quoted) {
            quoted = c != u'"';
        } else if (bracket) {
            bracket = c != u']';
            // [h]:mm elapsed hours
            if (c == u'h')
                time = true;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u'[') {
            bracket = true;
        } else if (c == u'\\' || c == u'_' || c == u'*') {
            // A backslash escapes the next character, and _ and * take the next character as
            // padding or fill, so that character is skipped.
            ++i;
        } else if (c == u'y' || c == u'd') {
            date = true;
        } else if (c == u'h' || c == u's') {
            time = true;
        }
    }
    return date ? DateFormat : time ? TimeFormat : OtherFormat;
}

FormatKind builtInFormatKind(int id)
{
    // Built-in format ids have no numFmt entry in styles.xml, so their kind comes from this fixed
    // table.
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 31) || (id >= 34 && id <= 36) ||
        (id >= 50 && id <= 58))
        return DateFormat;
    if ((id >= 18 && id <= 21) || (id >= 32 && id <= 33) || (id >= 45 && id <= 47))
        return TimeFormat;
    return OtherFormat;
}

QString numberText(double value)
{
    // Whole values print as integers, so 3.0 gives "3". Others print with ten decimals and then
    // lose trailing zeros: 12.5 → "12.5000000000" → "12.5".
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 10);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

QString timeText(double serial)
{
    const double dayFraction = serial - std::floor(serial);
    // The date part is dropped and the fraction rounded to minutes: 0.5 gives 720, which prints
    // "12:00"; a fraction that rounds up to 1440 wraps to "00:00".
    const int minutes = int(std::lround(dayFraction * 24 * 60)) % (24 * 60);
    return QStringLiteral("%1:%2")
        .arg(minutes / 60, 2, 10, QLatin1Char('0'))
        .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

// "B12" → row 11, column 1; false for a malformed reference.
bool parseReference(QStringView ref, int& row, int& column)
{
    int i = 0;
    while (i < ref.size() && ref.at(i).isLetter())
        ++i;
    // More than three letters give -1 from ColumnIndex; a missing or non-numeric row part makes
    // toInt fail.
    column = ColumnIndex(ref.left(i).toString());
    bool ok = false;
    row = ref.mid(i).toInt(&ok) - 1;
    return ok && column >= 0 && row >= 0;
}

} // namespace

// One cell from its type attribute and stored value, with the kind of its number format.
SheetCell XlsxReader::cellFromValue(const QString& type, const QString& value, int formatKind) const
{
    SheetCell cell;
    if (type == u"s") {
        const int at = value.toInt();
        // A shared string index outside the table gives a Text cell with empty text rather than an
        // Empty cell, so it still takes its place.
        cell.text = at >= 0 && at < m_sharedStrings.size() ? m_sharedStrings.at(at) : QString();
        cell.kind = SheetCellKind::Text;
        return cell;
    }
    if (type == u"str" || type == u"e" || type == u"inlineStr") {
        cell.text = value;
        cell.kind = SheetCellKind::Text;
        return cell;
    }
    if (type == u"d") {
        // Only the first ten characters are parsed, dropping any time part; an unparsable value is
        // kept as written.
        const QDate date = QDate::fromString(value.left(10), Qt::ISODate);
        cell.text =
            date.isValid() ? foundation::GregorianToJalali(date.year(), date.month(), date.day()) : value;
        cell.kind = SheetCellKind::Date;
        return cell;
    }
    // A cell with no value and no special type stays Empty, which readSheet skips.
    if (value.isEmpty())
        return cell;
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok) {
        cell.text = value;
        cell.kind = SheetCellKind::Text;
        return cell;
    }
    cell.number = number;
    // A date-formatted number outside JalaliFromSerial's range gives an empty string and falls
    // through to a plain number, not a time.
    const QString date = formatKind == DateFormat ? JalaliFromSerial(number, m_date1904) : QString();
    if (!date.isEmpty()) {
        cell.text = date;
        cell.kind = SheetCellKind::Date;
    } else if (formatKind == TimeFormat) {
        cell.text = timeText(number);
        cell.kind = SheetCellKind::Date;
    } else {
        cell.text = numberText(number); // booleans are 0 and 1 as well
        cell.kind = SheetCellKind::Number;
    }
    return cell;
}

QString JalaliFromSerial(double serial, bool date1904)
{
    // Non-finite, negative or too large serials give an empty string, which tells cellFromValue to
    // treat the value as a number.
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465)
        return {};
    // The fraction, a time of day, is dropped; only whole days count.
    const qint64 days = qint64(std::floor(serial));
    QDate date;
    // In the 1900 system, serials from 61 count from 30 December 1899 and lower ones from 31
    // December 1899: 59 gives 28 February 1900 and 61 gives 1 March 1900.
    if (date1904)
        date = QDate(1904, 1, 1).addDays(days);
    else if (days >= 61)
        date = QDate(1899, 12, 30).addDays(days);
    else // before the phantom 29 February 1900
        date = QDate(1899, 12, 31).addDays(days);
    return foundation::GregorianToJalali(date.year(), date.month(), date.day());
}

bool XlsxReader::open(const QString& path, QString* error)
{
    // All state is reset first, so the same reader can be opened again on another file.
    m_path = path;
    m_sheets.clear();
    m_sharedStrings.clear();
    m_formatKinds.clear();
    m_activeSheet = 0;
    m_date1904 = false;
    // Shared strings and styles must be read before any sheet is; the chain stops at the first
    // failure, whose message is already set.
    if (readWorkbook(error) && readSharedStrings(error) && readStyles(error))
        return true;
    // Clearing the sheets makes readSheet refuse every index after a failed open.
    m_sheets.clear();
    return false;
}

QStringList XlsxReader::sheetNames() const
{
    QStringList names;
    for (const Sheet& sheet : m_sheets)
        names.append(sheet.name);
    return names;
}

bool XlsxReader::readWorkbook(QString* error)
{
    QHash<QString, QString> targets; // relationship id → part
    const bool relsRead =
        readPart(m_path, QStringLiteral("xl/_rels/workbook.xml.rels"), true, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement() || xml.name() != u"Relationship")
                    continue;
                QString target = attribute(xml, "Target");
                // Targets are relative to xl/ unless absolute: "worksheets/sheet1.xml" becomes
                // "xl/worksheets/sheet1.xml", and "/xl/worksheets/sheet1.xml" loses its leading
                // slash.
                target = target.startsWith(u'/') ? target.mid(1) : QStringLiteral("xl/") + target;
                targets.insert(attribute(xml, "Id"), target);
            }
        });
    QList<QPair<QString, QString>> named; // name, relationship id
    const bool bookRead =
        relsRead && readPart(m_path, QStringLiteral("xl/workbook.xml"), true, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == u"sheet") {
                    const QXmlStreamAttributes attributes = xml.attributes();
                    QString id;
                    // The relationship id attribute is found by its local name, whatever prefix
                    // its namespace carries.
                    for (const QXmlStreamAttribute& a : attributes)
                        if (a.name() == u"id")
                            id = a.value().toString();
                    named.append({attribute(xml, "name"), id});
                } else if (xml.name() == u"workbookView") {
                    m_activeSheet = attribute(xml, "activeTab").toInt();
                } else if (xml.name() == u"workbookPr") {
                    m_date1904 = isAttributeTrue(xml, "date1904");
                }
            }
        });
    // Sheets are kept in workbook order; a sheet whose id has no relationship is left out.
    for (const auto& [name, id] : named)
        if (targets.contains(id))
            m_sheets.append(Sheet{name, targets.value(id)});
    if (!bookRead || m_sheets.isEmpty()) {
        if (error)
            *error = notReadMessage(m_path);
        return false;
    }
    // An out-of-range active tab falls back to the first sheet.
    if (m_activeSheet < 0 || m_activeSheet >= m_sheets.size())
        m_activeSheet = 0;
    return true;
}

bool XlsxReader::readSharedStrings(QString* error)
{
    const bool read =
        readPart(m_path, QStringLiteral("xl/sharedStrings.xml"), false, [&](QXmlStreamReader& xml) {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement() && xml.name() == u"si")
                    m_sharedStrings.append(stringItem(xml));
            }
        });
    if (!read && error)
        *error = notReadMessage(m_path);
    return read;
}

bool XlsxReader::readStyles(QString* error)
{
    QHash<int, FormatKind> custom;
    const bool read = readPart(m_path, QStringLiteral("xl/styles.xml"), false, [&](QXmlStreamReader& xml) {
        // Only xf elements inside cellXfs are cell styles; the flag keeps those of other lists
        // out, and each xf's position in the list is the style number that cells refer to.
        bool inCellFormats = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == u"cellXfs")
                inCellFormats = false;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"numFmt") {
                custom.insert(attribute(xml, "numFmtId").toInt(),
                              formatCodeKind(attribute(xml, "formatCode")));
            } else if (xml.name() == u"cellXfs") {
                inCellFormats = true;
            } else if (inCellFormats && xml.name() == u"xf") {
                const int id = attribute(xml, "numFmtId").toInt();
                // A numFmt seen before this xf overrides the built-in table for the same id.
                m_formatKinds.append(custom.contains(id) ? custom.value(id) : builtInFormatKind(id));
                // Skipping the xf's children keeps the loop from seeing its nested elements.
                xml.skipCurrentElement();
            }
        }
    });
    if (!read && error)
        *error = notReadMessage(m_path);
    return read;
}

std::optional<SheetTable> XlsxReader::readSheet(int index, QString* error) const
{
    if (index < 0 || index >= m_sheets.size()) {
        if (error)
            *error = notReadMessage(m_path);
        return std::nullopt;
    }
    SheetTable table;
    table.name = m_sheets.at(index).name;
    // nextRow lives outside the parser so that a <row> without r follows the previous one.
    int nextRow = 0;
    const auto readCells = [&](QXmlStreamReader& xml) {
        int row = 0, nextColumn = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"sheetView") {
                table.rightToLeft = table.rightToLeft || isAttributeTrue(xml, "rightToLeft");
            } else if (xml.name() == u"row") {
                const int given = attribute(xml, "r").toInt();
                // r is 1-based; a missing or invalid r continues from the previous row.
                row = given > 0 ? given - 1 : nextRow;
                nextRow = row + 1;
                nextColumn = 0;
            } else if (xml.name() == u"c") {
                // A cell without r takes the column after the previous cell in its row; a cell
                // with a malformed r is skipped.
                int cellRow = row, column = nextColumn;
                // One copy of the attributes per cell: the cells are most of a sheet's reading.
                const QXmlStreamAttributes attributes = xml.attributes();
                const QStringView ref = attributes.value(QLatin1StringView("r"));
                if (!ref.isEmpty() && !parseReference(ref, cellRow, column))
                    continue;
                nextColumn = column + 1;
                const QString type = attributes.value(QLatin1StringView("t")).toString();
                const int style = attributes.value(QLatin1StringView("s")).toInt();
                QString value, inlineText;
                bool hasInline = false;
                // Reads the cell's children up to its own end tag: <v> holds the stored value and
                // <is> an inline string, which wins over the type attribute.
                while (xml.readNext() != QXmlStreamReader::Invalid &&
                       !(xml.isEndElement() && xml.name() == u"c")) {
                    if (xml.isStartElement() && xml.name() == u"v")
                        value = xml.readElementText();
                    else if (xml.isStartElement() && xml.name() == u"is") {
                        inlineText = stringItem(xml);
                        hasInline = true;
                    }
                }
                // A missing s reads as style 0; a style number with no cellXfs entry counts as an
                // ordinary format.
                const FormatKind kind = style >= 0 && style < m_formatKinds.size()
                                            ? FormatKind(m_formatKinds.at(style))
                                            : OtherFormat;
                const SheetCell cell = hasInline ? SheetCell{SheetCellKind::Text, inlineText, std::nullopt}
                                                 : cellFromValue(type, value, kind);
                // Empty cells leave the table untouched, so rows and columns grow only as far as
                // the last cell with content, and the positions skipped over stay default Empty
                // cells.
                if (cell.kind == SheetCellKind::Empty)
                    continue;
                if (table.rows.size() <= cellRow)
                    table.rows.resize(cellRow + 1);
                QList<SheetCell>& cells = table.rows[cellRow];
                if (cells.size() <= column)
                    cells.resize(column + 1);
                cells[column] = cell;
            }
        }
    };
    // A sheet part that is missing or not well-formed fails the whole read, and no partial table
    // is returned.
    if (!readPart(m_path, m_sheets.at(index).part, true, readCells)) {
        if (error)
            *error = notReadMessage(m_path);
        return std::nullopt;
    }
    return table;
}

} // namespace report
