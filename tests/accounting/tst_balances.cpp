/*
 * Checks balance lists, period, trial and group balances, the business position and the party-item
 * statements against one hand-worked set of lines in a temporary company. addBalances enters the
 * same accounts, lines and sales for most tests, and contextFor sets today, the manager flag and
 * the operator. The manager flag decides whether the income account 700001 is seen, and the
 * operator decides whose hand picks a list uses. The data-driven tests pass ranges, kinds, orders
 * and layouts as plain values and compare account-number lists, totals, report rows and laid-out
 * page text.
 */
#include "accounting/account_selection.h"
#include "accounting/balance_lists.h"
#include "accounting/balance_reports.h"
#include "accounting/statement_print.h"
#include "balance_rows.h"
#include "report/csv_export.h"
#include "report/report_layout.h"
#include "support/temp_books.h"

#include <QPdfWriter>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Seven accounts with a balance and one without, as worked by hand:
//   300002 بهرام   +2000 (01/05) −500 (02/01)        1,500 بد, last debit 01/05
//   300003 کاظم    +300 (03/10)                       300 بد   (Persian kaf)
//   300004 لادن    +100 (01/02) −100 (01/03) +70 (01/04)  70 بد
//   300005 یاسر    +50 (02/15), two credit sales without a price   50 بد
//   300006 صفر     +100 −100                          no balance
//   500002 احمد    −800 (01/05)                        800 بس, never debited
//   500003 زهره    +100 (01/10) −2100 (02/20)          2,000 بس
//   700001 income  −400 (01/20)                        400 بس
void addBalances(const db::Books& books)
{
    // Only these seven accounts are created here. 700001 receives a line but no addAccount call.
    const QList<std::pair<QString, QString>> accounts = {{u"300002"_s, u"بهرام"_s}, {u"300003"_s, u"کاظم"_s},
                                                         {u"300004"_s, u"لادن"_s},  {u"300005"_s, u"یاسر"_s},
                                                         {u"300006"_s, u"صفر"_s},   {u"500002"_s, u"احمد"_s},
                                                         {u"500003"_s, u"زهره"_s}};
    for (const auto& [accNo, name] : accounts)
        testrows::addAccount(books, accNo, name);
    // addLine takes the date, account, debit and credit, and optionally a type. For example,
    // 300002 nets 2,000 − 500 = 1,500 on the debit side, with its last debit on 01/05.
    testrows::addLine(books, u"1403/01/05"_s, u"300002"_s, 2000, 0, u"F"_s);
    testrows::addLine(books, u"1403/02/01"_s, u"300002"_s, 0, 500, u"D"_s);
    testrows::addLine(books, u"1403/03/10"_s, u"300003"_s, 300, 0, u"F"_s);
    testrows::addLine(books, u"1403/01/02"_s, u"300004"_s, 100, 0);
    testrows::addLine(books, u"1403/01/03"_s, u"300004"_s, 0, 100);
    testrows::addLine(books, u"1403/01/04"_s, u"300004"_s, 70, 0);
    testrows::addLine(books, u"1403/02/15"_s, u"300005"_s, 50, 0);
    testrows::addLine(books, u"1403/01/02"_s, u"300006"_s, 100, 0);
    testrows::addLine(books, u"1403/01/03"_s, u"300006"_s, 0, 100);
    testrows::addLine(books, u"1403/01/05"_s, u"500002"_s, 0, 800);
    testrows::addLine(books, u"1403/01/10"_s, u"500003"_s, 100, 0);
    testrows::addLine(books, u"1403/02/20"_s, u"500003"_s, 0, 2100);
    testrows::addLine(books, u"1403/01/20"_s, u"700001"_s, 0, 400, u"BB"_s);
    // All three sales sit on waybill 1 with status 1. The sales of 300005 include one with price
    // and sum 0, and they are what give 300005 the unpricedSales count of 2 that the lists check.
    balancerows::addItem(books, 1, u"سيب"_s);
    balancerows::addWaybill(books, 1, 1);
    balancerows::addSale(books, 1, u"1403/02/15"_s, u"300005"_s, 1, 2, 20, 0, 0);
    balancerows::addSale(books, 1, u"1403/02/15"_s, u"300005"_s, 1, 1, 10, 9, 90);
    balancerows::addSale(books, 1, u"1403/02/15"_s, u"300002"_s, 1, 1, 10, 10, 100); // priced
}

