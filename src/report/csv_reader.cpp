/*
 * Reads a comma, semicolon or tab separated file into a SheetTable of text cells. readCsv strips a
 * UTF-8 byte-order mark and falls back to the windows-1256 code page when the bytes are not valid
 * UTF-8. csvTable picks the separator from the first line, then splits rows and fields while
 * honouring quoted fields.
 */
#include "report/csv_reader.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace report {

namespace {

QChar separatorOf(const QString& text)
{
    // Only the first line is looked at: a comma there wins, then a semicolon, then a tab, and with
    // none of them a comma. Example: "a;b\tc" splits on semicolons.
    const QStringView firstLine = QStringView(text).left(text.indexOf(u'\n'));
    if (firstLine.contains(u',') || (!firstLine.contains(u';') && !firstLine.contains(u'\t')))
        return u',';
    return firstLine.contains(u';') ? u';' : u'\t';
}

void appendField(QList<SheetCell>& row, const QString& field)
{
    // An empty field becomes a default cell, any other field a Text cell.
    row.append(field.isEmpty() ? SheetCell{} : SheetCell{SheetCellKind::Text, field, std::nullopt});
}

} // namespace

SheetTable csvTable(const QString& text)
{
    SheetTable table;
    const QChar separator = separatorOf(text);
    QList<SheetCell> row;
    QString field;
    bool quoted = false, rowStarted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes a doubled quote is one literal quote and a single quote closes;
            // separators and line breaks are kept as text.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += c;
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
            continue;
        }
        rowStarted = true;
        // A quote opens quoting wherever it appears in a field, not only at its start.
        if (c == u'"') {
            quoted = true;
        } else if (c == separator) {
            appendField(row, field);
            field.clear();
        } else if (c == u'\r' || c == u'\n') {
            // CRLF ends one row; a lone CR or LF also ends a row.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            appendField(row, field);
            table.rows.append(row);
            row.clear();
            field.clear();
            rowStarted = false;
        } else {
            field += c;
        }
    }
    // Keeps a last row with no line break after it, while text that ends with a line break gets no
    // extra empty row.
    if (rowStarted || !field.isEmpty()) {
        appendField(row, field);
        table.rows.append(row);
    }
    // A row of empty fields holds nothing.
    for (QList<SheetCell>& cells : table.rows)
        while (!cells.isEmpty() && cells.constLast().kind == SheetCellKind::Empty)
            cells.removeLast();
    // Every table read this way is marked right to left.
    table.rightToLeft = true;
    return table;
}

std::optional<SheetTable> readCsv(const QString& path, QString* error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("فایل «%1» باز نشد.").arg(QFileInfo(path).fileName());
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(bytes);
    if (utf8.hasError()) {
        // If that code page is not available, the UTF-8 text with its decoding errors is kept.
        QStringDecoder windows("windows-1256");
        if (windows.isValid())
            text = windows(bytes);
    }
    SheetTable table = csvTable(text);
    // completeBaseName drops only the last suffix, so "sales.old.csv" is named "sales.old".
    table.name = QFileInfo(path).completeBaseName();
    return table;
}

} // namespace report
