// The settlement lists and the receipt and waybill lists over a hand-worked year.
#include "trading/trade_reports_fixture.h"

#include "report/report.h"
#include "trading/trade_reports_waybills.h"

using namespace trading;
using namespace tradingtest;

using Waybills = QList<qint64>;

// Every test function reads the one year that initTestCase writes into these temporary books, so
// the figures below all come from that year.
class TestTradeReportsWaybills : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    // Each row gives an account and an optional item filter over the month 1403/05/01 to
    // 1403/05/31, with the waybills listed in order and the list's totals.
    void settlementListRows_data()
    {
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("item");
        QTest::addColumn<Waybills>("waybills");
        QTest::addColumn<double>("quantity");
        QTest::addColumn<qint64>("weight");
        QTest::addColumn<qint64>("net");
        // Waybill 1 weighs 150.7 and waybill 2 30.5: each rounds to whole units before the sum.
        QTest::newRow("settled of the period")
            << u"500002"_s << QString() << Waybills{1, 2} << 18.0 << qint64(182) << qint64(56120);
        // Filtering on this item keeps only waybill 1, whose 15 units, 151 rounded weight and
        // 50,000 net are its share of the 18, 182 and 56,120 above.
        QTest::newRow("one item") << u"500002"_s << u"سیب"_s << Waybills{1} << 15.0 << qint64(151)
                                  << qint64(50000);
        // This item lies in waybill 2 only, so the row keeps its 3 units, 31 rounded weight (30.5
        // rounded up) and 6,120 net.
        QTest::newRow("item inside the summary")
            << u"500002"_s << u"موز"_s << Waybills{2} << 3.0 << qint64(31) << qint64(6120);
        // An item that none of this consignor's waybills carry gives no rows and zero totals, not
        // the totals without a filter.
        QTest::newRow("item of another consignor")
            << u"500002"_s << u"انار"_s << Waybills{} << 0.0 << qint64(0) << qint64(0);
        // Account 500003's waybill 4 is listed although nothing of it was sold: quantity and
        // weight stay zero while its net of 1,000 still counts.
        QTest::newRow("nothing sold")
            << u"500003"_s << QString() << Waybills{4} << 0.0 << qint64(0) << qint64(1000);
        // The quote and comment marker are taken as part of the item name, so nothing matches and
        // the list stays empty.
        QTest::newRow("quote in the item name")
            << u"500002"_s << u"سیب' or 1=1 --"_s << Waybills{} << 0.0 << qint64(0) << qint64(0);
    }

    // The waybill numbers are gathered in row order, so a wrong order fails the test just as a
    // missing row does.
    void settlementListRows()
    {
        QFETCH(QString, account);
        QFETCH(QString, item);
        // The item is passed in the params, so with an empty item the list covers every item of
        // the account.
        const SettlementList list =
            settlementList(m_temp.books(), {u"1403/05/01"_s, u"1403/05/31"_s, account, item});
        Waybills got;
        for (const SettlementListRow& r : list.rows)
            got.append(r.ladingNo);
        QFETCH(Waybills, waybills);
        QFETCH(double, quantity);
        QFETCH(qint64, weight);
        QFETCH(qint64, net);
        QCOMPARE(got, waybills);
        // The quantity is a double while weight and net are whole numbers; the list's totals are
        // compared rather than sums worked out here.
        QCOMPARE(list.quantity, quantity);
        QCOMPARE(list.weight, weight);
        QCOMPARE(list.net, net);
    }

    // This checks the single figures of each row and the report built from them, for the
    // unfiltered list of account 500002.
    void settlementListFigures()
    {
        const SettlementList list =
            settlementList(m_temp.books(), {u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, {}});
        QCOMPARE(list.rows.size(), 2);
        const SettlementListRow& first = list.rows[0];
        // 100,400 at its sale price and 50.3 at the waybill price 1,500 over 150.7.
        QCOMPARE(first.fi, qint64(1167));
        QCOMPARE(first.weight, 150.7);
        // The first row's costs of 135,000 and commission of 16,080 are compared as stored, with
        // no arithmetic between them checked here.
        QCOMPARE(first.costs, qint64(135000));
        QCOMPARE(first.commission, qint64(16080));
        QCOMPARE(first.net, qint64(50000)); // the rounding supplement included
        QCOMPARE(first.kala, u"- سیب -"_s);
        // For the second row the 50,000 of costs against the 6,120 net is compared as stored.
        QCOMPARE(list.rows[1].costs, qint64(50000));
        QCOMPARE(list.rows[1].net, qint64(6120)); // no supplement stored

        // The report takes the finished list together with the same params, the account's name, a
        // heading text and a balance text that it places unchanged in the footer.
        const report::Report r =
            settlementListReport(list, {u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, {}}, u"حسن کشاورز"_s,
                                 u"حجره"_s, u"مانده: 5,000 بستانکار"_s);
        QCOMPARE(r.title, u"ليست صافي"_s);
        // The first field shows the account number, two spaces and then the name passed in.
        QCOMPARE(r.fields.value(0).value, u"500002  حسن کشاورز"_s);
        const report::Table& t = r.tables.value(0);
        // The totals label counts the list's rows, which is 2 here.
        QCOMPARE(t.totalsLabel, u"جمع تعداد 2 بارنامه:"_s);
        // totalsRow sums the table's columns: column 5 holds the rounded weight, 151 + 31 = 182,
        // and column 9 holds the net, 50,000 + 6,120 = 56,120.
        const QVariantList totals = report::totalsRow(t);
        QCOMPARE(totals.value(5).toLongLong(), 182);
        QCOMPARE(totals.value(9).toLongLong(), 56120);
        QCOMPARE(r.footerTexts.value(0).text, u"مانده: 5,000 بستانکار"_s);
    }

    // Each row gives a list kind and a from-date, then the expected waybills, the sums of mandeh
    // and keraye over the rows, and the report title.
    void receiptLists_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("from");
        QTest::addColumn<Waybills>("waybills");
        QTest::addColumn<qint64>("mandeh");
        QTest::addColumn<qint64>("keraye");
        QTest::addColumn<QString>("title");
        // Mandeh 56,120 is 50,000 + 6,120 for waybills 1 and 2; keraye 150,000 splits as 100,000
        // for waybill 1 and 50,000 for waybill 2, the same 50,000 the one-day row below shows for
        // waybills 2 and 4.
        QTest::newRow("consignor's settled")
            << int(ReceiptListKind::ConsignorSettled) << u"1403/05/01"_s << Waybills{1, 2} << qint64(56120)
            << qint64(150000) << u"رسيدهاي جناب حسن کشاورز"_s;
        // The open waybill 3 joins the list but adds nothing to mandeh or keraye.
        QTest::newRow("consignor's open and settled")
            << int(ReceiptListKind::ConsignorAll) << u"1403/05/01"_s << Waybills{1, 2, 3} << qint64(56120)
            << qint64(150000) << u"رسيدهاي جناب حسن کشاورز"_s;
        // Only the waybills dated 1403/05/05 appear: mandeh 6,120 + 1,000 = 7,120, and keraye is
        // waybill 2's 50,000.
        QTest::newRow("one day") << int(ReceiptListKind::Day) << u"1403/05/05"_s << Waybills{2, 4}
                                 << qint64(7120) << qint64(50000) << u"رسيدهاي روز"_s;
        // Waybill 4 of account 500003 appears although the params name 500002, so this kind
        // ignores the account; mandeh is 56,120 + 1,000 = 57,120, and the title quotes both dates.
        QTest::newRow("all receipts")
            << int(ReceiptListKind::All) << u"1403/05/01"_s << Waybills{1, 2, 3, 4} << qint64(57120)
            << qint64(150000) << u"کلیه رسیدها از تاریخ 1403/05/01 تا تاریخ 1403/05/31"_s;
        // Waybill 2 is charged the automatic fare 1,000 and unloading 200 by its sold 30.5.
        QTest::newRow("all settled, automatic fare")
            << int(ReceiptListKind::AllSettled) << u"1403/05/01"_s << Waybills{1, 2, 4} << qint64(57120)
            << qint64(130500) << u"کليه بارنامه های بسته شده"_s;
        // Nothing is dated from 1403/05/20, so no rows come back and the sums stay zero; the title
        // still carries the range.
        QTest::newRow("empty period")
            << int(ReceiptListKind::All) << u"1403/05/20"_s << Waybills{} << qint64(0) << qint64(0)
            << u"کلیه رسیدها از تاریخ 1403/05/20 تا تاریخ 1403/05/31"_s;
    }

    // This fetches each kind's rows, sums them here, then checks that the report's totals row
    // agrees with those sums.
    void receiptLists()
    {
        QFETCH(int, kind);
        QFETCH(QString, from);
        QFETCH(Waybills, waybills);
        QFETCH(qint64, mandeh);
        QFETCH(qint64, keraye);
        QFETCH(QString, title);
        // The account stays 500002 for every row, so the rows with waybill 4 show which kinds
        // leave the account out.
        const WaybillReportParams params{from, u"1403/05/31"_s, u"500002"_s, {}};
        const auto k = static_cast<ReceiptListKind>(kind);
        const QList<ReceiptListRow> rows = receiptList(m_temp.books(), k, params);
        Waybills got;
        qint64 mandehSum = 0, kerayeSum = 0;
        for (const ReceiptListRow& r : rows) {
            got.append(r.ladingNo);
            mandehSum += r.mandeh;
            kerayeSum += r.keraye;
        }
        QCOMPARE(got, waybills);
        QCOMPARE(mandehSum, mandeh);
        QCOMPARE(kerayeSum, keraye);
        const report::Report r = receiptListReport(rows, k, params, u"حسن کشاورز"_s, u"حجره"_s, Today);
        QCOMPARE(r.title, title);
        // The totals label counts the rows, so the empty period gives a count of 0.
        QCOMPARE(r.tables.value(0).totalsLabel, u"جمع "_s + QString::number(rows.size()) + u" رسيد:"_s);
        // Column 10 of the totals row is the mandeh column and must equal the sum worked out over
        // the rows.
        QCOMPARE(report::totalsRow(r.tables.value(0)).value(10).toLongLong(), mandeh);
    }

    // For the all-settled kind, the automatic fare and unloading charge depend on the quantity
    // sold.
    void receiptListFigures()
    {
        const QList<ReceiptListRow> rows = receiptList(m_temp.books(), ReceiptListKind::AllSettled,
                                                       {u"1403/05/01"_s, u"1403/05/31"_s, {}, {}});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0].takhlie, qint64(20000));
        // 1,000 fare times 30.5 units sold is 30,500, which replaces waybill 2's 50,000 in the
        // other kinds; 100,000 + 30,500 + 0 gives the 130,500 of the data row.
        QCOMPARE(rows[1].keraye, qint64(30500));
        // 200 unloading charge times 30.5 units is 6,100.
        QCOMPARE(rows[1].takhlie, qint64(6100));
        QCOMPARE(rows[1].name, u"حسن کشاورز"_s);
        const QList<ReceiptListRow> own = receiptList(m_temp.books(), ReceiptListKind::ConsignorAll,
                                                      {u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, {}});
        QCOMPARE(own.value(0).tarikh, u"03/05/01"_s); // the date's last eight characters
        QCOMPARE(own.value(2).mandeh, qint64(0));     // an open waybill has no settlement yet
    }
};

QTEST_MAIN(TestTradeReportsWaybills)
#include "tst_trade_reports_waybills.moc"
