/*
 * Lays a Report out for a paged device as a list of bands of known height, splits them into pages,
 * and then paints them or lists their text. The constructor adds the heading and top fields.
 * layOutMore then works through the tables a number of rows at a time. For each table it first
 * measures every row to fix the column widths, then adds one band per row, and after the last
 * table it adds the summary fields and closing texts. Each call ends in paginate, which gives new
 * bands their tops and closes pages. paintPage and pageLines see only what is laid out so far,
 * while paint finishes the layout first. All lengths are device pixels through m_px.
 */
#include "report/report_layout.h"

#include "report/cell_text.h"
#include "report/column_widths.h"
#include "report/report_font.h"

#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QRegularExpression>

#include <limits>

namespace report {

namespace {

// Applied to all four sides of the page by pageLayout.
constexpr double kMarginMm = 10;
// Size of the normal and bold fonts; the company name uses 14 points and the title 12.
constexpr int kFontPointSize = 9;
// Lengths below are in pixels of a 96 dpi screen, scaled to the device.
constexpr double kCellPadding = 2; // above and below a cell's text
constexpr double kCellInset = 4;   // at either side of it
// Space around a field's text inside its equal-width cell, on every side.
constexpr double kFieldPadding = 1;
constexpr double kPictureWidth = 70;
constexpr double kPictureHeight = 100;
constexpr double kTextGap = 4;
constexpr double kCaptionGap = 6;
constexpr double kRuleHeight = 3; // a separator row

// The fonts of ShapedText, in the order the layout adds them.
enum Font { Normal, Bold, CompanyName, Title };

// Fill behind header and span cells, the same grey as the HTML version's header.
const QColor kHeaderBackground(0xe6, 0xe6, 0xe6);

// Qt's bidi keeps "021-5555" in a right-to-left line apart at the hyphen and shows "5555-021";
// left-to-right marks around a hyphen between digits hold the number together.
QString shownText(const QString& text)
{
    // The contains check spares the regular expression for texts with no hyphen at all.
    static const QRegularExpression hyphenInNumber(QStringLiteral("(?<=\\d)-(?=\\d)"));
    if (!text.contains(QLatin1Char('-')))
        return text;
    QString shown = text;
    return shown.replace(hyphenInNumber, QStringLiteral("\u200E-\u200E"));
}

// In this right-to-left layout, Start is the right edge; any other value falls back to right.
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

// shownText is applied to every run built here, so digit hyphens get their marks. Callers pass a
// wrapWidth only where the text may break.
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
    // A value counts as a number only in a non-text column when cellNumber reads it. Its text then
    // skips shownText and is laid out left to right exactly as cellText formats it.
    const bool number = column.kind != CellKind::Text && cellNumber(value).has_value();
    TextRun run = textRun(number ? QString() : text, font, alignment(column.align));
    if (number) {
        run.text = text;
        run.direction = Qt::LeftToRight;
    }
    return run;
}

} // namespace

// A5 when the report asks for it and A4 otherwise, in the report's orientation with equal
// millimetre margins.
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

// m_px turns 96 dpi lengths into device pixels, e.g. 3.125 on a 300 dpi printer. Fonts are added
// in the order of the Font enum because its values index them. With Pace::AtOnce the whole report
// is laid out here; otherwise the caller drives layOutMore.
ReportLayout::ReportLayout(const Report& report, QPagedPaintDevice& device, Pace pace)
    : m_device(device), m_text(&device), m_px(device.logicalDpiY() / 96.0), m_report(report)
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

    // The body starts at the paint rectangle's origin and gives up two normal lines at its foot to
    // the footer, where paintPage draws the page number.
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiY());
    m_body = QRectF(QPointF(0, 0), QSizeF(paintRect.size()));
    // Room for the page number under the text.
    const double footerHeight = m_text.lineHeight(Normal) * 2;
    m_footer = QRectF(0, m_body.height() - footerHeight, m_body.width(), footerHeight);
    m_body.setHeight(m_body.height() - footerHeight);

    // A missing file leaves m_picture null, which drops both the picture and its side room from
    // the heading.
    if (!report.picturePath.isEmpty() && QFileInfo::exists(report.picturePath))
        m_picture = QImage(report.picturePath);
    if (report.printHeading)
        addHeading(report);
    addFields(report.fields, report.fieldsPerRow);
    if (pace == Pace::AtOnce)
        while (layOutMore(std::numeric_limits<int>::max())) {
        }
}

