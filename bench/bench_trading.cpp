// Figures of the goods receipt and the sales grid on a busy year: storing a receipt of 30 goods
// rows and a sales grid of 200 rows when the year already holds 100,000 journal lines (and the
// receipts and sales behind them). Run by hand:
//   build/bench/bench_trading [journal lines]
#include "support/temp_books.h"

#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "trading/goods_receipt.h"
#include "trading/sales.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTextStream>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace trading;

namespace {

// Every figure goes to standard output, one per line.
QTextStream out(stdout);

// Sizes of the filled year: 300 customer accounts, 40 consignor accounts, 60 goods and 300 daily
// documents.
constexpr int Customers = 300;
constexpr int Consignors = 40;
constexpr int ItemCount = 60;
constexpr int Days = 300;

// Sorts its own copy and takes the element at size/2. Every caller passes seven timings, so this
// is index 3, the true middle.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

// Pads the label with dots to 62 columns so the figures line up.
void figure(const QString& what, const QString& figure)
{
    out << what.leftJustified(62, u'.') << u' ' << figure << Qt::endl;
}

// Worked example: d = 31 gives month (30/30)+1 = 2 and day (30%30)+1 = 1; d = 300 gives month 10,
// day 30. Expects d of 1 or more.
QString day(int d)
{
    // 1403/01/01 … spread over the year's months of 30 days.
    return u"1403/"_s + QString::number(1 + (d - 1) / 30).rightJustified(2, u'0') + u'/' +
           QString::number(1 + (d - 1) % 30).rightJustified(2, u'0');
}

// Six-character customer codes under group 30: i = 1 gives "30" + "0011"; i = 300 gives "30" +
// "0310".
QString customer(int i)
{
    return u"30"_s + QString::number(i + 10).rightJustified(4, u'0');
}

// Consignor codes are built the same way under group 50: i = 40 gives "50" + "0050".
QString consignor(int i)
{
    return u"50"_s + QString::number(i + 10).rightJustified(4, u'0');
}

// Parties, goods, a document per day, earlier waybills with their goods and sales, and journal
// lines up to `lines`.
void fillYear(const db::Books& b, int lines)
{
    // A fixed seed draws the same buyers, days and accounts on every run, so runs of the same size
    // are comparable.
    QRandomGenerator random(1403);
    // Every insert of the fill belongs to this one transaction, committed only after the last
    // journal line.
    db::Transaction t(b);
    for (int i = 1; i <= Customers; ++i)
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::Accounts) +
                        u" (Accno, PAccno, AccOnvan) values (?, '30', ?)"_s,
                    {customer(i), QString(u"مشتري "_s + QString::number(i))});
    for (int i = 1; i <= Consignors; ++i)
        db::ExecSQL(b,
                    u"insert into "_s + b.yearTable(db::tables::Accounts) +
                        u" (Accno, PAccno, AccOnvan) values (?, '50', ?)"_s,
                    {consignor(i), QString(u"صاحب بار "_s + QString::number(i))});
    // The goods table is named literally rather than through yearTable.
    for (int i = 1; i <= ItemCount; ++i)
        db::ExecSQL(b, u"insert into ac_t_nn$Items (ItemNo, ItemName) values (?, ?)"_s,
                    {i, QString(u"کالا "_s + QString::number(i))});
    // Each document number d is dated day(d), so a journal line's SanadNo (a day 1 to 300) always
    // finds its date row.
    for (int d = 1; d <= Days; ++d)
        db::ExecSQL(
            b, u"insert into "_s + b.yearTable(db::tables::SanadDate) + u" (SanadNo, Tarikh) values (?, ?)"_s,
            {d, day(d)});

    // Earlier waybills: 1,000 receipts of 10 goods and 20 sales each.
    const int waybills = 1000;
    // Four statements are prepared once and reused for every row; clearBinds before each execution
    // starts the positional binds afresh.
    db::AQuery waybill(b), goods(b), sale(b), line(b);
    waybill.prepare(u"insert into "_s + b.yearTable(db::tables::BarNameh) +
                    u" (LadingNo, SahebNo, Tarikh, Kind, Status, PH) values (?, ?, ?, 0, ?, 10)"_s);
    goods.prepare(u"insert into "_s + b.yearTable(db::tables::Kherid) +
                  u" (LadingNo, ItemNo, Quantity, Weight, Fi, SumFi) values (?, ?, 50, 1000, 0, 0)"_s);
    sale.prepare(
        u"insert into "_s + b.yearTable(db::tables::Foroosh) +
        u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, Payment, Type, RadifRow) "_s
        u"values (?, ?, ?, ?, 5, 100, 30000, 3000000, 0, 'F', ?)"_s);
    line.prepare(
        u"insert into "_s + b.yearTable(db::tables::Sanads) +
        u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type, ResidNo, Status, Ind) values (?, ?, ?, ?, ?, ?, ?, 0, 0, '')"_s);
    int written = 0;
    for (int n = 1; n <= waybills; ++n) {
        // Spreads waybills over days 1 to 300: n = 1 gives 1 + 300/1001 = 1, and n = 1000 gives 1
        // + 300000/1001 = 300.
        const int d = 1 + (n * Days) / (waybills + 1);
        waybill.clearBinds();
        // Consignors cycle through 1 + n % 40. Status is 1 for n below 950, so waybills 950 to
        // 1000 (51 of them) stay at 0.
        for (const QVariant& v : {QVariant(n), QVariant(consignor(1 + n % Consignors)), QVariant(day(d)),
                                  QVariant(n < waybills - 50 ? 1 : 0)})
            waybill.addBind(v);
        waybill.ExecSQL();
        // Items 1 + (n + g) % 60 for g = 0 to 9 are ten distinct goods per waybill.
        for (int g = 0; g < 10; ++g) {
            goods.clearBinds();
            goods.addBind(n);
            goods.addBind(1 + (n + g) % ItemCount);
            goods.ExecSQL();
        }
        for (int s = 0; s < 20; ++s) {
            const QString buyer = customer(1 + int(random.bounded(Customers)));
            sale.clearBinds();
            // The item uses s % 10, so the 20 sales reuse the waybill's own ten goods, each twice.
            for (const QVariant& v : {QVariant(n), QVariant(day(d)), QVariant(buyer),
                                      QVariant(1 + (n + s % 10) % ItemCount), QVariant(s + 1)})
                sale.addBind(v);
            sale.ExecSQL();
            line.clearBinds();
            // The journal line debits the buyer 3,000,000, matching the sale's SumFi, and carries
            // the waybill number and type F.
            for (const QVariant& v : {QVariant(d), QVariant(buyer), QVariant(u"کالا"_s), QVariant(3000000),
                                      QVariant(0), QVariant(n), QVariant(u"F"_s)})
                line.addBind(v);
            line.ExecSQL();
            // Sales lines count toward `lines`. Asking for fewer than 20,000 still leaves all
            // 20,000 sales lines and adds none below.
            ++written;
        }
    }
    // The rest of the year's lines: receipts and payments of the parties.
    while (written < lines) {
        const int d = 1 + int(random.bounded(Days));
        // Half of the remaining lines debit a consignor and half credit a customer, each for
        // 1,000,000.
        const bool payment = random.bounded(2) == 0;
        const QString acc = payment ? consignor(1 + int(random.bounded(Consignors)))
                                    : customer(1 + int(random.bounded(Customers)));
        line.clearBinds();
        // LadingNo 100001 is outside the 1,000 filled waybills, so these lines belong to none of
        // them.
        for (const QVariant& v :
             {QVariant(d), QVariant(acc), QVariant(u"دريافت و پرداخت"_s), QVariant(payment ? 1000000 : 0),
              QVariant(payment ? 0 : 1000000), QVariant(100001), QVariant(u"D"_s)})
            line.addBind(v);
        line.ExecSQL();
        ++written;
    }
    t.commit();
}

