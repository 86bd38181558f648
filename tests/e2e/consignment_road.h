#pragma once

// The road of one consignment, worked out by hand: the load, its sales, its settlement and the
// money that follows, and every figure the books must show afterwards. The services walk and the
// keyboard walk travel the same road and compare the books with these figures.
//
// The parties and goods are those of the market-morning fixture: consignor 500003 "باغ مهر"
// (no commission of his own, so the receipt keeps 10 %), credit buyers 300002 "میوه فروشی رضا"
// and 300003 "سوپر امید", items 1 سیب and 2 پرتقال.
#include "db/schema/table_names.h"
#include "trading/trading_fixture.h"

#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_print.h"
#include "money/cash_box.h"

#include <QTest>

namespace road {

using namespace Qt::StringLiterals;

// --- the calendar of the road
inline const QString Day1 = u"1403/05/10"_s; // the lorry arrives; first day of sales
inline const QString Day2 = u"1403/05/11"_s; // second day of sales; the waybill is settled
inline const QString Day3 = u"1403/05/12"_s; // the consignor is paid, a buyer pays

inline const QString Consignor = u"500003"_s;
inline const QString ConsignorName = u"باغ مهر"_s;
inline const QString BuyerA = u"300002"_s; // buys apples on both days, pays at the load and later in cash
inline const QString BuyerB = u"300003"_s; // buys oranges on day 2
inline const QString CashBox = u"100001"_s;

inline const int Waybill = 1;

// --- the load (receipt 1 of Day1): 60 pieces / 1,205 kg of apples, 30 pieces / 600 kg of oranges.
// The agent pays on the consignor's behalf: fare 600,000 (the fare account is left at "1", so it
// is paid from the cash box 100001), unloading 120,000 (income of the agent, 700002) and porterage
// 60,000; no hand money, no miscellaneous costs.
inline constexpr qint64 Fare = 600'000;
inline constexpr qint64 Unloading = 120'000;
inline constexpr qint64 Porterage = 60'000;

// --- the sales
// Day1: A  apples 30 pcs 600 kg × 25,000 = 15,000,000, paid 5,000,000 at the load, labour 60,000
//       cash apples 10 pcs 205 kg × 26,000 =  5,330,000,                          labour 20,000
// Day2: B  oranges 30 pcs 600 kg × 18,000 = 10,800,000, nothing paid,           labour 60,000
//       A  apples 20 pcs 400 kg × 24,000 =  9,600,000, paid 1,000,000,         labour 40,000
// Sold: apples 60 pcs 1,205 kg, oranges 30 pcs 600 kg: the whole load, nothing remains.
// Sales at the waybill price (no waybill price set apart) SFF = 15,000,000 + 5,330,000
//   + 10,800,000 + 9,600,000 = 40,730,000.
inline constexpr qint64 SalesTotal = 40'730'000;
inline constexpr qint64 LabourTotal = 60'000 + 20'000 + 60'000 + 40'000; // 180,000 → 700004
// The day's cash of the sales (cash sales + payments at the load):
// Day1 5,330,000 + 5,000,000 = 10,330,000; Day2 0 + 1,000,000 = 1,000,000.
inline constexpr qint64 DayCash1 = 10'330'000;
inline constexpr qint64 DayCash2 = 1'000'000;

// --- the settlement at PH 10 ("تفکيکي": one row per item and price, four rows)
// C   = Round(10 × 40,730,000 / 100)                        = 4,073,000 → 700001
// Jam = fare 600,000 + C 4,073,000 + unloading 120,000 + porterage 60,000 = 4,853,000
// net = 40,730,000 − 4,853,000                              = 35,877,000 → the consignor
// The costs come back to the waybill balance 600001: porterage + hand money + miscellaneous +
// unloading = 180,000 and the fare 600,000, which the receipt had debited there.
inline constexpr qint64 Commission = 4'073'000;
inline constexpr qint64 Deductions = 4'853'000;
inline constexpr qint64 Net = 35'877'000;
inline const QString NetWords = u"سي وپنج ميليون وهشتصد وهفتاد وهفت هزار"_s;
// The sheet's average price: Round(40,730,000 / 1,805 kg) = Round(22,565.09…) = 22,565.
inline constexpr qint64 SheetAveragePrice = 22'565;

// --- the money of Day3 on the receipts-and-payments grid, both against the cash box:
// the consignor is paid 15,000,000 of his 35,877,000; buyer A pays 8,700,000 in cash.
inline constexpr qint64 PaidToConsignor = 15'000'000;
inline constexpr qint64 ReceivedFromA = 8'700'000;
inline const QString PaymentSharh = u"پرداخت بابت صافي بارنامه 1"_s;
inline const QString ReceiptSharh = u"دريافت نقدي"_s;

// The descriptions the services write.
inline const QString Goods = u"- سیب - پرتقال - "_s; // the goods summary `Kala`
inline const QString NetSharh = u"صافي  "_s + Goods;
inline const QString PaidAtLoad = u"دريافت وجه پاي بار"_s;
inline const QString Labour = u"کارگري در فروشها"_s;
inline const QString SalesCash = u"دريافتيهاي بابت فروش روزانه"_s;
inline const QString ReceiptPaid = u"پرداختيهاي رسيد بار"_s;
inline const QString FarePaid = u"پرداختي بابت کرایه بارنامه 1"_s;

// One statement row as compared: "date|description|debit|credit||balance||label".
inline QString row(const QString& date, const QString& sharh, qint64 bed, qint64 bes, qint64 mandeh,
                   const QString& label)
{
    return QStringList{date, sharh, QString::number(bed), QString::number(bes), QString::number(mandeh),
                       label}
        .join(u'|');
}

// The statements from the first date on: a day's credits come first (larger first), then the
// rest as written.
//
// Consignor 500003: credited with the net at the settlement (booked under the waybill's date),
// paid 15,000,000 on Day3: 35,877,000 − 15,000,000 = 20,877,000 owed to him ("بس").
inline QStringList consignorStatement()
{
    return {row(Day1, NetSharh, 0, Net, Net, u"بس"_s),
            row(Day3, PaymentSharh, PaidToConsignor, 0, 20'877'000, u"بس"_s)};
}

// Buyer A 300002:
//   Day1  paid at the load 5,000,000 (a credit, first)   −5,000,000 بس
//         apples 15,000,000                               10,000,000 بد
//         labour 60,000                                   10,060,000 بد
//   Day2  paid at the load 1,000,000                       9,060,000 بد
//         apples 9,600,000                                18,660,000 بد
//         labour 40,000                                   18,700,000 بد
//   Day3  cash 8,700,000                                  10,000,000 بد
inline QStringList buyerAStatement()
{
    return {row(Day1, PaidAtLoad, 0, 5'000'000, 5'000'000, u"بس"_s),
            row(Day1, u"سیب"_s, 15'000'000, 0, 10'000'000, u"بد"_s),
            row(Day1, Labour, 60'000, 0, 10'060'000, u"بد"_s),
            row(Day2, PaidAtLoad, 0, 1'000'000, 9'060'000, u"بد"_s),
            row(Day2, u"سیب"_s, 9'600'000, 0, 18'660'000, u"بد"_s),
            row(Day2, Labour, 40'000, 0, 18'700'000, u"بد"_s),
            row(Day3, ReceiptSharh, 0, ReceivedFromA, 10'000'000, u"بد"_s)};
}

// Buyer B 300003: oranges 10,800,000 and labour 60,000 on Day2 → 10,860,000 بد.
inline QStringList buyerBStatement()
{
    return {row(Day2, u"پرتقال"_s, 10'800'000, 0, 10'800'000, u"بد"_s),
            row(Day2, Labour, 60'000, 0, 10'860'000, u"بد"_s)};
}

// The cash box 100001:
//   Day1  fare paid 600,000 (credit)                        −600,000 بس
//         porterage paid 60,000                             −660,000 بس
//         labour of the cash sale 20,000                    −640,000 بس
//         the day's cash of the sales 10,330,000           9,690,000 بد
//   Day2  the day's cash of the sales 1,000,000           10,690,000 بد
//   Day3  paid to the consignor 15,000,000                −4,310,000 بس
//         received from buyer A 8,700,000                  4,390,000 بد
inline constexpr qint64 CashBoxBalance = 4'390'000;
inline QStringList cashBoxStatement()
{
    return {row(Day1, FarePaid, 0, Fare, 600'000, u"بس"_s),
            row(Day1, ReceiptPaid, 0, Porterage, 660'000, u"بس"_s),
            row(Day1, Labour, 20'000, 0, 640'000, u"بس"_s),
            row(Day1, SalesCash, DayCash1, 0, 9'690'000, u"بد"_s),
            row(Day2, SalesCash, DayCash2, 0, 10'690'000, u"بد"_s),
            row(Day3, PaymentSharh, 0, PaidToConsignor, 4'310'000, u"بس"_s),
            row(Day3, ReceiptSharh, ReceivedFromA, 0, CashBoxBalance, u"بد"_s)};
}

// The balances at the end of the road (Σ Bed − Bes up to Day3):
//   600001  +180,000 + 600,000 at the receipt, −180,000 − 600,000 at the settlement = 0
//   700001  the commission, −4,073,000 (4,073,000 بس)
//   700004  the labour of both days, −(80,000 + 100,000) = −180,000
//   700002  the unloading, −120,000
inline constexpr qint64 WaybillBalanceBeforeSettlement = Porterage + Unloading + Fare; // 780,000 بد

inline accounting::StatementContext statementContext()
{
    accounting::StatementContext c;
    c.today = Day3;
    c.operatorNo = 1;
    c.managerFlag = 1;
    c.currencyUnit = u"ریال"_s;
    return c;
}

// The screen rows of an account's statement over every date, compared as text.
inline QStringList statementOf(const db::Books& books, const QString& accNo)
{
    accounting::Statement statement(books, statementContext());
    accounting::StatementRequest request;
    request.accNo = accNo;
    QStringList out;
    for (const accounting::StatementRow& r : statement.buildScreenRows(request))
        out.append(row(r.tarikh, r.sharh, r.bed, r.bes, r.shownMandeh(), r.label()));
    return out;
}

// The final balance and its label as the printed statement shows them.
inline QString printedFinal(const db::Books& books, const QString& accNo)
{
    accounting::StatementPrint print(books, statementContext());
    accounting::StatementRequest request;
    request.accNo = accNo;
    const accounting::PrintedStatement p = print.build(request);
    if (p.rows.isEmpty())
        return u"<no rows>"_s;
    return QString::number(p.lastBalance()) + u' ' + p.rows.last().typeLabel();
}

inline qint64 balance(const db::Books& books, const QString& accNo)
{
    return accounting::Journal(books).balance(accNo, Day3);
}

// What the road must have left in the books, whichever way it was travelled.
inline void checkBooks(const db::Books& books)
{
    QCOMPARE(statementOf(books, Consignor), consignorStatement());
    QCOMPARE(statementOf(books, BuyerA), buyerAStatement());
    QCOMPARE(statementOf(books, BuyerB), buyerBStatement());
    QCOMPARE(statementOf(books, CashBox), cashBoxStatement());

    // On paper a balance owed to the party reads "بس", one the party owes "بد".
    QCOMPARE(printedFinal(books, Consignor), u"-20877000 بس"_s);
    QCOMPARE(printedFinal(books, BuyerA), u"10000000 بد"_s);
    QCOMPARE(printedFinal(books, BuyerB), u"10860000 بد"_s);
    QCOMPARE(printedFinal(books, CashBox), u"4390000 بد"_s);

    QCOMPARE(balance(books, u"600001"_s), qint64(0));
    QCOMPARE(balance(books, u"700001"_s), -Commission);
    QCOMPARE(balance(books, u"700004"_s), -LabourTotal);
    QCOMPARE(balance(books, u"700002"_s), -Unloading);
    QCOMPARE(money::CashBox(books).cashBoxBalance(), CashBoxBalance);

    // The settlement row the reports read the net from.
    QCOMPARE(
        db::ScalarText(books, u"select cast(Foroosh as integer) || '|' || cast(Sood as integer) || '|' || "
                              u"cast(Jam as integer) || '|' || cast(Safi as integer) || '|' || "
                              u"cast(SafiRndVal as integer) from "_s +
                                  books.yearTable(db::tables::work::Safi) + u" where LadingNo = 1"_s),
        u"40730000|4073000|4853000|35877000|0"_s);
    QCOMPARE(db::ScalarInt(books, u"select Status from "_s + books.yearTable(db::tables::BarNameh) +
                                      u" where LadingNo = 1"_s),
             qint64(1));
}

} // namespace road
