#pragma once

#include <QString>

#include <functional>

namespace ui {

// The column expressions of the data grid (AGridColumn::Exps), evaluated for one row:
//  - operands: a parenthesised expression; a number; a column name (its real value in the same
//    row); sum(e), the running total of e over rows 1 to the current row; MAX(a, b); MIN(a, b);
//    Round(x, n), which cuts x toward zero to a multiple of 10^n (n = 3: whole thousands);
//  - after an operand "+", "-", "*" or "/" combines it with the value of the whole rest: there
//    is no precedence and a - b - c is a - (b - c);
//  - a division by zero gives 0, and whatever cannot be parsed counts as 0.
// Names and function names are matched without regard to case.
class GridExpression {
public:
    // The real value of a named column at a (1-based, stored) row.
    using ValueOf = std::function<double(const QString& name, int row)>;

    static double Evaluate(const QString& expression, int row, const ValueOf& valueOf);
    // The column names the expression reads (for knowing which cells it depends on).
    static QStringList Names(const QString& expression);
    // True when the expression holds a running total, which depends on the rows above.
    static bool HasRunningTotal(const QString& expression);
};

} // namespace ui
