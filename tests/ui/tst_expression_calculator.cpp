// The calculator that fills a grid column: precedence, grouping, names, calls and its refusals.
#include "ui/expression_calculator.h"

#include <QTest>

using namespace ui;
using namespace Qt::Literals::StringLiterals;

// Table-driven: values and refusals take their rows from the _data slots through QFETCH, while the
// last case installs its own function callback instead of using withNames.
class TestExpressionCalculator : public QObject {
    Q_OBJECT
private slots:
    void values_data();
    void values();
    void refusals_data();
    void refusals();
    void otherCallsGoToTheFunctionEvent();
};

namespace {

// Returns a fresh calculator each call, so no state carries between rows; only the identifier
// callback is set, so a call like ROUND falls through to the unknown-function refusal.
ExpressionCalculator withNames()
{
    ExpressionCalculator calc;
    calc.identifier = [](const QString& name) -> std::optional<double> {
        // Lowercasing first is what lets "VAZN*2" give 12.5*2 = 25; any other name returns
        // nullopt, which the refusals table expects to surface as an undefined-name message
        // quoting the name as typed, e.g. nerkh.
        const QString n = name.toLower();
        if (n == u"vazn"_s)
            return 12.5;
        if (n == u"fi"_s)
            return 8000;
        // zero resolves to a real 0, so fi/zero reaches an actual division by zero instead of an
        // unknown-name refusal.
        if (n == u"zero"_s)
            return 0;
        return std::nullopt;
    };
    return calc;
}

} // namespace

void TestExpressionCalculator::values_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<double>("expected");
    // These rows pin precedence and grouping, e.g. 2+3*4 multiplies first to 14, and 2^3^2 groups
    // left as (2^3)^2 = 64, not 2^9 = 512.
    QTest::newRow("product before sum") << u"2+3*4"_s << 14.0;
    QTest::newRow("parentheses group") << u"(2+3)*4"_s << 20.0;
    QTest::newRow("power before product") << u"2*3^2"_s << 18.0;
    QTest::newRow("power left to right") << u"2^3^2"_s << 64.0;
    QTest::newRow("minus left to right") << u"10-4-3"_s << 3.0;
    QTest::newRow("division left to right") << u"100/10/5"_s << 2.0;
    // The expected 1 means both operands are cut to 7 and 3 before the remainder is taken.
    QTest::newRow("remainder truncates operands") << u"7.9%3.2"_s << 1.0;
    QTest::newRow("leading minus negates") << u"-3+5"_s << 2.0;
    // Unary minus binds looser than ^, so -2^2 is -(2^2) = -4; the next rows show a minus is still
    // read right after ^ or *.
    QTest::newRow("minus of a power") << u"-2^2"_s << -4.0;
    QTest::newRow("negative exponent") << u"2^-1"_s << 0.5;
    QTest::newRow("minus after operator") << u"4*-2"_s << -8.0;
    // Comparisons rank below + and give 1 or 0: 1+1 becomes 2, and 2=2 gives 1.
    QTest::newRow("comparison after sum") << u"1+1=2"_s << 1.0;
    QTest::newRow("not equal") << u"3<>3"_s << 0.0;
    QTest::newRow("greater or equal") << u"3>=3"_s << 1.0;
    QTest::newRow("less or equal") << u"4<=3"_s << 0.0;
    // ~ ranks below comparison: 1>2 is 0 first, then ~ turns it into 1.
    QTest::newRow("not binds looser than comparison") << u"~1>2"_s << 1.0;
    // & is taken before |: 0&0 is 0, then 1|0 is 1.
    QTest::newRow("and before or") << u"1|0&0"_s << 1.0;
    QTest::newRow("and of comparisons") << u"2>1&3>2"_s << 1.0;
    QTest::newRow("names are column values") << u"vazn*fi"_s << 100000.0;
    QTest::newRow("names in any case") << u"VAZN*2"_s << 25.0;
    QTest::newRow("if true") << u"IF(vazn>10, 1, 2)"_s << 1.0;
    // IF takes its second value only when the condition equals exactly 1; a condition of 2 falls
    // through to the third value.
    QTest::newRow("if only equal to one") << u"IF(2, 1, 2)"_s << 2.0;
    QTest::newRow("min") << u"min(fi, 5000)+1"_s << 5001.0;
    // Blanks around and inside are skipped and Persian digits read as their values: 2*(3+1) = 8.
    QTest::newRow("blanks and Persian digits") << u" ۲ * ( ۳ + 1 ) "_s << 8.0;
    QTest::newRow("decimal number") << u"0.5*4"_s << 2.0;
}

