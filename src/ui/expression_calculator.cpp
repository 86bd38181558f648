/*
 * Evaluates calculator text to a double, or throws ExpressionError with a message for the user.
 * ExpressionCalculator::evaluate builds a Parser for each call. The Parser makes one pass of
 * recursive descent. Each precedence level calls the next tighter one and loops over its own
 * operators. Parentheses and call arguments re-enter at the loosest level. Plain names and unknown
 * calls are answered by the calculator's `identifier` and `function` callbacks.
 */
#include "ui/expression_calculator.h"

#include "foundation/number_parse.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace ui {

ExpressionError::ExpressionError(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message)
{
}

namespace {

// One pass of recursive descent over the text; each level of precedence is one function.
class Parser {
public:
    // The text goes through foundation::LatinDigits first, so the text quoted in error messages is
    // the converted text, not the raw input.
    Parser(const ExpressionCalculator& calc, const QString& text)
        : m_calc(calc), m_text(foundation::LatinDigits(text))
    {
    }

    double parseAll()
    {
        skipBlanks();
        // Blank or whitespace-only text is rejected here, before any level runs.
        if (atEnd())
            fail(u"عبارت رياضي خالي است"_s);
        const double value = orLevel();
        skipBlanks();
        // Anything left after a complete expression is an error. For example, "2 3" parses 2, then
        // stops at "3", which is quoted in the message.
        if (!atEnd())
            fail(u"عبارت رياضي نادرست است: «"_s + m_text.mid(m_pos) + u"»"_s);
        return value;
    }

private:
    [[noreturn]] static void fail(const QString& message) { throw ExpressionError(message); }
    bool atEnd() const { return m_pos >= m_text.size(); }
    void skipBlanks()
    {
        while (!atEnd() && m_text.at(m_pos).isSpace())
            ++m_pos;
    }
    // Takes `token` when the text goes on with it.
    bool take(QStringView token)
    {
        // Leading blanks are skipped before matching, so "1 + 2" and "1+2" read alike. Blanks
        // inside a token are not skipped, so "< =" is read as "<" followed by "=".
        skipBlanks();
        if (!QStringView(m_text).mid(m_pos).startsWith(token))
            return false;
        m_pos += int(token.size());
        return true;
    }
    // Logical and comparison results are always exactly 1 or 0. Operands count as true when
    // non-zero.
    static double truth(bool b) { return b ? 1.0 : 0.0; }

