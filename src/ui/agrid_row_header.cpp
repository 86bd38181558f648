/*
 * Draws a vertical header as a column of check boxes, one per row, each as tall as the grid's rows
 * and of fixed width. Painting and clicks both map a section to a model row through vRow with a
 * 1-based position. Painting reads the mark with GetCheck, and a click leaves the flipping to the
 * grid's checkClicked.
 */
#include "ui/agrid_row_header.h"

#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace ui {

namespace {
// 20 pixels: the 18-pixel box plus 2 pixels of margin.
constexpr int BoxWidth = 18 + 2; // the box of the old grid: 18 × 14 pixels and a margin
}

AGridRowHeader::AGridRowHeader(AGrid* grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    // With clickable sections off, Qt's own section handling on click is off; mousePressEvent
    // handles presses instead.
    setSectionsClickable(false);
    setHighlightSections(false);
    setFixedWidth(BoxWidth);
}

QSize AGridRowHeader::sectionSizeFromContents(int) const
{
    return {BoxWidth, m_grid->RowHeight()};
}

QSize AGridRowHeader::sizeHint() const
{
    return {BoxWidth, QHeaderView::sizeHint().height()};
}

void AGridRowHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->fillRect(rect, m_grid->model()->look().GridBackColor);
    // Sections are 0-based and vRow takes a 1-based position. A result below 1 means no row, so
    // only the background is drawn.
    const int row = m_grid->model()->vRow(logicalIndex + 1);
    if (row < 1)
        return;
    QStyleOptionButton box;
    box.rect = QRect(0, 0, 14, 14);
    box.rect.moveCenter(rect.center());
    box.state =
        QStyle::State_Enabled | (m_grid->model()->GetCheck(row) ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, this);
}

void AGridRowHeader::mousePressEvent(QMouseEvent* event)
{
    const int section = logicalIndexAt(event->position().toPoint());
    if (section >= 0 && event->button() == Qt::LeftButton)
        m_grid->checkClicked(m_grid->model()->vRow(section + 1));
    // The press is accepted in every case, so no default header handling follows it.
    event->accept();
}

} // namespace ui