// A default-built Progress for the following table, so its row, measuring state and table index
// all start over.
ReportLayout::Progress ReportLayout::nextTable(int done)
{
    Progress next;
    next.table = done + 1;
    return next;
}

// Handles about rows table rows per call and returns whether more remains. Each table is passed
// twice, once measuring and once placing, so its rows count against the budget twice. Each step
// costs at least 1, so a table with no rows still moves on. The row sum is taken in qint64 because
// rows may be INT_MAX.
bool ReportLayout::layOutMore(int rows)
{
    if (m_complete)
        return false;
    while (!m_complete && rows > 0) {
        // Past the last table, the summary fields and closing texts are added once and the layout
        // is marked complete.
        if (m_progress.table >= m_report.tables.size()) {
            addFields(m_report.summaryFields, m_report.summaryFieldsPerRow);
            for (const Paragraph& text : std::as_const(m_report.footerTexts))
                addText(text.text, text.bold ? Bold : Normal, alignment(text.align), kTextGap, text.color);
            m_complete = true;
            break;
        }
        const Table& table = m_report.tables.at(m_progress.table);
        // A table without columns adds no bands at all, not even its caption.
        if (table.columns.isEmpty()) {
            m_progress = nextTable(m_progress.table);
            continue;
        }
        if (m_progress.tableIndex < 0)
            startTable(table);
        const int end = int(qMin(qint64(table.rows.size()), qint64(m_progress.row) + rows));
        // For example, with a budget of 50 at row 100 of a 120-row table, end is 120 and 30 is
        // left for the next pass or table.
        rows -= qMax(1, end - m_progress.row);
        if (m_progress.measuring) {
            measureRows(table, end);
            // Widths can be fixed only once every row is measured, since any row can widen a
            // column.
            if (m_progress.row == table.rows.size())
                fixWidths(table);
        } else {
            placeRows(table, end);
            if (m_progress.row == table.rows.size()) {
                finishTable(table);
                m_progress = nextTable(m_progress.table);
            }
        }
    }
    // Runs after every call, even when the budget ran out mid-table, so pages grow along with the
    // layout.
    paginate();
    return !m_complete;
}

ReportLayout::~ReportLayout() = default;

// The band's height is the sum of its runs plus a gap above the title, and at least the picture's
// height. A heading with no texts and no picture adds no band.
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

// Splits fields into bands of perRow runs, each cell m_body.width() / perRow wide; 7 fields at 3
// per row give bands of 3, 3 and 1. Only the first band has a gap before it, and only the last
// gets extra height after it. Each band is as tall as its tallest run plus padding.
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
            // The label goes in front of the value, and boldPrefix covers its characters so they
            // are drawn bold. An empty label leaves the value alone.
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

// A one-run band as wide as the body; the gap is given in 96 dpi pixels and scaled here.
void ReportLayout::addText(const QString& text, int font, Qt::Alignment align, double gap, QColor color)
{
    Band band;
    band.runs = {textRun(text, font, align, m_body.width())};
    band.color = color;
    band.gap = gap * m_px;
    band.height = m_text.height(band.runs.first());
    m_bands.append(band);
}

// Adds the bands above the table, then builds its header, span and totals runs and starts the
// column needs from them. Row bands come in later passes.
void ReportLayout::startTable(const Table& table)
{
    // A block kept on one page is not paginated before its last band is laid out.
    m_progress.firstBand = m_bands.size();
    // While m_blockOpenFrom is set, paginate stops before this band; finishTable clears it.
    if (table.keepTogether)
        m_blockOpenFrom = m_progress.firstBand;
    for (qsizetype i = 0; i < table.headingLines.size(); ++i)
        addText(table.headingLines.at(i), i == 0 ? Bold : Normal, Qt::AlignHCenter, i == 0 ? kCaptionGap : 0);
    addFields(table.fields, table.fieldsPerRow);
    if (!table.caption.isEmpty())
        addText(table.caption, Bold, Qt::AlignRight, kCaptionGap);
    const qsizetype columns = table.columns.size();
    TableLayout layout;
    for (const Column& column : table.columns)
        layout.header.append(textRun(column.title, Bold, Qt::AlignHCenter));
    addSpans(layout, table);
    layout.rows.reserve(table.rows.size());
    if (!table.totalsLabel.isEmpty()) {
        const QVariantList totals = totalsRow(table);
        layout.labelColumn = totalsLabelColumn(table);
        for (qsizetype c = 0; c < columns; ++c)
            layout.totals.append(cellRun(totals.value(c), table.columns.at(c), Bold));
        // The label's run replaces the total of its column, and labelSpan grows over each
        // following column that is not summed.
        if (layout.labelColumn >= 0) {
            layout.totals[layout.labelColumn] = textRun(table.totalsLabel, Bold, Qt::AlignHCenter);
            while (layout.labelColumn + layout.labelSpan < columns &&
                   !table.columns.at(layout.labelColumn + layout.labelSpan).summed)
                ++layout.labelSpan;
        }
    }
    m_progress.needs = QList<ColumnNeed>(columns);
    measure(layout, layout.header, false);
    measure(layout, layout.totals, true);
    m_progress.tableIndex = int(m_tables.size());
    m_tables.append(layout);
}