// The manager flag is 1 in most tests. 0 removes 700001 from lists, period balances and group
// balances, and operatorNo chooses which operator's stored picks a hand-picked list uses.
accounting::StatementContext contextFor(int managerFlag, int operatorNo = 1)
{
    accounting::StatementContext c;
    c.today = u"1403/05/01"_s;
    c.managerFlag = managerFlag;
    c.operatorNo = operatorNo;
    c.businessName = u"حجره نمونه"_s;
    return c;
}

// Keeps the list's own order, since the order tests compare sequences.
QStringList accNos(const accounting::BalanceList& list)
{
    QStringList result;
    for (const accounting::BalanceListRow& row : list.rows)
        result.append(row.accNo);
    return result;
}

} // namespace

class TestBalances : public QObject {
    Q_OBJECT

private slots:
    void balanceList_data();
    void balanceList();
    void balanceListTotalsAndRows();
    void balanceListLayouts_data();
    void balanceListLayouts();
    void handPickedAccounts();
    void twoColumnLayout_data();
    void twoColumnLayout();
    void periodBalances_data();
    void periodBalances();
    void trialBalanceTotals();
    void groupBalances_data();
    void groupBalances();
    void businessPosition();
    void partyItems_data();
    void partyItems();
};

void TestBalances::balanceList_data()
{
    using accounting::BalanceKind;
    using accounting::BalanceOrder;
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("managerFlag");
    QTest::addColumn<QStringList>("expected");
    // The kind and order travel as ints and are cast back to the enums in balanceList.
    const auto row = [](const char* name, const QString& f, const QString& t, BalanceKind k, BalanceOrder o,
                        int manager, const QStringList& e) {
        QTest::newRow(name) << f << t << int(k) << int(o) << manager << e;
    };
    // The customer with unpriced sales comes first in every order; kaf reads as the Arabic letter,
    // so کاظم stands before لادن.
    row("all by name", {}, {}, BalanceKind::All, BalanceOrder::Name, 1,
        {u"300005"_s, u"500002"_s, u"300002"_s, u"700001"_s, u"500003"_s, u"300003"_s, u"300004"_s});
    row("debtors by number", {}, {}, BalanceKind::Debtors, BalanceOrder::AccountNumber, 1,
        {u"300005"_s, u"300002"_s, u"300003"_s, u"300004"_s});
    // Creditors by balance come largest first: 2,000, 800, then 400.
    row("creditors by balance", {}, {}, BalanceKind::Creditors, BalanceOrder::Balance, 1,
        {u"500003"_s, u"500002"_s, u"700001"_s});
    // After the unpriced 300005, the order is that of the signed balance, with credit negative:
    // −2,000, −800, −400, 70, 300, 1,500.
    row("all by balance: creditors first, debtors last", {}, {}, BalanceKind::All, BalanceOrder::Balance, 1,
        {u"300005"_s, u"500003"_s, u"500002"_s, u"700001"_s, u"300004"_s, u"300003"_s, u"300002"_s});
    // Accounts never debited (500002, 700001) come first after 300005. The rest follow by last
    // debit date: 01/04, 01/05, 01/10, 03/10.
    row("all by last debit date", {}, {}, BalanceKind::All, BalanceOrder::LastDebitDate, 1,
        {u"300005"_s, u"500002"_s, u"700001"_s, u"300004"_s, u"300002"_s, u"500003"_s, u"300003"_s});
    // Manager flag 0 leaves 700001 out and keeps everything else in account-number order.
    row("income hidden from a user who is not a manager", {}, {}, BalanceKind::All,
        BalanceOrder::AccountNumber, 0,
        {u"300005"_s, u"300002"_s, u"300003"_s, u"300004"_s, u"500002"_s, u"500003"_s});
    // Short bounds act as code prefixes, so 30 to 30 covers group 30. 300006 is still missing,
    // because it has no balance.
    row("range 30 to 30", u"30"_s, u"30"_s, BalanceKind::All, BalanceOrder::AccountNumber, 1,
        {u"300005"_s, u"300002"_s, u"300003"_s, u"300004"_s});
    // A single digit works too: 5 to 7 spans groups 50 to 70.
    row("range 5 to 7", u"5"_s, u"7"_s, BalanceKind::All, BalanceOrder::AccountNumber, 1,
        {u"500002"_s, u"500003"_s, u"700001"_s});
    // Full codes give an exact range. Both ends are included.
    row("range 300003 to 300004", u"300003"_s, u"300004"_s, BalanceKind::All, BalanceOrder::AccountNumber, 1,
        {u"300003"_s, u"300004"_s});
}

