/*
 * Tests the daily credit statement on a market day worked out by hand in temporary books. It also
 * tests the day count between Persian-calendar dates and the way amounts are written. addMarketDay
 * fills the books once per test with accounts, earlier balances, the day's sales, receipts and a
 * consignor's line. addSaleLine writes the sale lines that carry price, weight and quantity. Both
 * statement tests start on 1403/05/10: one ends on that day, the other leaves the end open so a
 * line on 05/11 also counts.
 */
#include "accounting/daily_credit.h"
#include "balance_rows.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Journal::ensureDocument gives the document number for the date. The line is stored as type 'F'
// with LadingNo 1, and its Fi, Weight and Quantity show up in the row text as "50,000 - 40 - 4 -
// فروش".
void addSaleLine(const db::Books& books, const QString& date, const QString& accNo, qint64 bed, qint64 bes,
                 const QString& sharh, double fi, double weight, double quantity)
{
    const int sanadNo = accounting::Journal(books).ensureDocument(date);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type, LadingNo, Fi, Weight, Quantity) "
                    u"values (?, ?, ?, ?, ?, 'F', 1, ?, ?, ?)"_s,
                {sanadNo, accNo, sharh, bed, bes, fi, weight, quantity});
}

// The market day 1403/05/10, worked by hand:
//   300002 بهرام  owed 1,000,000 (04/19); buys 2,000,000 on credit, pays 500,000 at the load
//   300003 کاظم   owes 300,000 from 04/20 (three weeks) and does nothing
//   300004 لادن   owed 400,000; pays 700,000 in cash: 300,000 to its credit
//   300005 صفر    owed 100,000; pays it: nothing left, not listed
//   500002 a consignor paid on the day: outside the range
void addMarketDay(const db::Books& books)
{
    for (const auto& [accNo, name] : QList<std::pair<QString, QString>>{{u"300002"_s, u"بهرام"_s},
                                                                        {u"300003"_s, u"کاظم"_s},
                                                                        {u"300004"_s, u"لادن"_s},
                                                                        {u"300005"_s, u"صفر"_s},
                                                                        {u"500002"_s, u"صاحب بار"_s}})
        testrows::addAccount(books, accNo, name);
    // Only 300002 gets a mobile number. It appears in parentheses in that customer's
    // brought-forward row, and لادن's row has none.
    db::ExecSQL(books, u"update "_s + books.yearTable(db::tables::Accounts) +
                           u" set MobileNo = '09120000000' "
                           u"where Accno = '300002'"_s);
    testrows::addLine(books, u"1403/04/19"_s, u"300002"_s, 1000000, 0, u"F"_s);
    // The 2,000,000 on the Bed side is the only sale of the day, so it is both bahram.todaysCredit
    // and summary.todaysCredit.
    addSaleLine(books, u"1403/05/10"_s, u"300002"_s, 2000000, 0, u"فروش"_s, 50000, 40, 4);
    // Paid at the load: it appears as the row amount -500,000 and as summary.paidAtLoad.
    addSaleLine(books, u"1403/05/10"_s, u"300002"_s, 0, 500000, u"پاي بار"_s, 0, 0, 0);
    testrows::addLine(books, u"1403/04/20"_s, u"300003"_s, 300000, 0, u"F"_s);
    testrows::addLine(books, u"1403/03/01"_s, u"300004"_s, 400000, 0, u"F"_s);
    // This 700,000 and صفر's 100,000 make up summary.receipts of 800,000.
    testrows::addLine(books, u"1403/05/10"_s, u"300004"_s, 0, 700000, u"D"_s, 100001);
    testrows::addLine(books, u"1403/02/01"_s, u"300005"_s, 100000, 0, u"F"_s);
    testrows::addLine(books, u"1403/05/10"_s, u"300005"_s, 0, 100000, u"D"_s, 100001);
    // 500002 lies outside the customer accounts, so its 900,000 is not counted and
    // summary.payments stays 0.
    testrows::addLine(books, u"1403/05/10"_s, u"500002"_s, 900000, 0, u"D"_s, 100001);
    // The period ends on 05/10, so this line of 5 is ignored here but counted by
    // periodOfSeveralDays.
    testrows::addLine(books, u"1403/05/11"_s, u"300003"_s, 5, 0, u"F"_s); // after the period
}

} // namespace

class TestDailyCredit : public QObject {
    Q_OBJECT

private slots:
    void marketDays_data();
    void marketDays();
    void amountText_data();
    void amountText();
    void marketDayStatement();
    void periodOfSeveralDays();
};

void TestDailyCredit::marketDays_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("days");
    // Months 4 and 8 have 31 and 30 days and month 12 has 29. For example, 04/20 to 04/31 is 11
    // days, then 10 more up to 05/10, giving 21.
    QTest::newRow("same month") << u"1403/05/01"_s << u"1403/05/10"_s << 9;
    QTest::newRow("across a month of 31") << u"1403/04/20"_s << u"1403/05/10"_s << 21;
    QTest::newRow("across a month of 30") << u"1403/08/25"_s << u"1403/09/05"_s << 10;
    QTest::newRow("across the year's end, 29 days in Esfand") << u"1402/12/20"_s << u"1403/01/05"_s << 14;
}

void TestDailyCredit::marketDays()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, days);
    QCOMPARE(accounting::marketDaysBetween(from, to), days);
}

