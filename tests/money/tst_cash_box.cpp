/*
 * These tests check the cash box figures of money::CashBox: balances, the till of a date range and
 * day-by-day totals. They also cover the reports and vouchers built from those figures. Each test
 * builds a Fixture of temporary books, then writes data through DailyCash::save as the
 * receipts-and-payments screen would, or straight through addLine and SQL for sales, cheques and
 * waybills. A cash row with no counter account is booked against the cash box, and 100002 acts as
 * the safe in these figures. Expected values are worked sums of the amounts written.
 */
#include "db/schema/table_names.h"
#include "money/cash_box.h"
#include "money/cash_reports.h"
#include "money/cash_rows.h"
#include "money/daily_cash.h"
#include "money/daily_cash_print.h"
#include "money/journal_fixture.h"
#include "report/csv_export.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using cashrows::cashRow;
using journalfixture::addLine;
using money::DailyCashRow;

namespace {

// An empty NesiehNo is stored as NULL. As tillFigures checks, such a sale counts in full as a cash
// sale, while a sale with an account counts only its Payment.
void addSale(const db::Books& books, const QString& date, const QString& nesiehNo, double sumFi,
             double payment, double kargari)
{
    db::ExecSQL(
        books,
        u"insert into "_s + books.yearTable(db::tables::Foroosh) +
            u" (LadingNo, Tarikh, NesiehNo, ItemNo, SumFi, Payment, Kargari) values (1, ?, ?, 1, ?, ?, ?)"_s,
        {date, nesiehNo.isEmpty() ? QVariant() : QVariant(nesiehNo), sumFi, payment, kargari});
}

// Fixed report context, so titles and vouchers read the same on every run. Tests change only
// managerFlag.
accounting::StatementContext context()
{
    accounting::StatementContext c;
    c.today = u"1403/05/31"_s;
    c.businessName = u"حجره نمونه"_s;
    c.currencyUnit = u"ریال"_s;
    c.managerFlag = 0;
    return c;
}

// Adds a customer, a consignor, a bank and an expense account to the temporary chart, plus item 1
// for the sales rows.
class Fixture {
public:
    Fixture()
    {
        using journalfixture::addAccount;
        addAccount(books(), u"300010"_s, u"مشتري"_s);
        addAccount(books(), u"500010"_s, u"صاحب بار"_s);
        addAccount(books(), u"120001"_s, u"بانک"_s);
        addAccount(books(), u"800001"_s, u"هزينه"_s);
        db::ExecSQL(books(), u"insert into ac_t_nn$Items (ItemNo, ItemName) values (1, 'سيب')"_s);
    }
    const db::Books& books() const { return m_temp.books(); }

private:
    testsupport::TempBooks m_temp;
};

} // namespace

class TestCashBox : public QObject {
    Q_OBJECT

private slots:
    void balancesOverAllDates();
    void tillFigures();
    void tillCountsOnlyTheCashBox_data();
    void tillCountsOnlyTheCashBox();
    void remainderText_data();
    void remainderText();
    void dayByDayFromMidYear();
    void dayByDayReportExport();
    void vouchers_data();
    void vouchers();
    void dayList();
};

// Received 1000, then paid 1500 and 200 from the cash box, gives 1000 − 1700 = −700. The 200 paid
// to 100002 raises the safe's balance to 200.
void TestCashBox::balancesOverAllDates()
{
    Fixture f;
    money::DailyCash cash(f.books());
    QVERIFY(cash.save(u"1403/01/10"_s, {cashRow(u"300010"_s, 1000, 0)}).saved);
    QVERIFY(cash.save(u"1403/02/10"_s, {cashRow(u"500010"_s, 0, 1500), cashRow(u"100002"_s, 0, 200)}).saved);
    money::CashBox box(f.books());
    QCOMPARE(box.cashBoxBalance(), qint64(-700));
    QCOMPARE(box.safeBalance(), qint64(200));
}