void TestBalances::balanceList()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, kind);
    QFETCH(int, order);
    QFETCH(int, managerFlag);
    QFETCH(QStringList, expected);
    testsupport::TempBooks temp;
    addBalances(temp.books());
    accounting::BalanceListRequest request;
    request.range = {from, to};
    request.kind = accounting::BalanceKind(kind);
    request.order = accounting::BalanceOrder(order);
    const accounting::BalanceList list =
        accounting::BalanceLists(temp.books(), contextFor(managerFlag)).balanceList(request);
    QCOMPARE(accNos(list), expected);
}

// Covers only group 30, where every account is a debtor.
void TestBalances::balanceListTotalsAndRows()
{
    testsupport::TempBooks temp;
    addBalances(temp.books());
    accounting::BalanceListRequest request;
    request.order = accounting::BalanceOrder::AccountNumber;
    request.range = {u"30"_s, u"30"_s};
    const accounting::BalanceList list =
        accounting::BalanceLists(temp.books(), contextFor(1)).balanceList(request);
    // Totals of the rows listed: 1,500 + 300 + 70 + 50; of the year: the creditors 800 + 2,000 + 400 too.
    QCOMPARE(list.debtorCount, 4);
    // No creditor is in group 30, so the listed credit side stays empty even though the year has
    // 3,200 of credit.
    QCOMPARE(list.creditorCount, 0);
    QCOMPARE(list.debitTotal, qint64(1920));
    QCOMPARE(list.creditTotal, qint64(0));
    QCOMPARE(list.yearDebitTotal, qint64(1920));
    QCOMPARE(list.yearCreditTotal, qint64(3200));
    // Row 0 is 300005, first because of its unpriced sales, and shownName prefixes its name with
    // their count.
    QCOMPARE(list.rows.at(0).unpricedSales, 2);
    QCOMPARE(list.rows.at(0).shownName(), u"(2 بدون فی) یاسر"_s);
    QCOMPARE(list.rows.at(1).accOnvan, u"بهرام"_s);
    QCOMPARE(list.rows.at(1).unpricedSales, 0);
    QCOMPARE(list.rows.at(1).lastDebitDate, u"1403/01/05"_s);
    // amount() is the balance without sign and label() names its side, so 1,500 goes with بد.
    QCOMPARE(list.rows.at(1).amount(), qint64(1500));
    QCOMPARE(list.rows.at(1).label(), u"بد"_s);
}

// Each row gives the summary labels a layout prints for a kind, and the full table row for 500002.
// The layouts differ in where their empty column stands: graphical puts it after the code, banded
// at the end.
void TestBalances::balanceListLayouts_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("summaryLabels");
    QTest::addColumn<QVariantList>("firstCreditorRow");
    using accounting::BalanceKind;
    using accounting::BalanceListLayout;
    QTest::newRow("graphical, all") << int(BalanceListLayout::Graphical) << int(BalanceKind::All)
                                    << QStringList{u"جمع بدهکار:"_s, u"جمع بستانکار:"_s, u"تعداد بدهکار: 4"_s,
                                                   u"تعداد بستانکار: 3"_s}
                                    << QVariantList{u"500002"_s, QString(), u"احمد"_s, qint64(800), u"بس"_s};
    QTest::newRow("banded, all") << int(BalanceListLayout::Banded) << int(BalanceKind::All)
                                 << QStringList{u"جمع بدهکاران :"_s, u"جمع بستانکاران :"_s}
                                 << QVariantList{u"500002"_s, u"احمد"_s, qint64(800), u"بس"_s, QString()};
    // Debtors leave 500002 out of the list, so this row gives no creditor row to find.
    QTest::newRow("banded, debtors: no creditors' total")
        << int(BalanceListLayout::Banded) << int(BalanceKind::Debtors) << QStringList{u"جمع بدهکاران :"_s}
        << QVariantList();
    QTest::newRow("banded, creditors: no debtors' total")
        << int(BalanceListLayout::Banded) << int(BalanceKind::Creditors) << QStringList{u"جمع بستانکاران :"_s}
        << QVariantList{u"500002"_s, u"احمد"_s, qint64(800), u"بس"_s, QString()};
}

