// The detailed settlement list: each waybill with its goods sold and every item's share of the net.
#include "trading/trade_reports_fixture.h"

#include "report/csv_export.h"
#include "report/export_rows.h"
#include "report/report.h"
#include "trading/trade_reports_details.h"

using namespace trading;
using namespace tradingtest;

using Amounts = QList<qint64>;

class TestTradeReportsDetails : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    void shares_data()
    {
        QTest::addColumn<qint64>("net");
        QTest::addColumn<Amounts>("amounts");
        QTest::addColumn<Amounts>("shares");
        QTest::newRow("two items") << qint64(950000) << Amounts{600000, 400000} << Amounts{570000, 380000};
        // Rounding each third alone would print 33 three times under a net of 100.
        QTest::newRow("thirds add up to the net") << qint64(100) << Amounts{1, 1, 1} << Amounts{34, 33, 33};
        // Both halves round up to 51: the unit too many comes off the first of the equal ones.
        QTest::newRow("rounded up too far") << qint64(101) << Amounts{1, 1} << Amounts{50, 51};
        QTest::newRow("a loss shared") << qint64(-1000) << Amounts{300, 700} << Amounts{-300, -700};
        QTest::newRow("nothing sold: no division by zero") << qint64(5000) << Amounts{0, 0} << Amounts{0, 0};
        QTest::newRow("no items") << qint64(5000) << Amounts{} << Amounts{};
    }

    void shares()
    {
        QFETCH(qint64, net);
        QFETCH(Amounts, amounts);
        QFETCH(Amounts, shares);
        QCOMPARE(netShares(net, amounts), shares);
    }

    void waybillOfTwoItems()
    {
        const DetailedSettlementList list =
            detailedSettlementList(m_temp.books(), {u"1403/07/01"_s, u"1403/07/30"_s, u"500003"_s, {}});
        QCOMPARE(list.waybills.size(), 1);
        const DetailedWaybill& w = list.waybills[0];
        QCOMPARE(w.radif, 1);
        QCOMPARE(w.ladingNo, qint64(6));
        QCOMPARE(w.net, qint64(950000)); // 949,000 with its supplement of 1,000
        QCOMPARE(w.amount, qint64(1000000));
        QCOMPARE(w.weight, 800.0);
        QCOMPARE(w.items.size(), 2);
        QCOMPARE(w.items[0].itemName, u"سیب"_s);
        QCOMPARE(w.items[0].fi, qint64(1000));
        QCOMPARE(w.items[0].share, qint64(570000));
        QCOMPARE(w.items[1].itemName, u"پرتقال"_s);
        QCOMPARE(w.items[1].fi, qint64(2000));
        QCOMPARE(w.items[1].share, qint64(380000));
    }

    // The list as the spreadsheet and csv exports write it: a waybill line, its item lines with their
    // shares, and the totals of the waybill lines.
    void exported()
    {
        const WaybillReportParams params{u"1403/07/01"_s, u"1403/07/30"_s, u"500003"_s, {}};
        report::Report table;
        table.tables = detailedSettlementListReport(detailedSettlementList(m_temp.books(), params), params,
                                                    u"باغ مهر"_s, u"حجره"_s, Today)
                           .tables;
        const QString expected = u"رديف,شماره,تاريخ,ش ماشين,نوع کالا,تعداد,وزن,في,جمع,صافي\n"
                                 "1,6,1403/07/01,11ع6,,100.0,800.0,,1000000,950000\n"
                                 ",,,,سیب,60.0,600.0,1000,600000,570000\n"
                                 ",,,,پرتقال,40.0,200.0,2000,400000,380000\n"
                                 "جمع کل:,,,,,100.0,800.0,,1000000,950000\n"_s;
        QCOMPARE(report::csvRowsText(report::exportRows(table)),
                 QString(expected).replace(u"\n"_s, u"\r\n"_s));
    }

    void listOfPeriod()
    {
        const WaybillReportParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, {}};
        const DetailedSettlementList list = detailedSettlementList(m_temp.books(), params);
        // The open waybill 3 is left out; waybill 1 sold apples twice, listed as one item line.
        QList<qint64> waybills;
        for (const DetailedWaybill& w : list.waybills)
            waybills.append(w.ladingNo);
        QCOMPARE(waybills, (QList<qint64>{1, 2}));
        QCOMPARE(list.waybills[0].items.size(), 1);
        QCOMPARE(list.waybills[0].items[0].quantity, 15.0);
        QCOMPARE(list.waybills[0].items[0].share, qint64(50000));
        QCOMPARE(list.waybills[1].radif, 2);
        QCOMPARE(list.net, qint64(56120));
        QCOMPARE(list.amount, qint64(262000));
        QCOMPARE(list.quantity, 18.0);

        const report::Report r = detailedSettlementListReport(list, params, u"حسن کشاورز"_s, u"حجره"_s, Today,
                                                              {u"مانده"_s, true, QColor(Qt::red)});
        QCOMPARE(r.title, u"ليست صافي"_s);
        QCOMPARE(r.fields.value(0).value, u"500002  حسن کشاورز"_s);
        QCOMPARE(r.fields.value(1).value, Today);
        const report::Table& t = r.tables.value(0);
        QCOMPARE(t.rows.size(), 4); // each waybill line followed by its item line
        QCOMPARE(t.rows[1].value(4).toString(), u"سیب"_s);
        QCOMPARE(t.rows[1].value(9).toLongLong(), 50000);
        QCOMPARE(t.totalsLabel, u"جمع کل:"_s);
        const QVariantList totals = report::totalsRow(t);
        QCOMPARE(totals.value(8).toLongLong(), 262000);
        QCOMPARE(totals.value(9).toLongLong(), 56120); // the waybills' nets, not their shares again
        QCOMPARE(r.footerTexts.value(0).color, QColor(Qt::red));
    }

    void nothingSettled()
    {
        QVERIFY(detailedSettlementList(m_temp.books(), {u"1403/05/20"_s, u"1403/05/31"_s, u"500002"_s, {}})
                    .waybills.isEmpty());
        // Building the list writes nothing: the shared scratch tables stay as they were.
        QCOMPARE(db::ScalarInt(m_temp.books(), u"select count(*) from SafiRiz"_s), 0);
    }
};

QTEST_MAIN(TestTradeReportsDetails)
#include "tst_trade_reports_details.moc"