// spanOf gives each column the index of its span, or -1 when it has none; each valid span adds one
// bold centred run.
void ReportLayout::addSpans(TableLayout& layout, const Table& table)
{
    layout.spanOf = QList<int>(table.columns.size(), -1);
    layout.spanColumns = validHeaderSpans(table);
    for (const HeaderSpan& span : std::as_const(layout.spanColumns)) {
        for (int c = span.firstColumn; c < span.firstColumn + span.columnCount; ++c)
            layout.spanOf[c] = int(layout.spans.size());
        layout.spans.append(textRun(span.title, Bold, Qt::AlignHCenter));
    }
}

// A span's heading wider than its columns widens them alike.
void ReportLayout::widenForSpans(TableLayout& layout)
{
    // The shortfall is shared evenly. A span over two columns needing 40 and 30 whose title needs
    // 100 adds 15 to each.
    const double padding = 2 * kCellInset * m_px + m_px;
    QList<ColumnNeed>& needs = m_progress.needs;
    for (qsizetype s = 0; s < layout.spans.size(); ++s) {
        const HeaderSpan& span = layout.spanColumns.at(s);
        double natural = 0;
        for (int c = span.firstColumn; c < span.firstColumn + span.columnCount; ++c)
            natural += needs.at(c).natural;
        const double missing = m_text.width(layout.spans.at(s)) + padding - natural;
        if (missing > 0)
            for (int c = span.firstColumn; c < span.firstColumn + span.columnCount; ++c)
                needs[c].natural += missing / span.columnCount;
    }
}

// Uses widths, so it is meaningful only after fixWidths has set them.
double ReportLayout::spanWidth(const TableLayout& table, int span) const
{
    const HeaderSpan& columns = table.spanColumns.at(span);
    double width = 0;
    for (int c = columns.firstColumn; c < columns.firstColumn + columns.columnCount; ++c)
        width += table.widths.at(c);
    return width;
}

// Each column as wide as its contents need: numbers and single words never break.
void ReportLayout::measure(const TableLayout& layout, const QList<TextRun>& cells, bool totals)
{
    // padding is both insets plus one pixel for the frame line. natural is the run's width on one
    // line and minimum its widest word; both only ever grow.
    const double padding = 2 * kCellInset * m_px + m_px;
    QList<ColumnNeed>& needs = m_progress.needs;
    for (qsizetype c = 0; c < cells.size(); ++c) {
        // A label spanning columns is left out, since its room is the sum of theirs, not one
        // column's.
        if (totals && c == layout.labelColumn && layout.labelSpan > 1)
            continue;
        const TextRun& run = cells.at(c);
        needs[c].natural = qMax(needs[c].natural, m_text.width(run) + padding);
        needs[c].minimum = qMax(needs[c].minimum, m_text.widestWord(run) + padding);
    }
}

// Builds each cell's run once and keeps it in layout.rows for placing and painting. Rule rows are
// kept but add nothing to the widths.
void ReportLayout::measureRows(const Table& table, int end)
{
    TableLayout& layout = m_tables[m_progress.tableIndex];
    const qsizetype columns = table.columns.size();
    for (; m_progress.row < end; ++m_progress.row) {
        const QVariantList& row = table.rows.at(m_progress.row);
        QList<TextRun> cells;
        cells.reserve(columns);
        for (qsizetype c = 0; c < columns; ++c)
            cells.append(cellRun(row.value(c), table.columns.at(c), Normal));
        if (!table.ruleRows.contains(m_progress.row))
            measure(layout, cells, false);
        layout.rows.append(cells);
    }
}

