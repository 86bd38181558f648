#pragma once

#include <QHeaderView>

namespace ui {

class AGrid;

// The check-box column at the right edge of a grid with check marks: one box per row; a click
// flips the row's mark.
class AGridRowHeader final : public QHeaderView {
    Q_OBJECT
public:
    explicit AGridRowHeader(AGrid* grid);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    QSize sectionSizeFromContents(int logicalIndex) const override;
    QSize sizeHint() const override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    AGrid* m_grid;
};

} // namespace ui