void TestBalances::balanceListLayouts()
{
    QFETCH(int, layout);
    QFETCH(int, kind);
    QFETCH(QStringList, summaryLabels);
    QFETCH(QVariantList, firstCreditorRow);
    testsupport::TempBooks temp;
    addBalances(temp.books());
    accounting::BalanceListPrint print;
    print.layout = accounting::BalanceListLayout(layout);
    print.request.kind = accounting::BalanceKind(kind);
    print.request.order = accounting::BalanceOrder::AccountNumber;
    const accounting::StatementContext context = contextFor(1);
    const accounting::BalanceList list =
        accounting::BalanceLists(temp.books(), context).balanceList(print.request);
    const report::Report r = accounting::balanceListReport(list, print, context);
    QStringList labels;
    for (const report::Field& f : r.summaryFields)
        labels.append(f.label);
    QCOMPARE(labels, summaryLabels);
    QCOMPARE(r.tables.size(), 1);
    QCOMPARE(r.tables.at(0).rows.size(), list.rows.size());
    // Looked up by code, since the row's position depends on the kind.
    if (!firstCreditorRow.isEmpty()) {
        const auto it = std::find_if(r.tables.at(0).rows.cbegin(), r.tables.at(0).rows.cend(),
                                     [](const QVariantList& row) { return row.at(0) == u"500002"_s; });
        QVERIFY(it != r.tables.at(0).rows.cend());
        QCOMPARE(*it, firstCreditorRow);
    }
    // Only the banded All case is checked for its second field: the credit total 3,200 with its
    // count of 3.
    if (print.layout == accounting::BalanceListLayout::Banded &&
        print.request.kind == accounting::BalanceKind::All)
        QCOMPARE(r.summaryFields.at(1).value, u"3,200   3 نفر"_s);
}

void TestBalances::handPickedAccounts()
{
    testsupport::TempBooks temp;
    addBalances(temp.books());
    // Two selections of the same books, for operators 1 and 2. Each operator's picks are stored
    // apart.
    accounting::AccountSelection mine(temp.books(), 1);
    accounting::AccountSelection theirs(temp.books(), 2);
    // The candidates of "30" to "30" with a balance leave the settled customer out.
    QStringList offered;
    for (const accounting::SelectableAccount& a : mine.candidates({u"30"_s, u"30"_s}, true))
        offered.append(a.accNo);
    // 300006 nets to zero and is left out, while the rest come in number order.
    QCOMPARE(offered, (QStringList{u"300002"_s, u"300003"_s, u"300004"_s, u"300005"_s}));
    // Without the balance condition the new company's own customer heading 300001 comes too.
    QCOMPARE(mine.candidates({u"30"_s, u"30"_s}, false).size(), 6);

    // A pick may span groups, as with 300003 and 500002.
    mine.store({u"300003"_s, u"500002"_s});
    theirs.store({u"300002"_s});
    mine.store({u"300003"_s, u"500002"_s}); // stored again: not doubled
    // Storing the same accounts again leaves the two picks unchanged.
    QCOMPARE(mine.picked(), (QStringList{u"300003"_s, u"500002"_s}));
    // A hand-picked request with no range lists exactly the stored picks of the context's
    // operator.
    accounting::BalanceListRequest request;
    request.handPicked = true;
    request.order = accounting::BalanceOrder::AccountNumber;
    // Another operator's picks stay out of this operator's list.
    QCOMPARE(accNos(accounting::BalanceLists(temp.books(), contextFor(1, 1)).balanceList(request)),
             (QStringList{u"300003"_s, u"500002"_s}));
    // Operator 2 sees only the single pick it stored.
    QCOMPARE(accNos(accounting::BalanceLists(temp.books(), contextFor(1, 2)).balanceList(request)),
             (QStringList{u"300002"_s}));
}

