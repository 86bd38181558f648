// The purchase list, the open waybills sold without a price and the profit of the purchases over
// a hand-worked year (purchase_reports_fixture.h).
#include "trading/purchase_reports_fixture.h"

#include "report/report.h"
#include "trading/trade_reports_purchases.h"

using namespace trading;
using namespace tradingtest;

using Waybills = QList<qint64>;

// Every slot reads the one purchase year set up in initTestCase, and none writes to the books.
class TestTradeReportsPurchases : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addPurchaseYear(m_temp.books()); }

    // Quantity, weight and sumFi are list-wide totals over all blocks, compared exactly as double
    // and qint64.
    void purchaseListBlocks_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<Waybills>("waybills");
        QTest::addColumn<QStringList>("profits");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<double>("weight");
        QTest::addColumn<qint64>("sumFi");
        // Consignments (kind 0) of the same consignors never show; the open waybill has no profit.
        QTest::newRow("both consignors")
            << u"500002"_s << u"500003"_s << Waybills{11, 12, 13}
            << QStringList{u"60,000"_s, u"(120,000)"_s, QString()} << 21.0 << 210.0 << qint64(460000);
        // This row isolates waybill 12. Its 4, 40 and 200,000 leave 17, 170 and 260,000 for
        // waybills 11 and 13 in the first row.
        QTest::newRow("one consignor") << u"500003"_s << u"500003"_s << Waybills{12}
                                       << QStringList{u"(120,000)"_s} << 4.0 << 40.0 << qint64(200000);
        // Accounts with no purchases give no blocks and zero totals.
        QTest::newRow("nobody in the range")
            << u"300000"_s << u"399999"_s << Waybills{} << QStringList{} << 0.0 << 0.0 << qint64(0);
    }

    void purchaseListBlocks()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The period is fixed to May; only the consignor range comes from the data row.
        const PurchaseList list = purchaseList(m_temp.books(), {u"1403/05/01"_s, u"1403/05/31"_s, from, to});
        Waybills got;
        QStringList gotProfits;
        for (const PurchaseBlock& b : list.blocks) {
            got.append(b.ladingNo);
            // An unset profit maps to a null QString, which the data's QString() matches. This
            // tells the open waybill apart from a zero profit, which would print "0".
            gotProfits.append(b.profit ? profitText(*b.profit) : QString());
        }
        QFETCH(Waybills, waybills);
        QCOMPARE(got, waybills);
        QTEST(gotProfits, "profits");
        QTEST(list.quantity, "quantity");
        QTEST(list.weight, "weight");
        QTEST(list.sumFi, "sumFi");
    }

    // A block prints its waybill's fields, its goods and their totals.
    void purchaseListReportBlocks()
    {
        // With a range of accounts the report's first field names both ends, and the consignor
        // name argument is left empty.
        const PurchaseReportParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, u"500003"_s};
        const PurchaseList list = purchaseList(m_temp.books(), params);
        const PurchaseBlock& first = list.blocks.first();
        QCOMPARE(first.consignor, u"حسن کشاورز"_s);
        QCOMPARE(first.keraye, 30000);
        QCOMPARE(first.lines.size(), 2);
        QCOMPARE(first.lines.at(1).itemName, u"پرتقال"_s);
        QCOMPARE(first.sumFi, 200000);

        const report::Report r = purchaseListReport(list, params, {}, u"حجره"_s);
        QCOMPARE(r.title, u"ليست خريدها و ريز آنها"_s);
        QCOMPARE(r.fields.first().value, u"از حساب: 500002 تا حساب: 500003"_s);
        // There is one table per block, in list order, so table 1 is waybill 12, the loss.
        QCOMPARE(r.tables.size(), 3);
        const report::Table& loss = r.tables.at(1);
        QCOMPARE(loss.fields.at(1).value, u"12"_s);
        QCOMPARE(loss.fields.at(4).label, u"سود/زيان:"_s);
        QCOMPARE(loss.fields.at(4).value, u"(120,000)"_s);
        // Column 4 of that block's totals is its 200,000, the same sumFi the one-consignor data
        // row expects.
        QCOMPARE(report::totalsRow(loss).at(4).toLongLong(), 200000);
        QCOMPARE(r.summaryFields.first().label, u"مجموع کل:"_s);
        // The summary shows the list's sumFi of 460,000 with separators.
        QCOMPARE(r.summaryFields.at(1).value, u"460,000"_s);

        // A single account with a name passed switches the first field to the name with the number
        // in parentheses, and the fourth argument may then be empty.
        const PurchaseReportParams one{u"1403/05/01"_s, u"1403/05/31"_s, u"500003"_s, u"500003"_s};
        QCOMPARE(
            purchaseListReport(purchaseList(m_temp.books(), one), one, u"باغ مهر"_s, {}).fields.first().value,
            u"حساب باغ مهر (500003)"_s);
    }

    void profitTexts_data()
    {
        QTest::addColumn<qint64>("profit");
        QTest::addColumn<QString>("text");
        // Losses print without a minus sign, inside parentheses. All amounts get comma separators,
        // and zero prints as a bare 0.
        QTest::newRow("loss") << qint64(-120000) << u"(120,000)"_s;
        QTest::newRow("profit") << qint64(1234567) << u"1,234,567"_s;
        QTest::newRow("nothing") << qint64(0) << u"0"_s;
    }
    void profitTexts()
    {
        QFETCH(qint64, profit);
        QTEST(profitText(profit), "text");
    }

    // Open waybills with sales at a price of 9 or less: only those sales count.
    void unpricedWaybills()
    {
        const QList<UnpricedWaybill> rows =
            unpricedOpenWaybills(m_temp.books(), u"1403/05/01"_s, u"1403/05/31"_s);
        QCOMPARE(rows.size(), 1);
        const UnpricedWaybill& w = rows.first();
        // Only waybill 13 qualifies in May.
        QCOMPARE(w.ladingNo, 13);
        QCOMPARE(w.consignor, u"حسن کشاورز"_s);
        QCOMPARE(w.quantity, 1.0);
        QCOMPARE(w.weight, 10.0); // 8 kg at 9 and 2 kg at 0; the 5 kg at 10 is priced
        // The price is the unpriced amount over the unpriced weight: (8 × 9 + 2 × 0) / 10 = 7.2,
        // kept as 7.
        QCOMPARE(w.fi, 7);        // 72 / 10
        // Such a waybill carries no net.
        QVERIFY(!w.net);
        QCOMPARE(w.kala, u"- موز -"_s);
        // June has no open waybill sold at a price of 9 or less.
        QVERIFY(unpricedOpenWaybills(m_temp.books(), u"1403/06/01"_s, u"1403/06/31"_s).isEmpty());

        const report::Report r = unpricedWaybillsReport(rows, u"1403/05/01"_s, u"1403/05/31"_s, {});
        QCOMPARE(r.title, u"خريدهاي بدون في از تاريخ 1403/05/01 تاتاريخ 1403/05/31"_s);
        QCOMPARE(r.tables.first().columns.last().title, u"صاحب بار"_s);
        // The totals label carries the count of listed waybills.
        QCOMPARE(r.tables.first().totalsLabel, u"جمع تعداد 1 بارنامه:"_s);
    }

    void profitOfPurchases_data()
    {
        // The grouping travels as an int and is cast back to ProfitGrouping in the test slot.
        QTest::addColumn<int>("grouping");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<qint64>>("purchaseFi");
        QTest::addColumn<QList<qint64>>("saleFi");
        QTest::addColumn<QList<qint64>>("profits");
        // Per item the پرتقال sold after the period counts nothing; per date every sale counts.
        QTest::newRow("per item") << int(ProfitGrouping::Item)
                                  << QStringList{u"سیب"_s, u"پرتقال"_s, u"انار"_s}
                                  << QList<qint64>{1000, 2000, 5000} << QList<qint64>{1300, 0, 2000}
                                  << QList<qint64>{30000, -100000, -120000};
        // Per date the profits add to 20,000 − 120,000 = −100,000. Per item they add to 30,000 −
        // 100,000 − 120,000 = −190,000.
        QTest::newRow("per date") << int(ProfitGrouping::Date)
                                  << QStringList{u"1403/05/03"_s, u"1403/05/07"_s}
                                  << QList<qint64>{1333, 5000} << QList<qint64>{1467, 2000}
                                  << QList<qint64>{20000, -120000};
    }

    void profitOfPurchases()
    {
        QFETCH(int, grouping);
        const auto g = ProfitGrouping(grouping);
        const QList<PurchaseProfitRow> rows =
            purchaseProfit(m_temp.books(), g, u"1403/05/01"_s, u"1403/05/31"_s);
        QStringList keys;
        QList<qint64> purchaseFi, saleFi, profits;
        for (const PurchaseProfitRow& r : rows) {
            keys.append(r.key);
            purchaseFi.append(r.purchaseFi);
            saleFi.append(r.saleFi);
            profits.append(r.profit());
        }
        QTEST(keys, "keys");
        QTEST(purchaseFi, "purchaseFi");
        QTEST(saleFi, "saleFi");
        QTEST(profits, "profits");

        const report::Report r = purchaseProfitReport(rows, g, u"1403/05/01"_s, u"1403/05/31"_s, {});
        // Column 1's title follows the grouping.
        QCOMPARE(r.tables.first().columns.at(1).title,
                 g == ProfitGrouping::Item ? u"نام کالا"_s : u"تاريخ"_s);
        const QVariantList totals = report::totalsRow(r.tables.first());
        qint64 profit = 0;
        for (qint64 p : std::as_const(profits))
            profit += p;
        // Column 5's total is 400,000 under both groupings, while column 8 follows the row
        // profits.
        QCOMPARE(totals.at(5).toLongLong(), 400000);
        QCOMPARE(totals.at(8).toLongLong(), profit);
    }
};

QTEST_MAIN(TestTradeReportsPurchases)
#include "tst_trade_reports_purchases.moc"
