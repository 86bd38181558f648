#include "report/report_layout.h"

#include "report/cell_text.h"
#include "report/column_widths.h"
#include "report/report_font.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

namespace report {

namespace {

constexpr double kMarginMm = 10;
constexpr int kFontPointSize = 9;
// Lengths below are in pixels of a 96 dpi screen, scaled to the device.
constexpr double kCellPadding = 2; // above and below a cell's text
constexpr double kCellInset = 4;   // at either side of it
constexpr double kFieldPadding = 1;
constexpr double kPictureWidth = 70;
constexpr double kPictureHeight = 100;
constexpr double kTextGap = 4;
constexpr double kCaptionGap = 6;
constexpr double kRuleHeight = 3; // a separator row

// The fonts of ShapedText, in the order the layout adds them.
enum Font { Normal, Bold, CompanyName, Title };

const QColor kHeaderBackground(0xe6, 0xe6, 0xe6);

// Qt's bidi keeps "021-5555" in a right-to-left line apart at the hyphen and shows "5555-021";
// left-to-right marks around a hyphen between digits hold the number together.
QString shownText(const QString& text)
{
    static const QRegularExpression hyphenInNumber(QStringLiteral("(?<=\\d)-(?=\\d)"));
    if (!text.contains(QLatin1Char('-')))
        return text;
    QString shown = text;
    return shown.replace(hyphenInNumber, QStringLiteral("\u200E-\u200E"));
}

Qt::Alignment alignment(Align align)
{
    switch (align) {
    case Align::Start:
        return Qt::AlignRight;
    case Align::Center:
        return Qt::AlignHCenter;
    case Align::End:
        return Qt::AlignLeft;
    }
    return Qt::AlignRight;
}

TextRun textRun(const QString& text, int font, Qt::Alignment align, double wrapWidth = 0)
{
    TextRun run;
    run.text = shownText(text);
    run.font = font;
    run.align = align;
    run.wrapWidth = wrapWidth;
    return run;
}

// A cell's run: numbers read left to right so a minus sign stays in front of its digits.
TextRun cellRun(const QVariant& value, const Column& column, int font)
{
    const QString text = cellText(value, column);
    const bool number = column.kind != CellKind::Text && cellNumber(value).has_value();
    TextRun run = textRun(number ? QString() : text, font, alignment(column.align));
    if (number) {
        run.text = text;
        run.direction = Qt::LeftToRight;
    }
    return run;
}

} // namespace

QPageLayout pageLayout(const Report& report)
{
    const QPageSize size(report.pageSize == PageSize::A5 ? QPageSize::A5 : QPageSize::A4);
    const auto orientation =
        report.orientation == Orientation::Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
    return QPageLayout(size, orientation, QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                       QPageLayout::Millimeter);
}

QString pageNumberText(int page, int pageCount)
{
    return QStringLiteral("صفحه %1 از %2").arg(page).arg(pageCount);
}

ReportLayout::ReportLayout(const Report& report, QPagedPaintDevice& device)
    : m_device(device), m_text(&device), m_px(device.logicalDpiY() / 96.0)
{
    const QString family = printFontFamily();
    QFont bold(family, kFontPointSize);
    bold.setBold(true);
    QFont companyName(family, 14);
    companyName.setBold(true);
    QFont title(family, 12);
    title.setBold(true);
    m_text.addFont(QFont(family, kFontPointSize));
    m_text.addFont(bold);
    m_text.addFont(companyName);
    m_text.addFont(title);

    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiY());
    m_body = QRectF(QPointF(0, 0), QSizeF(paintRect.size()));
    // Room for the page number under the text.
    const double footerHeight = m_text.lineHeight(Normal) * 2;
    m_footer = QRectF(0, m_body.height() - footerHeight, m_body.width(), footerHeight);
    m_body.setHeight(m_body.height() - footerHeight);