// Only lines dated within the range count. The 99999 receipt of 05/01 and the 5000 sale of 06/01
// fall outside it.
void TestCashBox::tillFigures()
{
    Fixture f;
    const QString day = u"1403/05/10"_s;
    money::DailyCash cash(f.books());
    QVERIFY(cash.save(u"1403/05/01"_s, {cashRow(u"300010"_s, 99999, 0)}).saved); // before the range
    QVERIFY(cash.save(day, {cashRow(u"300010"_s, 200, 0), cashRow(u"500010"_s, 70, 0),
                            cashRow(u"120001"_s, 400, 0), cashRow(u"100002"_s, 150, 0),
                            cashRow(u"800001"_s, 0, 30), cashRow(u"500010"_s, 0, 60),
                            cashRow(u"120001"_s, 0, 80), cashRow(u"100002"_s, 0, 90),
                            // the safe pays the bank: no movement of the till
                            cashRow(u"120001"_s, 0, 1000, u"100002"_s)})
                .saved);
    // The cash sale gives cashSales 1000 and salesLabour 50. The credit sale gives scalePayments
    // 300, and its Kargari of 9 is not counted.
    addSale(f.books(), day, QString(), 1000, 0, 50);
    addSale(f.books(), day, u"300010"_s, 800, 300, 9);
    addSale(f.books(), u"1403/06/01"_s, QString(), 5000, 0, 0); // after the range
    // CD lines on 100001 count as cheques cashed (500). The bed of 700 and bes of 100 on 110001
    // are cheques received and spent.
    addLine(f.books(), {.date = day, .accNo = u"100001"_s, .bed = 500, .type = u"CD"_s});
    addLine(f.books(), {.date = day, .accNo = u"110001"_s, .bed = 700, .type = u"CD"_s});
    addLine(f.books(), {.date = day, .accNo = u"110001"_s, .bes = 100, .type = u"CD"_s});
    // Waybill 1 puts P_Dasti, PeyBari and CostMotafarreghe into receiptPayments: 10 + 20 + 5 = 35.
    // Its Keraye of 40 is charged to 100001. Waybill 2's Keraye of 44 goes to 120001 and is not
    // counted.
    db::ExecSQL(
        f.books(),
        u"insert into "_s + f.books().yearTable(db::tables::BarNameh) +
            u" (LadingNo, SahebNo, Tarikh, Kind, Status, P_Dasti, PeyBari, CostMotafarreghe, MotafaregheDate,"
            u" Keraye, K_Tarikh, KerayehAcc) values (1, '500010', ?, 0, 0, 10, 20, 5, ?, 40, ?, 100001)"_s,
        {day, day, day});
    db::ExecSQL(f.books(),
                u"insert into "_s + f.books().yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status, Keraye, K_Tarikh, KerayehAcc)"
                    u" values (2, '500010', ?, 0, 0, 44, ?, 120001)"_s,
                {day, day});
    // Carriage is 40 from waybill 1 plus this row's Keraye 15 and Makharej 5: 40 + 15 + 5 = 60.
    db::ExecSQL(f.books(),
                u"insert into "_s + f.books().yearTable(db::tables::FCity) +
                    u" (FCityNo, AccNO, Tarikh, Keraye, Makharej) values (1, '300010', ?, 15, 5)"_s,
                {day});

    const money::TillFigures t = money::CashBox(f.books()).till(day, day, u"1403/05/31"_s);
    QCOMPARE(t.cashSales, qint64(1000));
    QCOMPARE(t.creditReceipts, qint64(200));
    QCOMPARE(t.scalePayments, qint64(300));
    QCOMPARE(t.salesLabour, qint64(50));
    QCOMPARE(t.otherReceipts, qint64(70));
    QCOMPARE(t.bankReceipts, qint64(400));
    QCOMPARE(t.safeReceipts, qint64(150));
    QCOMPARE(t.chequesCashed, qint64(500));
    // 1000 + 200 + 300 + 50 + 70 + 400 + 150 + 500 = 2670.
    QCOMPARE(t.receiptsTotal(), qint64(2670));
    QCOMPARE(t.expenses, qint64(30));
    QCOMPARE(t.receiptPayments, qint64(35));
    QCOMPARE(t.carriage, qint64(60));
    QCOMPARE(t.otherPayments, qint64(60));
    QCOMPARE(t.bankPayments, qint64(80));
    QCOMPARE(t.safePayments, qint64(90));
    // 30 + 35 + 60 + 60 + 80 + 90 = 355. The remainder 2670 − 355 = 2315 reads as "کسر".
    QCOMPARE(t.paymentsTotal(), qint64(355));
    QCOMPARE(t.remainderText(), u"2,315 کسر"_s);
    QCOMPARE(t.chequesReceived, qint64(700));
    QCOMPARE(t.chequesSpent, qint64(100));
    // The safe: +90 paid in, −150 taken out, −1000 paid to the bank.
    QCOMPARE(t.safeMovement, qint64(-1060));
    // No safe lines fall before the range, so the total equals the movement.
    QCOMPARE(t.safeTotal, qint64(-1060));

    // The first two tables end with the receipt and payment totals. The first summary field
    // repeats the remainder text.
    const report::Report r = money::tillReport(t, day, day, context());
    QCOMPARE(r.title, u" گزارش روزانه دخل و صندوق "_s);
    QCOMPARE(r.companyName, u"حجره نمونه"_s);
    QCOMPARE(r.tables.size(), 3);
    QCOMPARE(r.tables.at(0).rows.last(), (QVariantList{u"جمع کل دريافتي ها:"_s, qint64(2670)}));
    QCOMPARE(r.tables.at(1).rows.last(), (QVariantList{u"جمع کل پرداختي ها:"_s, qint64(355)}));
    QCOMPARE(r.summaryFields.at(0).value, u"2,315 کسر"_s);
}

