// The waybill settlement on a real company database: the figures, the close with its journal lines and Safi
// row, the questions that stop it, the commission override, reopening, and that a failed close or reopen
// leaves everything as it was.
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "support/temp_books.h"
#include "trading/settlement.h"
#include "trading/settlement_figures.h"
#include "tst_settlement_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace trading;
using namespace settlementtest;

namespace {

// The questions of the close, as the description words them.
const QString CommissionQuestion = u"اخطار! درصد حق العمل مخالف 10 مي باشد آيا تاييد مي کنيد؟"_s;
// The close's questions are compared as exact strings, so a change of wording in Settlement must
// be made here too.
const QString NoSalesQuestion = u"بارنامه داراي فروش نمي باشد آيا آن را مي بنديد؟"_s;
const QString RemainingGoodsQuestion = u"بارنامه داراي باقيمانده مي باشد آيا مايل به بستن آن هستيد"_s;

// A close of the table below: the waybill, the settings, what the user set, and what must be
// booked.
struct CloseCase {
    Waybill waybill;
    // Written to IsRndSafi and IsAutoPay before the waybill is added.
    bool rndSafi = false;
    bool autoPay = false;
    // Only commissionPartner, partnerPercent and farePerKilogram are copied into the loaded state.
    SettlementInputs inputs;
    QStringList questions; // asked and answered OK, in this order
    QStringList lines;     // the 'BB' lines after the close
    QString safi;          // the Safi row
    // For a purchase this is the purchase price; with rounding it includes the supplement.
    qint64 shownNet = 0;   // the net the screen shows after the close
};

// The second field is weight / 10 and the amount is weight × fi, so sale(1, 100, 10000) is 100 kg
// worth 1,000,000; an empty fiBarNameh means no waybill price, and the rows with no buyer are
// returns.
Sale sale(int item, double weight, double fi, QVariant fiBarNameh = {}, const QString& buyer = customer())
{
    return {item, weight / 10, weight, fi, weight * fi, fiBarNameh, buyer};
}

QString name()
{
    return consignorName();
}

} // namespace

Q_DECLARE_METATYPE(CloseCase)

class TstSettlement : public QObject {
    Q_OBJECT

private slots:
    void closeBooks_data();
    void closeBooks();
    void loadShowsFigures();
    void loadWithoutWaybill();
    void closingWithoutSales();
    void questionsStopTheClose_data();
    void questionsStopTheClose();
    void closeNeedsAKnownMethod_data();
    void closeNeedsAKnownMethod();
    void commissionOverrideStoresPercent();
    void commissionOverrideWithoutPercent();
    void closeOnSettledWaybillBooksNothing();
    void automaticFareIsPaidAndReopenRemovesIt();
    void reopenRemovesLinesOfAnOlderDate();
    void failedCloseChangesNothing();
    void failedReopenChangesNothing();
    void unknownPartnerIsRefused();
    void leavingKeepsTheValues();

private:
    // Settings are read as of 1403/05/20, the date the balance line of loadShowsFigures is worked
    // to.
    SettlementConfig config(const testsupport::TempBooks& temp) const
    {
        return SettlementConfig::read(temp.books(), u"1403/05/20"_s);
    }
};

