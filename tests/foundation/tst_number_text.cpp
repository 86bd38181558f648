/*
 * Data-driven Qt tests for the text helpers around amounts. They cover grouping and ungrouping
 * thousands, scaling typed amounts, fixed-decimal text, half-even and half-away rounding, the
 * right-to-left separator form and several small formatting helpers. Each _data slot fills a
 * table, and the matching slot replays its rows through one helper with QCOMPARE.
 * persianSeparatorsReadBack ties three helpers together: text grouped by GroupThousands and
 * rewritten by PersianSeparators must come back unchanged through UngroupNumber. It must also give
 * the same ScaledAmount as the plain text.
 */
#include "foundation/number_text.h"

#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;
using namespace foundation;

class TestNumberText : public QObject {
    Q_OBJECT
private slots:
    void groupThousands_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("grouped");
        QTest::newRow("three digits") << u"123"_s << u"123"_s;
        QTest::newRow("four digits") << u"1234"_s << u"1,234"_s;
        QTest::newRow("six digits") << u"123456"_s << u"123,456"_s;
        QTest::newRow("seven digits") << u"1000000"_s << u"1,000,000"_s;
        // Only the integer part is grouped, and digits after the point stay as written.
        QTest::newRow("fraction not grouped") << u"1234567.891"_s << u"1,234,567.891"_s;
        QTest::newRow("minus") << u"-1000"_s << u"-1,000"_s;
        // A leading sign of either kind stays in front of the first group.
        QTest::newRow("plus") << u"+1000"_s << u"+1,000"_s;
        QTest::newRow("minus and fraction") << u"-1234567.5"_s << u"-1,234,567.5"_s;
        QTest::newRow("fraction only") << u".5"_s << u".5"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void groupThousands()
    {
        QFETCH(QString, text);
        QFETCH(QString, grouped);
        QCOMPARE(GroupThousands(text), grouped);
    }

