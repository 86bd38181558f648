#include "report/report_layout.h"

#include "report/report_font.h"
#include "report/report_html.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextTable>

namespace report {

namespace {
constexpr qreal kMarginMm = 10;
constexpr int kFontPointSize = 9;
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
    : m_device(device), m_document(std::make_unique<QTextDocument>()),
      m_font(reportFontFamily(), kFontPointSize)
{
    const QRect paintRect = device.pageLayout().paintRectPixels(device.logicalDpiY());
    m_body = QRectF(QPointF(0, 0), QSizeF(paintRect.size()));
    // Room for the page number under the text, measured in the device's own pixels.
    const qreal footerHeight = QFontMetricsF(m_font, &device).height() * 2;
    m_footer = QRectF(0, m_body.height() - footerHeight, m_body.width(), footerHeight);
    m_body.setHeight(m_body.height() - footerHeight);

    // Lay out with the device's metrics, so what is measured is what is printed. Persian lines
    // that mix in numbers are placed right only with both the rtl HTML and this default option.
    m_document->documentLayout()->setPaintDevice(&device);
    m_document->setDefaultFont(m_font);
    QTextOption option(Qt::AlignRight);
    option.setTextDirection(Qt::RightToLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_document->setDefaultTextOption(option);
    m_document->setDocumentMargin(0);
    if (!report.picturePath.isEmpty() && QFileInfo::exists(report.picturePath))
        m_document->addResource(QTextDocument::ImageResource, pictureResourceName(),
                                QImage(report.picturePath));
    // The page size goes first: set afterwards, it would lay the whole document out twice.
    m_document->setPageSize(m_body.size());
    m_document->setHtml(reportHtml(report));
    findTableBreaks();
}

void ReportLayout::findTableBreaks()
{
    // Lengths of the HTML are in pixels of a 96 dpi screen; the layout scales them the same way.
    const qreal scale = m_device.logicalDpiY() / 96.0;
    const qreal pageHeight = m_body.height();
    QAbstractTextDocumentLayout* layout = m_document->documentLayout();
    for (QTextFrame* frame : m_document->rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table || table->format().border() <= 0)
            continue;
        const QTextTableFormat format = table->format();
        m_borderWidth = format.border() * scale;
        const QRectF bounds = layout->frameBoundingRect(table);
        const auto pageOfRow = [&](int row) {
            const QTextBlock first = table->cellAt(row, 0).firstCursorPosition().block();
            return int(layout->blockBoundingRect(first).top() / pageHeight);
        };
        int page = pageOfRow(format.headerRowCount());
        for (int row = format.headerRowCount(); row + 1 < table->rows(); ++row) {
            const int nextPage = pageOfRow(row + 1);
            if (nextPage == page)
                continue;
            qreal bottom = 0;
            for (int column = 0; column < table->columns(); ++column) {
                const QTextBlock last = table->cellAt(row, column).lastCursorPosition().block();
                bottom = qMax(bottom, layout->blockBoundingRect(last).bottom());
            }
            bottom += format.cellPadding() * scale;
            m_tableBreaks.insert(page, QLineF(bounds.left(), bottom, bounds.right(), bottom));
            page = nextPage;
        }
    }
}

ReportLayout::~ReportLayout() = default;

int ReportLayout::pageCount() const
{
    return m_document->pageCount();
}

void ReportLayout::paintPage(QPainter& painter, int page) const
{
    const qreal pageHeight = m_body.height();
    painter.save();
    painter.translate(0, -page * pageHeight);
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = QRectF(0, page * pageHeight, m_body.width(), pageHeight);
    const auto tableBreak = m_tableBreaks.constFind(page);
    if (tableBreak != m_tableBreaks.constEnd())
        context.clip.setBottom(qMin(context.clip.bottom(), tableBreak->y1() + m_borderWidth / 2));
    painter.setClipRect(context.clip);
    m_document->documentLayout()->draw(&painter, context);
    if (tableBreak != m_tableBreaks.constEnd()) {
        painter.setPen(QPen(Qt::black, m_borderWidth));
        painter.drawLine(*tableBreak);
    }
    painter.restore();

    painter.save();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    QTextOption option(Qt::AlignHCenter | Qt::AlignBottom);
    option.setTextDirection(Qt::RightToLeft);
    painter.drawText(m_footer, pageNumberText(page + 1, pageCount()), option);
    painter.restore();
}

bool ReportLayout::paint()
{
    QPainter painter;
    if (!painter.begin(&m_device))
        return false;
    const int pages = pageCount();
    for (int page = 0; page < pages; ++page) {
        if (page > 0 && !m_device.newPage())
            return false;
        paintPage(painter, page);
    }
    return painter.end();
}

bool paintReport(const Report& report, QPagedPaintDevice& device)
{
    ReportLayout layout(report, device);
    return layout.paint();
}

} // namespace report
