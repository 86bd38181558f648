// Figures of the consignor-side reports on a busy year: 3,000 waybills of 40 consignors with 4
// goods rows and 16 sales each (48,000 sales, a fifth of them at a waybill price), a tenth still
// open. Times the detailed settlement list of one consignor over the year, the remaining goods of
// all consignors and per item, and the price-difference statement of one consignor (screen rows
// written). Run by hand:
//   build/bench/bench_consignor_reports [waybills]
#include "support/temp_books.h"

#include "accounting/statement_context.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "trading/price_differences.h"
#include "trading/remaining_goods_report.h"
#include "trading/trade_reports_details.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <functional>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

// File-wide stream that every call of time() writes its figure to.
QTextStream out(stdout);

// Waybills are dealt out to these 40 consignors by w % Consignors, so consignor(1) gets waybills
// 1, 41, 81 and so on: 75 of 3,000.
constexpr int Consignors = 40;
// Goods rows and sales draw their item numbers from 1 to 60, the same range the item table is
// filled with.
constexpr int Items = 60;

// Turns a day index into a 30-day-month date. The index wraps at 360, so d = 359 gives 1403/12/30
// and d = 360 gives 1403/01/01 again.
QString day(int d)
{
    return u"1403/"_s + QString::number(1 + (d % 360) / 30).rightJustified(2, u'0') + u'/' +
           QString::number(1 + d % 30).rightJustified(2, u'0');
}

// Consignor account numbers are "50" followed by i + 10 padded to four digits: i = 0 gives 500010
// and i = 39 gives 500049.
QString consignor(int i)
{
    return u"50"_s + QString::number(i + 10).rightJustified(4, u'0');
}

// Writes accounts, items, waybills, goods rows, sales and settlements in one transaction. Each
// statement is prepared once and rebound per row.
void fill(const db::Books& books, int waybills)
{
    db::Transaction t(books);
    const QString accounts = books.yearTable(db::tables::Accounts);
    for (int i = 0; i < Consignors; ++i)
        db::ExecSQL(books, u"insert into "_s + accounts + u" (Accno, PAccno, AccOnvan) values (?, '50', ?)"_s,
                    {consignor(i), QString(u"صاحب بار "_s + QString::number(i))});
    // The one buyer account: every sale names it as NesiehNo.
    db::ExecSQL(books, u"insert into "_s + accounts +
                           u" (Accno, PAccno, AccOnvan) values ('300010', '30', 'خريدار')"_s);
    for (int i = 1; i <= Items; ++i)
        db::ExecSQL(books, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                    {i, QString(u"کالا "_s + QString::number(i))});
    db::PreparedStatement waybill(books,
                                  u"insert into "_s + books.yearTable(db::tables::BarNameh) +
                                      u" (LadingNo, CarNo, ResidNo, SahebNo, Tarikh, Keraye, Kind, Status)"
                                      " values (?, '12ع345', ?, ?, ?, 100000, 0, ?)"_s);
    db::PreparedStatement goods(books,
                                u"insert into "_s + books.yearTable(db::tables::Kherid) +
                                    u" (LadingNo, ItemNo, Quantity, Weight) values (?, ?, 100, 1000)"_s);
    db::PreparedStatement sale(
        books, u"insert into "_s + books.yearTable(db::tables::Foroosh) +
                   u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi,"
                   " FiBarnameh, RadifRow) values (?, ?, '300010', ?, 5, 50.5, 1000, 50500, ?, ?)"_s);
    db::PreparedStatement settled(books,
                                  u"insert into "_s + books.yearTable(db::tables::Safi) +
                                      u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal)"
                                      " values (?, 0, 808000, 64640, 0, 164640, 643360, 6640)"_s);
    for (int w = 1; w <= waybills; ++w) {
        // Every tenth waybill stays open: it gets Status 0 and no settlement row.
        const bool open = w % 10 == 0;
        waybill.bind(0, w);
        waybill.bind(1, w);
        waybill.bind(2, consignor(w % Consignors));
        // w * 360 / waybills spreads the waybills over the year. The last waybill reaches 360,
        // which day() wraps to the first day.
        waybill.bind(3, day(w * 360 / waybills));
        waybill.bind(4, open ? 0 : 1);
        waybill.exec();
        for (int g = 0; g < 4; ++g) {
            goods.bind(0, w);
            goods.bind(1, 1 + (w + g * 7) % Items);
            goods.exec();
            for (int s = 0; s < 4; ++s) {
                sale.bind(0, w);
                sale.bind(1, day(w * 360 / waybills));
                sale.bind(2, 1 + (w + g * 7) % Items);
                // Only the first of the four sales of each goods row carries a waybill price,
                // 1200. The other three get 0.
                sale.bind(3, s == 0 ? 1200.0 : 0.0);
                // RadifRow runs 1 to 16 within a waybill: g * 4 + s + 1.
                sale.bind(4, g * 4 + s + 1);
                sale.exec();
            }
        }
        // Only closed waybills get a settlement row. Each one carries the same fixed figures.
        if (!open) {
            settled.bind(0, w);
            settled.exec();
        }
    }
    t.commit();
}

// Runs one report, then prints its label padded with dots to 58 characters, the milliseconds
// taken, and the row count that run returns.
void time(const QString& what, const std::function<int()>& run)
{
    QElapsedTimer clock;
    clock.start();
    const int rows = run();
    out << what.leftJustified(58, u'.') << u' ' << clock.elapsed() << u" ms ("_s << rows << u" rows)"_s
        << Qt::endl;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int waybills = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 3000;
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    fill(books, waybills);
    // The whole year for consignor(1). The last member is left empty.
    const WaybillReportParams params{u"1403/01/01"_s, u"1403/12/29"_s, consignor(1), {}};
    time(u"detailed settlement list, one consignor, the year"_s,
         [&] { return int(detailedSettlementList(books, params).waybills.size()); });
    time(u"remaining goods, all consignors, the year"_s, [&] {
        // Uses the same dates as the settlement list with an empty third member, so all consignors
        // are counted.
        return int(remainingGoods(books, {params.fromDate, params.toDate, {}}).size());
    });
    time(u"remaining goods per item"_s, [&] { return int(remainingGoodsByItem(books).size()); });
    accounting::StatementContext context;
    context.today = u"1403/12/29"_s;
    context.operatorNo = 1;
    context.managerFlag = 1;
    accounting::StatementRequest request;
    request.accNo = consignor(1);
    request.fromDate = params.fromDate;
    request.toDate = params.toDate;
    time(u"price differences, one consignor, the year (rows stored)"_s,
         [&] { return int(priceDifferenceStatement(books, context, request).rows.size()); });
    return 0;
}
