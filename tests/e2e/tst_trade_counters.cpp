// One load sold at every counter: part of it goes out of town on a truck, part is sold on the
// market day's direct sale and part on one cash invoice. The waybill's sales grid shows them all
// and keeps them through a store, the settlement counts every sale exactly once, and the parties'
// balances are those worked out by hand below.
#include "trading/trade_entry_fixture.h"

#include "trading/direct_sale.h"
#include "trading/out_of_town.h"
#include "trading/sales.h"
#include "trading/sales_invoice.h"
#include "trading/settlement.h"

using namespace trading;
using namespace tradingtest;

namespace {

// --- the load: receipt 1 of 500003 "باغ مهر" (10 % commission, no fare nor costs), dated Today:
// apples (1) 50 pieces 1,000 kg, oranges (2) 20 pieces 400 kg.
constexpr qint64 Waybill = 1;
const QString Consignor = u"500003"_s;
const QString TownBuyer = u"300003"_s;
const QString Customer = u"300002"_s;

// --- out of town, invoice 1 to 300003: apples 20 pcs 400 kg × 20,000 = 8,000,000; freight
// 300,000 and expenses 100,000 paid from the cash box; the buyer announces 8,900,000:
// cost 8,400,000, profit 500,000 → 700006.
constexpr qint64 TownGoods = 8'000'000;
constexpr qint64 TownCosts = 400'000;
constexpr qint64 TownNet = 8'900'000;
constexpr qint64 TownProfit = 500'000;

// --- direct sale of Today: cash apples 10 pcs 200 kg × 25,000 = 5,000,000; 300002 oranges
// 10 pcs 200 kg × 18,000 = 3,600,000 with 1,000,000 paid at the load.
constexpr qint64 DirectCash = 5'000'000;
constexpr qint64 DirectCredit = 3'600'000;
constexpr qint64 PaidAtLoad = 1'000'000;

// --- cash invoice 1 to 300002: apples 20 pcs 400 kg × 24,000 = 9,600,000 and oranges 10 pcs
// 200 kg × 19,000 = 3,800,000; paid in full, 13,400,000.
constexpr qint64 InvoiceTotal = 13'400'000;

// --- the settlement: sales 8,000,000 + 5,000,000 + 3,600,000 + 9,600,000 + 3,800,000
// = 30,000,000; commission 10 % = 3,000,000; net 27,000,000 to the consignor.
constexpr qint64 SalesTotal = 30'000'000;
constexpr qint64 Commission = 3'000'000;
constexpr qint64 Net = 27'000'000;

// --- balances:
// 300002: 3,600,000 − 1,000,000 + 13,400,000 − 13,400,000 = 2,600,000 (owes)
// 300003: 8,900,000 (owes the announced net); 200003: 0; 700006: −500,000
// 100001: 5,000,000 + 1,000,000 + 13,400,000 − 400,000 = 19,000,000
constexpr qint64 CustomerOwes = DirectCredit - PaidAtLoad;
constexpr qint64 CashBox = DirectCash + PaidAtLoad + InvoiceTotal - TownCosts;

OutOfTownInvoice truck()
{
    OutOfTownInvoice inv;
    inv.header.number = 1;
    inv.header.accNo = TownBuyer;
    inv.header.carNo = u"45ج678"_s;
    inv.header.tarikh = Today;
    inv.header.keraye = 300'000;
    inv.header.makharej = 100'000;
    inv.header.safi = TownNet;
    inv.header.weight = 400;
    OutOfTownRow apples;
    apples.ladingNo = Waybill;
    apples.itemNo = u"1"_s;
    apples.quantity = 20;
    apples.weight = 400;
    apples.fi = 20'000;
    apples.sumFi = OutOfTownInvoices::sumFromFi(apples.fi, apples.weight);
    inv.rows = {apples};
    return inv;
}

QList<DirectSaleRow> directDay()
{
    const auto row = [](const QString& buyer, int item, double quantity, double weight, double fi,
                        qint64 payment) {
        DirectSaleRow r;
        static_cast<SaleRow&>(r) = saleRow(Today, buyer, item, quantity, weight, fi, payment);
        r.ladingNo = Waybill;
        return r;
    };
    return {row({}, 1, 10, 200, 25'000, 0), row(Customer, 2, 10, 200, 18'000, PaidAtLoad)};
}

SalesInvoice cashInvoice()
{
    const auto line = [](int item, double quantity, double weight, double fi) {
        InvoiceLine l;
        l.ladingNo = Waybill;
        l.itemNo = QString::number(item);
        l.quantity = quantity;
        l.weight = weight;
        l.fi = fi;
        l.sumFi = qint64(weight * fi);
        return l;
    };
    SalesInvoice inv;
    inv.header.ind = u"1"_s;
    inv.header.tarikh = Today;
    inv.header.accNo = Customer;
    inv.header.cash = true;
    inv.lines = {line(1, 20, 400, 24'000), line(2, 10, 200, 19'000)};
    return inv;
}

qint64 salesOfWaybill(const db::Books& b)
{
    return db::ScalarInt(b,
                         u"select cast(sum(SumFi) as integer) from "_s + b.yearTable(db::tables::Foroosh) +
                             u" where LadingNo = ?"_s,
                         {Waybill});
}

} // namespace