    void ungroupNumber_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("plain");
        QTest::newRow("commas") << u"1,234,567"_s << u"1234567"_s;
        QTest::newRow("leading minus") << u"-1,000"_s << u"-1000"_s;
        QTest::newRow("trailing minus") << u"1,000-"_s << u"-1000"_s;
        // In the reversed form the groups run lowest first, so 567ر234ر1 reads back as 1234567.
        QTest::newRow("reversed groups") << u"567ر234ر1"_s << u"1234567"_s;
        // A trailing minus is moved to the front of the plain result.
        QTest::newRow("reversed groups, trailing minus") << u"234ر1-"_s << u"-1234"_s;
        QTest::newRow("fraction") << u"1,234.5"_s << u"1234.5"_s;
        QTest::newRow("empty") << QString() << QString();
    }
    void ungroupNumber()
    {
        QFETCH(QString, text);
        QFETCH(QString, plain);
        QCOMPARE(UngroupNumber(text), plain);
    }

    void scaledAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("scaled");
        // The amount is scaled by 10,000: 12.5 becomes 125000 and 1,234 becomes 12,340,000.
        QTest::newRow("12.5") << u"12.5"_s << 125000.0;
        QTest::newRow("grouped") << u"1,234"_s << 12340000.0;
        QTest::newRow("negative") << u"-2.5"_s << -25000.0;
        QTest::newRow("trailing minus") << u"1,234-"_s << -12340000.0;
        QTest::newRow("reversed groups") << u"567ر234ر1"_s << 12345670000.0;
        QTest::newRow("empty") << QString() << 0.0;
        // Halves are decided on the digits written, not on the nearest binary fraction.
        QTest::newRow("half to even, down") << u"0.00005"_s << 0.0;
        QTest::newRow("half to even, up") << u"0.00015"_s << 2.0;
        // Any digit past the half puts it above half, so 0.51 rounds to 1.
        QTest::newRow("above half") << u"0.000051"_s << 1.0;
        // The expected 1234567890123456 is below 2^53, so a double can hold the scaled result
        // exactly.
        QTest::newRow("large amount exact") << u"123,456,789,012.3456"_s << 1234567890123456.0;
        // Exponent notation is read: 1e3 is 1000, scaled to 10,000,000.
        QTest::newRow("exponent form") << u"1e3"_s << 10000000.0;
        // Text with no number scales to 0.
        QTest::newRow("no number") << u"abc"_s << 0.0;
    }
    void scaledAmount()
    {
        QFETCH(QString, text);
        QFETCH(double, scaled);
        QCOMPARE(ScaledAmount(text), scaled);
    }

    void decimalText_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Rounding 1.996 to two places carries into the integer and gives 2.00. A fraction of all
        // zeros is then dropped, while a nonzero one such as 1.5 is padded to 1.50.
        QTest::newRow("carry into the integer") << 2 << 1.996 << u"2"_s;
        QTest::newRow("padded fraction") << 2 << 1.5 << u"1.50"_s;
        QTest::newRow("2.5 to even") << 0 << 2.5 << u"2"_s;
        QTest::newRow("3.5 to even") << 0 << 3.5 << u"4"_s;
        // Zeros right after the point are kept: 0.05 with three places is 0.050.
        QTest::newRow("leading zeros of the fraction") << 3 << 0.05 << u"0.050"_s;
        QTest::newRow("whole value") << 2 << 5.0 << u"5"_s;
        QTest::newRow("5.1") << 2 << 5.1 << u"5.10"_s;
        QTest::newRow("negative") << 2 << -1.5 << u"-1.50"_s;
        // -0.001 rounds to zero and the sign is not kept, so the text is 0, not -0.
        QTest::newRow("negative that rounds to zero") << 2 << -0.001 << u"0"_s;
        QTest::newRow("zero") << 3 << 0.0 << u"0"_s;
        // Neither 1.015 nor 1.025 is exactly representable as a double, yet both are treated as
        // the halves they were typed as. Half-even sends both to 1.02.
        QTest::newRow("1.015 is a half (even: 1.02)") << 2 << 1.015 << u"1.02"_s;
        QTest::newRow("1.025 is a half (even: 1.02)") << 2 << 1.025 << u"1.02"_s;
        // .125 is an exact half even in binary, and the even neighbour 123456789.12 wins.
        QTest::newRow("large") << 2 << 123456789.125 << u"123456789.12"_s;
    }
    void decimalText()
    {
        QFETCH(int, decimals);
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(DecimalText(decimals, value), text);
    }

    void rounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("halfEven");
        QTest::addColumn<qint64>("halfAway");
        // Half-even sends 2.5 to 2 and -2.5 to -2, while half-away gives 3 and -3. The two modes
        // differ only on exact halves whose lower neighbour is even.
        QTest::newRow("2.5") << 2.5 << qint64(2) << qint64(3);
        QTest::newRow("3.5") << 3.5 << qint64(4) << qint64(4);
        QTest::newRow("-2.5") << -2.5 << qint64(-2) << qint64(-3);
        QTest::newRow("0.5") << 0.5 << qint64(0) << qint64(1);
        QTest::newRow("below half") << 1.4999 << qint64(1) << qint64(1);
        QTest::newRow("above half") << -7.6 << qint64(-8) << qint64(-8);
        // 12345678901.5 lies between 12345678901 and 12345678902. The even one is 12345678902, so
        // both modes agree.
        QTest::newRow("large half") << 12345678901.5 << qint64(12345678902) << qint64(12345678902);
        // Values beyond the qint64 range are clamped to the qint64 maximum.
        QTest::newRow("too large: clamped")
            << 1e20 << std::numeric_limits<qint64>::max() << std::numeric_limits<qint64>::max();
    }
    void rounding()
    {
        QFETCH(double, value);
        QFETCH(qint64, halfEven);
        QFETCH(qint64, halfAway);
        QCOMPARE(roundHalfEven(value), halfEven);
        QCOMPARE(roundHalfAwayFromZero(value), halfAway);
    }

    void roundingToDecimals_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<double>("halfEven");
        QTest::addColumn<double>("halfAway");
        // 2.675 is stored just below the half; the typed value is what counts.
        QTest::newRow("2.675") << 2.675 << 2 << 2.68 << 2.68;
        // For 2.665, half-even keeps the even 2.66, while half-away gives 2.67. The negative row
        // mirrors this.
        QTest::newRow("2.665") << 2.665 << 2 << 2.66 << 2.67;
        QTest::newRow("-2.665") << -2.665 << 2 << -2.66 << -2.67;
        QTest::newRow("no decimals") << 2.5 << 0 << 2.0 << 3.0;
        // A negative count of decimals is treated as 0, rounding to a whole number.
        QTest::newRow("negative decimals act as 0") << 2.5 << -1 << 2.0 << 3.0;
        // A value already within the requested places comes back unchanged.
        QTest::newRow("nothing to round") << 1.25 << 3 << 1.25 << 1.25;
    }
    void roundingToDecimals()
    {
        QFETCH(double, value);
        QFETCH(int, decimals);
        QFETCH(double, halfEven);
        QFETCH(double, halfAway);
        QCOMPARE(roundHalfEven(value, decimals), halfEven);
        QCOMPARE(roundHalfAwayFromZero(value, decimals), halfAway);
    }

    void persianSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("from");
        QTest::addColumn<QChar>("to");
        QTest::addColumn<QString>("result");
        // The comma is replaced and the groups are written in reverse order, so 1,234 becomes
        // 234ر1.
        QTest::newRow("two groups") << u"1,234"_s << QChar(u',') << QChar(u'ر') << u"234ر1"_s;
        QTest::newRow("three groups") << u"1,234,567"_s << QChar(u',') << QChar(u'ر') << u"567ر234ر1"_s;
        QTest::newRow("no separator") << u"123"_s << QChar(u',') << QChar(u'ر') << u"123"_s;
        // A leading minus moves to the end of the reversed text.
        QTest::newRow("minus moves to the end") << u"-1,234"_s << QChar(u',') << QChar(u'ر') << u"234ر1-"_s;
        QTest::newRow("five groups") << u"12,345,678,901,234"_s << QChar(u',') << QChar(u'ر')
                                     << u"234ر901ر678ر345ر12"_s;
        // With '.' as the replacement, the groups keep their order and only the separator changes.
        QTest::newRow("plain replacement") << u"1,234"_s << QChar(u',') << QChar(u'.') << u"1.234"_s;
    }
    void persianSeparators()
    {
        QFETCH(QString, text);
        QFETCH(QChar, from);
        QFETCH(QChar, to);
        QFETCH(QString, result);
        QCOMPARE(PersianSeparators(text, from, to), result);
    }

    // What a right-to-left grid shows must read back as the number that was put in.
    void persianSeparatorsReadBack_data()
    {
        QTest::addColumn<QString>("plain");
        QTest::newRow("small") << u"7"_s;
        QTest::newRow("thousands") << u"1234"_s;
        QTest::newRow("negative") << u"-1234567"_s;
        QTest::newRow("fraction") << u"1234567.25"_s;
        QTest::newRow("negative fraction") << u"-98765.5"_s;
    }
    void persianSeparatorsReadBack()
    {
        QFETCH(QString, plain);
        // The negative and fraction rows check that the sign and the point survive both rewrites
        // and the read-back.
        const QString shown = PersianSeparators(GroupThousands(plain), u',', u'ر');
        QCOMPARE(UngroupNumber(shown), plain);
        // ScaledAmount must read the displayed form directly and give the same scaled amount as
        // the plain text.
        QCOMPARE(ScaledAmount(shown), ScaledAmount(plain));
    }

    void signedAmountText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        // Negative amounts are shown grouped in parentheses, without a minus.
        QTest::newRow("negative") << -1500.0 << u"(1,500)"_s;
        QTest::newRow("positive") << 1500.0 << u"1,500"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        // Negative zero prints as 0, without parentheses.
        QTest::newRow("negative zero") << -0.0 << u"0"_s;
        QTest::newRow("fraction") << -1234567.5 << u"(1,234,567.5)"_s;
    }
    void signedAmountText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(SignedAmountText(value), text);
    }

    void floatText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 1500.0 << u"1500"_s;
        QTest::newRow("fraction") << 0.1 << u"0.1"_s;
        // 0.1 + 0.2 is not exactly 0.3 as a double, yet the text must be 0.3 and not the longer
        // exact form.
        QTest::newRow("15 significant digits") << 0.1 + 0.2 << u"0.3"_s;
        QTest::newRow("negative") << -12.25 << u"-12.25"_s;
    }
    void floatText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(FloatText(value), text);
    }

    void padLeftZeros_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("padded");
        QTest::newRow("padded") << u"7"_s << 3 << u"007"_s;
        // Text already longer than the length is returned unchanged, not cut.
        QTest::newRow("longer stays") << u"1234"_s << 3 << u"1234"_s;
        // Empty text is padded to all zeros.
        QTest::newRow("empty") << QString() << 2 << u"00"_s;
    }
    void padLeftZeros()
    {
        QFETCH(QString, text);
        QFETCH(int, length);
        QFETCH(QString, padded);
        QCOMPARE(PadLeftZeros(text, length), padded);
    }

    void variantTextOr_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("defaultValue");
        QTest::addColumn<QString>("text");
        // An invalid QVariant gives the default, turned into text.
        QTest::newRow("no value") << QVariant() << 0 << u"0"_s;
        QTest::newRow("database NULL of an integer column")
            << QVariant(QMetaType::fromType<int>()) << 7 << u"7"_s;
        // An empty string falls back to the default as well.
        QTest::newRow("empty text") << QVariant(QString()) << 5 << u"5"_s;
        QTest::newRow("text") << QVariant(u"abc"_s) << 5 << u"abc"_s;
        QTest::newRow("integer") << QVariant(12) << 0 << u"12"_s;
        // Integer zero is a real value, so it does not fall back to the default.
        QTest::newRow("integer zero is a value") << QVariant(0) << 9 << u"0"_s;
        QTest::newRow("double") << QVariant(12.5) << 0 << u"12.5"_s;
    }
    void variantTextOr()
    {
        QFETCH(QVariant, value);
        QFETCH(int, defaultValue);
        QFETCH(QString, text);
        QCOMPARE(VariantTextOr(value, defaultValue), text);
    }

    void boolAndBlankTexts()
    {
        QCOMPARE(BoolText(true), u"true"_s);
        QCOMPARE(BoolText(false), u"false"_s);
        // NonBlank looks past surrounding whitespace, including tabs, and a null string counts as
        // blank.
        QVERIFY(NonBlank(u" x "_s));
        QVERIFY(!NonBlank(u"  \t "_s));
        QVERIFY(!NonBlank(QString()));
    }
};

// QTEST_GUILESS_MAIN runs the slots with a core application and no GUI.
QTEST_GUILESS_MAIN(TestNumberText)
#include "tst_number_text.moc"
