// Figures of the sales reports on a busy year: the sales lists (all customers and one), the grid's
// rows with their totals, the sums per item and the sales of one item, over a year of sales
// spread over 300 days, 300 customers, 60 items and 4,000 waybills. Run by hand:
//   build/bench/bench_sales_reports [sales]
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "trading/trade_reports_items.h"
#include "trading/trade_reports_sales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

// Shared by timed and main for every printed line; each line ends with Qt::endl, which flushes, so
// each figure shows as soon as it is measured.
QTextStream out(stdout);

// Sizes of the generated year; customers get accounts 300011 to 300310 and consignors 500011 to
// 500050 through account().
constexpr int Customers = 300;
constexpr int Consignors = 40;
constexpr int ItemCount = 60;
constexpr int Days = 300;
constexpr int Waybills = 4000;

// Maps a day number 1 to 300 onto ten months of 30 days each: 31 gives 1403/02/01 and 300 gives
// 1403/10/30. The zero padding keeps every date the same width, so text comparison follows date
// order.
QString day(int d)
{
    return u"1403/"_s + QString::number(1 + (d - 1) / 30).rightJustified(2, u'0') + u'/' +
           QString::number(1 + (d - 1) % 30).rightJustified(2, u'0');
}

// The serial is shifted by ten and padded to four digits, so group "30" and i = 7 give "300017".
QString account(const QString& group, int i)
{
    return group + QString::number(i + 10).rightJustified(4, u'0');
}

// Writes everything in one transaction, in this order: customers, consignors, items, waybills,
// then the sales that point at those waybills.
void fillYear(const db::Books& b, int sales)
{
    // The fixed seed draws the same buyers, weights and prices on every run, so the timings of
    // different runs read the same rows.
    QRandomGenerator random(1403);
    db::Transaction t(b);
    const QString accounts = b.yearTable(db::tables::Accounts);
    for (int i = 1; i <= Customers; ++i)
        db::ExecSQL(b, u"insert into "_s + accounts + u" (Accno, PAccno, AccOnvan) values (?, '30', ?)"_s,
                    {account(u"30"_s, i), QString(u"مشتري "_s + QString::number(i))});
    for (int i = 1; i <= Consignors; ++i)
        db::ExecSQL(b, u"insert into "_s + accounts + u" (Accno, PAccno, AccOnvan) values (?, '50', ?)"_s,
                    {account(u"50"_s, i), QString(u"صاحب بار "_s + QString::number(i))});
    for (int i = 1; i <= ItemCount; ++i)
        db::ExecSQL(b, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                    {i, QString(u"کالا "_s + QString::number(i))});
    // Waybill w is dated day(1 + (w - 1) * 300 / 4000); w = 1 lands on day 1 and w = 4000 on day
    // 300. Its consignor is 1 + w % 40.
    for (int w = 1; w <= Waybills; ++w)
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::BarNameh) +
                        u" (LadingNo, ResidNo, SahebNo, Tarikh, Kind, Status) values (?, ?, ?, ?, 0, 1)"_s,
                    {w, w, account(u"50"_s, 1 + w % Consignors), day(1 + (w - 1) * Days / Waybills)});
    // Prepared once and only rebound for each sale.
    db::AQuery insert(b);
    insert.prepare(u"insert into "_s + b.yearTable(db::tables::Foroosh) +
                   u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, RadifRow)"
                   " values (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"_s);
    for (int s = 0; s < sales; ++s) {
        // Sales are spread over the waybills in blocks. With 200,000 sales, s / 50 picks the
        // block, so sales 0 to 49 go to waybill 1. Each sale takes its waybill's date.
        const int w = 1 + s * Waybills / sales;
        // bounded(330) returns 0 to 329. Draws of 300 and above bind a null NesiehNo.
        const int buyer = int(random.bounded(Customers + 30)); // one sale in eleven is for cash
        const double weight = 10 + random.bounded(400);
        // Every 500th sale (s = 0, 500, …) gets Fi 0 and therefore SumFi 0.
        const double fi = s % 500 == 0 ? 0 : 5000 + random.bounded(20000);
        // Values are appended one by one with addBind, so the previous sale's values are cleared
        // first. The nine values fill the placeholders in column order; Payment is fixed at 0 in
        // the statement.
        insert.clearBinds();
        for (const QVariant& v : {QVariant(w), QVariant(day(1 + (w - 1) * Days / Waybills)),
                                  buyer < Customers ? QVariant(account(u"30"_s, 1 + buyer)) : QVariant(),
                                  QVariant(1 + s % ItemCount), QVariant(1 + s % 9), QVariant(weight),
                                  QVariant(fi), QVariant(qRound64(weight * fi)), QVariant(s)})
            insert.addBind(v);
        insert.ExecSQL();
    }
    t.commit();
}

// Runs the work once and prints the label padded with dots to 58 characters, then the milliseconds
// and the row count the work returned.
void timed(const QString& what, const std::function<qsizetype()>& run)
{
    QElapsedTimer clock;
    clock.start();
    const qsizetype rows = run();
    out << QString(what.leftJustified(58, u'.') + u" %1 ms, %2 rows"_s.arg(clock.elapsed()).arg(rows))
        << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument converts to 0, which writes no sales.
    const int sales = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 200000;
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    QElapsedTimer fill;
    fill.start();
    fillYear(b, sales);
    out << "year of " << sales << " sales filled in " << fill.elapsed() << " ms" << Qt::endl;

    // The whole generated range, 1403/01/01 to 1403/10/30.
    const QString from = day(1);
    const QString to = day(Days);
    timed(u"all sales of the year, plain rows"_s, [&] {
        return salesList(b, {from, to, {}, SalesListMode::All}).rows.size();
    });
    // Times the row source plus the sums of four columns. It reports the summed count when sums
    // returns a result, otherwise the source's record count.
    timed(u"all sales of the year, grid rows and totals"_s, [&] {
        const std::unique_ptr<db::RowSource> rows = salesListRows(b, {from, to, {}, SalesListMode::All});
        const auto sums = rows->sums({u"SumFi"_s, u"Payment"_s, u"Weight"_s, u"Quantity"_s});
        return qsizetype(sums ? sums->count : rows->recordCount());
    });
    // Covers day 31 to day 60, that is 1403/02/01 to 1403/02/30.
    timed(u"credit sales of one month"_s, [&] {
        return salesList(b, {day(31), day(60), {}, SalesListMode::Credit}).rows.size();
    });
    timed(u"credit sales without price, year"_s, [&] {
        return salesList(b, {from, to, {}, SalesListMode::CreditWithoutPrice}).rows.size();
    });
    timed(u"one customer's credit sales, year"_s, [&] {
        return salesList(b, {from, to, account(u"30"_s, 7), SalesListMode::Credit}).rows.size();
    });
    // This range contains every consignor account written by fillYear (500011 to 500050).
    timed(u"sums per item, every consignor, year"_s, [&] {
        return itemSalesSums(b, {from, to, u"500000"_s, u"599999"_s}).rows.size();
    });
    timed(u"sales of one item, year"_s, [&] {
        return oneItemSales(b, {from, to, 7, u"کالا 7"_s}).rows.size();
    });
    // Builds the printed report from the same month's list and counts the rows of its first table;
    // value(0) yields an empty table when there is none.
    timed(u"printed list of one month's credit sales"_s, [&] {
        const SalesListParams p{day(31), day(60), {}, SalesListMode::Credit};
        return salesListReport(salesList(b, p), p, u"حجره"_s).tables.value(0).rows.size();
    });
    return 0;
}