// The Safi row reads: purchase total | sales | commission or agent's profit | partner's share |
// deductions | net | supplement. In the first case deductions of 180,000 are commission 100,000 +
// fare 50,000 + unloading 20,000 + porterage 10,000.
void TstSettlement::closeBooks_data()
{
    QTest::addColumn<CloseCase>("c");
    const QString commission = u"700001"_s;
    const QString back = u"پرداختيهاي رسيد بار"_s;

    {
        // Commission 100,000, deductions 180,000, net 820,000 (already a multiple of 10,000).
        CloseCase c;
        c.waybill.sales = {sale(1, 100, 10000)};
        c.waybill.fare = 50000;
        c.waybill.unloading = 20000;
        c.waybill.porterage = 10000;
        c.rndSafi = true;
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 100000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 820000),
                   line(u"600001"_s, back, 0, 30000), line(u"600001"_s, back, 0, 50000)};
        c.safi = u"0|1000000|100000|0|180000|820000|0"_s;
        c.shownNet = 820000;
        QTest::newRow("consignment at 10%") << c;
    }
    {
        // A net of 823,400 is rounded up to 830,000; the 6,600 is the agent's cost.
        CloseCase c;
        c.waybill.sales = {sale(1, 100, 10000)};
        c.waybill.fare = 50000;
        c.waybill.unloading = 16600;
        c.waybill.porterage = 10000;
        c.rndSafi = true;
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 100000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 830000),
                   line(u"600001"_s, back, 0, 26600), line(u"600001"_s, back, 0, 50000),
                   line(u"700003"_s, u"رند صافي  "_s + name(), 6600, 0)};
        c.safi = u"0|1000000|100000|0|176600|823400|6600"_s;
        c.shownNet = 830000;
        QTest::newRow("rounding supplement") << c;
    }
    {
        CloseCase c;
        // 123,455 × 10% is 12,345.5, which becomes 12,346, while 12,344.5 in the next case becomes
        // 12,344: a half goes to the even neighbour. The net is 123,455 − 12,346 = 111,109.
        c.waybill.sales = {sale(1, 1, 123455)};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 12346),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 111109)};
        c.safi = u"0|123455|12346|0|12346|111109|0"_s;
        c.shownNet = 111109;
        QTest::newRow("commission 12,345.5 rounds to 12,346") << c;
    }
    {
        CloseCase c;
        c.waybill.sales = {sale(1, 1, 123445)};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 12344),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 111101)};
        c.safi = u"0|123445|12344|0|12344|111101|0"_s;
        c.shownNet = 111101;
        QTest::newRow("commission 12,344.5 rounds to 12,344") << c;
    }
    {
        // Sold at 9,500 against a waybill price of 9,000: settled at 900,000, the 50,000 is income.
        CloseCase c;
        // Settled at the waybill price: 100 × 9,000 = 900,000, commission 90,000, net 810,000; the
        // 50,000 the sales brought above that is credited to 700007.
        c.waybill.sales = {sale(1, 100, 9500, 9000)};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 90000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 810000),
                   line(u"700007"_s, u"تفاوت في بارنامه "_s + name(), 0, 50000)};
        c.safi = u"0|900000|90000|0|90000|810000|0"_s;
        c.shownNet = 810000;
        QTest::newRow("waybill price below the sale price") << c;
    }
    {
        CloseCase c;
        // At a waybill price of 10,000 the load is settled at 1,000,000 and the 50,000 the sales
        // fell short is debited to 700007.
        c.waybill.sales = {sale(1, 100, 9500, 10000)};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 100000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 900000),
                   line(u"700007"_s, u"تفاوت في بارنامه "_s + name(), 50000, 0)};
        c.safi = u"0|1000000|100000|0|100000|900000|0"_s;
        c.shownNet = 900000;
        QTest::newRow("waybill price above the sale price") << c;
    }
    {
        // Profit 700,000 is the agent's; the consignor was credited with the price at the receipt.
        CloseCase c;
        // With kind 1, sales 5,000,000 − purchase 4,000,000 − costs 300,000 (200,000 + 50,000 +
        // 30,000 + 20,000) = 700,000; the fifth field, 1,000,000, is the profit plus the costs,
        // and no consignor line is booked.
        c.waybill.kind = 1;
        c.waybill.ph = 100;
        c.waybill.fare = 200000;
        c.waybill.porterage = 50000;
        c.waybill.unloading = 30000;
        c.waybill.misc = 20000;
        c.waybill.sales = {sale(1, 500, 10000)};
        // Item 1, 500 kg, bought for 4,000,000.
        c.waybill.purchases = {{1, 50, 500, 4000000}};
        c.lines = {line(u"700005"_s, u"سود بار  "_s + name(), 0, 700000)};
        c.safi = u"4000000|5000000|700000|0|1000000|4000000|0"_s;
        c.shownNet = 4000000;
        QTest::newRow("purchase without partner") << c;
    }
    {
        CloseCase c;
        c.waybill.kind = 1;
        // At 60% the agent keeps 420,000 of the 700,000 and the partner gets 280,000; the fifth
        // field is 420,000 + 300,000.
        c.waybill.ph = 60;
        c.waybill.sherikNo = partnerAccount();
        c.waybill.fare = 200000;
        c.waybill.porterage = 50000;
        c.waybill.unloading = 30000;
        c.waybill.misc = 20000;
        c.waybill.sales = {sale(1, 500, 10000)};
        c.waybill.purchases = {{1, 50, 500, 4000000}};
        // No question is asked although the percentage is not 10.
        c.questions = {};
        c.lines = {line(u"700005"_s, u"سود بار  "_s + name(), 0, 420000),
                   line(partnerAccount(), u"سهم سود بار  "_s + name(), 0, 280000)};
        c.safi = u"4000000|5000000|420000|280000|720000|4000000|0"_s;
        c.shownNet = 4000000;
        QTest::newRow("purchase with a partner at 60%") << c;
    }
    {
        // The automatic fare of a purchase is paid from the cash box and is a cost of the load:
        // the profit booked is what is left after it.
        CloseCase c;
        c.waybill.kind = 1;
        c.waybill.ph = 100;
        c.waybill.sales = {sale(1, 500, 10000)};
        c.waybill.purchases = {{1, 50, 500, 4000000}};
        c.autoPay = true;
        // 100 per kilogram over 500 kg is 50,000, paid from 100001, and the profit is 1,000,000 −
        // 50,000 = 950,000.
        c.inputs.farePerKilogram = 100;
        c.lines = {line(u"700005"_s, u"سود بار  "_s + name(), 0, 950000), line(u"100001"_s, back, 0, 50000)};
        c.safi = u"4000000|5000000|950000|0|1000000|4000000|0"_s;
        c.shownNet = 4000000;
        QTest::newRow("purchase with automatic fare") << c;
    }
    {
        // A purchase sold below cost: the agent's loss and the partner's share of it are debits.
        CloseCase c;
        c.waybill.kind = 1;
        // Sales of 3,500,000 against 4,000,000 are a loss of 500,000, split 50% each way.
        c.waybill.ph = 50;
        c.waybill.sherikNo = partnerAccount();
        c.waybill.sales = {sale(1, 500, 7000)};
        c.waybill.purchases = {{1, 50, 500, 4000000}};
        c.lines = {line(u"700005"_s, u"زيان بار  "_s + name(), 250000, 0),
                   line(partnerAccount(), u"سهم زيان بار "_s + name(), 250000, 0)};
        c.safi = u"4000000|3500000|-250000|-250000|-250000|4000000|0"_s;
        c.shownNet = 4000000;
        QTest::newRow("purchase at a loss") << c;
    }
    {
        // Costs above the sales: the consignor owes the difference.
        CloseCase c;
        // 10 kg × 10,000 = 100,000, commission 10,000, fare 150,000: deductions 160,000 and a net
        // of −60,000, debited to the consignor.
        c.waybill.sales = {sale(1, 10, 10000)};
        c.waybill.fare = 150000;
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 10000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 60000, 0),
                   line(u"600001"_s, back, 0, 150000)};
        c.safi = u"0|100000|10000|0|160000|-60000|0"_s;
        c.shownNet = -60000;
        QTest::newRow("negative net") << c;
    }
    {
        // A commission partner at 20% takes his share of the commission.
        CloseCase c;
        c.waybill.sales = {sale(1, 100, 10000)};
        // 20% of the 100,000 commission, 20,000, goes to the partner and 80,000 stays on 700001;
        // the Safi row and the consignor's net are unchanged.
        c.inputs.commissionPartner = partnerAccount();
        c.inputs.partnerPercent = 20;
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 80000),
                   line(partnerAccount(), u"سهم حق العمل و درآمد بارنامه "_s, 0, 20000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 900000)};
        c.safi = u"0|1000000|100000|0|100000|900000|0"_s;
        c.shownNet = 900000;
        QTest::newRow("commission partner") << c;
    }
    {
        // A percentage without a partner named keeps the whole commission on the books.
        CloseCase c;
        c.waybill.sales = {sale(1, 100, 10000)};
        c.inputs.partnerPercent = 20;
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 100000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 900000)};
        c.safi = u"0|1000000|100000|0|100000|900000|0"_s;
        c.shownNet = 900000;
        QTest::newRow("percentage without partner") << c;
    }
    {
        CloseCase c;
        // At 8% the commission is 80,000 and the percentage question is asked once.
        c.waybill.ph = 8;
        c.waybill.sales = {sale(1, 100, 10000)};
        c.questions = {CommissionQuestion};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 80000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 920000)};
        c.safi = u"0|1000000|80000|0|80000|920000|0"_s;
        c.shownNet = 920000;
        QTest::newRow("percentage other than 10 is confirmed") << c;
    }
    {
        // "ميانگين" with a return: the returned goods enter at 0, the rest at the average.
        CloseCase c;
        c.waybill.method = SettlementMethod::average();
        // 1,000,000 + 550,000 + the return at 0 = 1,550,000, commission 155,000, net 1,395,000.
        c.waybill.sales = {sale(1, 100, 10000), sale(1, 50, 11000), sale(2, 5, 0, {}, QString())};
        c.lines = {line(commission, u"بابت حق العمل "_s + name(), 0, 155000),
                   line(consignor(), u"صافي  "_s + goodsSummary(), 0, 1395000)};
        c.safi = u"0|1550000|155000|0|155000|1395000|0"_s;
        c.shownNet = 1395000;
        QTest::newRow("average method") << c;
    }
}