void TestExpressionCalculator::values()
{
    QFETCH(QString, expression);
    QFETCH(double, expected);
    QCOMPARE(withNames().evaluate(expression), expected);
}

void TestExpressionCalculator::refusals_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::newRow("division by zero") << u"fi/zero"_s << u"تقسيم بر صفر"_s;
    QTest::newRow("division by computed zero") << u"1/(2-2)"_s << u"تقسيم بر صفر"_s;
    // Consistent with the truncation above: 0.5 is cut to 0, so the remainder is by zero.
    QTest::newRow("remainder by a fraction under one") << u"5%0.5"_s << u"تقسيم بر صفر"_s;
    QTest::newRow("unknown name") << u"vazn*nerkh"_s << u"نام تعريف نشده: nerkh"_s;
    QTest::newRow("unclosed parenthesis") << u"(1+2"_s << u"پرانتز بسته نشده است"_s;
    QTest::newRow("dangling operator") << u"1+"_s << u"عبارت رياضي ناتمام است"_s;
    // After a complete number, leftover text is refused and quoted in the message.
    QTest::newRow("trailing text") << u"1 2"_s << u"عبارت رياضي نادرست است: «2»"_s;
    QTest::newRow("empty") << u"  "_s << u"عبارت رياضي خالي است"_s;
    QTest::newRow("if with two values") << u"IF(1,2)"_s << u"تعداد پارامترهاي تابع IF نادرست است"_s;
    QTest::newRow("unknown function") << u"ROUND(2)"_s << u"تابع تعريف نشده: ROUND"_s;
    // 10^400 is beyond the double range; the calculator refuses rather than returning an infinite
    // value.
    QTest::newRow("power overflows") << u"10^400"_s << u"حاصل توان قابل محاسبه نيست"_s;
}

void TestExpressionCalculator::refusals()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    // evaluate signals refusal by throwing ExpressionError; returning a value fails the row and
    // reports that value.
    try {
        const double value = withNames().evaluate(expression);
        QFAIL(qPrintable(u"accepted with "_s + QString::number(value)));
    } catch (const ExpressionError& e) {
        QCOMPARE(e.message(), message);
    }
}

// A call the calculator does not know itself reaches the function event with its values.
void TestExpressionCalculator::otherCallsGoToTheFunctionEvent()
{
    ExpressionCalculator calc;
    QString called;
    QList<double> passed;
    // The callback reads exactly four arguments and receives values already worked out, so 2*2
    // arrives as 4.
    calc.function = [&](const QString& name, const QList<double>& args) -> std::optional<double> {
        called = name;
        passed = args;
        // 1+4+3+4 = 12, and the leading 1+ outside the call makes the expected 13.
        return args.at(0) + args.at(1) + args.at(2) + args.at(3);
    };
    QCOMPARE(calc.evaluate(u"1+SUM4(1, 2*2, 3, 4)"_s), 13.0);
    QCOMPARE(called, u"SUM4"_s);
    QCOMPARE(passed, QList<double>({1, 4, 3, 4}));
    // The callback never refuses and would still add the first four of five values, so the
    // wrong-count message must come from the calculator itself.
    try {
        calc.evaluate(u"SUM4(1,2,3,4,5)"_s);
        QFAIL("five values were passed on");
    } catch (const ExpressionError& e) {
        QCOMPARE(e.message(), u"تعداد پارامترهاي تابع SUM4 نادرست است"_s);
    }
}

QTEST_GUILESS_MAIN(TestExpressionCalculator)
#include "tst_expression_calculator.moc"