// Weights come from the table, span titles widen their columns, and fitColumnWidths shares out the
// body's width. Titles too wide for their box, by more than half a pixel, get a wrap width. The
// header band is added here, after the bands above the table and before any row. The placing pass
// then restarts at row 0.
void ReportLayout::fixWidths(const Table& table)
{
    TableLayout& layout = m_tables[m_progress.tableIndex];
    for (qsizetype c = 0; c < table.columns.size(); ++c)
        m_progress.needs[c].weight = table.columns.at(c).width;
    widenForSpans(layout);
    layout.widths = fitColumnWidths(m_progress.needs, m_body.width());
    fitCells(layout, layout.header);
    const double inner = 2 * kCellInset * m_px + m_px;
    for (qsizetype s = 0; s < layout.spans.size(); ++s) {
        TextRun& run = layout.spans[s];
        const double width = spanWidth(layout, int(s)) - inner;
        if (m_text.width(run) > width + 0.5)
            run.wrapWidth = qMax(1.0, width);
    }
    layout.spanHeight = layout.spans.isEmpty() ? 0 : cellHeight(layout.spans);
    layout.headerHeight = layout.spanHeight + cellHeight(layout.header);
    Band header;
    header.kind = BandKind::TableHeader;
    header.table = m_progress.tableIndex;
    header.gap = kTextGap * m_px;
    header.height = layout.headerHeight;
    m_bands.append(header);
    m_progress.measuring = false;
    m_progress.row = 0;
}

// Cells can wrap only now that widths are known, so each row's height is taken after fitCells. A
// rule row is a thin band without text.
void ReportLayout::placeRows(const Table& table, int end)
{
    TableLayout& layout = m_tables[m_progress.tableIndex];
    for (; m_progress.row < end; ++m_progress.row) {
        Band row;
        row.table = m_progress.tableIndex;
        row.row = m_progress.row;
        if (table.ruleRows.contains(m_progress.row)) {
            row.kind = BandKind::RuleRow;
            row.height = kRuleHeight * m_px;
        } else {
            fitCells(layout, layout.rows[m_progress.row]);
            row.kind = BandKind::TableRow;
            row.height = cellHeight(layout.rows.at(m_progress.row));
        }
        m_bands.append(row);
    }
}

// A padding row is as high as an empty cell: one normal line plus padding. For a kept block,
// keepUntil on its first band marks its last band, and clearing m_blockOpenFrom lets paginate
// carry on.
void ReportLayout::finishTable(const Table& table)
{
    TableLayout& layout = m_tables[m_progress.tableIndex];
    Band empty;
    empty.kind = BandKind::PaddingRow;
    empty.table = m_progress.tableIndex;
    empty.height = cellHeight({});
    for (qsizetype r = table.rows.size(); r < table.minRows; ++r)
        m_bands.append(empty);
    if (!layout.totals.isEmpty()) {
        fitCells(layout, layout.totals);
        Band totals;
        totals.kind = BandKind::TotalsRow;
        totals.table = m_progress.tableIndex;
        totals.height = cellHeight(layout.totals);
        m_bands.append(totals);
    }
    addFields(table.footerFields, table.footerFieldsPerRow);
    if (!table.footerLine.isEmpty())
        addText(table.footerLine, Normal, Qt::AlignRight, 0);
    if (table.keepTogether) {
        if (m_bands.size() > m_progress.firstBand)
            m_bands[m_progress.firstBand].keepUntil = int(m_bands.size() - 1);
        m_blockOpenFrom = -1;
    }
}