void TstSettlement::closeBooks()
{
    // Each row closes in fresh books, so no row sees another's lines.
    QFETCH(CloseCase, c);
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    setConfig(books, u"IsRndSafi"_s, c.rndSafi ? 1 : 0);
    setConfig(books, u"IsAutoPay"_s, c.autoPay ? 1 : 0);
    Waybill w = c.waybill;
    // Without purchases the receipt is filled with what was sold, so the remaining-goods question
    // does not come up.
    if (w.purchases.isEmpty())
        receiveWhatWasSold(w);
    addWaybill(books, w);

    Settlement settlement(books, config(temp));
    SettlementState state = settlement.load(w.ladingNo);
    QVERIFY(state.waybill.exists);
    // The rest of state.inputs stays as load produced it.
    state.inputs.commissionPartner = c.inputs.commissionPartner;
    state.inputs.partnerPercent = c.inputs.partnerPercent;
    state.inputs.farePerKilogram = c.inputs.farePerKilogram;

    QStringList asked;
    // The callback records each question and confirms it, so asked must equal the row's questions
    // in order.
    const CloseOutcome outcome = settlement.close(state, [&](const QString& q) {
        asked << q;
        return true;
    });
    QCOMPARE(outcome, CloseOutcome::Booked);
    QCOMPARE(asked, c.questions);
    QCOMPARE(settlementLines(books, w.ladingNo), c.lines);
    QCOMPARE(safiRow(books, w.ladingNo), c.safi);
    // Status 1 marks the waybill settled.
    QCOMPARE(status(books, w.ladingNo), 1);
    QVERIFY(state.waybill.settled());
    QCOMPARE(state.net(), c.shownNet);

    // The sheet's temporary figures and detail rows follow the booked ones.
    QCOMPARE(db::ScalarInt(books,
                           u"select Safi from "_s + books.yearTable(db::tables::BarNamehTMP) +
                               u" where LadingNo = ?"_s,
                           {w.ladingNo}),
             c.shownNet);
    // One SafiDetails row for each row of the state.
    QCOMPARE(count(books, u"SafiDetails"_s, w.ladingNo), qint64(state.rows.size()));
    // Everything of the close is committed: another connection sees it.
    QCOMPARE(settlementLines(temp.reopen(), w.ladingNo), c.lines);
}

