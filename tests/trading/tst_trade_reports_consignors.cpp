// The settled waybills summed per consignor, printed and exported to a spreadsheet.
#include "trading/trade_reports_fixture.h"

#include "report/csv_export.h"
#include "trading/trade_reports_consignors.h"

using namespace trading;
using namespace tradingtest;

// All slots share one temporary set of books, filled once in initTestCase and only read
// afterwards, so each slot's expected figures depend on nothing another slot does.
class TestTradeReportsConsignors : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase()
    {
        addTradeReportYear(m_temp.books());
        // Gives account 500002 a MelliCode so the export's second column has one filled cell and
        // one empty one. It must run before any sums are read.
        db::ExecSQL(m_temp.books(), u"update "_s + m_temp.books().yearTable(db::tables::Accounts) +
                                        u" set MelliCode = '0012345678' where Accno = '500002'"_s);
    }

    void sums_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("fromAcc");
        QTest::addColumn<QString>("toAcc");
        // Each row is the name and four numbers joined by single spaces and compared as text, so
        // QString::number's default format matters: 181.2, not 181.20.
        QTest::addColumn<QStringList>("rows"); // name, weight, keraye, takhlie, mandeh
        // Waybill 2's automatic fare 1,000 and unloading 200 are charged by its sold 30.5.
        QTest::newRow("both consignors")
            << u"1403/05/01"_s << u"500002"_s << u"500003"_s
            << QStringList{u"باغ مهر 0 0 0 1000"_s, u"حسن کشاورز 181.2 130500 26100 56120"_s};
        QTest::newRow("one consignor")
            << u"1403/05/01"_s << u"500003"_s << u"500003"_s << QStringList{u"باغ مهر 0 0 0 1000"_s};
        QTest::newRow("later month") << u"1403/06/01"_s << u"500001"_s << u"599999"_s
                                     << QStringList{u"حسن کشاورز 0 0 0 7000"_s};
        // A customer range with no consignors must give an empty list.
        QTest::newRow("no consignor in range")
            << u"1403/05/01"_s << u"300001"_s << u"399999"_s << QStringList{};
    }

    void sums()
    {
        QFETCH(QString, from);
        QFETCH(QString, fromAcc);
        QFETCH(QString, toAcc);
        QFETCH(QStringList, rows);
        // The period's end is built from its start. "1403/05/01".left(8) is "1403/05/", which
        // gives "1403/05/31", so each row reads one whole month.
        const QList<ConsignorSum> got =
            consignorSums(m_temp.books(), {from, from.left(8) + u"31"_s, fromAcc, toAcc});
        QStringList texts;
        for (const ConsignorSum& s : got)
            texts.append(s.name + u" "_s + QString::number(s.weight) + u" "_s + QString::number(s.keraye) +
                         u" "_s + QString::number(s.takhlie) + u" "_s + QString::number(s.mandeh));
        QCOMPARE(texts, rows);
    }

    void printedAndExported()
    {
        const ConsignorSumsParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, u"500003"_s};
        const QList<ConsignorSum> sums = consignorSums(m_temp.books(), params);
        const report::Report r = consignorSumsReport(sums, params, u"حجره"_s);
        const QVariantList totals = report::totalsRow(r.tables.value(0));
        // Column 3 adds both consignors: 1,000 + 262,000 = 263,000. Column 10 does the same: 1,000
        // + 56,120 = 57,120.
        QCOMPARE(totals.value(3).toLongLong(), 263000); // sales of both
        QCOMPARE(totals.value(4).toLongLong(), 20960);
        QCOMPARE(totals.value(9).toLongLong(), 185000);
        QCOMPARE(totals.value(10).toLongLong(), 57120);

        const QString expected =
            u"نام مشتری,کد ملی,وزن,مبلغ کل,حق العمل,هزینه,کرایه,تخلیه,دستی,جمع مخارج,مانده\n"
            "باغ مهر,,0.0,1000,0,0,0,0,0,0,1000\n"
            "حسن کشاورز,0012345678,181.2,262000,20960,10000,130500,26100,5000,185000,56120\n"_s;
        // csvRowsText ends rows with CRLF, so the expected text is written with \n and converted.
        // Weights come out with one decimal here (0.0), though the sums print 0.
        QCOMPARE(report::csvRowsText(consignorSumsSheet(sums)),
                 QString(expected).replace(u"\n"_s, u"\r\n"_s));
    }
};

QTEST_MAIN(TestTradeReportsConsignors)
#include "tst_trade_reports_consignors.moc"