class TstTradeCounters : public QObject {
    Q_OBJECT

private slots:
    void oneLoadSoldAtEveryCounter()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        QVERIFY(
            storeWaybill(b, Waybill, Consignor, u"باغ مهر"_s, {goodsRow(1, 50, 1000), goodsRow(2, 20, 400)}));

        OutOfTownInvoices towns(b, marketState());
        const OutOfTownStoreResult shipped = towns.store(truck());
        QVERIFY2(shipped.ok, qPrintable(shipped.message.text));
        DirectSale direct(b, marketState());
        const DirectSaleStoreResult day = direct.store(Today, directDay());
        QVERIFY2(day.ok, qPrintable(day.message.text));
        SalesInvoices invoices(b, marketState());
        const InvoiceStoreResult invoiced = invoices.store(cashInvoice());
        QVERIFY2(invoiced.ok, qPrintable(invoiced.message.text));
        QCOMPARE(invoiced.payment, InvoiceTotal);

        // Every sale is one row of the waybill, and nothing of the load remains.
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 1"_s), 5);
        QCOMPARE(salesOfWaybill(b), SalesTotal);
        for (const RemainingGoodsRow& rest : GoodsReceipt(b, marketState()).remainingGoods(Waybill))
            QCOMPARE(rest.weight, 0.0);

        // The sales grid shows the five and storing it changes none of them.
        Sales grid(b, marketState());
        const QList<SaleRow> shown = grid.load(Waybill);
        QCOMPARE(shown.size(), 5);
        const SalesStoreResult kept = grid.store(Waybill, shown, SalesCloseKey::F2);
        QVERIFY2(kept.ok, qPrintable(kept.message.text));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 1"_s), 5);
        QCOMPARE(salesOfWaybill(b), SalesTotal);
        QCOMPARE(balanceOf(b, Customer), CustomerOwes);

        Settlement settlement(b, SettlementConfig::read(b, Today));
        SettlementState state = settlement.load(int(Waybill));
        QCOMPARE(state.figures.salesAtWaybillPrice, SalesTotal);
        QCOMPARE(state.figures.totalWeight, 1400.0);
        QCOMPARE(state.figures.totalQuantity, 70.0);
        QCOMPARE(state.rows.size(), 5); // one per item and price
        QCOMPARE(state.figures.commission, Commission);
        QCOMPARE(state.net(), Net);
        QCOMPARE(settlement.close(state, [](const QString&) { return true; }), CloseOutcome::Booked);

        QCOMPARE(balanceOf(b, Consignor), -Net);
        QCOMPARE(balanceOf(b, u"700001"_s), -Commission);
        QCOMPARE(balanceOf(b, Customer), CustomerOwes);
        QCOMPARE(balanceOf(b, TownBuyer), TownNet);
        QCOMPARE(balanceOf(b, u"200003"_s), 0);
        QCOMPARE(balanceOf(b, u"700006"_s), -TownProfit);
        QCOMPARE(balanceOf(b, u"100001"_s), CashBox);

        // The settled waybill's sales can no longer be taken away at any counter.
        QCOMPARE(towns.remove(1), trading::DocumentRemoval::Refused);
        QVERIFY(!direct.removeDay(Today));
        QCOMPARE(invoices.remove(u"1"_s), DocumentRemoval::Refused);
        QCOMPARE(salesOfWaybill(b), SalesTotal);
        QCOMPARE(TownGoods + DirectCash + DirectCredit + InvoiceTotal, SalesTotal);
    }
};

QTEST_GUILESS_MAIN(TstTradeCounters)
#include "tst_trade_counters.moc"