// Gives the same header for waybill n on every call: consignor 1, one date for all date fields,
// fixed costs, and the first settlement method.
ReceiptHeader header(qint64 n, const QString& date)
{
    ReceiptHeader h;
    h.ladingNo = n;
    h.consignorAccount = consignor(1);
    h.tarikh = date;
    h.fareDate = date;
    h.miscellaneousDate = date;
    h.receiptNumber = u"77"_s;
    h.carNo = u"12ب345"_s;
    h.fare = 900000;
    h.fareAccount = u"100001"_s;
    h.porterage = 50000;
    h.unloading = 80000;
    h.handMoney = 200000;
    h.miscellaneousCosts = 30000;
    h.originScale = 30000;
    h.method = SettlementMethods().at(0);
    return h;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // A non-numeric argument gives toInt 0, so only the 20,000 sales lines are written.
    const int lines = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;

    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    QElapsedTimer clock;
    clock.start();
    fillYear(b, lines);
    figure(u"year filled (lines, waybills, sales)"_s,
           QString::number(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Sanads))) +
               u" lines in "_s + QString::number(clock.elapsed()) + u" ms"_s);

    // The working date is the last filled day, the same date the receipt and sales rows carry.
    TradingState state;
    state.workingDate = day(Days);
    GoodsReceipt receipt(b, state);
    Sales sales(b, state);
    // The proposed number is reused for each store and load below, so all seven runs of each kind
    // work on the same waybill.
    const qint64 n = receipt.proposedNumber();
    const QString date = day(Days);

    // Thirty goods rows with items 1 to 30, each 100 pieces weighing 1000.
    QList<ReceiptGoodsRow> goods;
    for (int i = 1; i <= 30; ++i) {
        ReceiptGoodsRow g;
        g.itemNo = QString::number(i);
        g.quantity = 100;
        g.weight = 1000;
        goods.append(g);
    }
    QList<double> receiptTimes;
    for (int run = 0; run < 7; ++run) {
        clock.restart();
        const ReceiptStoreResult r = receipt.store(header(n, date), goods);
        receiptTimes.append(double(clock.nsecsElapsed()) / 1e6);
        // A failed store prints the message and ends the run with code 1, skipping the later
        // figures.
        if (!r.ok) {
            out << "receipt store failed: " << r.message.text << Qt::endl;
            return 1;
        }
    }
    figure(u"store a receipt of 30 goods rows (median of 7)"_s,
           QString::number(median(receiptTimes), 'f', 1) + u" ms"_s);

    QList<SaleRow> rows;
    QRandomGenerator random(7);
    for (int i = 0; i < 200; ++i) {
        SaleRow r;
        r.tarikh = date;
        // Every fourth row (i = 0, 4, 8 …, 50 of the 200) has no account.
        r.accNo = i % 4 == 0 ? QString() : customer(1 + int(random.bounded(Customers)));
        // Items cycle 1 to 30, the goods stored on the receipt above.
        r.itemNo = QString::number(1 + i % 30);
        r.quantity = 5;
        r.weight = 100;
        r.fi = 30000 + i;
        // The amount and the average weight come from the same Sales helpers the grid uses, not
        // from a separate formula.
        r.sumFi = Sales::sumFromFi(r.fi, r.weight);
        // Payment is set only on rows isCredit accepts and whose i is a multiple of 3. Kargari
        // goes on every fifth row.
        r.payment = r.isCredit() && i % 3 == 0 ? 500000 : 0;
        r.kargari = i % 5 == 0 ? 10000 : 0;
        r.fno = Sales::averageWeight(r.weight, r.quantity);
        rows.append(r);
    }
    QList<double> salesTimes;
    for (int run = 0; run < 7; ++run) {
        clock.restart();
        // Each of the seven runs stores the same 200 rows under n, closing with the Esc key.
        const SalesStoreResult r = sales.store(n, rows, SalesCloseKey::Esc);
        salesTimes.append(double(clock.nsecsElapsed()) / 1e6);
        if (!r.ok) {
            out << "sales store failed: " << r.message.text << Qt::endl;
            return 1;
        }
    }
    figure(u"store a sales grid of 200 rows (median of 7)"_s,
           QString::number(median(salesTimes), 'f', 1) + u" ms"_s);

    QList<double> pendingTimes, loadTimes, salesLoadTimes;
    for (int run = 0; run < 7; ++run) {
        clock.restart();
        // Passes the stored rows and an empty callback. The label below records that the copy is
        // written and rolled back.
        sales.readWithPending(n, rows, [] {});
        pendingTimes.append(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const LoadedReceipt loaded = receipt.load(n);
        loadTimes.append(double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        const QList<SaleRow> grid = sales.load(n);
        salesLoadTimes.append(double(clock.nsecsElapsed()) / 1e6);
        // Exits with 1 unless the receipt loads exactly 30 goods and the grid exactly 200 rows
        // after the seven repeated stores.
        if (loaded.goods.size() != 30 || grid.size() != 200)
            return 1;
    }
    figure(u"typed copy of 200 rows written and rolled back (on a move onto the amount)"_s,
           QString::number(median(pendingTimes), 'f', 1) + u" ms"_s);
    figure(u"load the receipt with its figures"_s, QString::number(median(loadTimes), 'f', 1) + u" ms"_s);
    figure(u"load the sales grid of 200 rows"_s, QString::number(median(salesLoadTimes), 'f', 1) + u" ms"_s);
    // Counts the journal lines booked under waybill n once all the stores are done.
    figure(u"journal lines of the waybill after the stores"_s,
           QString::number(db::ScalarInt(
               b, u"select count(*) from "_s + b.yearTable(db::tables::Sanads) + u" where LadingNo = ?"_s,
               {n})));
    return 0;
}