    if (!report.picturePath.isEmpty() && QFileInfo::exists(report.picturePath))
        m_picture = QImage(report.picturePath);
    if (report.printHeading)
        addHeading(report);
    addFields(report.fields, report.fieldsPerRow);
    for (const Table& table : report.tables)
        addTable(table);
    addFields(report.summaryFields, report.summaryFieldsPerRow);
    for (const Paragraph& text : report.footerTexts)
        addText(text.text, text.bold ? Bold : Normal, alignment(text.align), kTextGap, text.color);
    paginate();
}

ReportLayout::~ReportLayout() = default;

void ReportLayout::addHeading(const Report& report)
{
    Band band;
    band.kind = BandKind::Heading;
    // The picture stands at the left of the heading; as much room at the right keeps the texts
    // on the page's centre.
    const double side = m_picture.isNull() ? 0 : kPictureWidth * m_px;
    const double width = m_body.width() - 2 * side;
    const auto add = [&](const QString& text, int font) {
        if (!text.isEmpty())
            band.runs.append(textRun(text, font, Qt::AlignHCenter, width));
    };
    add(report.companyName, CompanyName);
    add(report.address, Normal);
    add(report.title, Title);
    add(report.rangeCaption, Normal);
    for (const TextRun& run : band.runs)
        band.height += m_text.height(run) + (run.font == Title ? kTextGap * m_px : 0);
    if (!m_picture.isNull())
        band.height = qMax(band.height, kPictureHeight * m_px);
    if (band.height > 0)
        m_bands.append(band);
}

void ReportLayout::addFields(const QList<Field>& fields, int perRow)
{
    perRow = qMax(1, perRow);
    const double cellWidth = m_body.width() / perRow;
    const double pad = kFieldPadding * m_px;
    for (qsizetype i = 0; i < fields.size(); i += perRow) {
        Band band;
        band.kind = BandKind::Fields;
        band.gap = i == 0 ? kTextGap * m_px : 0;
        for (qsizetype j = i; j < qMin(fields.size(), i + perRow); ++j) {
            const Field& field = fields.at(j);
            const QString label = shownText(field.label);
            TextRun run = textRun(field.value, Normal, Qt::AlignRight, cellWidth - 2 * pad);
            if (!label.isEmpty()) {
                run.text = label + QLatin1Char(' ') + run.text;
                run.boldPrefix = int(label.size());
            }
            band.height = qMax(band.height, m_text.height(run) + 2 * pad);
            band.runs.append(run);
        }
        if (i + perRow >= fields.size())
            band.height += kTextGap * m_px;
        m_bands.append(band);
    }
}

void ReportLayout::addText(const QString& text, int font, Qt::Alignment align, double gap, QColor color)
{
    Band band;
    band.runs = {textRun(text, font, align, m_body.width())};
    band.color = color;
    band.gap = gap * m_px;
    band.height = m_text.height(band.runs.first());
    m_bands.append(band);
}

