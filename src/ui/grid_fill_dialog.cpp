/*
 * Fills one grid column from an expression. EvaluateForRows works out a value for each data row
 * through ExpressionCalculator, and FillColumn writes those values into the column. The dialog
 * lets the user pick the column and type the expression, calls FillColumn, and closes only when no
 * row failed.
 */
#include "ui/grid_fill_dialog.h"

#include "ui/agrid.h"
#include "ui/expression_calculator.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace ui {

QList<std::pair<int, double>> EvaluateForRows(const AGridModel& grid, const QString& expression)
{
    QList<std::pair<int, double>> values;
    int row = 0;
    ExpressionCalculator calc;
    // The callback reads `row` by reference, so it sees the row set just before each evaluate. A
    // name that is not a column gives no value.
    calc.identifier = [&grid, &row](const QString& name) -> std::optional<double> {
        const int col = grid.findColumn(name);
        if (col < 0)
            return std::nullopt;
        return grid.cellReal(row, col);
    };
    // Positions 1 to rowCount are walked in display order and mapped to stored rows by vRow. Rows
    // past the last one holding data are skipped.
    for (int p = 1; p <= grid.rowCount(); ++p) {
        row = grid.vRow(p);
        if (row < 1 || row > grid.LastAffectedRow())
            continue;
        try {
            values.append({row, calc.evaluate(expression)});
        } catch (const ExpressionError& e) {
            // The message is prefixed with the number Radif gives for the row.
            throw ExpressionError(u"رديف "_s + QString::number(grid.Radif(row)) + u": "_s + e.message());
        }
    }
    return values;
}

void FillColumn(AGrid* grid, int col, const QString& expression)
{
    AGridModel& model = *grid->model();
    const QString name = model.column(col).Name;
    // The range is worked out in full before the first SetReal, so a failing row leaves the column
    // untouched. An expression that reads the column being filled, such as price * 2 into price,
    // uses the old values in every row.
    for (const auto& [row, value] : EvaluateForRows(model, expression))
        model.SetReal(row, name, value);
    model.SetSelectedJam();
}

GridFillDialog::GridFillDialog(AGrid* grid, QWidget* parent) : QDialog(parent), m_grid(grid)
{
    setObjectName(u"GridFillColumnF"_s);
    setWindowTitle(u"پر کردن يک ستون با يک مقدار"_s);
    setLayoutDirection(Qt::RightToLeft);
    m_columns = new QListWidget(this);
    const AGridModel& model = *grid->model();
    for (int c = 0; c < model.ColCount(); ++c) {
        const AGridColumn& column = model.column(c);
        // Internal and row-number columns are not offered. m_columnOf keeps the grid column of
        // each list line, since the lines skip those columns.
        if (column.SystemCol || column.Radif)
            continue;
        m_columnOf.append(c);
        m_columns->addItem(column.Title.isEmpty() ? column.Name : column.Title);
    }
    m_expression = new QLineEdit(this);
    // The expression is typed left to right inside the right-to-left dialog.
    m_expression->setLayoutDirection(Qt::LeftToRight);
    // The captions carry the "(F12)" and "(Esc)" marks that FunctionKeyMarks maps to those keys.
    m_fill = KeyButton(this, u"(F12)"_s);
    QPushButton* close = KeyButton(this, u"(Esc)"_s);
    auto* form = new QFormLayout(this);
    form->addRow(new QLabel(u"تيتر ستون"_s, this));
    form->addRow(m_columns);
    form->addRow(u"عبارت رياضي:"_s, m_expression);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_fill);
    buttons->addWidget(close);
    form->addRow(buttons);
    connect(m_fill, &QPushButton::clicked, this, &GridFillDialog::fill);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    if (!m_columnOf.isEmpty())
        m_columns->setCurrentRow(0);
    BindFunctionKeys(this);
    resize(380, 420);
}

void GridFillDialog::fill()
{
    const int line = m_columns->currentRow();
    if (line < 0 || line >= m_columnOf.size()) {
        Prompt::current().notice(u"ستون مورد نظر را انتخاب کنيد"_s);
        return;
    }
    try {
        FillColumn(m_grid, m_columnOf.at(line), m_expression->text());
    } catch (const ExpressionError& e) {
        Prompt::current().error(e.message());
        m_expression->setFocus();
        return;
    }
    accept();
}

} // namespace ui
