/*
 * Builds the whole report as one right-to-left HTML string for QTextDocument. reportHtml adds the
 * parts in order: heading, field grid, each table, summary grid and closing paragraphs. Each part
 * comes from a helper that returns its own fragment. Every table row goes through rowHtml, which
 * reverses its cells, and report text goes through escaped. The heading's picture is named only by
 * pictureResourceName, so whoever loads the HTML must register the image under that name.
 */
#include "report/report_html.h"

#include "report/cell_text.h"

#include <QFileInfo>
#include <QImageReader>
#include <QRegularExpression>

namespace report {

namespace {

// Most of a page is spent on table rows, so cells are kept tight.
constexpr int kCellPadding = 2;
// The box the heading's picture is scaled into, keeping its proportions. The empty cell that
// balances it gets the same width.
constexpr int kPictureWidth = 70;
constexpr int kPictureHeight = 100;

// Escaping comes first, so the marks added after it are not escaped. The lookbehind and lookahead
// match only a hyphen with a digit on both sides, so "a-b" and "-5" are left as they are.
QString escaped(const QString& text)
{
    // Qt's bidi keeps "021-5555" in a right-to-left line apart at the hyphen and shows
    // "5555-021"; left-to-right marks around a hyphen between digits hold the number together.
    static const QRegularExpression hyphenInNumber(QStringLiteral("(?<=\\d)-(?=\\d)"));
    QString html = text.toHtmlEscaped();
    html.replace(hyphenInNumber, QStringLiteral("\u200E-\u200E"));
    return html;
}

// Alignments are relative to the right-to-left reading direction: Start is the right edge and End
// the left. Any other value falls back to right.
QString alignAttribute(Align align)
{
    switch (align) {
    case Align::Start:
        return QStringLiteral("right");
    case Align::Center:
        return QStringLiteral("center");
    case Align::End:
        return QStringLiteral("left");
    }
    return QStringLiteral("right");
}

// Every paragraph is right-to-left with zero margin. Callers add spacing through style, which is
// pasted into the style attribute as given.
QString paragraph(const QString& text, const QString& style, Align align = Align::Center)
{
    return QStringLiteral("<p dir=\"rtl\" align=\"%1\" style=\"margin:0;%2\">%3</p>\n")
        .arg(alignAttribute(align), style, escaped(text));
}

// QTextDocument lays table columns out left to right whatever the direction, so a row's cells
// are written last column first to put the first column at the right.
QString rowHtml(const QStringList& cells)
{
    QString html = QStringLiteral("<tr>");
    for (qsizetype i = cells.size() - 1; i >= 0; --i)
        html += cells.at(i);
    return html + QStringLiteral("</tr>\n");
}

// Lays fields into rows of perRow cells, each a bold label followed by its value. A perRow below 1
// is taken as 1, and no fields give an empty string. The last row is filled with empty cells, e.g.
// 7 fields at 3 per row make rows of 3, 3 and 1 plus 2 empty cells.
QString fieldGrid(const QList<Field>& fields, int perRow)
{
    if (fields.isEmpty())
        return QString();
    perRow = qMax(1, perRow);
    // The width is an integer percentage, so 3 per row gives 33% each and the row falls 1% short.
    const QString cell = QStringLiteral("<td width=\"%1%\" align=\"right\">").arg(100 / perRow);
    QString html = QStringLiteral("<table dir=\"rtl\" width=\"100%\" cellspacing=\"0\" cellpadding=\"1\" "
                                  "style=\"margin-top:4px;margin-bottom:4px\">\n");
    for (int i = 0; i < fields.size(); i += perRow) {
        QStringList cells;
        for (int j = i; j < i + perRow; ++j) {
            const QString content = j < fields.size()
                                        ? QStringLiteral("<b>") + escaped(fields.at(j).label) +
                                              QStringLiteral("</b> ") + escaped(fields.at(j).value)
                                        : QString();
            cells.append(cell + content + QStringLiteral("</td>"));
        }
        html += rowHtml(cells);
    }
    return html + QStringLiteral("</table>\n");
}

// Empty texts are left out. A missing path or a file QImageReader cannot size gives an invalid
// size, and then only the texts are returned, without a table.
QString heading(const Report& report)
{
    QString texts;
    if (!report.companyName.isEmpty())
        texts += paragraph(report.companyName, QStringLiteral("font-size:14pt;font-weight:bold"));
    if (!report.address.isEmpty())
        texts += paragraph(report.address, QString());
    if (!report.title.isEmpty())
        texts += paragraph(report.title, QStringLiteral("font-size:12pt;font-weight:bold;margin-top:4px"));
    if (!report.rangeCaption.isEmpty())
        texts += paragraph(report.rangeCaption, QString());

    const QSize picture = report.picturePath.isEmpty() || !QFileInfo::exists(report.picturePath)
                              ? QSize()
                              : QImageReader(report.picturePath).size();
    if (!picture.isValid())
        return texts;
    // Fitted into the box keeping its proportions, e.g. 140×100 becomes 70×50.
    const QSize shown = picture.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio);
    // The picture stands at the left of the heading; an empty cell as wide balances it, so the
    // texts keep the page's centre.
    const QString side = QStringLiteral("<td width=\"%1\"").arg(kPictureWidth);
    const QString image = QStringLiteral("<img src=\"%1\" width=\"%2\" height=\"%3\">")
                              .arg(pictureResourceName().toString())
                              .arg(shown.width())
                              .arg(shown.height());
    // Through rowHtml's reversal, the image cell comes out leftmost and the empty side cell
    // rightmost.
    return QStringLiteral("<table dir=\"rtl\" width=\"100%\" cellspacing=\"0\" cellpadding=\"0\">") +
           rowHtml({side + QStringLiteral("></td>"),
                    QStringLiteral("<td valign=\"middle\">") + texts + QStringLiteral("</td>"),
                    side + QStringLiteral(" align=\"left\">") + image + QStringLiteral("</td>")}) +
           QStringLiteral("</table>\n");
}

// Text columns and empty cells get no mark. Bold is asked for only by the totals row, and
// alignment follows the column.
QString numberCell(const QString& text, const Column& column, bool bold)
{
    // Numbers get a left-to-right mark so a minus sign stays in front of its digits.
    const QString mark = column.kind == CellKind::Text || text.isEmpty() ? QString() : QString(QChar(0x200E));
    const QString content = mark + escaped(text);
    return QStringLiteral("<td align=\"%1\">%2</td>")
        .arg(alignAttribute(column.align),
             bold ? QStringLiteral("<b>") + content + QStringLiteral("</b>") : content);
}

// Column widths are percentages of the column weights, each weight at least 1. For example, widths
// 2, 1 and 0 weigh 2, 1 and 1 and give 50.00%, 25.00% and 25.00%.
QString tableHtml(const Table& table)
{
    QString html;
    if (!table.caption.isEmpty())
        html += paragraph(table.caption, QStringLiteral("font-weight:bold;margin-top:6px"), Align::Start);
    int weights = 0;
    for (const Column& column : table.columns)
        weights += qMax(1, column.width);
    html +=
        QStringLiteral("<table dir=\"rtl\" width=\"100%\" border=\"1\" cellspacing=\"0\" cellpadding=\"%1\" "
                       "style=\"border-collapse:collapse;border-color:#000000;margin-top:4px\">\n")
            .arg(kCellPadding);

    QStringList cells;
    for (const Column& column : table.columns) {
        const double share = 100.0 * qMax(1, column.width) / qMax(1, weights);
        cells.append(QStringLiteral("<th width=\"%1%\" align=\"center\" bgcolor=\"#e6e6e6\">%2</th>")
                         .arg(share, 0, 'f', 2)
                         .arg(escaped(column.title)));
    }
    // The header row sits in thead so QTextDocument repeats it at the top of each page the table
    // runs onto.
    html += QStringLiteral("<thead>") + rowHtml(cells) + QStringLiteral("</thead>\n");

    for (const QVariantList& row : table.rows) {
        cells.clear();
        // row.value gives an invalid QVariant for a cell past the end of a short row, instead of
        // failing.
        for (int c = 0; c < table.columns.size(); ++c)
            cells.append(numberCell(cellText(row.value(c), table.columns.at(c)), table.columns.at(c), false));
        html += rowHtml(cells);
    }
    const QString padding = rowHtml(QStringList(table.columns.size(), QStringLiteral("<td>&nbsp;</td>")));
    // Empty rows fill the table up to minRows; none are added when it already has that many.
    for (qsizetype r = table.rows.size(); r < table.minRows; ++r)
        html += padding;

    if (!table.totalsLabel.isEmpty()) {
        const QVariantList totals = totalsRow(table);
        const int labelColumn = totalsLabelColumn(table);
        cells.clear();
        // The label cell also covers the unsummed columns that follow it. With the label at column
        // 0, columns 1 and 2 unsummed and column 3 summed, the label gets colspan 3 and c jumps to
        // 2, so each column is written once.
        for (int c = 0; c < table.columns.size(); ++c) {
            if (c != labelColumn) {
                cells.append(
                    numberCell(cellText(totals.value(c), table.columns.at(c)), table.columns.at(c), true));
                continue;
            }
            int span = 1;
            while (c + span < table.columns.size() && !table.columns.at(c + span).summed)
                ++span;
            cells.append(QStringLiteral("<td colspan=\"%1\" align=\"center\"><b>%2</b></td>")
                             .arg(span)
                             .arg(escaped(table.totalsLabel)));
            c += span - 1;
        }
        html += rowHtml(cells);
    }
    return html + QStringLiteral("</table>\n");
}

} // namespace

QUrl pictureResourceName()
{
    return QUrl(QStringLiteral("report-picture"));
}

QString reportHtml(const Report& report)
{
    // Parts follow reading order, and an empty part adds nothing. Closing paragraphs get their own
    // alignment, weight and, when valid, colour.
    QString html = QStringLiteral("<html><body dir=\"rtl\">\n");
    html += heading(report);
    html += fieldGrid(report.fields, report.fieldsPerRow);
    for (const Table& table : report.tables)
        html += tableHtml(table);
    html += fieldGrid(report.summaryFields, report.summaryFieldsPerRow);
    for (const Paragraph& text : report.footerTexts) {
        QString style = QStringLiteral("margin-top:4px;");
        if (text.bold)
            style += QStringLiteral("font-weight:bold;");
        if (text.color.isValid())
            style += QStringLiteral("color:%1;").arg(text.color.name());
        html += paragraph(text.text, style, text.align);
    }
    return html + QStringLiteral("</body></html>\n");
}

} // namespace report
