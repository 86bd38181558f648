#pragma once

#include <QDialog>

class QListWidget;

namespace ui {

class AGrid;
class AGridModel;

// The numbers missing from a column of serial numbers: the distinct whole values of the visible
// rows, in the order met, taken as ascending; every whole number between two neighbours that
// is not there. At most `limit` numbers are listed (a gap of millions would fill the memory);
// `more` tells how many were left out.
struct MissingNumbers {
    QList<qint64> numbers;
    qint64 more = 0;
};
MissingNumbers FindMissingNumbers(const QList<qint64>& values, int limit = 10'000);
MissingNumbers ColumnGaps(const AGridModel& grid, int col);

// "کنترل شماره هاي خالي در يک ستون": the numeric columns on one side, the missing numbers of the
// focused one ("شماره هاي خالي") on the other.
class GridGapDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridGapDialog(AGrid* grid, QWidget* parent = nullptr);

    QListWidget* columnList() const { return m_columns; }
    QListWidget* gapList() const { return m_gaps; }

private:
    void showGaps();

    AGrid* m_grid;
    QList<int> m_columnOf; // list line → grid column
    QListWidget* m_columns;
    QListWidget* m_gaps;
};

} // namespace ui
