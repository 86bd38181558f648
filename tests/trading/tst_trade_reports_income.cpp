// The income summary and the commission per consignor over a hand-worked year.
#include "trading/purchase_reports_fixture.h"

#include "report/report.h"
#include "trading/trade_reports_income.h"

using namespace trading;
using namespace tradingtest;

using Amounts = QList<qint64>;

// The books are built once from the purchase year plus extra income lines, and both tests then
// only read them.
class TestTradeReportsIncome : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase()
    {
        addPurchaseYear(m_temp.books());
        // Runs after addPurchaseYear and adds its lines to the year that call set up.
        addIncomeLines(m_temp.books());
    }

    void summary_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        // Figures carry comma thousands separators. The third adds a word after two spaces, chosen
        // by the sign, and a zero takes the same word as a profit. In the first row 5,000,000 −
        // 1,000,000 = 4,000,000, and less 600,000 of expenses leaves 3,400,000.
        QTest::addColumn<QStringList>("printed"); // the five figures as printed
        // Groups 71 and 81 and the lines outside the period stay out.
        QTest::newRow("credits, debits and expenses")
            << u"1403/05/01"_s << u"1403/05/31"_s
            << QStringList{u"5,000,000"_s, u"1,000,000"_s, u"4,000,000  سود"_s, u"600,000"_s, u"3,400,000"_s};
        // With no credits or debits the net is 0 − 5,000,000 = −5,000,000.
        QTest::newRow("expenses alone")
            << u"1403/06/01"_s << u"1403/06/31"_s
            << QStringList{u"0"_s, u"0"_s, u"0  سود"_s, u"5,000,000"_s, u"-5,000,000"_s};
        // The loss shows unsigned in the third figure but signed in the fifth.
        QTest::newRow("a loss on group 70")
            << u"1403/05/21"_s << u"1403/05/21"_s
            << QStringList{u"0"_s, u"1,000,000"_s, u"1,000,000  زیان"_s, u"0"_s, u"-1,000,000"_s};
        QTest::newRow("nothing") << u"1403/07/01"_s << u"1403/07/30"_s
                                 << QStringList{u"0"_s, u"0"_s, u"0  سود"_s, u"0"_s, u"0"_s};
    }

    void summary()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // The empty last argument still yields a titled report. Each field's value is collected in
        // order and matched against the row's list.
        const report::Report r = incomeSummaryReport(incomeSummary(m_temp.books(), from, to), from, to, {});
        QCOMPARE(r.title, u"جمع درآمد کلي حجره"_s);
        QStringList printed;
        for (const report::Field& f : r.fields)
            printed.append(f.value);
        // QTEST reads the "printed" column of the current data row, so it needs no QFETCH.
        QTEST(printed, "printed");
        QCOMPARE(r.fields.at(2).label, u"مانده سود و زیان :"_s);
        QCOMPARE(r.fields.at(4).label, u"مانده درآمد خالص :"_s);
    }

    void commission_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("accounts");
        // Amounts pair with accounts by position. The first row puts 16,080 + 4,880 + 60,000 =
        // 80,960 ahead of −120,000.
        QTest::addColumn<Amounts>("amounts");
        // 500002: waybills 1, 2 (consigned) and 11 (bought); 500003: waybill 4 and the loss on 12.
        QTest::newRow("both consignors, largest first")
            << u"500002"_s << u"500003"_s << QStringList{u"500002"_s, u"500003"_s}
            << Amounts{16080 + 4880 + 60000, -120000};
        QTest::newRow("one consignor")
            << u"500003"_s << u"500003"_s << QStringList{u"500003"_s} << Amounts{-120000};
        // Accounts outside the consignor range give no rows and a zero total.
        QTest::newRow("customers only") << u"300000"_s << u"399999"_s << QStringList{} << Amounts{};
    }

    void commission()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        // Only the account range varies; every row reads May.
        const CommissionParams params{u"1403/05/01"_s, u"1403/05/31"_s, from, to};
        const QList<ConsignorCommission> rows = commissionByConsignor(m_temp.books(), params);
        QStringList accounts;
        Amounts amounts;
        for (const ConsignorCommission& c : rows) {
            accounts.append(c.accNo);
            amounts.append(c.commission);
        }
        QTEST(accounts, "accounts");
        QTEST(amounts, "amounts");
        const report::Report r = commissionReport(rows, params, {});
        QCOMPARE(r.title, u"درآمد برحسب صاحب بار"_s);
        QCOMPARE(r.tables.first().totalsLabel, u"جمع کل:"_s);
        qint64 total = 0;
        for (qint64 a : std::as_const(amounts))
            total += a;
        // Column 2 of the totals row must equal the sum of the rows. For the first data row that
        // is 80,960 − 120,000 = −39,040.
        QCOMPARE(report::totalsRow(r.tables.first()).at(2).toLongLong(), total);
    }
};

QTEST_MAIN(TestTradeReportsIncome)
#include "tst_trade_reports_income.moc"