void TestDailyCredit::amountText_data()
{
    QTest::addColumn<qint64>("amount");
    QTest::addColumn<QString>("text");
    // Amounts get thousands separators, negatives go in parentheses without a minus sign, and zero
    // is a plain "0".
    QTest::newRow("positive") << qint64(2500000) << u"2,500,000"_s;
    QTest::newRow("negative in parentheses") << qint64(-300000) << u"(300,000)"_s;
    QTest::newRow("zero") << qint64(0) << u"0"_s;
}

void TestDailyCredit::amountText()
{
    QFETCH(qint64, amount);
    QFETCH(QString, text);
    QCOMPARE(accounting::creditAmountText(amount), text);
}

void TestDailyCredit::marketDayStatement()
{
    testsupport::TempBooks temp;
    addMarketDay(temp.books());
    accounting::DailyCreditRequest request;
    request.fromDate = u"1403/05/10"_s;
    request.toDate = u"1403/05/10"_s;
    const accounting::DailyCreditStatement s = accounting::dailyCreditStatement(temp.books(), request);

    // Only two customers are listed. 300003 had no movement in the range, so it appears under
    // earlierDebtors. 300005 ends at zero, and 500002 lies outside the range.
    QCOMPARE(s.customers.size(), 2);
    const accounting::CreditCustomer& bahram = s.customers.at(0);
    QCOMPARE(bahram.accNo, u"300002"_s);
    QCOMPARE(bahram.rows.size(), 3);
    QVERIFY(bahram.rows.at(0).broughtForward);
    // The year is cut to two digits (1403 becomes 03), and the mobile number follows after two
    // spaces.
    QCOMPARE(bahram.rows.at(0).text, u"مانده از 03/04/19  (09120000000)"_s);
    QCOMPARE(bahram.rows.at(0).amount, qint64(1000000));
    QCOMPARE(bahram.rows.at(1).date, u" 03/05/10  "_s);
    QCOMPARE(bahram.rows.at(1).text, u"50,000 - 40 - 4 - فروش"_s);
    QCOMPARE(bahram.rows.at(1).amount, qint64(2000000));
    QCOMPARE(bahram.rows.at(2).text, u"پاي بار"_s);
    QCOMPARE(bahram.rows.at(2).amount, qint64(-500000));
    // 1,000,000 + 2,000,000 − 500,000 = 2,500,000. todaysCredit counts only the sale and not the
    // payment at the load.
    QCOMPARE(bahram.total, qint64(2500000));
    QCOMPARE(bahram.todaysCredit, qint64(2000000));

    const accounting::CreditCustomer& ladan = s.customers.at(1);
    QCOMPARE(ladan.accNo, u"300004"_s);
    // 400,000 − 700,000 = −300,000, which is in the customer's credit. With no sale on the day,
    // todaysCredit is 0.
    QCOMPARE(ladan.total, qint64(-300000));
    QCOMPARE(ladan.todaysCredit, qint64(0));
    QCOMPARE(ladan.rows.at(0).text, u"مانده از 03/03/01"_s); // no mobile number

    QCOMPARE(s.earlierDebtors.size(), 1);
    QCOMPARE(s.earlierDebtors.at(0).accNo, u"300003"_s);
    QCOMPARE(s.earlierDebtors.at(0).balance, qint64(300000));
    // From 04/20 to 05/10 is 21 days, which is 3 weeks.
    QCOMPARE(s.earlierDebtors.at(0).weeks, 3);

    // These are the balances from before the day: 1,000,000 + 300,000 + 400,000 + 100,000.
    QCOMPARE(s.summary.earlierTotal, qint64(1800000));
    QCOMPARE(s.summary.todaysCredit, qint64(2000000));
    QCOMPARE(s.summary.paidAtLoad, qint64(500000));
    QCOMPARE(s.summary.receipts, qint64(800000));
    QCOMPARE(s.summary.payments, qint64(0)); // the consignor's payment is outside the range
    QCOMPARE(s.summary.earlierDebtorsTotal, qint64(300000));
    // 1,800,000 + 2,000,000 − 500,000 − 800,000 + 0 = 2,500,000. It also equals the customer
    // totals (2,500,000 − 300,000) plus earlierDebtorsTotal (300,000).
    QCOMPARE(s.summary.grandTotal, qint64(2500000));
}

void TestDailyCredit::periodOfSeveralDays()
{
    testsupport::TempBooks temp;
    addMarketDay(temp.books());
    accounting::DailyCreditRequest request;
    // toDate is left empty.
    request.fromDate = u"1403/05/10"_s; // to the open end: the line of 05/11 counts too
    const accounting::DailyCreditStatement s = accounting::dailyCreditStatement(temp.books(), request);
    QStringList accNos;
    for (const accounting::CreditCustomer& c : s.customers)
        accNos.append(c.accNo);
    // کاظم moved on 05/11: a customer of the period, no longer an earlier debtor.
    QCOMPARE(accNos, (QStringList{u"300002"_s, u"300003"_s, u"300004"_s}));
    // 300,000 brought forward plus the 5 on 05/11 gives 300,005.
    QCOMPARE(s.customers.at(1).total, qint64(300005));
    QVERIFY(s.earlierDebtors.isEmpty());
    // With no earlier debtors left, the grand total is just the sum of the three customer totals.
    QCOMPARE(s.summary.grandTotal, qint64(2500000 + 300005 - 300000));
}

QTEST_GUILESS_MAIN(TestDailyCredit)
#include "tst_daily_credit.moc"