    double orLevel()
    {
        double value = andLevel();
        while (take(u"|")) {
            const double right = andLevel();
            // Both sides are always evaluated; there is no short-circuit, so an error on the right
            // still throws even when the left is already true.
            value = truth(value != 0 || right != 0);
        }
        return value;
    }
    double andLevel()
    {
        double value = notLevel();
        while (take(u"&")) {
            const double right = notLevel();
            value = truth(value != 0 && right != 0);
        }
        return value;
    }
    double notLevel()
    {
        if (take(u"~"))
            return truth(notLevel() == 0);
        return comparison();
    }
    double comparison()
    {
        double value = sum();
        for (;;) {
            // Two-character operators first, so "<=" is not read as "<".
            if (take(u"<>"))
                value = truth(value != sum());
            else if (take(u">="))
                value = truth(value >= sum());
            else if (take(u"<="))
                value = truth(value <= sum());
            else if (take(u"="))
                value = truth(value == sum());
            else if (take(u">"))
                value = truth(value > sum());
            else if (take(u"<"))
                value = truth(value < sum());
            else
                return value;
        }
    }
    double sum()
    {
        double value = product();
        for (;;) {
            // Both "+" and "-" bind left: "5-2-1" is (5-2)-1, giving 2.
            if (take(u"+"))
                value += product();
            else if (take(u"-"))
                value -= product();
            else
                return value;
        }
    }
    double product()
    {
        double value = signedPower();
        for (;;) {
            if (take(u"*")) {
                value *= signedPower();
            } else if (take(u"/")) {
                const double right = signedPower();
                if (right == 0)
                    fail(u"تقسيم بر صفر"_s);
                value /= right;
            } else if (take(u"%")) {
                // Both operands are truncated toward zero before fmod, so "7.9%2.5" is fmod(7, 2),
                // giving 1. "5%0.4" truncates the divisor to 0 and fails as a division by zero.
                // fmod keeps the sign of the left operand, so "-7%2" gives -1.
                const double right = std::trunc(signedPower());
                if (right == 0)
                    fail(u"تقسيم بر صفر"_s);
                value = std::fmod(std::trunc(value), right);
            } else {
                return value;
            }
        }
    }
    double signedPower()
    {
        // A prefix sign applies to a whole power, so "-2^2" is -(2^2), giving -4. Repeated signs
        // nest: "--3" gives 3.
        if (take(u"-"))
            return -signedPower();
        if (take(u"+"))
            return signedPower();
        return power();
    }
    double power()
    {
        double value = primary();
        // Powers bind left: "2^3^2" is (2^3)^2, giving 64. The exponent reads only a signed
        // primary, so "2^-1" gives 0.5.
        while (take(u"^")) {
            const double exponent = signedPrimary();
            value = std::pow(value, exponent);
            // Any infinite or NaN result is refused. Examples are "0^-1" and "(-8)^0.5".
            if (!std::isfinite(value))
                fail(u"حاصل توان قابل محاسبه نيست"_s);
        }
        return value;
    }
    double signedPrimary()
    {
        if (take(u"-"))
            return -signedPrimary();
        return primary();
    }
    double primary()
    {
        skipBlanks();
        if (atEnd())
            fail(u"عبارت رياضي ناتمام است"_s);
        // A parenthesised group restarts at the loosest level, so any operator may appear inside
        // it.
        if (take(u"(")) {
            const double value = orLevel();
            if (!take(u")"))
                fail(u"پرانتز بسته نشده است"_s);
            return value;
        }
        const QChar c = m_text.at(m_pos);
        if (c.isDigit() || c == u'.')
            return number();
        if (c.isLetter() || c == u'_')
            return name();
        fail(u"عبارت رياضي نادرست است: «"_s + m_text.mid(m_pos) + u"»"_s);
    }
    double number()
    {
        const int start = m_pos;
        // Digits and dots are gathered greedily and then converted. "1.2.3" or a lone "." fails
        // the conversion and is reported as a bad number.
        while (!atEnd() && (m_text.at(m_pos).isDigit() || m_text.at(m_pos) == u'.'))
            ++m_pos;
        bool ok = false;
        const double value = m_text.mid(start, m_pos - start).toDouble(&ok);
        if (!ok)
            fail(u"عدد نادرست: "_s + m_text.mid(start, m_pos - start));
        return value;
    }
    double name()
    {
        const int start = m_pos;
        while (!atEnd() && (m_text.at(m_pos).isLetterOrNumber() || m_text.at(m_pos) == u'_'))
            ++m_pos;
        const QString word = m_text.mid(start, m_pos - start);
        // A name directly followed by "(", blanks allowed, is a call. Otherwise it is looked up
        // through `identifier`, and an empty answer or a missing callback is an error.
        if (take(u"("))
            return call(word, arguments());
        if (m_calc.identifier)
            if (const std::optional<double> value = m_calc.identifier(word))
                return *value;
        fail(u"نام تعريف نشده: "_s + word);
    }
    QList<double> arguments()
    {
        QList<double> args;
        // "F()" yields an empty list. This later fails the count check in call() for every
        // function, IF and MIN included.
        if (take(u")"))
            return args;
        do
            args.append(orLevel());
        while (take(u","));
        if (!take(u")"))
            fail(u"پرانتز بسته نشده است"_s);
        return args;
    }
    double call(const QString& word, const QList<double>& args)
    {
        // IF and MIN are matched without regard to case and are handled here, before the
        // one-to-four rule. Other calls pass the name as written to `function`.
        const QString upper = word.toUpper();
        if (upper == u"IF"_s) {
            needArgs(word, args, 3);
            // Only a condition equal to 1 selects the second argument. For example, IF(2, a, b)
            // gives b. All three arguments are already evaluated by then.
            return args.at(0) == 1 ? args.at(1) : args.at(2);
        }
        if (upper == u"MIN"_s) {
            needArgs(word, args, 2);
            return qMin(args.at(0), args.at(1));
        }
        if (args.isEmpty() || args.size() > 4)
            fail(u"تعداد پارامترهاي تابع "_s + word + u" نادرست است"_s);
        if (m_calc.function)
            if (const std::optional<double> value = m_calc.function(word, args))
                return *value;
        fail(u"تابع تعريف نشده: "_s + word);
    }
    static void needArgs(const QString& word, const QList<double>& args, int count)
    {
        if (args.size() != count)
            fail(u"تعداد پارامترهاي تابع "_s + word + u" نادرست است"_s);
    }

    const ExpressionCalculator& m_calc;
    QString m_text;
    int m_pos = 0;
};

} // namespace

double ExpressionCalculator::evaluate(const QString& text) const
{
    return Parser(*this, text).parseAll();
}

} // namespace ui