// twoColumns splits the rows down the middle. The first half, rounded up, fills the left column
// and the rest fills the right. For example, 7 rows give 4 printed lines, pairing 1 with 5, 2 with
// 6 and 3 with 7, and leaving 4 alone. mid numbers those lines from 1.
void TestBalances::twoColumnLayout_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected"); // "first|second" per printed row
    QTest::newRow("seven accounts: four rows, the last half empty")
        << 7 << QStringList{u"1|5"_s, u"2|6"_s, u"3|7"_s, u"4|"_s};
    QTest::newRow("six accounts: three full rows") << 6 << QStringList{u"1|4"_s, u"2|5"_s, u"3|6"_s};
    QTest::newRow("one account") << 1 << QStringList{u"1|"_s};
    QTest::newRow("none") << 0 << QStringList();
}

void TestBalances::twoColumnLayout()
{
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QList<accounting::PeriodBalanceRow> rows;
    for (int i = 1; i <= count; ++i)
        rows.append({QString::number(i), QString(), 0, 0});
    QStringList got;
    int mid = 0;
    // A missing right-hand entry appears as an empty second code.
    for (const accounting::TwoColumnRow& row : accounting::twoColumns(rows)) {
        QCOMPARE(row.mid, ++mid);
        got.append(row.first.accNo + u'|' + (row.second ? row.second->accNo : QString()));
    }
    QCOMPARE(got, expected);
    // The amount is written without sign, with thousands separators and three spaces before the
    // side: positive is بد and negative is بس.
    QCOMPARE(accounting::datedBalanceText(1500), u"1,500   بد"_s);
    QCOMPARE(accounting::datedBalanceText(-2000), u"2,000   بس"_s);
}

void TestBalances::periodBalances_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("onlyWithBalance");
    QTest::addColumn<QString>("accFrom");
    QTest::addColumn<QString>("accTo");
    QTest::addColumn<int>("managerFlag");
    QTest::addColumn<QStringList>("expected"); // accNo:bed:bes in number order
    // Only lines dated inside the window count. 300002's 2,000 (01/05) and 500 (02/01) are in, as
    // is 500003's 100 (01/10). 300004's 01/04 debit, 500003's 02/20 credit and 300003's 03/10 line
    // are out.
    QTest::newRow("01/05 to 02/01") << u"1403/01/05"_s << u"1403/02/01"_s << false << QString() << QString() << 1
                                    << QStringList{u"300002:2000:500"_s, u"500002:0:800"_s, u"500003:100:0"_s,
                                                   u"700001:0:400"_s};
    // 300004 and 300006 each move 100 each way in this window and net to zero.
    QTest::newRow("01/02 to 01/03: turnover without a balance")
        << u"1403/01/02"_s << u"1403/01/03"_s << false << QString() << QString() << 1
        << QStringList{u"300004:100:100"_s, u"300006:100:100"_s};
    // With onlyWithBalance, both rows drop, although 300004's overall balance is 70. The test is
    // the window's own net.
    QTest::newRow("01/02 to 01/03, only with a balance")
        << u"1403/01/02"_s << u"1403/01/03"_s << true << QString() << QString() << 1 << QStringList();
    QTest::newRow("one day") << u"1403/03/10"_s << u"1403/03/10"_s << true << QString() << QString() << 1
                             << QStringList{u"300003:300:0"_s};
    // The account range narrows the same window to group 30.
    QTest::newRow("customers only: 30 to 30")
        << u"1403/01/05"_s << u"1403/02/01"_s << false << u"30"_s << u"30"_s << 1
        << QStringList{u"300002:2000:500"_s};
    QTest::newRow("5 to 7: consignors and income")
        << u"1403/01/05"_s << u"1403/02/01"_s << false << u"5"_s << u"7"_s << 1
        << QStringList{u"500002:0:800"_s, u"500003:100:0"_s, u"700001:0:400"_s};
    // An empty upper bound runs from 500003 to the last account.
    QTest::newRow("from 500003 on") << u"1403/01/05"_s << u"1403/02/01"_s << false << u"500003"_s << QString()
                                    << 1 << QStringList{u"500003:100:0"_s, u"700001:0:400"_s};
    // Manager flag 0 drops the income line, leaving the same three figures as the first row.
    QTest::newRow("not a manager: no income")
        << u"1403/01/05"_s << u"1403/02/01"_s << false << QString() << QString() << 0
        << QStringList{u"300002:2000:500"_s, u"500002:0:800"_s, u"500003:100:0"_s};
}