// Texts wider than their cell break into lines within it; the totals label has its whole span.
void ReportLayout::fitCells(TableLayout& table, QList<TextRun>& cells)
{
    // Sets wrapWidth only on runs wider than their cell's inner width by more than half a pixel,
    // so runs that fit stay on one line. The totals label, recognised by the list's address, gets
    // the widths of all the columns it spans.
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

// At least one normal line, so empty rows keep their height, plus padding above and below and a
// pixel for the frame.
double ReportLayout::cellHeight(const QList<TextRun>& cells)
{
    double height = m_text.lineHeight(Normal);
    for (const TextRun& run : cells)
        if (!run.text.isEmpty())
            height = qMax(height, m_text.height(run));
    return height + 2 * kCellPadding * m_px + m_px;
}

// Places the bands added since the last call; a page is added once the next band no longer fits
// on it, the last one when the layout is complete.
void ReportLayout::paginate()
{
    // m_placed carries over between calls, so each band is placed once; m_bandTops grows to cover
    // the new bands.
    const double pageHeight = m_body.height();
    m_bandTops.resize(m_bands.size());
    for (; m_placed < m_bands.size(); ++m_placed) {
        const qsizetype i = m_placed;
        // m_placed stays on this band, so a later call resumes here once finishTable closes the
        // block.
        if (m_blockOpenFrom >= 0 && i >= m_blockOpenFrom)
            return; // a block to keep on one page is still being laid out
        const Band& band = m_bands.at(i);
        // A band at the top of a page drops its gap.
        double need = band.height + (m_pageEmpty ? 0 : band.gap);
        // A table's header rows go with its first row.
        if (band.kind == BandKind::TableHeader) {
            if (i + 1 >= m_bands.size() && !m_complete)
                return; // its first row is not laid out yet
            // With a header of 30 and a first row of 20, 50 must fit, so a header is never left
            // alone at the foot of a page.
            if (i + 1 < m_bands.size() && m_bands.at(i + 1).table == band.table)
                need += m_bands.at(i + 1).height;
        }
        // A block kept together goes whole to the next page when the rest of this one is short.
        if (band.keepUntil > i) {
            // The first band's own gap counts only away from a page top, but every later band's
            // gap counts. A block taller than a page still starts a new page, and its later bands
            // then break as usual.
            double block = band.height + (m_pageEmpty ? 0 : band.gap);
            for (qsizetype j = i + 1; j <= band.keepUntil; ++j)
                block += m_bands.at(j).gap + m_bands.at(j).height;
            need = qMax(need, block);
        }
        // Only a page that already holds something is closed, so a band taller than a page goes on
        // an empty page rather than moving on forever.
        if (!m_pageEmpty && m_y + need > pageHeight) {
            m_openPage.endBand = int(i);
            m_pages.append(m_openPage);
            m_openPage = Page();
            m_openPage.firstBand = int(i);
            m_y = 0;
            // A row, rule, padding or totals band that carries a table onto a new page starts
            // below a repeated copy of its header.
            const bool tableGoesOn = band.table >= 0 && band.kind != BandKind::TableHeader;
            if (tableGoesOn) {
                m_openPage.repeatedHeader = band.table;
                m_y = m_tables.at(band.table).headerHeight;
            }
            m_pageEmpty = true;
        }
        if (!m_pageEmpty)
            m_y += band.gap;
        m_bandTops[i] = m_y;
        m_y += band.height;
        m_pageEmpty = false;
    }
    // Closed only once, because after completion layOutMore returns before reaching paginate.
    if (m_complete) {
        m_openPage.endBand = int(m_bands.size());
        m_pages.append(m_openPage);
    }
}

// An index outside m_tables gives an empty list.
QList<double> ReportLayout::columnWidths(int table) const
{
    return m_tables.value(table).widths;
}

// The right edge of each column: the first column stands at the right of the page.
QList<double> ReportLayout::cellRights(const TableLayout& table) const
{
    // For example, a body of 700 with widths 300, 200 and 200 gives rights of 700, 400 and 200.
    QList<double> rights;
    double right = m_body.width();
    for (double width : table.widths) {
        rights.append(right);
        right -= width;
    }
    return rights;
}

// Frames every column, and cells may be fewer or none, as in padding rows, which leaves frames
// only. The totals label is drawn across its span, and c skips the covered columns. Text starts
// one inset plus half a pen inside the frame.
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

// The column titles, under the spans' band when the table has one.
void ReportLayout::paintHeader(QPainter& painter, const TableLayout& table, double top)
{
    // Without spans the titles fill the whole header height. With spans, each span's box sits over
    // its columns, spanned titles fill the space below it, and unspanned titles run the full
    // height.
    if (table.spans.isEmpty()) {
        paintCells(painter, table, table.header, top, table.headerHeight, true);
        return;
    }
    const QList<double> rights = cellRights(table);
    const double inset = kCellInset * m_px;
    const double titles = table.headerHeight - table.spanHeight;
    painter.setPen(QPen(Qt::black, m_px));
    const auto cell = [&](const QRectF& box, const TextRun& run) {
        painter.fillRect(box, kHeaderBackground);
        painter.drawRect(box);
        // The text stands in the middle of its box's height.
        const double textTop = box.top() + (box.height() - m_text.height(run)) / 2;
        m_text.draw(painter, run, QPointF(box.left() + inset + m_px / 2, textTop),
                    box.width() - 2 * inset - m_px);
    };
    for (qsizetype s = 0; s < table.spans.size(); ++s) {
        const double width = spanWidth(table, int(s));
        cell(QRectF(rights.at(table.spanColumns.at(s).firstColumn) - width, top, width, table.spanHeight),
             table.spans.at(s));
    }
    for (qsizetype c = 0; c < table.widths.size(); ++c) {
        const double width = table.widths.at(c);
        const bool spanned = table.spanOf.at(c) >= 0;
        cell(QRectF(rights.at(c) - width, spanned ? top + table.spanHeight : top, width,
                    spanned ? titles : table.headerHeight),
             table.header.at(c));
    }
}

void ReportLayout::paintBand(QPainter& painter, const Band& band, double top)
{
    switch (band.kind) {
    case BandKind::Text:
        // Text bands use their colour when it is valid and black otherwise.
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
            // The gap above the title matches the one addHeading counted in the band's height.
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
            // The cell width is recovered from wrapWidth, which addFields set to the cell width
            // less padding, so run i is drawn i cells in from the right edge.
            const double cellWidth = run.wrapWidth + 2 * pad;
            const double right = m_body.width() - double(i) * cellWidth;
            m_text.draw(painter, run, QPointF(right - cellWidth + pad, top + pad), run.wrapWidth);
        }
        return;
    }
    case BandKind::TableHeader:
        paintHeader(painter, m_tables.at(band.table), top);
        return;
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

// Band tops are relative to the body's top. The page number is drawn only once the layout is
// complete, because pageCount is not final before then.
void ReportLayout::paintPage(QPainter& painter, int page)
{
    if (page < 0 || page >= m_pages.size())
        return;
    const Page& p = m_pages.at(page);
    painter.save();
    if (p.repeatedHeader >= 0)
        paintHeader(painter, m_tables.at(p.repeatedHeader), 0);
    for (int i = p.firstBand; i < p.endBand; ++i)
        paintBand(painter, m_bands.at(i), m_bandTops.at(i));
    if (m_complete) {
        painter.setPen(Qt::black);
        TextRun number = textRun(pageNumberText(page + 1, pageCount()), Normal, Qt::AlignHCenter);
        m_text.draw(painter, number, QPointF(0, m_footer.bottom() - m_text.lineHeight(Normal)),
                    m_footer.width());
    }
    painter.restore();
}

// Gives the trimmed text of each laid-out line on a page, in band order: a repeated header first,
// and for a header band its spans and then its titles. Other bands use their own runs. Texts keep
// the direction marks shownText added.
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
    if (p.repeatedHeader >= 0) {
        for (const TextRun& run : m_tables.at(p.repeatedHeader).spans)
            add(run);
        for (const TextRun& run : m_tables.at(p.repeatedHeader).header)
            add(run);
    }
    for (int i = p.firstBand; i < p.endBand; ++i) {
        const Band& band = m_bands.at(i);
        const TableLayout* table = band.table >= 0 ? &m_tables.at(band.table) : nullptr;
        if (band.kind == BandKind::TableHeader)
            for (const TextRun& run : table->spans)
                add(run);
        const QList<TextRun>& runs = band.kind == BandKind::TableHeader ? table->header
                                     : band.kind == BandKind::TableRow  ? table->rows.at(band.row)
                                     : band.kind == BandKind::TotalsRow ? table->totals
                                                                        : band.runs;
        for (const TextRun& run : runs)
            add(run);
    }
    return lines;
}

// Finishes the layout first so pageCount is final. A new device page comes before each page after
// the first. progress can stop after any page, which ends the painter and returns false.
bool ReportLayout::paint(const PageProgress& progress)
{
    while (layOutMore(std::numeric_limits<int>::max())) {
    }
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

// Lays out and paints in one step, with the constructor's default pace.
bool paintReport(const Report& report, QPagedPaintDevice& device, const PageProgress& progress)
{
    ReportLayout layout(report, device);
    return layout.paint(progress);
}

} // namespace report
