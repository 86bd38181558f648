/*
 * Draws the grid's footer of totals, with one line for each kind of total that some shown column
 * asks for, in the order all rows, visible rows, checked rows. Each line writes its amounts under
 * their columns at the header's current positions. Beside the first visible total column it writes
 * a label with that kind's row count. On every paint the footer reads the model's totals and the
 * header's geometry, and it keeps no state beyond its grid.
 */
#include "ui/agrid_footer.h"

#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QHeaderView>
#include <QPainter>

namespace ui {

AGridFooter::AGridFooter(AGrid* grid) : QWidget(grid), m_grid(grid)
{
    setAutoFillBackground(true);
}

QList<AGridFooter::Kind> AGridFooter::lines() const
{
    bool all = false;
    bool visible = false;
    bool selected = false;
    const AGridModel* model = m_grid->model();
    for (int c = 0; c < model->ColCount(); ++c) {
        const AGridColumn& column = model->column(c);
        // Hidden and system columns never add a footer line, even when they have totals.
        if (column.Hidden || column.SystemCol)
            continue;
        all = all || column.hasAllJam;
        visible = visible || column.hasJam;
        selected = selected || column.hasSelectedJam;
    }
    QList<Kind> out;
    if (all)
        out << AllRows;
    if (visible)
        out << VisibleRows;
    if (selected)
        out << SelectedRows;
    return out;
}

int AGridFooter::firstTotalColumn() const
{
    const AGridModel* model = m_grid->model();
    const QHeaderView* header = m_grid->horizontalHeader();
    for (int v = 0; v < header->count(); ++v) {
        const int c = header->logicalIndex(v);
        // The header is walked in visual order, so after columns are moved the first displayed
        // column with hasJam is found, not the lowest index.
        if (!header->isSectionHidden(c) && model->column(c).hasJam && !model->column(c).Hidden)
            return c;
    }
    return -1;
}

QString AGridFooter::label(Kind kind) const
{
    const int c = firstTotalColumn();
    // Without a visible total column, the counts come from a default AGridTotals.
    const AGridTotals totals = c >= 0 ? m_grid->model()->totals(c) : AGridTotals{};
    switch (kind) {
    case AllRows:
        return QStringLiteral("موجود (") + QString::number(totals.allCount) + QStringLiteral("):");
    case VisibleRows:
        return QStringLiteral("جمع (") + QString::number(totals.visibleCount) + QStringLiteral("):");
    case SelectedRows:
        // Control goes on to the checked-row label after the switch.
        break;
    }
    return QStringLiteral("انتخابي (") + QString::number(totals.selectedCount) + QStringLiteral("):");
}

QString AGridFooter::amountText(Kind kind, int col) const
{
    const AGridModel* model = m_grid->model();
    const AGridColumn& column = model->column(col);
    // An amount shows only under a shown column with hasJam; empty text makes paintEvent skip the
    // cell.
    if (!column.hasJam || column.Hidden || m_grid->horizontalHeader()->isSectionHidden(col))
        return {};
    const AGridTotals& t = model->totals(col);
    const double amount = kind == AllRows ? t.all : kind == VisibleRows ? t.visible : t.selected;
    return model->totalText(col, amount);
}

void AGridFooter::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const AGridModel* model = m_grid->model();
    const AGridLook& look = model->look();
    painter.fillRect(rect(), look.FixedBackColor);
    painter.setPen(look.FixedForeColor);
    if (look.hasFont)
        painter.setFont(look.Font);
    const QHeaderView* header = m_grid->horizontalHeader();
    const int lineHeight = m_grid->RowHeight();
    const int first = firstTotalColumn();
    const QList<Kind> kinds = lines();
    for (int line = 0; line < kinds.size(); ++line) {
        // Line n starts n row heights down: with a row height of 24, the third line starts at 48.
        const int top = line * lineHeight;
        for (int c = 0; c < model->ColCount(); ++c) {
            const QString amount = amountText(kinds.at(line), c);
            if (amount.isEmpty())
                continue;
            const QRect cell(header->sectionViewportPosition(c), top, header->sectionSize(c), lineHeight);
            // AlignAbsolute keeps the amount at the cell's physical right edge despite the grid's
            // right-to-left direction.
            painter.drawText(cell.adjusted(5, 0, -5, 0),
                             Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, amount);
        }
        if (first < 0)
            continue;
        // In a right-to-left grid the columns before the first total column lie to its right.
        const int edge = header->sectionViewportPosition(first) + header->sectionSize(first);
        // The label runs from 5 pixels past the column's far edge to 5 pixels short of the
        // footer's right edge, and its width is never negative.
        const QRect labelRect(edge + 5, top, qMax(0, width() - edge - 10), lineHeight);
        QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
        option.setTextDirection(Qt::RightToLeft);
        painter.drawText(labelRect, label(kinds.at(line)), option);
    }
}

} // namespace ui