void TestBalances::periodBalances()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, onlyWithBalance);
    QFETCH(QString, accFrom);
    QFETCH(QString, accTo);
    QFETCH(int, managerFlag);
    QFETCH(QStringList, expected);
    testsupport::TempBooks temp;
    addBalances(temp.books());
    // An empty account range means all accounts.
    accounting::PeriodRequest request;
    request.fromDate = from;
    request.toDate = to;
    request.range = {accFrom, accTo};
    QStringList got;
    for (const accounting::PeriodBalanceRow& row :
         accounting::BalanceLists(temp.books(), contextFor(managerFlag)).periodBalances(request, onlyWithBalance))
        got.append(row.accNo + u':' + QString::number(row.bed) + u':' + QString::number(row.bes));
    QCOMPARE(got, expected);
}

void TestBalances::trialBalanceTotals()
{
    testsupport::TempBooks temp;
    addBalances(temp.books());
    accounting::PeriodRequest request;
    request.fromDate = u"1403/01/05"_s;
    request.toDate = u"1403/02/01"_s;
    const accounting::StatementContext context = contextFor(1);
    const report::Report r = accounting::trialBalanceReport(
        accounting::BalanceLists(temp.books(), context).periodBalances(request, false), request, context);
    // Turnover 2,000 + 100 and 500 + 800 + 400; balances 1,500 + 100 debit, 800 + 400 credit.
    const QVariantList totals = report::totalsRow(r.tables.at(0));
    // mid(2) skips the code and title columns of the totals row.
    QCOMPARE(totals.mid(2), (QVariantList{qint64(2100), qint64(1700), qint64(1600), qint64(1200)}));
    QCOMPARE(r.tables.at(0).rows.at(0),
             (QVariantList{u"300002"_s, u"بهرام"_s, qint64(2000), qint64(500), qint64(1500), qint64(0)}));

    // The sheet as checked in: "مجموع" over the turnover, "مانده" over the balance.
    QFile expected(QFINDTESTDATA("expected/trial_balance.csv"));
    // The CSV text must match the checked-in file exactly, so any change in titles, order or
    // number format fails here.
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(report::csvText(r), QString::fromUtf8(expected.readAll()));
    // On paper the two headings stand above the four amount titles.
    QTemporaryDir dir;
    // The PDF writer serves as the paint device that sizes the page. pageLines(0) gives the first
    // page's text lines in layout order.
    QPdfWriter writer(dir.filePath(u"trial.pdf"_s));
    writer.setResolution(300);
    writer.setPageLayout(report::pageLayout(r));
    const QStringList lines = report::ReportLayout(r, writer).pageLines(0);
    // The join of all lines goes into the failure message so a missing heading can be seen.
    const qsizetype head = lines.indexOf(u"مجموع"_s);
    QVERIFY2(head >= 0, qPrintable(lines.join(u'|')));
    QCOMPARE(lines.mid(head, 8), (QStringList{u"مجموع"_s, u"مانده"_s, u"کد حساب"_s, u"عنوان حساب"_s,
                                              u"بدهکار"_s, u"بستانکار"_s, u"بدهکار"_s, u"بستانکار"_s}));
}

