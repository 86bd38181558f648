// The road of one consignment through the services, step by step on one company database: the
// load received with its costs, sold over two days, settled at 10 % with its sheet exported, the
// consignor paid part of his net and a buyer paying in cash; then the statements and balances.
// Every figure is the one worked out by hand in e2e/consignment_road.h; each step also checks
// what it booked itself.
#include "e2e/consignment_road.h"

#include "db/schema/table_names.h"
#include "money/daily_cash.h"
#include "report/pdf_export.h"
#include "report/xlsx_export.h"
#include "support/pdf_text.h"
#include "trading/settlement.h"
#include "trading/settlement_sheet.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <quazip/quazipfile.h>

#include <memory>

using namespace trading;
using namespace road;
using tradingtest::Line;

namespace {

TradingState stateOn(const QString& date)
{
    TradingState s = tradingtest::marketState();
    s.workingDate = date;
    return s;
}

Line line(const QString& date, const QString& acc, qint64 bed, qint64 bes, const QString& type,
          const QString& sharh)
{
    return {date, acc, bed, bes, type, Waybill, sharh};
}

// The lines of the waybill of one type, as sorted text: which line a service writes first is
// not part of the road.
QStringList sortedLines(const db::Books& books, const QString& type)
{
    QStringList lines = tradingtest::texts(tradingtest::linesOf(books, Waybill, type));
    lines.sort();
    return lines;
}

QStringList sorted(const QList<Line>& lines)
{
    QStringList out = tradingtest::texts(lines);
    out.sort();
    return out;
}

} // namespace

class TstConsignmentRoad : public QObject {
    Q_OBJECT

private slots:
    // The slots run in this order and each travels one more step of the road.
    void initTestCase();
    void receiveTheLoad();
    void sellOnTheFirstDay();
    void sellOnTheSecondDay();
    void settleAtTenPercent();
    void exportTheSheet();
    void payAndReceiveCash();
    void statementsAndBalances();

private:
    const db::Books& books() const { return m_temp->books(); }

    std::unique_ptr<testsupport::TempBooks> m_temp;
    QTemporaryDir m_out;
};

void TstConsignmentRoad::initTestCase()
{
    m_temp = std::make_unique<testsupport::TempBooks>();
    tradingtest::addParties(books());
    QVERIFY(m_out.isValid());
}

void TstConsignmentRoad::receiveTheLoad()
{
    GoodsReceipt receipt(books(), stateOn(Day1));
    QCOMPARE(receipt.proposedNumber(), qint64(Waybill));

    ReceiptHeader h = receipt.clearedHeader(Waybill);
    h.consignorAccount = Consignor;
    h.consignorName = ConsignorName;
    // The consignor has no commission of his own: the box keeps 10.
    const std::optional<double> commission = receipt.commissionDefault(Waybill, Consignor, false);
    QVERIFY(commission);
    QCOMPARE(*commission, 10.0);
    h.commissionPercent = *commission;
    h.tarikh = Day1;
    h.receiptNumber = u"7"_s;
    h.carNo = u"12ب345"_s;
    h.originScale = 1805;
    h.fare = Fare;
    h.unloading = Unloading;
    h.porterage = Porterage;
    const ReceiptStoreResult r =
        receipt.store(h, {tradingtest::goodsRow(1, 60, 1205), tradingtest::goodsRow(2, 30, 600)});
    QVERIFY2(r.ok, qPrintable(r.message.text));
    // A fare account that is not six characters long is the cash box.
    QCOMPARE(r.stored.fareAccount, CashBox);

    // The cash box paid the porterage and the fare, the unloading is the agent's income, and the
    // costs wait on the waybill balance 600001 until the settlement charges them back.
    QCOMPARE(sortedLines(books(), u"K"_s),
             sorted({line(Day1, CashBox, 0, Porterage, u"K"_s, ReceiptPaid),
                     line(Day1, CashBox, 0, Fare, u"K"_s, FarePaid),
                     line(Day1, u"700002"_s, 0, Unloading, u"K"_s, u"بابت تخليه"_s),
                     line(Day1, u"600001"_s, Porterage + Unloading, 0, u"K"_s, ReceiptPaid),
                     line(Day1, u"600001"_s, Fare, 0, u"K"_s, ReceiptPaid)}));
    QCOMPARE(balance(books(), u"600001"_s), WaybillBalanceBeforeSettlement);

    const LoadedReceipt loaded = receipt.load(Waybill);
    QVERIFY(loaded.stored);
    QVERIFY(!loaded.settled);
    QCOMPARE(loaded.header.commissionPercent, 10.0);
    QCOMPARE(loaded.goods.size(), 2);
    // The finished unit price: (fare 600,000 + purchases 0) / 1,805 kg = 332.4… → 332.
    QCOMPARE(loaded.finishedPrice, u"في تمام شده: 332"_s);
}