void TstSettlement::loadShowsFigures()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    setConfig(books, u"IsRndSafi"_s, 1);
    Waybill w;
    w.fare = 50000;
    w.unloading = 16600;
    w.porterage = 10000;
    w.misc = 4000;
    // The 60 and 40 kg of item 1 make one row; item 2 at 0 with no buyer is a return.
    w.sales = {sale(1, 60, 10000), sale(1, 40, 10000), sale(2, 10, 0, {}, QString())};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    // A document dated 1403/05/01 credits the consignor 1,250,000, which the balance line reports.
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::SanadDate) + u" values (1, '1403/05/01')"_s);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type) values (1, ?, '', 0, 1250000, 'D')"_s,
                {consignor()});

    Settlement settlement(books, config(temp));
    const SettlementState s = settlement.load(1);
    QCOMPARE(s.rows.size(), 2);
    QCOMPARE(s.rows.at(0).waybillPrice, 10000.0);
    QCOMPARE(s.rows.at(0).weight, 100.0);
    QCOMPARE(s.rows.at(0).weightPerPiece, 10.0);
    QCOMPARE(s.rows.at(1).displayName(), u"پرتقال (برگشتي)"_s);
    // Commission 100,000; deductions 100,000 + 50,000 + 16,600 + 10,000 + 4,000 = 180,600;
    // 1,000,000 − 180,600 = 819,400, and IsRndSafi adds a supplement of 600 to reach 820,000.
    QCOMPARE(s.figures.commission, qint64(100000));
    QCOMPARE(s.figures.deductionsTotal, qint64(180600));
    QCOMPARE(s.figures.netBeforeSupplement, qint64(819400));
    QCOMPARE(s.inputs.supplement, qint64(600));
    QCOMPARE(s.net(), qint64(820000));
    // Row shares: K3 = fare + unloading + miscellaneous = 70,600, spread by weight; the
    // commission and the supplement by amount. They add up to the net shown and the porterage,
    // which is not spread: 836,418 − 6,418 = 820,000 + 10,000.
    QCOMPARE(s.spreadCosts, qint64(70600));
    // 100/110 × 70,600 is 64,181.8, so row 0 gets 836,418; row 1 gets −10/110 × 70,600 = −6,418.
    QCOMPARE(s.rows.at(0).netShare, qint64(1000000 - (100.0 / 110 * 70600 + 100000) + 600));
    QCOMPARE(s.rows.at(1).netShare, qint64(-6418));
    QCOMPARE(s.rows.at(0).netShare + s.rows.at(1).netShare, s.net() + s.figures.porterage);
    QCOMPARE(s.balanceLine, u" مانده حساب تاتاريخ 1403/05/20: 1,250,000 بستانکار است"_s);

    const SettlementLabels l = settlementLabels(s);
    QCOMPARE(l.commissionCaption, u"حق العمل :"_s);
    QCOMPARE(l.net, u"820,000"_s);
    QCOMPARE(l.salesTotal, u"1,000,000"_s);
    // The divisor is 110 kg, the returned 10 kg included: 1,000,000 / 110 = 9,091, 946,000 / 110 =
    // 8,600 and 820,000 / 110 = 7,455.
    QCOMPARE(l.averagePrice, u"9,091"_s);
    QCOMPARE(l.salesAfterCosts, u"946,000"_s);
    QCOMPARE(l.averageAfterCosts, u"8,600"_s);
    QCOMPARE(l.netPerKilogram, u"7,455"_s);
    QVERIFY(l.purchaseTotal.isEmpty());

    // The temporary rows the sheet reads: the figures and the numbered rows.
    QCOMPARE(db::ScalarInt(books, u"select SoodKhales from "_s + books.yearTable(db::tables::BarNamehTMP)),
             qint64(100000));
    QCOMPARE(db::ScalarInt(books, u"select Jam from "_s + books.yearTable(db::tables::BarNamehTMP)),
             qint64(180600));
    QCOMPARE(db::ScalarInt(books, u"select max(Radif) from "_s + books.yearTable(db::tables::ForooshTMP)),
             qint64(2));
}

