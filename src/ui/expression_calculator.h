#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>

namespace ui {

// An expression the calculator cannot work out: a fault in its text, an unknown name or a
// division by zero. message() is the Persian text shown to the user.
class ExpressionError : public std::runtime_error {
public:
    explicit ExpressionError(const QString& message);
    const QString& message() const { return m_message; }

private:
    QString m_message;
};

// The calculator behind "پر کردن يک ستون با يک مقدار": numbers, names and calls, with this
// precedence from the tightest binding:
//   "^" (power); "*", "/", "%" (remainder of the operands truncated to whole numbers);
//   "+", "-"; "=", ">", "<", ">=", "<=", "<>" (1 when true, else 0);
//   then "~" (not), "&" (and), "|" (or) in this order.
// Operators of one level apply from left to right; a "-" with no left operand negates;
// parentheses group. IF(c, a, b) gives a when c equals 1, else b; MIN(a, b) the smaller. Any
// other call goes to `function` with its one to four values, a plain name to `identifier`;
// either answers nothing for a name it does not know.
class ExpressionCalculator {
public:
    std::function<std::optional<double>(const QString& name)> identifier;
    std::function<std::optional<double>(const QString& name, const QList<double>& args)> function;

    // Throws ExpressionError.
    double evaluate(const QString& text) const;
};

} // namespace ui
