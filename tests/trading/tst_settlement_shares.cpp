// The rows' shares of the net on a real company database: what the settlement grid and the itemised
// sheet show per row adds up, to the rial, to the net booked to the consignor, also when the fare
// is worked out at the close and the net is rounded up to 10,000.
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "support/temp_books.h"
#include "trading/settlement.h"
#include "tst_settlement_fixture.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace trading;
using namespace settlementtest;

namespace {

Sale cashSale(int item, double weight, double fi)
{
    return {item, weight / 10, weight, fi, weight * fi, {}, customer()};
}

qint64 sumOf(const QList<SettlementRow>& rows)
{
    qint64 sum = 0;
    for (const SettlementRow& row : rows)
        sum += row.netShare;
    return sum;
}

} // namespace

class TstSettlementShares : public QObject {
    Q_OBJECT

private slots:
    void sharesAddUpToTheBookedNet_data();
    void sharesAddUpToTheBookedNet();
};

void TstSettlementShares::sharesAddUpToTheBookedNet_data()
{
    QTest::addColumn<QList<Sale>>("sales");
    QTest::addColumn<qint64>("storedFare");
    QTest::addColumn<int>("farePerKilogram"); // 0: no automatic fare
    QTest::addColumn<bool>("rndSafi");
    QTest::addColumn<qint64>("supplement");    // of the close
    QTest::addColumn<qint64>("consignorNet");  // booked to the consignor
    QTest::addColumn<QList<qint64>>("shares"); // of the detail rows, in the grid's order

    // 1,000 kg at 30,000: commission 3,000,000; the fare, 1,000 kg × 33 = 33,000, is known only
    // at the close and must come off the row as it comes off the net.
    QTest::newRow("automatic fare") << QList<Sale>{cashSale(1, 1000, 30000)} << qint64(0) << 33 << false
                                    << qint64(0) << qint64(26'967'000) << QList<qint64>{26'967'000};
    // The same rounded up: the supplement is worked out again once the fare is in.
    QTest::newRow("automatic fare, net rounded up")
        << QList<Sale>{cashSale(1, 1000, 30000)} << qint64(0) << 33 << true << qint64(3'000)
        << qint64(26'970'000) << QList<qint64>{26'970'000};
    // 3,000,100 sold, commission 300,010, fare 100,000 spread by weight: 866,756.67, 866,666.67
    // and 866,666.67, rounded one by one 2,600,091 against a net of 2,600,090; the rial comes off
    // one row.
    const QList<Sale> threeRows{cashSale(1, 100, 10000), cashSale(2, 100, 10000), cashSale(1, 100, 10001)};
    QTest::newRow("three rows") << threeRows << qint64(100'000) << 0 << false << qint64(0)
                                << qint64(2'600'090) << QList<qint64>{866'756, 866'667, 866'667};
    // Rounded up by 9,910 to 2,610,000: the supplement is shared by amount like the commission.
    QTest::newRow("three rows, net rounded up")
        << threeRows << qint64(100'000) << 0 << true << qint64(9'910) << qint64(2'610'000)
        << QList<qint64>{870'060, 869'970, 869'970};
}

void TstSettlementShares::sharesAddUpToTheBookedNet()
{
    QFETCH(QList<Sale>, sales);
    QFETCH(qint64, storedFare);
    QFETCH(int, farePerKilogram);
    QFETCH(bool, rndSafi);
    QFETCH(qint64, supplement);
    QFETCH(qint64, consignorNet);
    QFETCH(QList<qint64>, shares);
    testsupport::TempBooks temp;
    const db::Books& books = temp.books();
    seedParties(books);
    setConfig(books, u"IsAutoPay"_s, farePerKilogram != 0 ? 1 : 0);
    setConfig(books, u"IsRndSafi"_s, rndSafi ? 1 : 0);
    Waybill w;
    w.fare = storedFare;
    w.sales = sales;
    receiveWhatWasSold(w);
    addWaybill(books, w);
    Settlement settlement(books, SettlementConfig::read(books, u"1403/05/20"_s));
    SettlementState s = settlement.load(1);
    QCOMPARE(sumOf(s.rows), s.net()); // as the open screen shows it
    s.inputs.farePerKilogram = farePerKilogram;

    QCOMPARE(settlement.close(s, [](const QString&) { return true; }), CloseOutcome::Booked);
    QCOMPARE(s.inputs.supplement, supplement);
    QCOMPARE(s.net(), consignorNet);
    QVERIFY(
        settlementLines(books, 1).contains(line(consignor(), u"صافي  "_s + goodsSummary(), 0, consignorNet)));
    QCOMPARE(
        db::ScalarInt(books, u"select Safi + SafiRndVal from "_s + books.yearTable(db::tables::work::Safi)),
        consignorNet);

    // The detail rows the sheet prints, and the rows of the settled screen.
    QList<qint64> stored;
    db::AQuery q = db::OpenQuery(books, u"select Safi from "_s + books.yearTable(db::tables::SafiDetails) +
                                            u" where LadingNo = 1 order by Radif"_s);
    for (; !q.Eof(); q.Next())
        stored.append(q.AsInteger(db::tables::work::Safi));
    QCOMPARE(stored, shares);
    QCOMPARE(sumOf(s.rows), consignorNet);
}

QTEST_GUILESS_MAIN(TstSettlementShares)
#include "tst_settlement_shares.moc"
