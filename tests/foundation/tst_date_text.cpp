/*
 * Table-driven checks for the date-text routines. IsDate rewrites typed text into the fixed
 * yyyy/mm/dd form, but only when it accepts it. IsDateText only judges its text and leaves it
 * alone. HasBadDateSeparators flags anything not already in full form, and ReportRangeCaption
 * turns a report's from/to pair into a caption. Each _data slot lists its cases as rows and its
 * twin slot fetches them, so a new case is one more newRow line.
 */
#include "foundation/date_text.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace foundation;

class TestDateText : public QObject {
    Q_OBJECT
private slots:
    void isDate_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        // For refused rows the result equals the typed text, which shows that IsDate never leaves
        // a half-rewritten text behind when it says no.
        QTest::addColumn<QString>("result"); // the text afterwards
        QTest::newRow("dashes") << u"1401-5-3"_s << true << u"1401/05/03"_s;
        QTest::newRow("dots") << u"1401.5.3"_s << true << u"1401/05/03"_s;
        QTest::newRow("already in form") << u"1401/05/03"_s << true << u"1401/05/03"_s;
        // The year is recognised by its four digits even when it comes last.
        QTest::newRow("day first") << u"3/5/1401"_s << true << u"1401/05/03"_s;
        // Short years gain 1400: 99 becomes 1499 here and 1 becomes 1401 in the next row.
        QTest::newRow("two-digit year") << u"99/1/1"_s << true << u"1499/01/01"_s;
        QTest::newRow("one-digit year") << u"1/5/3"_s << true << u"1401/05/03"_s;
        // Shahrivar (month 6) has 31 days, while Mehr (month 7) in the next row has only 30.
        QTest::newRow("31 Shahrivar") << u"1401/6/31"_s << true << u"1401/06/31"_s;
        QTest::newRow("31 Mehr refused") << u"1401/7/31"_s << false << u"1401/7/31"_s;
        QTest::newRow("third separator refused") << u"1401/5/3/1"_s << false << u"1401/5/3/1"_s;
        QTest::newRow("one separator refused") << u"1401/05"_s << false << u"1401/05"_s;
        QTest::newRow("mixed separators refused") << u"1401-5/3"_s << false << u"1401-5/3"_s;
        QTest::newRow("letter refused") << u"1401/5/a"_s << false << u"1401/5/a"_s;
        QTest::newRow("three-digit year refused") << u"403/5/3"_s << false << u"403/5/3"_s;
        // A longer year would break the fixed width dates are compared by.
        QTest::newRow("five-digit year refused") << u"14010/5/3"_s << false << u"14010/5/3"_s;
        QTest::newRow("month 13 refused") << u"1401/13/1"_s << false << u"1401/13/1"_s;
        QTest::newRow("day 32 refused") << u"1401/1/32"_s << false << u"1401/1/32"_s;
        // The digits overflow any int, and the row still expects a refusal, so the day must not
        // wrap into a small valid number.
        QTest::newRow("huge day does not overflow")
            << u"1401/1/99999999999999"_s << false << u"1401/1/99999999999999"_s;
        // Days that do not exist are no longer let through.
        QTest::newRow("month 0 refused (no such month)") << u"1401/00/05"_s << false << u"1401/00/05"_s;
        QTest::newRow("day 0 refused (no such day)") << u"1401/05/00"_s << false << u"1401/05/00"_s;
        // 1403 is leap and 1404 is common, so only the first has a 30th of Esfand.
        QTest::newRow("30 Esfand 1403 accepted: leap (official calendar)")
            << u"1403/12/30"_s << true << u"1403/12/30"_s;
        QTest::newRow("30 Esfand 1404 refused: common year") << u"1404/12/30"_s << false << u"1404/12/30"_s;
        QTest::newRow("day first, 30 Esfand 1403") << u"30/12/1403"_s << true << u"1403/12/30"_s;
        // A null text is refused and stays null.
        QTest::newRow("empty text is no date") << QString() << false << QString();
        // Fast entry and the Persian keyboard: what the grid and the boxes take alike.
        QTest::newRow("eight digits") << u"14050922"_s << true << u"1405/09/22"_s;
        // Persian and Arabic-Indic digits come out as ASCII digits in the accepted form.
        QTest::newRow("eight Persian digits") << u"۱۴۰۵۰۹۲۲"_s << true << u"1405/09/22"_s;
        QTest::newRow("Persian digits with separators") << u"۱۴۰۳/۵/۱۰"_s << true << u"1403/05/10"_s;
        QTest::newRow("Arabic-Indic digits") << u"١٤٠٣/٠٥/١٠"_s << true << u"1403/05/10"_s;
        QTest::newRow("eight digits, 31 Mehr refused") << u"14030731"_s << false << u"14030731"_s;
        QTest::newRow("eight digits, month 0 refused") << u"14030005"_s << false << u"14030005"_s;
        // Only exactly eight bare digits are split; seven or nine are refused.
        QTest::newRow("seven digits refused") << u"1403051"_s << false << u"1403051"_s;
        QTest::newRow("nine digits refused") << u"140305100"_s << false << u"140305100"_s;
        // A refused text keeps its Persian digits, so digit conversion happens only on acceptance.
        QTest::newRow("Persian 31 Mehr refused") << u"۱۴۰۳/۰۷/۳۱"_s << false << u"۱۴۰۳/۰۷/۳۱"_s;
    }
    void isDate()
    {
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(QString, result);
        // IsDate may rewrite the string it is given, so it works on a copy and the copy is
        // compared with the expected text afterwards.
        QString text = typed;
        QCOMPARE(IsDate(text), accepted);
        QCOMPARE(text, result);
    }

    // IsDateText takes the short and day-first forms too, but it applies the same calendar rules
    // on month, day, year and Esfand 30.
    void isDateText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("short form") << u"1401/5/3"_s << true;
        QTest::newRow("full form") << u"1401/07/30"_s << true;
        QTest::newRow("day first") << u"3-5-1401"_s << true;
        QTest::newRow("month 0") << u"1401/00/05"_s << false;
        QTest::newRow("day 0") << u"1401/05/00"_s << false;
        QTest::newRow("year 0") << u"0/05/03"_s << false;
        QTest::newRow("month 13") << u"1401/13/05"_s << false;
        QTest::newRow("31 Mehr refused (no such day)") << u"1401/07/31"_s << false;
        QTest::newRow("30 Esfand 1403 (leap)") << u"1403/12/30"_s << true;
        QTest::newRow("30 Esfand 1404 (common)") << u"1404/12/30"_s << false;
        QTest::newRow("one separator") << u"1401/05"_s << false;
    }
    void isDateText()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        const QString before = text;
        QCOMPARE(IsDateText(text), accepted);
        // Comparing with the saved text proves IsDateText never rewrites what it checks, even when
        // it accepts.
        QCOMPARE(text, before);
    }

    void hasBadDateSeparators_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bad");
        QTest::newRow("good") << u"1401/05/03"_s << false;
        QTest::newRow("dashes") << u"1401-05-03"_s << true;
        // A valid but unpadded date still counts as bad: only the full yyyy/mm/dd form with
        // slashes passes.
        QTest::newRow("short form") << u"1401/5/3"_s << true;
        QTest::newRow("second separator misplaced") << u"1401/05-03"_s << true;
        QTest::newRow("empty") << QString() << true;
    }
    void hasBadDateSeparators()
    {
        QFETCH(QString, text);
        QFETCH(bool, bad);
        QCOMPARE(HasBadDateSeparators(text), bad);
    }

    void reportRangeCaption_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("caption");
        // The same day on both ends gives one long date; different days give both long dates, each
        // after its own label.
        QTest::newRow("one day") << u"1404/01/01"_s << u"1404/01/01"_s << u"جمعه 1 فروردين 1404"_s;
        QTest::newRow("range") << u"1404/01/01"_s << u"1404/01/05"_s
                               << u"از تاريخ: جمعه 1 فروردين 1404    تا تاريخ: سه شنبه 5 فروردين 1404"_s;
    }
    void reportRangeCaption()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, caption);
        ReportParams params;
        params.fromDate = from;
        params.toDate = to;
        QCOMPARE(ReportRangeCaption(params), caption);
    }

    void openRangeCaptionNamesBothBounds()
    {
        // A default ReportParams has empty bounds, and the caption still names both ends, as 1
        // Farvardin 1301 and 29 Esfand 8499.
        const QString caption = ReportRangeCaption(ReportParams{});
        QVERIFY(caption.startsWith(u"از تاريخ: "_s));
        QVERIFY(caption.contains(u" 1 فروردين 1301"_s));
        QVERIFY(caption.endsWith(u" 29 اسفند 8499"_s));
    }
};

QTEST_GUILESS_MAIN(TestDateText)
#include "tst_date_text.moc"