void ReportLayout::addTable(const Table& table)
{
    if (table.columns.isEmpty())
        return;
    const qsizetype firstBand = m_bands.size();
    for (qsizetype i = 0; i < table.headingLines.size(); ++i)
        addText(table.headingLines.at(i), i == 0 ? Bold : Normal, Qt::AlignHCenter, i == 0 ? kCaptionGap : 0);
    addFields(table.fields, table.fieldsPerRow);
    if (!table.caption.isEmpty())
        addText(table.caption, Bold, Qt::AlignRight, kCaptionGap);
    const int tableIndex = int(m_tables.size());
    const qsizetype columns = table.columns.size();
    TableLayout layout;
    for (const Column& column : table.columns)
        layout.header.append(textRun(column.title, Bold, Qt::AlignHCenter));
    layout.rows.reserve(table.rows.size());
    for (const QVariantList& row : table.rows) {
        QList<TextRun> cells;
        cells.reserve(columns);
        for (qsizetype c = 0; c < columns; ++c)
            cells.append(cellRun(row.value(c), table.columns.at(c), Normal));
        layout.rows.append(cells);
    }
    if (!table.totalsLabel.isEmpty()) {
        const QVariantList totals = totalsRow(table);
        layout.labelColumn = totalsLabelColumn(table);
        for (qsizetype c = 0; c < columns; ++c)
            layout.totals.append(cellRun(totals.value(c), table.columns.at(c), Bold));
        if (layout.labelColumn >= 0) {
            layout.totals[layout.labelColumn] = textRun(table.totalsLabel, Bold, Qt::AlignHCenter);
            while (layout.labelColumn + layout.labelSpan < columns &&
                   !table.columns.at(layout.labelColumn + layout.labelSpan).summed)
                ++layout.labelSpan;
        }
    }

    // Each column as wide as its contents need: numbers and single words never break.
    QList<ColumnNeed> needs(columns);
    const double padding = 2 * kCellInset * m_px + m_px;
    const auto measure = [&](const QList<TextRun>& cells, qsizetype span) {
        for (qsizetype c = 0; c < cells.size(); ++c) {
            if (c == layout.labelColumn && span > 1)
                continue;
            const TextRun& run = cells.at(c);
            needs[c].natural = qMax(needs[c].natural, m_text.width(run) + padding);
            needs[c].minimum = qMax(needs[c].minimum, m_text.widestWord(run) + padding);
        }
    };
    measure(layout.header, 1);
    for (qsizetype r = 0; r < layout.rows.size(); ++r)
        if (!table.ruleRows.contains(int(r)))
            measure(layout.rows.at(r), 1);
    measure(layout.totals, layout.labelSpan);
    for (qsizetype c = 0; c < columns; ++c)
        needs[c].weight = table.columns.at(c).width;
    layout.widths = fitColumnWidths(needs, m_body.width());

    fitCells(layout, layout.header);
    layout.headerHeight = cellHeight(layout.header);
    Band header;
    header.kind = BandKind::TableHeader;
    header.table = tableIndex;
    header.gap = kTextGap * m_px;
    header.height = layout.headerHeight;
    m_bands.append(header);
    for (qsizetype r = 0; r < layout.rows.size(); ++r) {
        Band row;
        row.table = tableIndex;
        row.row = int(r);
        if (table.ruleRows.contains(int(r))) {
            row.kind = BandKind::RuleRow;
            row.height = kRuleHeight * m_px;
        } else {
            fitCells(layout, layout.rows[r]);
            row.kind = BandKind::TableRow;
            row.height = cellHeight(layout.rows.at(r));
        }
        m_bands.append(row);
    }
    Band empty;
    empty.kind = BandKind::PaddingRow;
    empty.table = tableIndex;
    empty.height = cellHeight({});
    for (qsizetype r = table.rows.size(); r < table.minRows; ++r)
        m_bands.append(empty);
    if (!layout.totals.isEmpty()) {
        fitCells(layout, layout.totals);
        Band totals;
        totals.kind = BandKind::TotalsRow;
        totals.table = tableIndex;
        totals.height = cellHeight(layout.totals);
        m_bands.append(totals);
    }
    m_tables.append(layout);
    addFields(table.footerFields, table.footerFieldsPerRow);
    if (!table.footerLine.isEmpty())
        addText(table.footerLine, Normal, Qt::AlignRight, 0);
    if (table.keepTogether)
        m_bands[firstBand].keepUntil = int(m_bands.size() - 1);
}

// Texts wider than their cell break into lines within it; the totals label has its whole span.
void ReportLayout::fitCells(TableLayout& table, QList<TextRun>& cells)
{
    const double padding = 2 * kCellInset * m_px;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        double width = table.widths.at(c);
        if (&cells == &table.totals && c == table.labelColumn)
            for (int s = 1; s < table.labelSpan; ++s)
                width += table.widths.at(c + s);
        TextRun& run = cells[c];
        const double inner = width - padding - m_px;
        if (!run.text.isEmpty() && m_text.width(run) > inner + 0.5)
            run.wrapWidth = qMax(1.0, inner);
    }
}

double ReportLayout::cellHeight(const QList<TextRun>& cells)
{
    double height = m_text.lineHeight(Normal);
    for (const TextRun& run : cells)
        if (!run.text.isEmpty())
            height = qMax(height, m_text.height(run));
    return height + 2 * kCellPadding * m_px + m_px;
}

