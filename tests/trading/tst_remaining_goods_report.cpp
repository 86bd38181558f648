// The goods still unsold on open waybills, per waybill and item and per item.
#include "trading/trade_reports_fixture.h"

#include "report/report.h"
#include "trading/remaining_goods_report.h"

using namespace trading;
using namespace tradingtest;

namespace {

// Writes the six figures in a fixed order (received quantity and weight, sold quantity and weight,
// remaining quantity and weight), each through QString::number and joined by single spaces, so
// each expected string in the data rows reads in that order after its "waybill item:" or "item
// item:" prefix.
QString line(const RemainingFigures& f)
{
    QStringList parts;
    for (double v : {f.receivedQuantity, f.receivedWeight, f.soldQuantity, f.soldWeight, f.remainingQuantity,
                     f.remainingWeight})
        parts.append(QString::number(v));
    return parts.join(u' ');
}

} // namespace

// The shared m_temp books get the trade-report year once, in initTestCase, and every slot reads
// them. Only settledWaybillLeaves changes data, so it builds its own books.
class TestRemainingGoodsReport : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    void perWaybill_data()
    {
        // An empty account (QString()) asks for every consignor. The period always ends on
        // 1403/12/29 in perWaybill, and only its start varies by row.
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("rows"); // waybill, item: received, sold, remaining
        const QString apples = u"3 سیب: 100 1000 40 400 60 600"_s;
        // Sold 20.25 shows as 20.3; what remains is worked from the exact figures.
        const QString bananas = u"3 موز: 10 100.5 2 20.3 8 80.3"_s;
        const QString pomegranates = u"7 انار: 50 500 0 0 50 500"_s;
        QTest::newRow("one consignor") << u"500002"_s << u"1403/01/01"_s << QStringList{apples, bananas};
        // With every consignor, waybill 7's pomegranates come ahead of waybill 3's rows, so the
        // list is not ordered by waybill number.
        QTest::newRow("all consignors, by date")
            << QString() << u"1403/01/01"_s << QStringList{pomegranates, apples, bananas};
        // Starting the period on 1403/05/07, after the receipts, leaves nothing to list.
        QTest::newRow("period after the receipts") << QString() << u"1403/05/07"_s << QStringList{};
        // Waybills 1, 2 and 6 of the same goods are settled: never listed.
        QTest::newRow("consignor with settled waybills only")
            << u"500003"_s << u"1403/05/01"_s << QStringList{};
    }

    void perWaybill()
    {
        QFETCH(QString, account);
        QFETCH(QString, from);
        QFETCH(QStringList, rows);
        // The braces fill the parameters in the order from, to, account.
        const QList<WaybillRemainderRow> got =
            remainingGoods(m_temp.books(), {from, u"1403/12/29"_s, account});
        QStringList texts;
        for (const WaybillRemainderRow& r : got)
            texts.append(QString::number(r.ladingNo) + u" "_s + r.itemName + u": "_s + line(r.figures));
        QCOMPARE(texts, rows);
    }

    void waybillColumnsAndTotals()
    {
        const RemainingGoodsParams params{u"1403/01/01"_s, u"1403/12/29"_s, {}};
        const QList<WaybillRemainderRow> rows = remainingGoods(m_temp.books(), params);
        // value(1) yields a default row when the list is shorter, so a missing row fails these
        // comparisons instead of reading out of range.
        QCOMPARE(rows.value(1).consignor, u"حسن کشاورز"_s);
        QCOMPARE(rows.value(1).residNo, qint64(3));
        QCOMPARE(rows.value(1).carNo, u"11ع3"_s);
        QCOMPARE(rows.value(1).tarikh, u"1403/05/06"_s);
        const report::Report r = remainingGoodsReport(rows, params, u"حجره"_s);
        QCOMPARE(r.title, u"الباقي بارها"_s);
        // Whole numbers: 1,600.5 received rounds up, 420.3 sold and 1,180.3 remaining down.
        const QVariantList totals = report::totalsRow(r.tables.value(0));
        // mid(6) skips the six descriptive columns. The received weights are 1000 + 100.5 + 500 =
        // 1600.5, the sold weights 400 + 20.25 + 0 = 420.25, and the remaining weights 600 + 80.25
        // + 500 = 1180.25.
        QCOMPARE(totals.mid(6), (QVariantList{160.0, 1601.0, 42.0, 420.0, 118.0, 1180.0}));
    }

    void perItem()
    {
        // Grouped by item with no period or account, the pomegranates show under item 4, where the
        // per-waybill list showed waybill 7.
        const QList<ItemRemainderRow> rows = remainingGoodsByItem(m_temp.books());
        QStringList texts;
        for (const ItemRemainderRow& r : rows)
            texts.append(QString::number(r.itemNo) + u" "_s + r.itemName + u": "_s + line(r.figures));
        QCOMPARE(texts, (QStringList{u"1 سیب: 100 1000 40 400 60 600"_s, u"3 موز: 10 100.5 2 20.3 8 80.3"_s,
                                     u"4 انار: 50 500 0 0 50 500"_s}));
        const report::Report r = remainingByItemReport(rows, u"حجره"_s, Today);
        QCOMPARE(r.title, u"الباقي بار برحسب کالا"_s);
        QCOMPARE(r.tables.value(0).columns.value(0).title, u"کد کالا"_s);
    }

    // 100 received and 40 sold leave 60 until the waybill is settled; then it is gone.
    void settledWaybillLeaves()
    {
        // Fresh books, because the update below would otherwise change the shared books the other
        // slots read.
        testsupport::TempBooks temp;
        addTradeReportYear(temp.books());
        const RemainingGoodsParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s};
        QCOMPARE(remainingGoods(temp.books(), params).value(0).figures.remainingQuantity, 60.0);
        // Status = 1 marks waybill 3 as settled.
        db::ExecSQL(temp.books(), u"update "_s + temp.books().yearTable(db::tables::BarNameh) +
                                      u" set Status = 1 where LadingNo = 3"_s);
        QVERIFY(remainingGoods(temp.books(), params).isEmpty());
        // Apples and bananas came only on waybill 3, so once it is settled only item 4 may remain
        // in the per-item list.
        for (const ItemRemainderRow& r : remainingGoodsByItem(temp.books()))
            QCOMPARE(r.itemNo, qint64(4));
    }
};

QTEST_MAIN(TestRemainingGoodsReport)
#include "tst_remaining_goods_report.moc"