void TestBalances::groupBalances_data()
{
    QTest::addColumn<int>("managerFlag");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("expected"); // group:balance
    // Group 80 has a debtor of 100 and a creditor of 100: netted to nothing, it is left out.
    QTest::newRow("all groups") << 1 << QString() << QString()
                                << QStringList{u"30:1920"_s, u"50:-2800"_s, u"70:-400"_s};
    // Without the manager flag, the income group 70 is left out.
    QTest::newRow("not a manager") << 0 << QString() << QString() << QStringList{u"30:1920"_s, u"50:-2800"_s};
    // Group 80's netted zero keeps it out even though the range reaches it.
    QTest::newRow("50 to 80") << 1 << u"50"_s << u"80"_s << QStringList{u"50:-2800"_s, u"70:-400"_s};
    // Full codes are cut to their group, so 300002 to 300009 selects all of group 30.
    QTest::newRow("account codes read as their groups")
        << 1 << u"300002"_s << u"300009"_s << QStringList{u"30:1920"_s};
}

void TestBalances::groupBalances()
{
    QFETCH(int, managerFlag);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, expected);
    testsupport::TempBooks temp;
    addBalances(temp.books());
    // The group-80 accounts are added only here, so addBalances stays unchanged for the other
    // tests.
    testrows::addAccount(temp.books(), u"800005"_s, u"هزينه"_s);
    testrows::addAccount(temp.books(), u"800006"_s, u"هزينه ۲"_s);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"800005"_s, 100, 0);
    testrows::addLine(temp.books(), u"1403/01/05"_s, u"800006"_s, 0, 100);
    QStringList got;
    const QList<accounting::GroupBalanceRow> rows =
        accounting::BalanceLists(temp.books(), contextFor(managerFlag)).groupBalances(from, to);
    for (const accounting::GroupBalanceRow& row : rows) {
        got.append(row.group + u':' + QString::number(row.balance));
        // Every listed group must carry a heading name.
        QVERIFY2(!row.name.isEmpty(), qPrintable(row.group));
    }
    QCOMPARE(got, expected);
}

void TestBalances::businessPosition()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    testrows::addAccount(books, u"120005"_s, u"بانک ملي"_s);
    testrows::addAccount(books, u"300002"_s, u"مشتري"_s);
    testrows::addAccount(books, u"500002"_s, u"صاحب بار"_s);
    // Each figure of the position comes from its own code: 100001 for cash, 110001 for received
    // cheques, 120005 for a bank, 300002 for customers, 900001 for unpassed cheques and 500002 for
    // consignors.
    testrows::addLine(books, u"1403/02/01"_s, u"100001"_s, 5000, 0);
    testrows::addLine(books, u"1403/02/01"_s, u"110001"_s, 1000, 0);
    testrows::addLine(books, u"1403/02/01"_s, u"120005"_s, 2000, 0);
    testrows::addLine(books, u"1403/02/02"_s, u"300002"_s, 1920, 0);
    testrows::addLine(books, u"1403/02/02"_s, u"900001"_s, 0, 700);
    testrows::addLine(books, u"1403/02/03"_s, u"500002"_s, 0, 2800);
    testrows::addLine(books, u"1403/03/01"_s, u"100001"_s, 999, 0); // after the period
    testrows::addLine(books, u"1403/02/03"_s, u"100002"_s, 555, 0); // the safe is no figure of its own
    balancerows::addItem(books, 1, u"سيب"_s);
    // Waybill 1 has status 0 and waybill 2 status 1. Only the sales on waybill 1, 600 + 400, make
    // up the unsettled 1,000.
    balancerows::addWaybill(books, 1, 0);
    balancerows::addWaybill(books, 2, 1);
    balancerows::addSale(books, 1, u"1403/02/01"_s, u"300002"_s, 1, 1, 10, 60, 600);
    balancerows::addSale(books, 1, u"1403/02/01"_s, u"300002"_s, 1, 1, 10, 40, 400);
    balancerows::addSale(books, 2, u"1403/02/01"_s, u"300002"_s, 1, 1, 10, 99, 9999); // settled
    const accounting::BusinessPosition p =
        accounting::BalanceLists(books, contextFor(1)).position(u"1403/02/01"_s, u"1403/02/30"_s);
    QCOMPARE(p.cash, qint64(5000));
    QCOMPARE(p.receivedCheques, qint64(1000));
    QCOMPARE(p.banks, qint64(2000));
    QCOMPARE(p.customers, qint64(1920));
    QCOMPARE(p.unpassedCheques, qint64(-700));
    QCOMPARE(p.consignors, qint64(-2800));
    QCOMPARE(p.unsettledSales, qint64(1000));
    // The expected figures fit these sums: assets are 5,000 + 1,000 + 2,000 + 1,920 = 9,920, and
    // liabilities are −700 − 2,800 + 1,000 = −2,500.
    QCOMPARE(p.assets(), qint64(9920));
    QCOMPARE(p.liabilities(), qint64(-2500));
    // remainder() fits assets minus liabilities: 9,920 − (−2,500) = 12,420.
    QCOMPARE(p.remainder(), qint64(12420));
    // The report's last row carries the remainder.
    const report::Report r = accounting::positionReport(p, u"1403/02/01"_s, u"1403/02/30"_s, contextFor(1));
    QCOMPARE(r.title, u"بيلان حجره"_s);
    QCOMPARE(r.tables.at(0).rows.last(), (QVariantList{u"مانده:"_s, qint64(12420)}));
}