void TstSettlement::loadWithoutWaybill()
{
    testsupport::TempBooks temp;
    Settlement settlement(temp.books(), config(temp));
    // Waybill 42 does not exist; the state still carries its number, and close cancels without
    // asking anything.
    SettlementState s = settlement.load(42);
    QVERIFY(!s.waybill.exists);
    QCOMPARE(s.ladingNo(), 42);
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Cancelled);
}

void TstSettlement::closingWithoutSales()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    // 10 kg received and nothing sold, but with a fare of 50,000.
    w.purchases = {{1, 10, 100, 0}};
    w.fare = 50000;
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);

    QStringList asked;
    QCOMPARE(settlement.close(s,
                              [&](const QString& q) {
                                  asked << q;
                                  return false;
                              }),
             CloseOutcome::Cancelled);
    QCOMPARE(status(books, 1), 0);

    // The same state, closed again after the cancel, asks the question again.
    QCOMPARE(settlement.close(s,
                              [&](const QString& q) {
                                  asked << q;
                                  return true;
                              }),
             CloseOutcome::ClosedWithoutLines);
    QCOMPARE(asked, QStringList({NoSalesQuestion, NoSalesQuestion}));
    // Accepted, the waybill is settled with no lines, Safi row or detail rows, although it has a
    // fare.
    QCOMPARE(status(books, 1), 1);
    QVERIFY(s.waybill.settled());
    QVERIFY(settlementLines(books, 1).isEmpty());
    QVERIFY(safiRow(books, 1).isEmpty());
    QCOMPARE(count(books, u"SafiDetails"_s, 1), qint64(0));
}

void TstSettlement::questionsStopTheClose_data()
{
    QTest::addColumn<double>("ph");
    QTest::addColumn<double>("received");
    QTest::addColumn<QStringList>("questions"); // answered OK but the last, which is cancelled

    // 12.5 brings the percentage question; 120 kg received against 100 sold brings the
    // remaining-goods question.
    QTest::newRow("percentage other than 10") << 12.5 << 100.0 << QStringList{CommissionQuestion};
    QTest::newRow("goods remain") << 10.0 << 120.0 << QStringList{RemainingGoodsQuestion};
    QTest::newRow("both") << 9.0 << 120.0 << QStringList{CommissionQuestion, RemainingGoodsQuestion};
}