// Each case writes a receipt of 40 and a payment of 25 on one account. The expected figures show
// where the till files them. Customers are 30 to 39, including 399999. Expenses are 80, where only
// the payment counts as an expense. Banks are 12, and 100002 is the safe. Other groups fall under
// other receipts and payments. Lines booked on the safe, or on another box such as 100003, count
// nowhere.
void TestCashBox::tillCountsOnlyTheCashBox_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<qint64>("ladingNo"); // the counter account of the daily line
    // credit, other, bank and safe receipts; expenses, other, bank and safe payments
    QTest::addColumn<QList<qint64>>("figures");
    using L = QList<qint64>;
    QTest::newRow("customer") << u"300010"_s << qint64(100001) << L{40, 0, 0, 0, 0, 25, 0, 0};
    QTest::newRow("customer, an old row without its box")
        << u"300010"_s << qint64(0) << L{40, 0, 0, 0, 0, 25, 0, 0};
    QTest::newRow("customer, booked on the safe")
        << u"300010"_s << qint64(100002) << L{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("last customer of group 39")
        << u"399999"_s << qint64(100001) << L{40, 0, 0, 0, 0, 25, 0, 0};
    QTest::newRow("consignor") << u"500010"_s << qint64(100001) << L{0, 40, 0, 0, 0, 25, 0, 0};
    QTest::newRow("group 4") << u"400001"_s << qint64(100001) << L{0, 40, 0, 0, 0, 25, 0, 0};
    QTest::newRow("expense") << u"800001"_s << qint64(100001) << L{0, 40, 0, 0, 25, 0, 0, 0};
    QTest::newRow("group 81") << u"810001"_s << qint64(100001) << L{0, 40, 0, 0, 0, 25, 0, 0};
    QTest::newRow("bank") << u"120001"_s << qint64(100001) << L{0, 0, 40, 0, 0, 0, 25, 0};
    QTest::newRow("group 13") << u"130001"_s << qint64(100001) << L{0, 40, 0, 0, 0, 25, 0, 0};
    QTest::newRow("safe") << u"100002"_s << qint64(100001) << L{0, 0, 0, 40, 0, 0, 0, 25};
    QTest::newRow("another box of group 10") << u"100003"_s << qint64(100001) << L{0, 0, 0, 0, 0, 0, 0, 0};
    QTest::newRow("group 11") << u"110002"_s << qint64(100001) << L{0, 40, 0, 0, 0, 25, 0, 0};
}