void TstConsignmentRoad::sellOnTheFirstDay()
{
    Sales sales(books(), stateOn(Day1));
    const QList<SaleRow> rows = {
        tradingtest::saleRow(Day1, BuyerA, 1, 30, 600, 25000, 5'000'000, 60'000),
        tradingtest::saleRow(Day1, u"0"_s, 1, 10, 205, 26000, 0, 20'000),
    };
    QCOMPARE(rows.at(1).sumFi, qint64(5'330'000));
    const SalesStoreResult r = sales.store(Waybill, rows, SalesCloseKey::Esc);
    QVERIFY2(r.ok, qPrintable(r.message.text));

    const ReceiptTotals totals = GoodsReceipt(books(), stateOn(Day1)).totals(Waybill);
    QCOMPARE(totals.cashSales, qint64(5'330'000));
    QCOMPARE(totals.creditSales, qint64(15'000'000));
    QCOMPARE(totals.payments, qint64(5'000'000));
    // Left after the first day: apples 60 − 40 = 20 pieces, 1,205 − 805 = 400 kg; all the oranges.
    const QList<RemainingGoodsRow> rest = GoodsReceipt(books(), stateOn(Day1)).remainingGoods(Waybill);
    QCOMPARE(rest.size(), 2);
    QCOMPARE(rest.at(0).quantity, 20.0);
    QCOMPARE(rest.at(0).weight, 400.0);
    QCOMPARE(rest.at(1).quantity, 30.0);
    QCOMPARE(rest.at(1).weight, 600.0);
}

void TstConsignmentRoad::sellOnTheSecondDay()
{
    Sales sales(books(), stateOn(Day2));
    // The grid shows the first day's sales; the second day's rows are added under them.
    QList<SaleRow> rows = sales.load(Waybill);
    QCOMPARE(rows.size(), 2);
    rows << tradingtest::saleRow(Day2, BuyerB, 2, 30, 600, 18000, 0, 60'000)
         << tradingtest::saleRow(Day2, BuyerA, 1, 20, 400, 24000, 1'000'000, 40'000);
    const SalesStoreResult r = sales.store(Waybill, rows, SalesCloseKey::Esc);
    QVERIFY2(r.ok, qPrintable(r.message.text));

    const QString goods = u"بابت بارنامه هاي روز"_s;
    QCOMPARE(sortedLines(books(), u"F"_s),
             sorted({
                 // Day1: buyer A's apples, what he paid at the load, his labour; the cash buyer's labour.
                 line(Day1, BuyerA, 15'000'000, 0, u"F"_s, u"سیب"_s),
                 line(Day1, BuyerA, 0, 5'000'000, u"F"_s, PaidAtLoad),
                 line(Day1, BuyerA, 60'000, 0, u"F"_s, Labour),
                 line(Day1, CashBox, 20'000, 0, u"F"_s, Labour),
                 // Day2: buyer B's oranges and labour (he paid nothing), buyer A's apples.
                 line(Day2, BuyerB, 10'800'000, 0, u"F"_s, u"پرتقال"_s),
                 line(Day2, BuyerB, 60'000, 0, u"F"_s, Labour),
                 line(Day2, BuyerA, 9'600'000, 0, u"F"_s, u"سیب"_s),
                 line(Day2, BuyerA, 0, 1'000'000, u"F"_s, PaidAtLoad),
                 line(Day2, BuyerA, 40'000, 0, u"F"_s, Labour),
                 // The day's cash: cash sales + payments at the load.
                 line(Day1, CashBox, DayCash1, 0, u"F"_s, SalesCash),
                 line(Day2, CashBox, DayCash2, 0, u"F"_s, SalesCash),
                 // Labour income per day: 60,000 + 20,000 and 60,000 + 40,000.
                 line(Day1, u"700004"_s, 0, 80'000, u"F"_s, Labour),
                 line(Day2, u"700004"_s, 0, 100'000, u"F"_s, Labour),
                 // The day's sales through the goods account: 15,000,000 + 5,330,000 and
                 // 10,800,000 + 9,600,000.
                 line(Day1, u"200001"_s, 20'330'000, 0, u"F"_s, goods),
                 line(Day2, u"200001"_s, 20'400'000, 0, u"F"_s, goods),
             }));

    const ReceiptTotals totals = GoodsReceipt(books(), stateOn(Day2)).totals(Waybill);
    QCOMPARE(totals.cashSales, qint64(5'330'000));
    QCOMPARE(totals.creditSales, qint64(15'000'000 + 10'800'000 + 9'600'000));
    QCOMPARE(totals.payments, qint64(6'000'000));
    for (const RemainingGoodsRow& rest : GoodsReceipt(books(), stateOn(Day2)).remainingGoods(Waybill)) {
        QCOMPARE(rest.quantity, 0.0);
        QCOMPARE(rest.weight, 0.0);
    }
    QCOMPARE(balance(books(), u"700004"_s), -LabourTotal);
}

void TstConsignmentRoad::settleAtTenPercent()
{
    Settlement settlement(books(), SettlementConfig::read(books(), Day2));
    SettlementState state = settlement.load(Waybill);
    QVERIFY(state.waybill.exists);
    QCOMPARE(state.waybill.commissionPercent, 10.0);

    // One row per item and price, dearest first.
    QStringList rows;
    for (const SettlementRow& r : state.rows)
        rows << QStringLiteral("%1 %2 %3 %4 %5")
                    .arg(r.itemName)
                    .arg(r.quantity)
                    .arg(r.weight)
                    .arg(qint64(r.waybillPrice))
                    .arg(qint64(r.waybillAmount));
    QCOMPARE(rows, QStringList({u"سیب 10 205 26000 5330000"_s, u"سیب 30 600 25000 15000000"_s,
                                u"سیب 20 400 24000 9600000"_s, u"پرتقال 30 600 18000 10800000"_s}));
    // The first row's share of the net: 5,330,000 − (205 / 1,805 × (fare + unloading 720,000)
    // + 4,073,000 × 5,330,000 / 40,730,000) = 5,330,000 − (81,772.9 + 533,000) = 4,715,227.
    QCOMPARE(state.rows.first().netShare, qint64(4'715'227));

    const SettlementFigures& f = state.figures;
    QCOMPARE(f.salesAtWaybillPrice, SalesTotal);
    QCOMPARE(f.commission, Commission);
    QCOMPARE(f.fare, Fare);
    QCOMPARE(f.unloading, Unloading);
    QCOMPARE(f.porterage, Porterage);
    QCOMPARE(f.handMoney, qint64(0));
    QCOMPARE(f.miscellaneousCosts, qint64(0));
    QCOMPARE(f.deductionsTotal, Deductions);
    QCOMPARE(f.netBeforeSupplement, Net);
    QCOMPARE(state.net(), Net);
    QCOMPARE(f.totalQuantity, 90.0);
    QCOMPARE(f.totalWeight, 1805.0);

    QStringList asked;
    const CloseOutcome outcome = settlement.close(state, [&](const QString& q) {
        asked << q;
        return true;
    });
    // At 10 % with every piece sold nothing is asked.
    QCOMPARE(asked, QStringList());
    QCOMPARE(outcome, CloseOutcome::Booked);
    QVERIFY(state.waybill.settled());

    // Booked under the waybill's date, whatever day the settlement is made.
    QCOMPARE(sortedLines(books(), u"BB"_s),
             sorted({line(Day1, u"700001"_s, 0, Commission, u"BB"_s, u"بابت حق العمل "_s + ConsignorName),
                     line(Day1, Consignor, 0, Net, u"BB"_s, NetSharh),
                     line(Day1, u"600001"_s, 0, Porterage + Unloading, u"BB"_s, ReceiptPaid),
                     line(Day1, u"600001"_s, 0, Fare, u"BB"_s, ReceiptPaid)}));
    QCOMPARE(balance(books(), u"600001"_s), qint64(0));
    QCOMPARE(balance(books(), Consignor), -Net);
    QCOMPARE(state.balanceLine, u" مانده حساب تاتاريخ "_s + Day2 + u": 35,877,000 بستانکار است"_s);

    // The receipt now shows the settled net and is read-only.
    const LoadedReceipt loaded = GoodsReceipt(books(), stateOn(Day2)).load(Waybill);
    QVERIFY(loaded.settled);
    QCOMPARE(loaded.settledAmount, u"35,877,000 ریال"_s);
}

void TstConsignmentRoad::exportTheSheet()
{
    Settlement settlement(books(), SettlementConfig::read(books(), Day2));
    SettlementState state = settlement.load(Waybill);
    const std::optional<SettlementSheet> sheet = prepareSettlementSheet(settlement, state);
    QVERIFY(sheet);
    QCOMPARE(sheet->consignorName, ConsignorName);
    QCOMPARE(sheet->consignorAccount, Consignor);
    QCOMPARE(sheet->receiptNumber, 7);
    QCOMPARE(sheet->carNo, u"12ب345"_s);
    QCOMPARE(sheet->receivedQuantity, 90.0);
    QCOMPARE(sheet->receivedWeight, 1805.0);
    QCOMPARE(sheet->date, u"چهارشنبه : "_s + Day1);
    QCOMPARE(sheet->printCount, 1);
    QCOMPARE(sheet->rows.size(), 4);
    QCOMPARE(sheet->averagePrice, SheetAveragePrice);
    QCOMPARE(sheet->commission, Commission);
    QCOMPARE(sheet->fare, Fare);
    QCOMPARE(sheet->unloading, Unloading);
    QCOMPARE(sheet->porterage, Porterage);
    QCOMPARE(sheet->handMoney, qint64(0));
    QCOMPARE(sheet->miscellaneousCosts, qint64(0));
    QCOMPARE(sheet->deductionsTotal, Deductions);
    QCOMPARE(sheet->net, Net);
    QCOMPARE(sheet->balanceLine, u" مبلغ 35,877,000 بستانکار است \"باغ مهر\""_s);
    QCOMPARE(netText(sheet->net, sheet->currencyUnit),
             u"مبلغ صافي   35,877,000  "_s + NetWords + u" ریال در محاسبه محسوب گردد."_s);

    const QString pdf = m_out.filePath(u"sheet-1.pdf"_s);
    QString error;
    QVERIFY2(report::renderPdf(settlementSheetReport(*sheet, SheetLayout::Plain), pdf, &error),
             qPrintable(error));
    QVERIFY(QFileInfo(pdf).size() > 0);
    const QString text = testsupport::pdfText(pdf);
    QVERIFY2(text.contains(testsupport::foldedText(NetWords)), qPrintable(text));
    QVERIFY(text.contains(u"35,877,000"_s));
    QVERIFY(text.contains(u"4,073,000"_s));
    QVERIFY(text.contains(u"40,730,000"_s));
    QVERIFY(text.contains(testsupport::foldedText(ConsignorName)));

    const QString xlsx = m_out.filePath(u"sheet-1.xlsx"_s);
    QVERIFY2(report::exportXlsx(settlementSheetReport(*sheet, SheetLayout::Itemised), xlsx, &error),
             qPrintable(error));
    QVERIFY(QFileInfo(xlsx).size() > 0);
    QuaZipFile sheetXml(xlsx, u"xl/worksheets/sheet1.xml"_s);
    QVERIFY(sheetXml.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(sheetXml.readAll());
    // The sales total, the commission and the deductions are number cells.
    for (const qint64 amount : {SalesTotal, Commission, Deductions}) {
        const QRegularExpression cell(u"<c r=\"[A-Z]+\\d+\"[^>]*><v>"_s + QString::number(amount) +
                                      u"</v></c>"_s);
        QVERIFY2(xml.contains(cell), qPrintable(QString::number(amount)));
    }

    settlement.countPrint(Waybill);
    QCOMPARE(db::ScalarInt(books(), u"select PrintCount from "_s + books().yearTable(db::tables::BarNameh) +
                                        u" where LadingNo = 1"_s),
             qint64(1));
}

void TstConsignmentRoad::payAndReceiveCash()
{
    money::DailyCash cash(books());
    money::DailyCashRow pay;
    pay.accNo = Consignor;
    pay.sharh = PaymentSharh;
    pay.bed = PaidToConsignor;
    money::DailyCashRow receive;
    receive.accNo = BuyerA;
    receive.sharh = ReceiptSharh;
    receive.bes = ReceivedFromA;
    const money::DailyCashSaveResult r = cash.save(Day3, {pay, receive});
    QVERIFY2(r.saved, qPrintable(r.message.text));

    const QList<money::DailyCashRow> loaded = cash.load(Day3);
    QCOMPARE(loaded.size(), 2);
    QCOMPARE(loaded.at(0).accNo, Consignor);
    QCOMPARE(loaded.at(0).bed, PaidToConsignor);
    QCOMPARE(loaded.at(0).cashAccNo, CashBox);
    QCOMPARE(loaded.at(1).accNo, BuyerA);
    QCOMPARE(loaded.at(1).bes, ReceivedFromA);

    // The party lines ('D', against the cash box) and their mirrors on the cash box ('DD').
    db::AQuery q = db::OpenQuery(books(),
                                 u"select S.AccNo, S.Bed, S.Bes, S.LadingNo, S.Type from "_s +
                                     books().yearTable(db::tables::Sanads) + u" S inner join "_s +
                                     books().yearTable(db::tables::SanadDate) +
                                     u" D on S.SanadNo = D.SanadNo where D.Tarikh = ? order by S.SID"_s,
                                 {Day3});
    QStringList lines;
    for (; !q.Eof(); q.Next())
        lines << QStringList{q.AsString(u"AccNo"_s), q.AsString(u"Bed"_s), q.AsString(u"Bes"_s),
                             q.AsString(u"LadingNo"_s), q.AsString(u"Type"_s)}
                     .join(u' ');
    lines.sort();
    QCOMPARE(lines, QStringList({u"100001 0 15000000 500003 DD"_s, u"100001 8700000 0 300002 DD"_s,
                                 u"300002 0 8700000 100001 D"_s, u"500003 15000000 0 100001 D"_s}));
}

void TstConsignmentRoad::statementsAndBalances()
{
    checkBooks(books());
}

QTEST_MAIN(TstConsignmentRoad)
#include "tst_consignment_road.moc"
