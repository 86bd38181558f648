#pragma once

#include "report/column_widths.h"
#include "report/report.h"
#include "report/shaped_text.h"

#include <QImage>
#include <QPageLayout>
#include <QRectF>

#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPainter;

namespace report {

// The page layout a report asks for: its paper size and orientation with the program's margins.
QPageLayout pageLayout(const Report& report);

// "صفحه n از m", the line at the foot of every page.
QString pageNumberText(int page, int pageCount);

// Told after each page is painted (1-based page, page count); returning false stops the work.
using PageProgress = std::function<bool(int page, int pageCount)>;

// A report laid out on the pages of one paint device (PDF writer or printer), right to left:
// the heading on the first page, the table header rows repeated on every page a table goes on
// to, columns as wide as their contents need, and the page number at the foot of every page.
// Every text is shaped once and drawn from the cache, so a page costs the same wherever it is.
class ReportLayout {
public:
    // At once: the whole report is laid out before the constructor returns. Stepwise: only the
    // heading; layOutMore() does the rest a piece at a time, so a preview can show the first
    // pages while the later ones are still being laid out.
    enum class Pace { AtOnce, Stepwise };

    // Lays the report out for `device`'s current page layout and resolution.
    ReportLayout(const Report& report, QPagedPaintDevice& device, Pace pace = Pace::AtOnce);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    // Lays out about `rows` more table rows (measuring a table's rows, then placing them on
    // pages); false once the whole report is laid out. Column widths need every row of a table
    // measured, so a table's first page is ready only after that.
    bool layOutMore(int rows);
    bool isComplete() const { return m_complete; }
    // The pages laid out so far (every page once complete).
    int pageCount() const { return int(m_pages.size()); }
    // Paints page `page` (0-based) at the painter's origin, the top left of the printable area.
    // Until the layout is complete the page number at its foot is left out: the count is not
    // known yet.
    void paintPage(QPainter& painter, int page);
    // Paints every page onto the device it was laid out for (laying out what is left first);
    // false when it cannot be painted on or `progress` stopped it.
    bool paint(const PageProgress& progress = {});

    // Width of each column of table `table` in device pixels, first column first.
    QList<double> columnWidths(int table) const;
    // The printed text of every line of cell text on page `page` (0-based), in drawing order; for
    // checking where texts broke.
    QStringList pageLines(int page);

private:
    enum class BandKind { Text, Heading, Fields, TableHeader, TableRow, RuleRow, PaddingRow, TotalsRow };
    struct Band {
        BandKind kind = BandKind::Text;
        QList<TextRun> runs; // Text, Heading: stacked lines; Fields: one per cell
        QColor color;        // Text: invalid for the normal colour
        int table = -1;
        int row = -1; // TableRow: the table's row
        double gap = 0;
        double height = 0;
        int keepUntil = -1; // the last band that goes on the same page as this one
    };
    struct TableLayout {
        QList<double> widths;
        QList<TextRun> header;
        // The spans' band above the titles: each span's heading and columns; spanOf gives each
        // column's span (-1: its title stands over both bands).
        QList<TextRun> spans;
        QList<HeaderSpan> spanColumns;
        QList<int> spanOf;
        double spanHeight = 0;
        QList<QList<TextRun>> rows;
        QList<TextRun> totals; // the label's run stands at labelColumn and spans labelSpan columns
        int labelColumn = -1;
        int labelSpan = 1;
        double headerHeight = 0;
    };
    struct Page {
        int firstBand = 0;
        int endBand = 0;
        int repeatedHeader = -1; // the table whose header rows head the page
    };

    // Where the stepwise work stands: the table being laid out, its next row, and whether its
    // rows are being measured (before the widths) or placed (after).
    struct Progress {
        int table = 0;
        int row = 0;
        bool measuring = true;
        int tableIndex = -1; // its index in m_tables, -1 before it is started
        QList<ColumnNeed> needs;
        qsizetype firstBand = 0; // the table's first band, headings and fields included
    };
    // Where the work stands once table `done` is laid out.
    static Progress nextTable(int done);

    void addHeading(const Report& report);
    void addFields(const QList<Field>& fields, int perRow);
    void startTable(const Table& table);
    void measureRows(const Table& table, int end);
    void fixWidths(const Table& table);
    void placeRows(const Table& table, int end);
    void finishTable(const Table& table);
    void measure(const TableLayout& layout, const QList<TextRun>& cells, bool totals);
    void addSpans(TableLayout& layout, const Table& table);
    void widenForSpans(TableLayout& layout);
    double spanWidth(const TableLayout& table, int span) const;
    void paintHeader(QPainter& painter, const TableLayout& table, double top);
    void addText(const QString& text, int font, Qt::Alignment align, double gap, QColor color = {});
    void fitCells(TableLayout& table, QList<TextRun>& cells);
    double cellHeight(const QList<TextRun>& cells);
    void paginate();

    void paintBand(QPainter& painter, const Band& band, double top);
    void paintCells(QPainter& painter, const TableLayout& table, const QList<TextRun>& cells, double top,
                    double height, bool header);
    QList<double> cellRights(const TableLayout& table) const;

    QPagedPaintDevice& m_device;
    ShapedText m_text;
    double m_px = 1; // device pixels per pixel of a 96 dpi screen
    QRectF m_body;   // text area of a page, in device pixels
    QRectF m_footer; // where the page number goes
    QImage m_picture;
    QList<Band> m_bands;
    QList<double> m_bandTops; // each band's top on its page
    QList<TableLayout> m_tables;
    QList<Page> m_pages;

    Report m_report; // what is left to lay out is read from here
    Progress m_progress;
    qsizetype m_blockOpenFrom = -1; // the first band of a table kept on one page, while laid out
    bool m_complete = false;
    // Pagination so far: the bands placed, the page being filled and how far down it is.
    qsizetype m_placed = 0;
    Page m_openPage;
    double m_y = 0;
    bool m_pageEmpty = true;
};

// Lays the report out on `device`'s current page layout and paints all of it.
bool paintReport(const Report& report, QPagedPaintDevice& device, const PageProgress& progress = {});

} // namespace report