// Some accounts tested are outside the fixture's chart. Each account and its two-digit heading are
// added when missing.
void TestCashBox::tillCountsOnlyTheCashBox()
{
    QFETCH(QString, accNo);
    QFETCH(qint64, ladingNo);
    QFETCH(QList<qint64>, figures);
    Fixture f;
    // The account and its group heading, where the seeded chart has none.
    for (const QString& number : {accNo.left(2), accNo}) {
        if (db::ScalarInt(f.books(),
                          u"select count(*) from "_s + f.books().yearTable(db::tables::Accounts) +
                              u" where Accno = ?"_s,
                          {number}) == 0)
            journalfixture::addAccount(f.books(), number, u"حساب"_s);
    }
    const QString day = u"1403/05/10"_s;
    // A receipt of 40 and a payment of 25 on the account that day, and the same the day before.
    for (const QString& date : {u"1403/05/09"_s, day}) {
        addLine(f.books(), {.date = date, .accNo = accNo, .bes = 40, .type = u"D"_s, .ladingNo = ladingNo});
        addLine(f.books(), {.date = date, .accNo = accNo, .bed = 25, .type = u"D"_s, .ladingNo = ladingNo});
    }
    const money::TillFigures t = money::CashBox(f.books()).till(day, day, day);
    const QList<qint64> actual = {t.creditReceipts, t.otherReceipts, t.bankReceipts, t.safeReceipts,
                                  t.expenses,       t.otherPayments, t.bankPayments, t.safePayments};
    QCOMPARE(actual, figures);
}

// Received minus paid, grouped by thousands: a surplus such as 1,500,000 − 200,000 = 1,300,000
// reads "کسر", a shortfall reads as its size with "اضافه", and zero is a plain "0".
void TestCashBox::remainderText_data()
{
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<QString>("text");
    QTest::newRow("more received") << qint64(1500000) << qint64(200000) << u"1,300,000 کسر"_s;
    QTest::newRow("more paid") << qint64(100) << qint64(350) << u"250 اضافه"_s;
    QTest::newRow("even") << qint64(100) << qint64(100) << u"0"_s;
}

void TestCashBox::remainderText()
{
    QFETCH(qint64, received);
    QFETCH(qint64, paid);
    QFETCH(QString, text);
    // Every other figure stays at its default, so these two alone make the totals.
    money::TillFigures t;
    t.otherReceipts = received;
    t.otherPayments = paid;
    QCOMPARE(t.remainderText(), text);
}

