/*
 * Tests the received and issued cheque list reports. Each data row builds fresh books with the
 * fixture parties and saves a fixed set of cheques, four received or four issued. It then asks for
 * one list kind over a date range, optionally limited to an account or an account span. The
 * report's title, its row numbers in order and its closing text or amount total are compared with
 * the expected values. Every cheque's amount is its number times 1000, so each expected total can
 * be read from the listed row numbers.
 */
#include "money/cheque_fixture.h"
#include "money/cheque_lists.h"
#include "money/issued_cheques.h"
#include "money/received_cheques.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using namespace chequefixture;
using money::ChequeListRange;
using money::IssuedList;
using money::ReceivedList;
using money::ReceivedStatus;

// These metatype declarations let the list kinds and the range struct be used as QTest data
// columns and read back with QFETCH.
Q_DECLARE_METATYPE(money::ReceivedList)
Q_DECLARE_METATYPE(money::IssuedList)
Q_DECLARE_METATYPE(money::ChequeListRange)

namespace {

// Received: 1 in hand (due 06/01), 2 deposited in the bank (due 04/01), 3 spent to the
// consignor (due 05/01), 4 received from the consignor and returned (due 07/01).
void addReceived(const db::Books& books)
{
    money::ReceivedCheques cheques(books);
    // The received date is "1403/03/0" followed by the cheque number, so cheques 1 to 4 are
    // received on 03/01 to 03/04; the number must stay a single digit for that date to be well
    // formed.
    const auto add = [&](const QString& no, const QString& drawer, const QString& due, ReceivedStatus status,
                         const QString& receiver, const QString& kharj) {
        money::ReceivedCheque c;
        c.checkNo = no;
        c.accCust1 = drawer;
        c.bankName = u"ملت"_s;
        c.amount = no.toLongLong() * 1000;
        c.checkDate = due;
        c.daryaftDate = u"1403/03/0"_s + no;
        c.status = status;
        c.accCust2 = receiver;
        c.kharjDate = kharj;
        QVERIFY(cheques.save(c).saved());
    };
    add(u"1"_s, Customer, u"1403/06/01"_s, ReceivedStatus::InHand, {}, {});
    add(u"2"_s, Customer, u"1403/04/01"_s, ReceivedStatus::InBank, Bank, u"1403/03/10"_s);
    add(u"3"_s, Customer, u"1403/05/01"_s, ReceivedStatus::Spent, Consignor, u"1403/03/11"_s);
    add(u"4"_s, Consignor, u"1403/07/01"_s, ReceivedStatus::Returned, Consignor, u"1403/03/12"_s);
}

// The arguments are the start date, the end date, an account and an end account; both accounts
// default to empty, and the bank list uses them as a span from 120001 to 129999.
ChequeListRange range(const QString& from, const QString& to, const QString& acc = {},
                      const QString& toAcc = {})
{
    return {from, to, acc, toAcc};
}

// Today's date and the business name are fixed so the report headings come out the same on every
// run.
accounting::StatementContext context()
{
    accounting::StatementContext c;
    c.today = u"1403/08/01"_s;
    c.businessName = u"حجره نمونه"_s;
    return c;
}

// Reads the first cell of each row in the first table; since row numbers equal cheque numbers, the
// result shows which cheques were listed and in what order.
QList<qint64> radifs(const report::Report& r)
{
    QList<qint64> list;
    for (const QVariantList& row : r.tables.first().rows)
        list.append(row.first().toLongLong());
    return list;
}

} // namespace

class TestChequeLists : public QObject {
    Q_OBJECT

private slots:
    void receivedListSelectsAndOrders_data();
    void receivedListSelectsAndOrders();
    void issuedListSelectsAndTotals_data();
    void issuedListSelectsAndTotals();
};

void TestChequeLists::receivedListSelectsAndOrders_data()
{
    QTest::addColumn<ReceivedList>("kind");
    QTest::addColumn<ChequeListRange>("range");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<qint64>>("rows");
    QTest::addColumn<QString>("closing");

    const ChequeListRange year = range(u"1403/01/01"_s, u"1403/12/29"_s);
    // The range 03/02..03/04 matches the received dates of cheques 2 to 4, not their due dates;
    // they are ordered by due date 04/01, 05/01, 07/01, and 2+3+4 gives 9,000.
    QTest::newRow("all by due date") << ReceivedList::AllByCheckDate
                                     << range(u"1403/03/02"_s, u"1403/03/04"_s) << u"چکها به ترتيب تاريخ چک"_s
                                     << QList<qint64>{2, 3, 4} << u"جمع 3 عدد چک: 9,000"_s;
    // The due dates 06/01, 05/01 and 07/01 fall inside 05/01..07/01 with both ends included; 1+3+4
    // gives 8,000.
    QTest::newRow("all by row, due in range")
        << ReceivedList::AllByRadif << range(u"1403/05/01"_s, u"1403/07/01"_s) << u"کليه چکها به ترتيب رديف"_s
        << QList<qint64>{1, 3, 4} << u"جمع 3 عدد چک: 8,000"_s;
    // Of the four cheques only cheque 1 has the InHand status.
    QTest::newRow("in hand by due date: not the deposited one")
        << ReceivedList::InHandByCheckDate << year << u"چکهاي موجود به ترتيب تاريخ چک"_s << QList<qint64>{1}
        << u"جمع 1 عدد چک: 1,000"_s;
    // Cheques 3 and 4 were spent on 03/11 and 03/12; the returned cheque 4 is still listed, and
    // 3+4 gives 7,000.
    QTest::newRow("spent by spending date")
        << ReceivedList::SpentByKharjDate << range(u"1403/03/11"_s, u"1403/03/12"_s)
        << u"چکهاي خرج شده به ترتيب تاريخ خرج"_s << QList<qint64>{3, 4} << u"جمع 2 عدد چک: 7,000"_s;
    // The Customer drew cheques 1, 2 and 3, which are ordered by due date as 2, 3, 1; 2+3+1 gives
    // 6,000.
    QTest::newRow("of a drawer") << ReceivedList::OfDrawer
                                 << range(u"1403/01/01"_s, u"1403/12/29"_s, Customer)
                                 << u"چکهاي دريافتي از خريدار"_s << QList<qint64>{2, 3, 1}
                                 << u"جمع 3 عدد چک: 6,000"_s;
    // Only cheque 2 is InBank, and its receiver is expected to fall inside the account span.
    QTest::newRow("waiting in the banks")
        << ReceivedList::WaitingInBank << range(u"1403/01/01"_s, u"8499/01/01"_s, u"120001"_s, u"129999"_s)
        << u"ليست چکهاي منتظر وصول در بانک"_s << QList<qint64>{2} << u"جمع 1 عدد چک: 2,000"_s;
    QTest::newRow("spent to one receiver")
        << ReceivedList::SpentToReceiver << range(u"1403/01/01"_s, u"1403/12/29"_s, Consignor)
        << u"چکهاي خرج شده به صاحب بار يک"_s << QList<qint64>{3, 4} << u"جمع 2 عدد چک: 7,000"_s;
}

