#pragma once

#include "ui/grid_filter.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace ui {

class AEdit;
class AGrid;

// "فيلتر": the grid's filterable columns ("نام ستون", "تيتر ستون"); for the focused one a range
// ("از شماره/مبلغ:" … for numbers, "از تاريخ/ساعت:" … for dates and times) or the list of its
// values to keep ("انتخاب از ليست"). Moving to another column keeps what was set for the one
// left. "(F12)" applies every column's filter and closes; "(Esc)" clears them all and shows
// every row again.
class GridFilterDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridFilterDialog(AGrid* grid, QWidget* parent = nullptr);

    QTableWidget* columnTable() const { return m_columns; }
    AEdit* fromEdit() const { return m_from; }
    AEdit* toEdit() const { return m_to; }
    QListWidget* valueList() const { return m_values; }
    QPushButton* applyButton() const { return m_apply; }

    void apply();
    void reject() override;

private:
    void buildControls();
    void columnChanged(int line, int previousLine);
    void storeLine(int line);
    void showLine(int line);

    AGrid* m_grid;
    QList<int> m_columnOf; // table line → grid column
    QHash<QString, ColumnFilter> m_filters;
    QTableWidget* m_columns = nullptr;
    QStackedWidget* m_pages = nullptr;
    QLabel* m_fromLabel = nullptr;
    QLabel* m_toLabel = nullptr;
    AEdit* m_from = nullptr;
    AEdit* m_to = nullptr;
    QListWidget* m_values = nullptr;
    QPushButton* m_apply = nullptr;
};

} // namespace ui