// Only 03/01 and 03/02 have cash lines in the range. The 03/09 row uses the bank as its counter
// and 04/01 falls after the range.
void TestCashBox::dayByDayFromMidYear()
{
    Fixture f;
    money::DailyCash cash(f.books());
    QVERIFY(cash.save(u"1403/01/05"_s, {cashRow(u"300010"_s, 1000, 0)}).saved);
    QVERIFY(cash.save(u"1403/03/01"_s, {cashRow(u"500010"_s, 0, 1500), cashRow(u"300010"_s, 100, 0)}).saved);
    QVERIFY(cash.save(u"1403/03/02"_s, {cashRow(u"300010"_s, 400, 0)}).saved);
    QVERIFY(cash.save(u"1403/03/09"_s, {cashRow(u"800001"_s, 0, 50, u"120001"_s)}).saved); // no cash line
    QVERIFY(cash.save(u"1403/04/01"_s, {cashRow(u"300010"_s, 7, 0)}).saved);               // after the range

    const QList<money::CashDay> days = money::CashBox(f.books()).days(u"1403/03/01"_s, u"1403/03/31"_s);
    QCOMPARE(days.size(), 2);
    QCOMPARE(days.at(0).tarikh, u"1403/03/01"_s);
    // On 03/01 the 100 received is bed and the 1500 paid is bes, so the day is −1400, shown as بس.
    // Adding the 1000 of 01/05 gives a running total of −400.
    QCOMPARE(days.at(0).bed, qint64(100));
    QCOMPARE(days.at(0).bes, qint64(1500));
    QCOMPARE(days.at(0).dayMandeh, qint64(-1400));
    QCOMPARE(days.at(0).dayMahiat, u"بس"_s);
    QCOMPARE(days.at(0).kolMandeh, qint64(-400)); // 1000 carried in from Farvardin
    QCOMPARE(days.at(0).kolMahiat, u"بس"_s);
    // 03/02 adds 400, shown as بد. The running total reaches 0 and has no side text.
    QCOMPARE(days.at(1).dayMandeh, qint64(400));
    QCOMPARE(days.at(1).dayMahiat, u"بد"_s);
    QCOMPARE(days.at(1).kolMandeh, qint64(0));
    QCOMPARE(days.at(1).kolMahiat, QString());
}

