/*
 * Evaluates a column expression by reading it once from left to right with a recursive parser that
 * holds a position and a failure flag, calling back for each column name it meets. Evaluate runs
 * the parser at one row. Names runs it at row 1 with no callback, only to collect the names it
 * reaches. HasRunningTotal looks at the text alone. The parser keeps references to the text and
 * the callback, so it lives only inside those calls.
 */
#include "ui/grid_expression.h"

#include <QStringList>

#include <cmath>

namespace ui {

namespace {

// Each reading method starts at m_pos and leaves m_pos just after what it read. fail() sets
// m_failed, which callers check so they stop reading.
class Parser {
public:
    Parser(const QString& text, const GridExpression::ValueOf& valueOf) : m_text(text), m_valueOf(valueOf) {}

    // Reads one operand, then, if an operator follows, everything that remains as the right side,
    // so 2 * 3 + 4 is 2 * (3 + 4) = 14. Reading stops at the first character that is not an
    // operator, so in "5 x" the x is left unread and the value is 5.
    double expression(int row)
    {
        const double left = operand(row);
        if (m_failed)
            return left;
        skipBlanks();
        if (atEnd())
            return left;
        const QChar op = m_text.at(m_pos);
        if (op != QLatin1Char('+') && op != QLatin1Char('-') && op != QLatin1Char('*') &&
            op != QLatin1Char('/'))
            return left; // ")" or "," of an enclosing call, or text that cannot be read
        ++m_pos;
        const double right = expression(row); // the rest groups to the right
        switch (op.unicode()) {
        case u'+':
            return left + right;
        case u'-':
            return left - right;
        case u'*':
            return left * right;
        default:
            return right == 0 ? 0 : left / right;
        }
    }

    // Every column name met as an operand, in reading order and with repeats; Names removes the
    // repeats.
    QStringList names;

private:
    bool atEnd() const { return m_pos >= m_text.size(); }

    void skipBlanks()
    {
        while (!atEnd() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }

    bool take(QChar c)
    {
        skipBlanks();
        if (!atEnd() && m_text.at(m_pos) == c) {
            ++m_pos;
            return true;
        }
        return false;
    }

    double fail()
    {
        m_failed = true;
        return 0;
    }

    double operand(int row)
    {
        skipBlanks();
        if (atEnd())
            return fail();
        const QChar c = m_text.at(m_pos);
        if (c == QLatin1Char('(')) {
            ++m_pos;
            const double v = expression(row);
            if (!m_failed && !take(QLatin1Char(')')))
                return fail();
            return v;
        }
        if (c.isDigit() || c == QLatin1Char('.')) {
            const int start = m_pos;
            while (!atEnd() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == QLatin1Char('.')))
                ++m_pos;
            return m_text.mid(start, m_pos - start).toDouble();
        }
        if (!c.isLetter())
            return fail();
        const int start = m_pos;
        while (!atEnd() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == QLatin1Char('_')))
            ++m_pos;
        const QString name = m_text.mid(start, m_pos - start);
        const int afterName = m_pos;
        // A name followed by "(" (blanks allowed between) is a function call, and its name is
        // matched in lower case.
        if (take(QLatin1Char('('))) {
            const QString fn = name.toLower();
            if (fn == u"sum")
                return runningTotal(row);
            if (fn == u"max" || fn == u"min" || fn == u"round")
                return twoArguments(fn, row);
            return fail();
        }
        // take may have skipped blanks; going back to just after the name leaves them for the
        // caller.
        m_pos = afterName;
        names << name;
        // Without a callback, as in Names, a column reads as 0.
        return m_valueOf ? m_valueOf(name, row) : 0;
    }

    // Re-reads the argument's text once for each row from 1 to row (at least row 1) and adds the
    // values, so at row 3 sum(a) is a(1) + a(2) + a(3). end keeps where the argument stopped, so
    // ")" is looked for after it.
    double runningTotal(int row)
    {
        const int start = m_pos;
        double total = 0;
        int end = start;
        for (int r = 1; r <= qMax(1, row); ++r) {
            m_pos = start;
            total += expression(r);
            if (m_failed)
                return 0;
            end = m_pos;
        }
        m_pos = end;
        if (!take(QLatin1Char(')')))
            return fail();
        return total;
    }

    double twoArguments(const QString& fn, int row)
    {
        const double a = expression(row);
        if (m_failed || !take(QLatin1Char(',')))
            return fail();
        const double b = expression(row);
        if (m_failed || !take(QLatin1Char(')')))
            return fail();
        if (fn == u"max")
            return qMax(a, b);
        if (fn == u"min")
            return qMin(a, b);
        // Round(x, n) cuts toward zero to a multiple of 10^n; the tiny allowance keeps
        // 1.15 at 1.15 when it is cut to hundredths despite its binary form.
        const double unit = std::pow(10.0, std::trunc(b));
        // unit is 0 only when 10^n underflows for a very negative n.
        if (unit == 0)
            return 0;
        // Round(1234.5, 2): unit 100, q 12.345, cut to 12, result 1200. For -1234.5 the allowance
        // is subtracted and the result is -1200.
        const double q = a / unit;
        const double allowance = 1e-9 * qMax(1.0, std::fabs(q));
        return std::trunc(q + (q >= 0 ? allowance : -allowance)) * unit;
    }

    const QString& m_text;
    const GridExpression::ValueOf& m_valueOf;
    int m_pos = 0;
    bool m_failed = false;
};

} // namespace

double GridExpression::Evaluate(const QString& expression, int row, const ValueOf& valueOf)
{
    Parser parser(expression, valueOf);
    return parser.expression(row);
}

QStringList GridExpression::Names(const QString& expression)
{
    const ValueOf none;
    Parser parser(expression, none);
    // Row 1 makes each sum() argument read once, so the names inside it are collected too.
    parser.expression(1);
    parser.names.removeDuplicates();
    return parser.names;
}

bool GridExpression::HasRunningTotal(const QString& expression)
{
    // A case-blind text search without parsing: only "sum(" and "sum (" with one blank are found.
    return expression.contains(QStringLiteral("sum("), Qt::CaseInsensitive) ||
           expression.contains(QStringLiteral("sum ("), Qt::CaseInsensitive);
}

} // namespace ui
