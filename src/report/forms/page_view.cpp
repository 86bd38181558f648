/*
 * A scroll area that shows one page of a ReportLayout as an image painted on a white sheet.
 * setReportLayout must come first; it forgets any shown page, so nothing appears until showPage
 * picks a valid page. showPage and setZoom both repaint through refresh, which renders the page
 * into a QImage and puts it into the centered label inside the scroll area.
 */
#include "report/forms/page_view.h"

#include "report/report_layout.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>

namespace report {

PageView::PageView(QWidget* parent) : QScrollArea(parent), m_canvas(new QLabel)
{
    m_canvas->setAlignment(Qt::AlignCenter);
    setWidget(m_canvas);
    setWidgetResizable(true);
    setAlignment(Qt::AlignCenter);
    setBackgroundRole(QPalette::Dark);
    setFocusPolicy(Qt::StrongFocus);
}

void PageView::setReportLayout(ReportLayout* layout, const QPageLayout& paper, int dpi)
{
    m_layout = layout;
    m_paper = paper;
    // The dpi is divided by in render, so it is kept at 1 or more.
    m_dpi = qMax(1, dpi);
    m_page = -1;
    m_image = QImage();
    m_canvas->clear();
}

void PageView::showPage(int page)
{
    // Without a layout, or with a page out of range, the current page stays as it was.
    if (!m_layout || page < 0 || page >= m_layout->pageCount())
        return;
    m_page = page;
    refresh();
    // A new page starts at its top; zooming through refresh keeps the scroll position.
    verticalScrollBar()->setValue(0);
}

void PageView::refresh()
{
    // Zooming before any page is shown only stores the zoom.
    if (m_page < 0)
        return;
    m_image = render(m_page);
    m_canvas->setPixmap(QPixmap::fromImage(m_image));
}

void PageView::setZoom(double zoom)
{
    // Zoom is clamped to between a quarter and four times.
    m_zoom = qBound(0.25, zoom, 4.0);
    refresh();
}

// The whole sheet, white, with the page painted inside its margins at the zoom asked for.
QImage PageView::render(int page) const
{
    const QRect sheet = m_paper.fullRectPixels(m_dpi);
    const QRect printable = m_paper.paintRectPixels(m_dpi);
    // Converts the layout's pixels to screen pixels: at zoom 1 on a 96 dpi screen with a 300 dpi
    // layout the scale is 0.32, so a sheet 2480 pixels wide becomes about 794.
    const double scale = m_zoom * logicalDpiX() / m_dpi;
    QImage image((QSizeF(sheet.size()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.scale(scale, scale);
    // Moves the origin to the corner of the printable area, so the layout paints in page
    // coordinates and the margins stay white.
    painter.translate(printable.topLeft() - sheet.topLeft());
    m_layout->paintPage(painter, page);
    return image;
}

} // namespace report