// The whole report is compared as CSV text with a stored expected file found next to the test.
void TestCashBox::dayByDayReportExport()
{
    Fixture f;
    money::DailyCash cash(f.books());
    QVERIFY(cash.save(u"1403/01/05"_s, {cashRow(u"300010"_s, 1000, 0)}).saved);
    QVERIFY(cash.save(u"1403/03/01"_s, {cashRow(u"500010"_s, 0, 1500), cashRow(u"300010"_s, 100, 0)}).saved);
    QVERIFY(cash.save(u"1403/03/02"_s, {cashRow(u"300010"_s, 2400, 0)}).saved);
    const auto days = money::CashBox(f.books()).days(u"1403/03/01"_s, u"1403/03/31"_s);
    const report::Report r = money::cashDaysReport(days, u"1403/03/01"_s, u"1403/03/31"_s, context());

    QFile expected(QFINDTESTDATA("expected/cash_days.csv"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    QCOMPARE(report::csvText(r), QString::fromUtf8(expected.readAll()));
}

// The opening lines give the consignor a credit of 2,000,000 and the customer a debit of 5000.
// Paying 1,250,000 leaves 750,000 بستانکار, and receiving 1000 leaves 4000 بدهکار. For 700003 the
// balance line is empty unless managerFlag is 1.
void TestCashBox::vouchers_data()
{
    QTest::addColumn<QString>("accNo");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("paid");
    QTest::addColumn<int>("managerFlag");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("balance");

    QTest::newRow("a payment to a consignor who is still owed")
        << u"500010"_s << qint64(0) << qint64(1250000) << 0 << u"قبض پرداخت"_s
        << QStringList{u"به   صاحب بار"_s, u"توسط  حجره نمونه  پرداخت گرديد"_s, u"چهارشنبه 10 مرداد 1403"_s,
                       u"مبلغ   ***1,250,000(يك ميليون ودويست وپنجاه هزار) ***  ریال"_s, u"بابت   وجه"_s}
        << u"\"صاحب بار مبلغ 750,000 ریال بستانکار هستيد\""_s;
    QTest::newRow("a receipt from a customer who still owes")
        << u"300010"_s << qint64(1000) << qint64(0) << 0 << u"قبض دريافت وجه"_s
        << QStringList{u"توسط مشتري"_s, u"به  حجره نمونه  پرداخت گرديد"_s, u"چهارشنبه 10 مرداد 1403"_s,
                       u"مبلغ   ***1,000(يك هزار) ***  ریال"_s, u"بابت   وجه"_s}
        << u"\"مشتري مبلغ 4,000 ریال بدهکار هستيد\""_s;
    QTest::newRow("an income account shows its balance only to a manager")
        << u"700003"_s << qint64(10) << qint64(0) << 0 << u"قبض دريافت وجه"_s
        << QStringList{u"توسط ساير درآمدها و سود متفرقه"_s, u"به  حجره نمونه  پرداخت گرديد"_s,
                       u"چهارشنبه 10 مرداد 1403"_s, u"مبلغ   ***10(ده) ***  ریال"_s, u"بابت   وجه"_s}
        << QString();
    QTest::newRow("to a manager") << u"700003"_s << qint64(10) << qint64(0) << 1 << u"قبض دريافت وجه"_s
                                  << QStringList{u"توسط ساير درآمدها و سود متفرقه"_s,
                                                 u"به  حجره نمونه  پرداخت گرديد"_s,
                                                 u"چهارشنبه 10 مرداد 1403"_s, u"مبلغ   ***10(ده) ***  ریال"_s,
                                                 u"بابت   وجه"_s}
                                  << u"\"ساير درآمدها و سود متفرقه مبلغ 10 ریال بستانکار هستيد\""_s;
}

void TestCashBox::vouchers()
{
    QFETCH(QString, accNo);
    QFETCH(qint64, received);
    QFETCH(qint64, paid);
    QFETCH(int, managerFlag);
    QFETCH(QString, title);
    QFETCH(QStringList, lines);
    QFETCH(QString, balance);
    Fixture f;
    // The opening balances are dated before the voucher's day. The row is saved before
    // makeVoucher, so the balance text already includes it.
    addLine(f.books(), {.date = u"1403/05/01"_s, .accNo = u"500010"_s, .bes = 2000000, .type = u"BB"_s});
    addLine(f.books(), {.date = u"1403/05/01"_s, .accNo = u"300010"_s, .bed = 5000, .type = u"FD"_s});
    const QString day = u"1403/05/10"_s;
    const DailyCashRow r = cashRow(accNo, received, paid);
    QVERIFY(money::DailyCash(f.books()).save(day, {r}).saved);
    accounting::StatementContext c = context();
    c.managerFlag = managerFlag;
    const money::Voucher v = money::makeVoucher(f.books(), r, day, c);
    QCOMPARE(v.title, title);
    QCOMPARE(v.lines, lines);
    QCOMPARE(v.balanceText, balance);
    const report::Report printed = money::voucherReport(v, c);
    QCOMPARE(printed.title, title);
    // The printed voucher takes its title from the voucher, and its first footer text is the
    // voucher's first line.
    QCOMPARE(printed.footerTexts.first().text, lines.first());
}

void TestCashBox::dayList()
{
    Fixture f;
    const QString day = u"1403/05/10"_s;
    money::DailyCash cash(f.books());
    QVERIFY(cash.save(day, {cashRow(u"300010"_s, 1000, 0), cashRow(u"500010"_s, 0, 300)}).saved);
    // The grid rows come from load(), so the list shows what was stored for the day. Row 0 is the
    // consignor's payment, although it was saved second.
    const report::Report r = money::dayListReport(day, cash.load(day), context());
    QCOMPARE(r.title, u"صورت دريافت و پرداخت تاريخ : 1403/05/10"_s);
    QCOMPARE(r.tables.at(0).rows.size(), 2);
    QCOMPARE(r.tables.at(0).rows.at(0),
             (QVariantList{u"500010"_s, u"صاحب بار"_s, u"وجه"_s, qint64(300), qint64(0)}));
    // Only the paid and received columns are summed, 300 and 1000. The other columns stay null.
    QCOMPARE(report::totalsRow(r.tables.at(0)),
             (QVariantList{QVariant(), QVariant(), QVariant(), qint64(300), qint64(1000)}));
}

QTEST_GUILESS_MAIN(TestCashBox)
#include "tst_cash_box.moc"