void ReportLayout::paginate()
{
    const double pageHeight = m_body.height();
    Page page;
    double y = 0;
    bool pageEmpty = true;
    m_bandTops.resize(m_bands.size());
    for (qsizetype i = 0; i < m_bands.size(); ++i) {
        const Band& band = m_bands.at(i);
        double need = band.height + (pageEmpty ? 0 : band.gap);
        // A table's header rows go with its first row.
        if (band.kind == BandKind::TableHeader && i + 1 < m_bands.size() &&
            m_bands.at(i + 1).table == band.table)
            need += m_bands.at(i + 1).height;
        // A block kept together goes whole to the next page when the rest of this one is short.
        if (band.keepUntil > i) {
            double block = band.height + (pageEmpty ? 0 : band.gap);
            for (qsizetype j = i + 1; j <= band.keepUntil; ++j)
                block += m_bands.at(j).gap + m_bands.at(j).height;
            need = qMax(need, block);
        }
        if (!pageEmpty && y + need > pageHeight) {
            page.endBand = int(i);
            m_pages.append(page);
            page = Page();
            page.firstBand = int(i);
            y = 0;
            const bool tableGoesOn = band.table >= 0 && band.kind != BandKind::TableHeader;
            if (tableGoesOn) {
                page.repeatedHeader = band.table;
                y = m_tables.at(band.table).headerHeight;
            }
            pageEmpty = true;
        }
        if (!pageEmpty)
            y += band.gap;
        m_bandTops[i] = y;
        y += band.height;
        pageEmpty = false;
    }
    page.endBand = int(m_bands.size());
    m_pages.append(page);
}

QList<double> ReportLayout::columnWidths(int table) const
{
    return m_tables.value(table).widths;
}

// The right edge of each column: the first column stands at the right of the page.
QList<double> ReportLayout::cellRights(const TableLayout& table) const
{
    QList<double> rights;
    double right = m_body.width();
    for (double width : table.widths) {
        rights.append(right);
        right -= width;
    }
    return rights;
}

void ReportLayout::paintCells(QPainter& painter, const TableLayout& table, const QList<TextRun>& cells,
                              double top, double height, bool header)
{
    const QList<double> rights = cellRights(table);
    const double inset = kCellInset * m_px;
    const double pad = kCellPadding * m_px;
    const bool totals = &cells == &table.totals;
    painter.setPen(QPen(Qt::black, m_px));
    for (qsizetype c = 0; c < table.widths.size(); ++c) {
        double width = table.widths.at(c);
        if (totals && c == table.labelColumn) {
            for (int s = 1; s < table.labelSpan; ++s)
                width += table.widths.at(c + s);
        }
        const QRectF cell(rights.at(c) - width, top, width, height);
        if (header)
            painter.fillRect(cell, kHeaderBackground);
        painter.drawRect(cell);
        if (c < cells.size())
            m_text.draw(painter, cells.at(c), QPointF(cell.left() + inset + m_px / 2, top + pad + m_px / 2),
                        width - 2 * inset - m_px);
        if (totals && c == table.labelColumn)
            c += table.labelSpan - 1;
    }
}

