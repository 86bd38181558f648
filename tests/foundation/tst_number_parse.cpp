/*
 * Table-driven Qt tests for the number parser. Each row of typedNumbers_data sends one text
 * through ParseNumber and fixes the expected NumberCheck and value. The value is expected to be 0
 * whenever the check is not Ok. The rows cover empty and blank text, grouping commas, Persian and
 * Arabic-Indic digits and separators, leading and trailing minus signs, and the twelve-digit upper
 * bound. rangeOfAmounts checks AmountInRange and MaxAmount directly, and messages pins the
 * user-facing texts exactly.
 */
#include "foundation/number_parse.h"

#include <QTest>

using namespace Qt::StringLiterals;
using foundation::NumberCheck;

class TestNumberParse : public QObject {
    Q_OBJECT

private slots:
    void typedNumbers_data();
    void typedNumbers();
    void rangeOfAmounts();
    void messages();
};

void TestNumberParse::typedNumbers_data()
{
    QTest::addColumn<QString>("text");
    // NumberCheck values are stored and compared as int, and are cast on both sides in
    // typedNumbers.
    QTest::addColumn<int>("check");
    QTest::addColumn<double>("value");

    const int ok = int(NumberCheck::Ok);
    const int bad = int(NumberCheck::Malformed);
    const int large = int(NumberCheck::TooLarge);
    QTest::newRow("empty") << QString() << int(NumberCheck::Empty) << 0.0;
    // Text made only of whitespace counts as Empty, not as Malformed.
    QTest::newRow("blanks") << u"   "_s << int(NumberCheck::Empty) << 0.0;
    QTest::newRow("plain") << u"1500000"_s << ok << 1500000.0;
    QTest::newRow("grouped") << u"1,500,000"_s << ok << 1500000.0;
    QTest::newRow("Persian digits and separator") << u"۱٬۵۰۰٬۰۰۰"_s << ok << 1500000.0;
    QTest::newRow("Arabic-Indic digits") << u"٢٥"_s << ok << 25.0;
    QTest::newRow("fraction") << u"12.5"_s << ok << 12.5;
    QTest::newRow("Persian decimal point") << u"۱۲٫۵"_s << ok << 12.5;
    QTest::newRow("leading point") << u".5"_s << ok << 0.5;
    QTest::newRow("negative") << u"-2,500"_s << ok << -2500.0;
    // A trailing minus parses the same as a leading one: 2,500- gives -2500.
    QTest::newRow("reversed negative") << u"2,500-"_s << ok << -2500.0;
    QTest::newRow("largest amount") << u"999,999,999,999"_s << ok << 999999999999.0;
    // The limit is on significant digits. Fifteen digits with three leading zeros still equal
    // 999,999,999,999 and pass.
    QTest::newRow("leading zeros do not count") << u"000999999999999"_s << ok << 999999999999.0;
    // One past the largest amount already fails as TooLarge, with 0 as the value.
    QTest::newRow("thirteen digits") << u"1,000,000,000,000"_s << large << 0.0;
    QTest::newRow("twenty digits") << u"99999999999999999999"_s << large << 0.0;
    // The bound is on the value and not only on the integer digits, so a fraction just above the
    // largest amount is also rejected.
    QTest::newRow("just above with a fraction") << u"999999999999.5"_s << large << 0.0;
    QTest::newRow("slash") << u"12/3"_s << bad << 0.0;
    QTest::newRow("two points") << u"1.2.3"_s << bad << 0.0;
    QTest::newRow("point alone") << u"."_s << bad << 0.0;
    QTest::newRow("sign alone") << u"-"_s << bad << 0.0;
    QTest::newRow("letters") << u"12a"_s << bad << 0.0;
    // Grouping commas are accepted only before the decimal point.
    QTest::newRow("separator after the point") << u"1.2,3"_s << bad << 0.0;
    QTest::newRow("two signs") << u"--5"_s << bad << 0.0;
}

void TestNumberParse::typedNumbers()
{
    QFETCH(QString, text);
    QFETCH(int, check);
    QFETCH(double, value);
    const foundation::ParsedNumber n = foundation::ParseNumber(text);
    QCOMPARE(int(n.check), check);
    QCOMPARE(n.value, value);
}

void TestNumberParse::rangeOfAmounts()
{
    // The range is symmetric: plus and minus 999,999,999,999 pass, and one more fails.
    QVERIFY(foundation::AmountInRange(qint64(999999999999)));
    QVERIFY(foundation::AmountInRange(qint64(-999999999999)));
    QVERIFY(!foundation::AmountInRange(qint64(1000000000000)));
    // A double argument is checked too, and both 1e13 and infinity fail.
    QVERIFY(!foundation::AmountInRange(1e13));
    QVERIFY(!foundation::AmountInRange(std::numeric_limits<double>::infinity()));
    // A year of a million lines at the largest amount still sums inside 64 bits.
    QVERIFY(foundation::MaxAmount <= std::numeric_limits<qint64>::max() / 1000000);
}

void TestNumberParse::messages()
{
    // The messages are compared as exact strings. Any change to their wording, or to the bound
    // written in the TooLarge text, must be made here too.
    QCOMPARE(foundation::NumberCheckMessage(NumberCheck::Malformed), u"اطلاعات فيلد بايد عددي باشد."_s);
    QCOMPARE(foundation::NumberCheckMessage(NumberCheck::TooLarge),
             u"عدد وارد شده از حد مجاز (999,999,999,999) بزرگتر است."_s);
    QCOMPARE(foundation::NumberCheckCaption(), u"اطلاعات غير سازگار"_s);
}

// QTEST_APPLESS_MAIN runs the slots without creating any application object.
QTEST_APPLESS_MAIN(TestNumberParse)
#include "tst_number_parse.moc"
