/*
 * Checks NumberToPersian against expected number words through both the free function and the
 * static APersianNumber::NumberToPersian, which must give the same text on every row. The rows
 * cover units, teens, tens, hundreds, and the thousand, million and billion groups up to
 * 999,999,999,999, including groups that are zero. A negative number in range gets a leading sign
 * word. Anything at or beyond one trillion in magnitude comes back as plain digits.
 */
#include "foundation/persian_number.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace foundation;

class TestPersianNumber : public QObject {
    Q_OBJECT
private slots:
    void words_data()
    {
        QTest::addColumn<qint64>("n");
        QTest::addColumn<QString>("words");
        QTest::newRow("0") << qint64(0) << u"صفر"_s;
        QTest::newRow("10") << qint64(10) << u"ده"_s;
        QTest::newRow("19") << qint64(19) << u"نوزده"_s;
        QTest::newRow("20") << qint64(20) << u"بيست"_s;
        // Compound numbers join their parts with the same connector used in every later row, and
        // it must match character for character.
        QTest::newRow("21") << qint64(21) << u"بيست ويك"_s;
        QTest::newRow("100") << qint64(100) << u"يكصد"_s;
        QTest::newRow("105") << qint64(105) << u"يكصد وپنج"_s;
        QTest::newRow("110") << qint64(110) << u"يكصد وده"_s;
        QTest::newRow("999") << qint64(999) << u"نهصد ونود ونه"_s;
        QTest::newRow("1000") << qint64(1000) << u"يك هزار"_s;
        QTest::newRow("1001") << qint64(1001) << u"يك هزار ويك"_s;
        QTest::newRow("250000") << qint64(250000) << u"دويست وپنجاه هزار"_s;
        QTest::newRow("1234567") << qint64(1234567) << u"يك ميليون ودويست وسي وچهار هزار وپانصد وشصت وهفت"_s;
        QTest::newRow("2000000") << qint64(2000000) << u"دو ميليون"_s;
        QTest::newRow("12500000") << qint64(12500000) << u"دوازده ميليون وپانصد هزار"_s;
        QTest::newRow("1000000000") << qint64(1000000000) << u"يك ميليارد"_s;
        QTest::newRow("1000000001") << qint64(1000000001) << u"يك ميليارد ويك"_s;
        QTest::newRow("999999999999")
            << qint64(999999999999)
            << u"نهصد ونود ونه ميليارد ونهصد ونود ونه ميليون ونهصد ونود ونه هزار ونهصد ونود ونه"_s;
        // 5000000300 has empty million and thousand groups, and they add neither words nor an
        // extra connector.
        QTest::newRow("skipped groups") << qint64(5000000300) << u"پنج ميليارد وسيصد"_s;
        // Outside the words' range: a sign word, or the digits.
        QTest::newRow("negative") << qint64(-21) << u"منفي بيست ويك"_s;
        QTest::newRow("most negative in range")
            << qint64(-999999999999)
            << u"منفي نهصد ونود ونه ميليارد ونهصد ونود ونه ميليون ونهصد ونود ونه هزار ونهصد ونود ونه"_s;
        // One trillion is just past the range, so its digits are returned instead of words.
        QTest::newRow("one trillion: digits") << qint64(1000000000000) << u"1000000000000"_s;
        // The qint64 minimum has no positive counterpart, and it also comes back as digits with
        // its minus sign.
        QTest::newRow("far below range: digits")
            << std::numeric_limits<qint64>::min() << u"-9223372036854775808"_s;
    }
    void words()
    {
        QFETCH(qint64, n);
        QFETCH(QString, words);
        QCOMPARE(NumberToPersian(n), words);
        // The static member must give the same text as the free function.
        QCOMPARE(APersianNumber::NumberToPersian(n), words);
    }
};

QTEST_GUILESS_MAIN(TestPersianNumber)
#include "tst_persian_number.moc"