void ReportLayout::paintBand(QPainter& painter, const Band& band, double top)
{
    switch (band.kind) {
    case BandKind::Text:
        painter.setPen(band.color.isValid() ? band.color : QColor(Qt::black));
        m_text.draw(painter, band.runs.first(), QPointF(0, top), m_body.width());
        return;
    case BandKind::Heading: {
        painter.setPen(Qt::black);
        const double side = m_picture.isNull() ? 0 : kPictureWidth * m_px;
        if (!m_picture.isNull()) {
            const QSizeF shown =
                QSizeF(m_picture.size())
                    .scaled(kPictureWidth * m_px, kPictureHeight * m_px, Qt::KeepAspectRatio);
            painter.drawImage(QRectF(QPointF(0, top), shown), m_picture);
        }
        double y = top;
        for (const TextRun& run : band.runs) {
            y += run.font == Title ? kTextGap * m_px : 0;
            m_text.draw(painter, run, QPointF(side, y), m_body.width() - 2 * side);
            y += m_text.height(run);
        }
        return;
    }
    case BandKind::Fields: {
        painter.setPen(Qt::black);
        const double pad = kFieldPadding * m_px;
        // Cells of equal width from the right edge, as many as the report puts in a row.
        for (qsizetype i = 0; i < band.runs.size(); ++i) {
            const TextRun& run = band.runs.at(i);
            const double cellWidth = run.wrapWidth + 2 * pad;
            const double right = m_body.width() - double(i) * cellWidth;
            m_text.draw(painter, run, QPointF(right - cellWidth + pad, top + pad), run.wrapWidth);
        }
        return;
    }
    case BandKind::TableHeader: {
        const TableLayout& table = m_tables.at(band.table);
        paintCells(painter, table, table.header, top, band.height, true);
        return;
    }
    case BandKind::TableRow: {
        const TableLayout& table = m_tables.at(band.table);
        paintCells(painter, table, table.rows.at(band.row), top, band.height, false);
        return;
    }
    case BandKind::RuleRow: {
        // A separator: a thin line across the table, without texts or side frames.
        double width = 0;
        for (double w : m_tables.at(band.table).widths)
            width += w;
        painter.setPen(QPen(Qt::black, m_px));
        const double y = top + band.height / 2;
        painter.drawLine(QPointF(m_body.width() - width, y), QPointF(m_body.width(), y));
        return;
    }
    case BandKind::PaddingRow:
        paintCells(painter, m_tables.at(band.table), {}, top, band.height, false);
        return;
    case BandKind::TotalsRow: {
        const TableLayout& table = m_tables.at(band.table);
        paintCells(painter, table, table.totals, top, band.height, false);
        return;
    }
    }
}

void ReportLayout::paintPage(QPainter& painter, int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    const Page& p = m_pages.at(page);
    painter.save();
    if (p.repeatedHeader >= 0) {
        const TableLayout& table = m_tables.at(p.repeatedHeader);
        paintCells(painter, table, table.header, 0, table.headerHeight, true);
    }
    for (int i = p.firstBand; i < p.endBand; ++i)
        paintBand(painter, m_bands.at(i), m_bandTops.at(i));
    painter.setPen(Qt::black);
    TextRun number = textRun(pageNumberText(page + 1, pageCount()), Normal, Qt::AlignHCenter);
    m_text.draw(painter, number, QPointF(0, m_footer.bottom() - m_text.lineHeight(Normal)), m_footer.width());
    painter.restore();
}

QStringList ReportLayout::pageLines(int page)
{
    QStringList lines;
    if (page < 0 || page >= m_pages.size())
        return lines;
    const auto add = [&](const TextRun& run) {
        const QTextLayout& text = m_text.layout(run);
        for (int l = 0; l < text.lineCount(); ++l)
            lines.append(run.text.mid(text.lineAt(l).textStart(), text.lineAt(l).textLength()).trimmed());
    };
    const Page& p = m_pages.at(page);
    if (p.repeatedHeader >= 0)
        for (const TextRun& run : m_tables.at(p.repeatedHeader).header)
            add(run);
    for (int i = p.firstBand; i < p.endBand; ++i) {
        const Band& band = m_bands.at(i);
        const TableLayout* table = band.table >= 0 ? &m_tables.at(band.table) : nullptr;
        const QList<TextRun>& runs = band.kind == BandKind::TableHeader ? table->header
                                     : band.kind == BandKind::TableRow  ? table->rows.at(band.row)
                                     : band.kind == BandKind::TotalsRow ? table->totals
                                                                        : band.runs;
        for (const TextRun& run : runs)
            add(run);
    }
    return lines;
}

bool ReportLayout::paint(const PageProgress& progress)
{
    QPainter painter;
    if (!painter.begin(&m_device))
        return false;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !m_device.newPage())
            return false;
        paintPage(painter, page);
        if (progress && !progress(page + 1, pages)) {
            painter.end();
            return false;
        }
    }
    return painter.end();
}

bool paintReport(const Report& report, QPagedPaintDevice& device, const PageProgress& progress)
{
    ReportLayout layout(report, device);
    return layout.paint(progress);
}

} // namespace report