void TestBalances::partyItems_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QList<qint64>>("amounts");  // the debit or credit of each row
    QTest::addColumn<QList<qint64>>("balances"); // its running balance
    // Brought forward, 1,000 stands before 01/02. Within the period, +2,000 gives 3,000, −500
    // gives 2,500 and +700 gives 3,200. The debt rows are the 2,000 and the 700, with the balances
    // 3,000 and 3,200.
    QTest::newRow("debts") << int(accounting::PartyItems::Debts)
                           << u"مبلغ دريافتيهاي  \"بهرام\" شماره: \"300002\""_s << QList<qint64>{2000, 700}
                           << QList<qint64>{3000, 3200};
    // The only credit row is the 500, whose running balance is 2,500.
    QTest::newRow("credits") << int(accounting::PartyItems::Credits)
                             << u"مبلغ بستانکاريهاي  \"بهرام\" شماره: \"300002\""_s << QList<qint64>{500}
                             << QList<qint64>{2500};
}

void TestBalances::partyItems()
{
    QFETCH(int, kind);
    QFETCH(QString, title);
    QFETCH(QList<qint64>, amounts);
    QFETCH(QList<qint64>, balances);
    testsupport::TempBooks temp;
    addBalances(temp.books());
    // Brought forward 1,000 on 01/01; in the period +2,000, −500, +700.
    testrows::addLine(temp.books(), u"1403/01/01"_s, u"300002"_s, 1000, 0);
    // This F-type debit of 700 is the one that makes the second debt row.
    testrows::addLine(temp.books(), u"1403/02/10"_s, u"300002"_s, 700, 0, u"F"_s);
    const accounting::StatementContext context = contextFor(1);
    accounting::StatementRequest request;
    request.accNo = u"300002"_s;
    request.fromDate = u"1403/01/02"_s;
    request.toDate = u"1403/12/29"_s;
    const accounting::PrintedStatement statement =
        accounting::StatementPrint(temp.books(), context).build(request);
    // The kind selects debit or credit rows from the full statement. Each row keeps its running
    // balance over all the lines, so the balances skip the rows filtered out.
    const auto items = accounting::PartyItems(kind);
    QList<qint64> gotAmounts, gotBalances;
    for (const accounting::PrintedStatementRow& row : accounting::partyItemRows(statement, items)) {
        gotAmounts.append(items == accounting::PartyItems::Debts ? row.bed : row.bes);
        // mandeh is taken as printed, not recomputed from the filtered amounts.
        gotBalances.append(row.mandeh);
    }
    QCOMPARE(gotAmounts, amounts);
    QCOMPARE(gotBalances, balances);
    const report::Report r = accounting::partyItemsReport(statement, items, context);
    QCOMPARE(r.title, title);
    // The report has one table row per filtered item.
    QCOMPARE(r.tables.at(0).rows.size(), amounts.size());
}

QTEST_MAIN(TestBalances)
#include "tst_balances.moc"
