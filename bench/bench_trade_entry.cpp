// Figures of the trade counters on a large year: storing a market day's direct sale of 200 rows,
// a sales invoice of 50 lines and an out-of-town invoice of 50 rows when the year already holds
// the given number of journal lines (1,000,000 by default) and 100,000 sales. Run by hand:
//   build/bench/bench_trade_entry [journal lines]
#include "trade_year.h"

#include "support/temp_books.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "trading/direct_sale.h"
#include "trading/out_of_town.h"
#include "trading/sales.h"
#include "trading/sales_invoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

// Shared by figure and main.
QTextStream out(stdout);

using namespace benchyear;

// Returns -1 as soon as any run reports failure, which figure prints as FAILED. Otherwise the sort
// puts the middle time at size/2: index 3 of 7 runs.
double medianOf(int runs, const std::function<bool()>& work)
{
    QList<double> times;
    QElapsedTimer clock;
    for (int run = 0; run < runs; ++run) {
        // Restarts the clock for every run, so setup outside work is never counted.
        clock.restart();
        if (!work())
            return -1;
        times.append(double(clock.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times.at(times.size() / 2);
}

void figure(const QString& what, double ms)
{
    // Pads the label with dots to 62 characters and shows one decimal place.
    out << what.leftJustified(62, u'.') << u' '
        << (ms < 0 ? u"FAILED"_s : QString::number(ms, 'f', 1) + u" ms"_s) << Qt::endl;
}

qint64 openWaybill(int i)
{
    // Cycles over the last OpenWaybills waybill numbers: i=0 gives Waybills - OpenWaybills + 1,
    // and i = OpenWaybills gives the same number again.
    return Waybills - OpenWaybills + 1 + i % OpenWaybills;
}

QString buyer(int i)
{
    // Gives "30" plus a four-digit number from 0011 to 0310: buyer(5) is "300016" and buyer(9) is
    // "300020".
    return u"30"_s + QString::number(11 + i % 300).rightJustified(4, u'0');
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 1000000;
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    QElapsedTimer clock;
    clock.start();
    fillYear(b, lines);
    out << "year filled: " << db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Sanads))
        << " lines, " << db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh))
        << " sales in " << clock.elapsed() << " ms" << Qt::endl;
    TradingState state;
    state.workingDate = Date;

    QList<DirectSaleRow> day;
    for (int i = 0; i < 200; ++i) {
        DirectSaleRow r;
        r.tarikh = Date;
        r.ladingNo = openWaybill(i);
        // Every fourth row has an empty account; only rows that are credit and have i divisible by
        // 3 (or by 7, for ind) get a payment or an ind.
        r.accNo = i % 4 == 0 ? QString() : buyer(i);
        r.itemNo = QString::number(1 + i % 20);
        r.quantity = 2;
        r.weight = 40;
        r.fi = 30000 + i;
        r.sumFi = Sales::sumFromFi(r.fi, r.weight);
        r.payment = r.isCredit() && i % 3 == 0 ? 500000 : 0;
        r.kargari = i % 5 == 0 ? 10000 : 0;
        r.ind = r.isCredit() && i % 7 == 0 ? QString::number(9000 + i % 20) : QString();
        day.append(r);
    }
    DirectSale direct(b, state);
    figure(u"store a direct-sale day of 200 rows (median of 7)"_s,
           medianOf(7, [&] { return direct.store(Date, day).ok; }));
    figure(u"load a direct-sale day of 200 rows (median of 7)"_s,
           medianOf(7, [&] { return direct.load(Date).size() == 200; }));

    SalesInvoice invoice;
    invoice.header.ind = u"1"_s;
    invoice.header.tarikh = Date;
    invoice.header.accNo = buyer(5);
    invoice.header.cash = true;
    invoice.header.cost = 70000;
    for (int i = 0; i < 50; ++i) {
        InvoiceLine l;
        l.ladingNo = openWaybill(i);
        l.itemNo = QString::number(1 + i % 20);
        l.quantity = 1;
        l.weight = 20;
        l.fi = 25000 + i;
        l.sumFi = Sales::sumFromFi(l.fi, l.weight);
        invoice.lines.append(l);
    }
    SalesInvoices invoices(b, state);
    // This first store is not timed; the timed stores then reuse the ind it returns, as both ind
    // and tmpInd.
    const InvoiceStoreResult first = invoices.store(invoice);
    invoice.header.ind = first.ind;
    invoice.header.tmpInd = first.ind;
    figure(u"store a sales invoice of 50 lines (median of 7)"_s,
           medianOf(7, [&] { return invoices.store(invoice).ok; }));

    OutOfTownInvoice truck;
    truck.header = {1, buyer(9), {}, u"12ع345"_s, Date, {}, 500000, 100000, 60000000, 2000};
    for (int i = 0; i < 50; ++i) {
        OutOfTownRow r;
        r.ladingNo = openWaybill(i);
        r.itemNo = QString::number(1 + i % 20);
        r.quantity = 2;
        r.weight = 40;
        r.fi = 28000;
        r.sumFi = OutOfTownInvoices::sumFromFi(r.fi, r.weight);
        truck.rows.append(r);
    }
    OutOfTownInvoices towns(b, state);
    // The same truck invoice is stored unchanged in each of the seven runs.
    figure(u"store an out-of-town invoice of 50 rows (median of 7)"_s,
           medianOf(7, [&] { return towns.store(truck).ok; }));
    return 0;
}
