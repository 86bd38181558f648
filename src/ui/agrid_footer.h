#pragma once

#include <QWidget>

namespace ui {

class AGrid;

// The footer lines of a grid: one line per kind of total some visible column asks for (all rows,
// visible rows, checked rows), amounts under the columns that show totals, and the line's label
// ("موجود (n):", "جمع (n):", "انتخابي (n):") just right of the first such column.
class AGridFooter final : public QWidget {
    Q_OBJECT
public:
    enum Kind { AllRows, VisibleRows, SelectedRows };

    explicit AGridFooter(AGrid* grid);

    QList<Kind> lines() const;
    // The label of a line with the counts of the first total column.
    QString label(Kind kind) const;
    // The amount shown for a column in a line (empty when the column shows none).
    QString amountText(Kind kind, int col) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int firstTotalColumn() const;

    AGrid* m_grid;
};

} // namespace ui
