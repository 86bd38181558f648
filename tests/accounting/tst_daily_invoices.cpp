// The daily invoices of one date, worked by hand: the brought-forward row, the day's purchases
// merged by item and price, the labour, the day's other lines, the padding and the order.
#include "accounting/daily_invoices.h"
#include "accounting/journal.h"
#include "balance_rows.h"
#include "report/report.h"
#include "support/temp_books.h"

#include <QtTest>

using namespace Qt::StringLiterals;
using Kind = accounting::DailyInvoiceRow::Kind;

namespace {

const QString Day = u"1403/05/10"_s;

void addLine(const db::Books& books, const QString& date, const QString& accNo, qint64 bed, qint64 bes,
             const QString& type, const QString& sharh)
{
    const int sanadNo = accounting::Journal(books).ensureDocument(date);
    db::ExecSQL(books,
                u"insert into "_s + books.yearTable(db::tables::Sanads) +
                    u" (SanadNo, AccNo, Sharh, Bed, Bes, Type) values (?, ?, ?, ?, ?, ?)"_s,
                {sanadNo, accNo, sharh, bed, bes, type});
}

// 300002 owed 1,000,000 on 04/19; on the day buys سیب 100 kg and 50 kg at 20,000 (3,000,000 with
// 10,000 of labour) and انار 10 kg at 5,000 on credit, pays 500,000 at the load, 200,000 at the
// desk and is paid back 30,000: 1,000,000 + 3,060,000 − 500,000 − 200,000 + 30,000 = 3,390,000.
// 300003 bought for cash only and 500002 is no customer: neither has an invoice.
void addDay(const db::Books& b)
{
    for (const auto& [accNo, name] : QList<std::pair<QString, QString>>{
             {u"300002"_s, u"بهرام"_s}, {u"300003"_s, u"کاظم"_s}, {u"500002"_s, u"صاحب بار"_s}})
        testrows::addAccount(b, accNo, name);
    balancerows::addItem(b, 1, u"سیب"_s);
    balancerows::addItem(b, 4, u"انار"_s);
    balancerows::addWaybill(b, 1, 0);
    addLine(b, u"1403/04/19"_s, u"300002"_s, 1000000, 0, u"F"_s, u"فروش"_s);
    balancerows::addSale(b, 1, Day, u"300002"_s, 1, 10, 100, 20000, 2000000, 10000);
    balancerows::addSale(b, 1, Day, u"300002"_s, 1, 5, 50, 20000, 1000000);
    balancerows::addSale(b, 1, Day, u"300002"_s, 4, 1, 10, 5000, 50000);
    // A cash sale: no credit buyer.
    db::ExecSQL(
        b,
        u"insert into "_s + b.yearTable(db::tables::Foroosh) +
            u" (LadingNo, Tarikh, ItemNo, Weight, Fi, SumFi, Type) values (1, ?, 1, 10, 20000, 200000, 'F')"_s,
        {Day});
    balancerows::addSale(b, 1, Day, u"500002"_s, 1, 1, 10, 20000, 200000);
    addLine(b, Day, u"300002"_s, 3060000, 500000, u"F"_s, u"فروش"_s);
    addLine(b, Day, u"300002"_s, 0, 200000, u"D"_s, u"دریافت نقدی"_s);
    addLine(b, Day, u"300002"_s, 30000, 0, u"D"_s, u"پرداخت"_s);
    addLine(b, Day, u"300003"_s, 200000, 200000, u"F"_s, u"فروش"_s);
}

QString rowText(const accounting::DailyInvoiceRow& r)
{
    return r.itemNo + u" | "_s + r.itemName + u" | "_s + QString::number(r.weight) + u" | "_s +
           QString::number(r.fi) + u" | "_s + QString::number(r.amount);
}

} // namespace

class TestDailyInvoices : public QObject {
    Q_OBJECT

private slots:
    void aCreditBuyersDayIsWorkedOut()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addDay(b);
        const QList<accounting::DailyInvoice> invoices =
            accounting::dailyInvoices(b, {u"3"_s, u"309999"_s}, Day);
        QCOMPARE(invoices.size(), 1);
        const accounting::DailyInvoice& inv = invoices.first();
        QCOMPARE(inv.accNo, u"300002"_s);
        QCOMPARE(inv.accOnvan, u"بهرام"_s);
        QStringList rows;
        for (const accounting::DailyInvoiceRow& r : inv.rows)
            if (r.kind != Kind::Blank)
                rows.append(rowText(r));
        QCOMPARE(rows, (QStringList{
                           u"====== | مانده تا 03/04/19 | 0 | 0 | 1000000"_s,
                           u"1 | سیب | 150 | 20000 | 3000000"_s,
                           u"4 | انار | 10 | 5000 | 50000"_s,
                           u" | کارگري در فروشها | 0 | 0 | 10000"_s,
                           u" | فروش | 0 | 0 | 500000"_s,
                           u" | دریافت نقدی | 0 | 0 | 200000"_s,
                           u" | پرداخت | 0 | 0 | 30000"_s,
                           u"============== | ======= | 0 | 0 | 0"_s,
                       }));
        QCOMPARE(inv.rows.size(), 17);
        QCOMPARE(inv.todaysCredit, 3060000);
        QCOMPARE(inv.total, 3390000);

        const report::Report r = accounting::dailyInvoicesReport(invoices, Day, u"میدان"_s);
        QCOMPARE(r.title, u"فاکتور روزانه"_s);
        QCOMPARE(r.tables.size(), 1);
        QCOMPARE(r.tables.first().rows.size(), 17);
        QVERIFY(r.tables.first().totalsLabel.contains(u"3,390,000"_s));
    }

    void invoicesFillHalvesOrWholePages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("padded");
        QTest::newRow("five rows: half a page") << 5 << 17;
        QTest::newRow("seventeen: half a page") << 17 << 17;
        QTest::newRow("eighteen: a whole page") << 18 << 40;
        QTest::newRow("forty") << 40 << 40;
        QTest::newRow("longer stays whole") << 45 << 45;
    }
    void invoicesFillHalvesOrWholePages()
    {
        QFETCH(int, rows);
        QFETCH(int, padded);
        QCOMPARE(accounting::paddedRowCount(rows), padded);
    }

    // The longest invoice comes first, whatever the account order; a range leaves the others out.
    void longInvoicesComeFirst()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addDay(b);
        testrows::addAccount(b, u"300009"_s, u"آرش"_s);
        for (int item = 1; item <= 20; ++item) {
            db::ExecSQL(b,
                        u"insert or ignore into "_s + db::tables::Items +
                            u" (ItemNo, ItemName) values (?, 'کالا')"_s,
                        {item});
            balancerows::addSale(b, 1, Day, u"300009"_s, item, 1, 1, 1000, 1000);
        }
        QList<accounting::DailyInvoice> invoices = accounting::dailyInvoices(b, {u"3"_s, u"309999"_s}, Day);
        QCOMPARE(invoices.size(), 2);
        QCOMPARE(invoices[0].accNo, u"300009"_s);
        QCOMPARE(invoices[0].rows.size(), 40);
        QCOMPARE(invoices[1].accNo, u"300002"_s);
        invoices = accounting::dailyInvoices(b, {u"300002"_s, u"300002"_s}, Day);
        QCOMPARE(invoices.size(), 1);
        QCOMPARE(invoices[0].accNo, u"300002"_s);
    }
};

QTEST_MAIN(TestDailyInvoices)
#include "tst_daily_invoices.moc"