void TstSettlement::questionsStopTheClose()
{
    QFETCH(double, ph);
    QFETCH(double, received);
    QFETCH(QStringList, questions);
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.ph = ph;
    w.sales = {sale(1, 100, 10000)};
    w.purchases = {{1, received / 10, received, 0}};
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);

    QStringList asked;
    // Every question is confirmed but the last one the row lists, which is declined, so the close
    // stops exactly there; when both come, the percentage question is first.
    const auto answer = [&](const QString& q) {
        asked << q;
        return asked.size() < questions.size();
    };
    QCOMPARE(settlement.close(s, answer), CloseOutcome::Cancelled);
    QCOMPARE(asked, questions);
    QCOMPARE(status(books, 1), 0);
    QVERIFY(settlementLines(books, 1).isEmpty());
    QVERIFY(safiRow(books, 1).isEmpty());
    QVERIFY(!s.waybill.settled());
}

void TstSettlement::closeNeedsAKnownMethod_data()
{
    QTest::addColumn<QString>("method");
    QTest::addColumn<bool>("booked");
    // Both spellings name known methods and are booked.
    QTest::newRow("Arabic kaf and yeh") << u"تفكيكي"_s << true;
    QTest::newRow("Persian yeh") << u"ميانگین"_s << true;
    QTest::newRow("a number") << u"1"_s << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("another word") << u"روش ديگر"_s << false;
}

// A method the sales cannot be grouped by gives no rows: closing such a waybill would charge the
// consignor the costs and never credit him the sales, so the close is refused, also when goods
// remain. A method typed with Arabic letters is the method it names.
void TstSettlement::closeNeedsAKnownMethod()
{
    QFETCH(QString, method);
    QFETCH(bool, booked);
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.method = method;
    w.fare = 50000;
    w.sales = {sale(1, 50, 10000)};
    // 100 kg received against 50 sold, so a booked close also asks the remaining-goods question.
    w.purchases = {{1, 10, 100, 0}};
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    // The rows are empty exactly when the method is unknown.
    QCOMPARE(s.rows.isEmpty(), !booked);

    QStringList asked;
    const CloseOutcome outcome = settlement.close(s, [&](const QString& q) {
        asked << q;
        return true;
    });
    if (booked) {
        QCOMPARE(outcome, CloseOutcome::Booked);
        QCOMPARE(asked, QStringList{RemainingGoodsQuestion});
        QCOMPARE(status(books, 1), 1);
        QVERIFY(settlementLines(books, 1).contains(
            line(consignor(), u"صافي  "_s + goodsSummary(), 0, 500000 - 50000 - 50000)));
        return;
    }
    QCOMPARE(outcome, CloseOutcome::Refused);
    // The refusal comes before any question, the remaining-goods one included, and books nothing.
    QCOMPARE(settlement.lastMessage(),
             u"صافي بسته نشد: روش بارنامه بايد يکي از \"تفکيکي\"، \"رُند دو رقم\" يا \"ميانگين\" باشد. "
             "روش را در رسيد بار اصلاح کنيد."_s);
    QVERIFY(asked.isEmpty());
    QCOMPARE(status(books, 1), 0);
    QVERIFY(settlementLines(books, 1).isEmpty());
    QVERIFY(safiRow(books, 1).isEmpty());
}

void TstSettlement::commissionOverrideStoresPercent()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    QCOMPARE(s.figures.commission, qint64(100000));

    // 80,000 of 1,000,000 is stored as PH 8.0 and updates the state's commission and net
    // (920,000).
    QVERIFY(settlement.overrideCommission(s, 80000));
    QCOMPARE(db::ScalarFloat(books, u"select PH from "_s + books.yearTable(db::tables::BarNameh)), 8.0);
    QCOMPARE(s.figures.commission, qint64(80000));
    QCOMPARE(s.net(), qint64(920000));

    // An amount the one-decimal percentage cannot hold exactly is booked as typed.
    QVERIFY(settlement.overrideCommission(s, 80123));
    // 80,123 would be 8.0123%, so PH stays 8.0 while the commission keeps 80,123.
    QCOMPARE(db::ScalarFloat(books, u"select PH from "_s + books.yearTable(db::tables::BarNameh)), 8.0);
    QCOMPARE(s.figures.commission, qint64(80123));
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    QCOMPARE(settlementLines(books, 1).first(),
             line(u"700001"_s, u"بابت حق العمل "_s + consignorName(), 0, 80123));
    QCOMPARE(s.figures.commission, qint64(80123)); // the settled screen shows what was booked
    QCOMPARE(db::ScalarInt(books, u"select SoodKhales from "_s + books.yearTable(db::tables::BarNamehTMP)),
             qint64(80123));

    // Nothing changes once settled.
    QVERIFY(!settlement.overrideCommission(s, 50000));
    QCOMPARE(db::ScalarFloat(books, u"select PH from "_s + books.yearTable(db::tables::BarNameh)), 8.0);
}

