#pragma once

#include "report/report.h"

#include <QFont>
#include <QHash>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>

#include <memory>

class QPagedPaintDevice;
class QPainter;
class QTextDocument;

namespace report {

// The page layout a report asks for: its paper size and orientation with the program's margins.
QPageLayout pageLayout(const Report& report);

// "صفحه n از m", the line at the foot of every page.
QString pageNumberText(int page, int pageCount);

// A report laid out on the pages of one paint device (PDF writer or printer): the table header
// rows repeat on every page, and each page gets its page number at the foot.
class ReportLayout {
public:
    // Lays the report out for `device`'s current page layout and resolution.
    ReportLayout(const Report& report, QPagedPaintDevice& device);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    int pageCount() const;
    // Paints page `page` (0-based) at the painter's origin, the top left of the printable area.
    void paintPage(QPainter& painter, int page) const;
    // Paints every page onto the device it was laid out for; false when it cannot be painted on.
    bool paint();

private:
    void findTableBreaks();

    QPagedPaintDevice& m_device;
    std::unique_ptr<QTextDocument> m_document;
    QFont m_font;
    QRectF m_body;   // text area of a page, in device pixels
    QRectF m_footer; // where the page number goes
    // Per page, the bottom edge of a bordered table that goes on on the next page, in document
    // coordinates: Qt leaves such a table open at the page's foot.
    QHash<int, QLineF> m_tableBreaks;
    qreal m_borderWidth = 1;
};

// Lays the report out on `device`'s current page layout and paints all of it.
bool paintReport(const Report& report, QPagedPaintDevice& device);

} // namespace report