void TestChequeLists::receivedListSelectsAndOrders()
{
    QFETCH(ReceivedList, kind);
    QFETCH(ChequeListRange, range);
    QFETCH(QString, title);
    QFETCH(QList<qint64>, rows);
    QFETCH(QString, closing);

    testsupport::TempBooks temp;
    addParties(temp.books());
    addReceived(temp.books());
    const report::Report r = money::receivedChequeList(temp.books(), kind, range, context());
    QCOMPARE(r.title, title);
    QCOMPARE(radifs(r), rows);
    QCOMPARE(r.footerTexts.last().text, closing);
    // Every received-list kind has the same 8 columns.
    QCOMPARE(r.tables.first().columns.size(), 8);
}

void TestChequeLists::issuedListSelectsAndTotals_data()
{
    QTest::addColumn<IssuedList>("kind");
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<qint64>>("rows");
    QTest::addColumn<qint64>("total");

    // Cheque 4 falls due in 1404, after the range, so it appears in no row; the other lists are
    // ordered by due date, 05/01, 05/15 and 06/01.
    QTest::newRow("passed") << IssuedList::Passed << QString() << u"چکهاي صادره پاس شده"_s << QList<qint64>{2}
                            << qint64(2000);
    QTest::newRow("not passed") << IssuedList::Unpassed << QString() << u"چکهاي صادره پاس نشده"_s
                                << QList<qint64>{3, 1} << qint64(4000);
    QTest::newRow("all") << IssuedList::All << QString() << u"کليه چکهاي صادره"_s << QList<qint64>{3, 2, 1}
                         << qint64(6000);
    QTest::newRow("of a bank") << IssuedList::OfBank << OtherBank << u"چکهاي صادره از بانک صادرات"_s
                               << QList<qint64>{3} << qint64(3000);
    QTest::newRow("for a payee") << IssuedList::OfPayee << OtherConsignor << u"چکهاي صادره براي صاحب بار دو"_s
                                 << QList<qint64>{2} << qint64(2000);
}

void TestChequeLists::issuedListSelectsAndTotals()
{
    QFETCH(IssuedList, kind);
    QFETCH(QString, accNo);
    QFETCH(QString, title);
    QFETCH(QList<qint64>, rows);
    QFETCH(qint64, total);

    testsupport::TempBooks temp;
    addParties(temp.books());
    money::IssuedCheques cheques(temp.books());
    const auto add = [&](int no, const QString& bank, const QString& payee, const QString& due, bool passed) {
        money::IssuedCheque c;
        c.checkNo = QString::number(no);
        c.sodoorDate = u"1403/04/01"_s;
        c.accBank = bank;
        c.accCust = payee;
        c.amount = no * 1000;
        c.checkDate = due;
        c.passed = passed;
        QVERIFY(cheques.save(c).saved());
    };
    add(1, Bank, Consignor, u"1403/06/01"_s, false);
    add(2, Bank, OtherConsignor, u"1403/05/15"_s, true);
    add(3, OtherBank, Consignor, u"1403/05/01"_s, false);
    add(4, Bank, Consignor, u"1404/01/05"_s, false); // due after the range

    const report::Report r = money::issuedChequeList(
        temp.books(), kind, range(u"1403/01/01"_s, u"1403/12/29"_s, accNo), context());
    QCOMPARE(r.title, title);
    QCOMPARE(radifs(r), rows);
    QCOMPARE(r.rangeCaption, u"از تاريخ: 1403/01/01  تا تاريخ: 1403/12/29"_s);
    // The last cell of the totals row holds the amount total.
    QCOMPARE(report::totalsRow(r.tables.first()).last().toLongLong(), total);
}

// GUILESS_MAIN is enough here because the tests only build reports and use no widgets.
QTEST_GUILESS_MAIN(TestChequeLists)
#include "tst_cheque_lists.moc"