void TstSettlement::commissionOverrideWithoutPercent()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.ph = 0;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    QCOMPARE(s.figures.commission, qint64(0));

    // From PH 0 an override of 50,000 stores 5.0%; the net becomes 950,000.
    QVERIFY(settlement.overrideCommission(s, 50000));
    QCOMPARE(db::ScalarFloat(books, u"select PH from "_s + books.yearTable(db::tables::BarNameh)), 5.0);
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    QCOMPARE(settlementLines(books, 1),
             QStringList({line(u"700001"_s, u"بابت حق العمل "_s + consignorName(), 0, 50000),
                          line(consignor(), u"صافي  "_s + goodsSummary(), 0, 950000)}));
}

void TstSettlement::closeOnSettledWaybillBooksNothing()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000), sale(2, 20, 5000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    // After this close the waybill is settled; the second close below asks nothing and only
    // rewrites the detail rows.
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    const QStringList booked = settlementLines(books, 1);
    const QString safi = safiRow(books, 1);
    // All detail rows are removed so that their rewrite shows.
    db::ExecSQL(books, u"delete from "_s + books.yearTable(db::tables::SafiDetails));

    QStringList asked;
    QCOMPARE(settlement.close(s,
                              [&](const QString& q) {
                                  asked << q;
                                  return true;
                              }),
             CloseOutcome::DetailsRewritten);
    QVERIFY(asked.isEmpty());
    QCOMPARE(settlementLines(books, 1), booked);
    QCOMPARE(safiRow(books, 1), safi);
    // Two detail rows, one for each item.
    QCOMPARE(count(books, u"SafiDetails"_s, 1), qint64(2));
}

void TstSettlement::automaticFareIsPaidAndReopenRemovesIt()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    setConfig(books, u"IsAutoPay"_s, 1);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    // IsAutoPay gives an automatic fare, which stays 0 until the close books it.
    QVERIFY(s.autoFare);
    QCOMPARE(s.figures.fare, qint64(0)); // nothing booked yet
    s.inputs.farePerKilogram = 500;

    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    const QString back = u"پرداختيهاي رسيد بار"_s;
    QCOMPARE(settlementLines(books, 1),
             QStringList({line(u"700001"_s, u"بابت حق العمل "_s + consignorName(), 0, 100000),
                          line(consignor(), u"صافي  "_s + goodsSummary(), 0, 850000),
                          line(u"600001"_s, back, 0, 50000), line(u"100001"_s, back, 0, 50000)}));
    // Deductions 150,000 = commission 100,000 + fare 50,000, and 1,000,000 − 150,000 = 850,000.
    QCOMPARE(safiRow(books, 1), u"0|1000000|100000|0|150000|850000|0"_s);
    QCOMPARE(s.figures.fare, qint64(50000)); // 100 kg × 500, as booked
    QCOMPARE(s.net(), qint64(850000));
    // The per-kilogram rate is kept in SafiConst.
    QCOMPARE(db::ScalarInt(books, u"select AutoPayVal from "_s + books.yearTable(db::tables::SafiConst)),
             qint64(500));

    // Reopening removes the lines and the Safi row, clears the status, puts the fare back to 0 and
    // rebuilds the rows.
    settlement.reopen(s);
    QVERIFY(settlementLines(books, 1).isEmpty());
    QVERIFY(safiRow(books, 1).isEmpty());
    QCOMPARE(status(books, 1), 0);
    QVERIFY(!s.waybill.settled());
    QCOMPARE(s.figures.fare, qint64(0));
    QCOMPARE(s.rows.size(), 1); // rebuilt from the sales
}

void TstSettlement::reopenRemovesLinesOfAnOlderDate()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    QCOMPARE(settlementLines(books, 1).size(), 2);

    // The waybill's date changed after closing: its lines stand under the old date's document.
    db::ExecSQL(books,
                u"update "_s + books.yearTable(db::tables::BarNameh) + u" set Tarikh = '1403/06/01'"_s);
    // Loaded again so the state carries the new date.
    s = settlement.load(1);
    settlement.reopen(s);
    // The lines are found by waybill, not under the document of the new date.
    QVERIFY(settlementLines(books, 1).isEmpty());

    // Closed again, the lines go under the new date only.
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    QCOMPARE(db::ScalarText(books, u"select distinct D.Tarikh from "_s + books.yearTable(db::tables::Sanads) +
                                       u" S join "_s + books.yearTable(db::tables::SanadDate) +
                                       u" D on S.SanadNo = D.SanadNo where S.Type = 'BB'"_s),
             u"1403/06/01"_s);
    QCOMPARE(settlementLines(books, 1).size(), 2);
}

