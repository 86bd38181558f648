#pragma once

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {

class AGrid;
class AGridModel;

// The value an expression gives for each visible row that holds data, every column name in it
// standing for that column's value in the row. The whole column is worked out before anything
// is written: a row whose expression fails throws ExpressionError naming the row ("رديف 3: …").
QList<std::pair<int, double>> EvaluateForRows(const AGridModel& grid, const QString& expression);
// Writes the values as real values into the column and recounts the totals.
void FillColumn(AGrid* grid, int col, const QString& expression);

// "پر کردن يک ستون با يک مقدار": the columns to choose from, the expression "عبارت رياضي:";
// "(F12)" fills the chosen column row by row, "(Esc)" closes without change.
class GridFillDialog : public QDialog {
    Q_OBJECT
public:
    explicit GridFillDialog(AGrid* grid, QWidget* parent = nullptr);

    QListWidget* columnList() const { return m_columns; }
    QLineEdit* expressionEdit() const { return m_expression; }
    QPushButton* fillButton() const { return m_fill; }

private:
    void fill();

    AGrid* m_grid;
    QList<int> m_columnOf; // list line → grid column
    QListWidget* m_columns;
    QLineEdit* m_expression;
    QPushButton* m_fill;
};

} // namespace ui
