#pragma once

#include <QImage>
#include <QPageLayout>
#include <QScrollArea>

class QLabel;

namespace report {

class ReportLayout;

// One page of a laid-out report on screen, on its paper and at a zoom, painted when it is shown.
class PageView final : public QScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // The layout to show, the paper it was laid out on and that device's resolution; no page is
    // shown until showPage().
    void setReportLayout(ReportLayout* layout, const QPageLayout& paper, int dpi);
    void showPage(int page);
    // Paints the shown page again (e.g. once the page count at its foot is known).
    void refresh();
    int currentPage() const { return m_page; } // 0-based, -1 for none

    double zoom() const { return m_zoom; }
    void setZoom(double zoom);

    // The shown page as painted.
    const QImage& pageImage() const { return m_image; }

private:
    QImage render(int page) const;

    ReportLayout* m_layout = nullptr;
    QPageLayout m_paper;
    int m_dpi = 96;
    int m_page = -1;
    double m_zoom = 1;
    QImage m_image;
    QLabel* m_canvas;
};

} // namespace report