void TstSettlement::failedCloseChangesNothing()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    w.fare = 50000;
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    // Detail rows of an earlier close stay as they were.
    db::ExecSQL(books, u"insert into "_s + books.yearTable(db::tables::SafiDetails) +
                           u" (LadingNo, Radif) values (1, 9)"_s);
    // The trigger makes the insert into the Safi work table fail partway through the close.
    db::ExecSQL(books, u"create trigger refuse before insert on "_s +
                           books.yearTable(db::tables::work::Safi) +
                           u" begin select raise(abort, 'disk full'); end"_s);

    // After the thrown db::Error the status, lines, Safi row, the earlier detail row and SafiConst
    // are expected unchanged, and the state still unsettled.
    QVERIFY_THROWS_EXCEPTION(db::Error, settlement.close(s, [](const QString&) { return true; }));
    QCOMPARE(status(books, 1), 0);
    QVERIFY(settlementLines(books, 1).isEmpty());
    QVERIFY(safiRow(books, 1).isEmpty());
    QCOMPARE(db::ScalarInt(books, u"select Radif from "_s + books.yearTable(db::tables::SafiDetails)),
             qint64(9));
    QCOMPARE(count(books, u"SafiConst"_s, 1), qint64(0));
    QVERIFY(!s.waybill.settled());
}

void TstSettlement::failedReopenChangesNothing()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    const QStringList booked = settlementLines(books, 1);
    const QString safi = safiRow(books, 1);
    // The trigger blocks the delete on ForooshTMP, so reopening fails partway; the booked lines,
    // Safi row, status and state are expected as they were.
    db::ExecSQL(books, u"create trigger refuse before delete on "_s +
                           books.yearTable(db::tables::ForooshTMP) +
                           u" begin select raise(abort, 'locked'); end"_s);

    QVERIFY_THROWS_EXCEPTION(db::Error, settlement.reopen(s));
    QCOMPARE(status(books, 1), 1);
    QCOMPARE(settlementLines(books, 1), booked);
    QCOMPARE(safiRow(books, 1), safi);
    QVERIFY(s.waybill.settled());
}

void TstSettlement::unknownPartnerIsRefused()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    // 509999 is no account, so the close is refused with that message and nothing is booked.
    s.inputs.commissionPartner = u"509999"_s;
    s.inputs.partnerPercent = 10;
    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Refused);
    QCOMPARE(settlement.lastMessage(), u"حسابی با کد شريک حق العمل وجود ندارد."_s);
    QCOMPARE(status(books, 1), 0);
    QVERIFY(settlementLines(books, 1).isEmpty());
}

void TstSettlement::leavingKeepsTheValues()
{
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    Waybill w;
    w.sales = {sale(1, 100, 10000)};
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, config(temp));
    SettlementState s = settlement.load(1);
    s.inputs.supplement = 2500;
    s.inputs.commissionPartner = partnerAccount();
    s.inputs.partnerPercent = 15;
    s.inputs.farePerKilogram = 300;
    s.inputs.unloadingPerKilogram = 40;
    // Leaving twice still gives one SafiConst row: the second call rewrites the first.
    settlement.leaveScreen(s);
    settlement.leaveScreen(s);
    QCOMPARE(count(books, u"SafiConst"_s, 1), qint64(1));

    const SettlementState again = settlement.load(1);
    QCOMPARE(again.inputs.supplement, qint64(2500));
    QCOMPARE(again.inputs.commissionPartner, partnerAccount());
    // The partner's name is read back from his account.
    QCOMPARE(again.inputs.commissionPartnerName, u"شريک بار"_s);
    QCOMPARE(again.inputs.partnerPercent, 15.0);
    QCOMPARE(again.inputs.farePerKilogram, 300);
    QCOMPARE(again.inputs.unloadingPerKilogram, 40);
    // 1,000,000 − 100,000 + the supplement of 2,500 = 902,500.
    QCOMPARE(again.net(), qint64(902500));
}

QTEST_GUILESS_MAIN(TstSettlement)
#include "tst_settlement.moc"
