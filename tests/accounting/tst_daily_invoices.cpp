// The daily invoices of one date, worked by hand: the brought-forward row, the day's purchases
// merged by item and price, the labour, the day's other lines, the padding and the order.
#include "accounting/daily_invoices.h"
#include "accounting/journal.h"
#include "balance_rows.h"
#include "report/report.h"
#include "report/report_layout.h"
#include "support/temp_books.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using Kind = accounting::DailyInvoiceRow::Kind;

namespace {

// Every sale, day line and invoice in the tests is on this one date.
const QString Day = u"1403/05/10"_s;

// Unlike balancerows::addSale, the line carries no item, weight or price, so on an invoice it
// shows as a text-only row under its Sharh.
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
    // Item numbers 1 and 4 are written to the invoice rows under these names.
    balancerows::addItem(b, 1, u"سیب"_s);
    balancerows::addItem(b, 4, u"انار"_s);
    balancerows::addWaybill(b, 1, 0);
    addLine(b, u"1403/04/19"_s, u"300002"_s, 1000000, 0, u"F"_s, u"فروش"_s);
    // The two sales of item 1 at 20,000 (100 kg and 50 kg) merge into one row of 150 kg and
    // 3,000,000. The 10,000 passed to the first one becomes the labour row "کارگري در فروشها".
    balancerows::addSale(b, 1, Day, u"300002"_s, 1, 10, 100, 20000, 2000000, 10000);
    balancerows::addSale(b, 1, Day, u"300002"_s, 1, 5, 50, 20000, 1000000);
    balancerows::addSale(b, 1, Day, u"300002"_s, 4, 1, 10, 5000, 50000);
    // A cash sale: no credit buyer.
    db::ExecSQL(
        b,
        u"insert into "_s + b.yearTable(db::tables::Foroosh) +
            u" (LadingNo, Tarikh, ItemNo, Weight, Fi, SumFi, Type) values (1, ?, 1, 10, 20000, 200000, 'F')"_s,
        {Day});
    // 500002 is outside the range "3" to "309999" used below, so this sale gets no invoice.
    balancerows::addSale(b, 1, Day, u"500002"_s, 1, 1, 10, 20000, 200000);
    // 3,060,000 = 3,000,000 + 50,000 + 10,000 of labour, which is the expected todaysCredit. The
    // 500,000 on the Bes side shows as the "فروش" row.
    addLine(b, Day, u"300002"_s, 3060000, 500000, u"F"_s, u"فروش"_s);
    addLine(b, Day, u"300002"_s, 0, 200000, u"D"_s, u"دریافت نقدی"_s);
    addLine(b, Day, u"300002"_s, 30000, 0, u"D"_s, u"پرداخت"_s);
    // Bed and Bes are equal and 300003 has no credit sale, so no invoice is made for it.
    addLine(b, Day, u"300003"_s, 200000, 200000, u"F"_s, u"فروش"_s);
}

accounting::StatementContext market()
{
    accounting::StatementContext c;
    c.businessName = u"حجره نمونه"_s;
    c.address = u"میدان میوه، غرفه 12"_s;
    c.telephone = u"021-5555"_s;
    return c;
}

// QString::number prints plain numbers without separators, so the expected rows below carry raw
// values.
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
        // Blank rows are filtered out first. The order left is the brought-forward row, purchases
        // by item number, labour, the day's other lines in insertion order, and the closing
        // separator.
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
        // The eight rows above are padded with blanks to 17, which is half a page.
        QCOMPARE(inv.rows.size(), 17);
        QCOMPARE(inv.todaysCredit, 3060000);
        QCOMPARE(inv.total, 3390000);

        const report::Report r = accounting::dailyInvoicesReport(invoices, Day, market());
        QCOMPARE(r.title, u"فاکتور روزانه"_s);
        QCOMPARE(r.tables.size(), 1);
        const report::Table& t = r.tables.first();
        QCOMPARE(t.rows.size(), 17);
        // Row 7 is the separator that closes the eight non-blank rows, so all the padding comes
        // after it.
        QCOMPARE(t.ruleRows, QList<int>{7}); // the closing separator
        // The first footer field is the day's credit and the second is the total, both with
        // thousands separators.
        QCOMPARE(t.footerFields.at(0).value, u"3,060,000"_s);
        QCOMPARE(t.footerFields.at(1).value, u"3,390,000"_s);
    }

    // A page of invoices as printed: each customer's block heads itself, the separator row prints
    // as a rule without its texts, the padding as empty rows; a half-page invoice fills an A5
    // sheet and the next starts a sheet of its own, whole.
    void invoicePageReadsAsPrinted()
    {
        // Three identical invoices are built by hand, without books, so only the layout is under
        // test.
        QList<accounting::DailyInvoice> invoices;
        for (const auto& [accNo, name] : QList<std::pair<QString, QString>>{
                 {u"300002"_s, u"بهرام"_s}, {u"300003"_s, u"کاظم"_s}, {u"300004"_s, u"آرش"_s}}) {
            accounting::DailyInvoice inv;
            inv.accNo = accNo;
            inv.accOnvan = name;
            inv.rows = {{Kind::BroughtForward, u"======"_s, u"مانده تا 03/04/19"_s, 0, 0, 0, 1000000},
                        {Kind::Purchase, u"1"_s, u"سیب"_s, 10, 150, 20000, 3000000},
                        {Kind::Separator, u"=============="_s, u"======="_s, 0, 0, 0, 0}};
            // The three rows are padded to 17, leaving 14 blanks.
            inv.rows.resize(accounting::paddedRowCount(int(inv.rows.size())));
            inv.todaysCredit = 3000000;
            inv.total = 4000000;
            invoices.append(inv);
        }
        const report::Report r = accounting::dailyInvoicesReport(invoices, Day, market());
        QTemporaryDir dir;
        QPdfWriter writer(dir.filePath(u"invoices.pdf"_s));
        writer.setResolution(300);
        writer.setPageLayout(report::pageLayout(r));
        report::ReportLayout layout(r, writer);
        // Three invoices give three pages, one per invoice.
        QCOMPARE(layout.pageCount(), 3);
        // The heading, the goods (a blank for each zero), no text of the separator, 14 empty rows
        // of five cells, the footer.
        QStringList block = {u"حجره نمونه"_s,
                             u"میدان میوه، غرفه 12"_s,
                             u"کد : 300002"_s,
                             u"بهرام"_s,
                             Day,
                             u"نام کالا"_s,
                             u"تعداد"_s,
                             u"وزنخالص"_s,
                             u"في"_s,
                             u"جمع کل"_s,
                             u"مانده تا 03/04/19"_s,
                             {},
                             {},
                             {},
                             u"1,000,000"_s,
                             u"سیب"_s,
                             u"10"_s,
                             u"150"_s,
                             u"20,000"_s,
                             u"3,000,000"_s};
        // 17 rows minus the 3 filled ones leaves 14 padding rows, each printed as five empty
        // cells.
        block += QStringList(14 * 5, QString());
        block += {u"جمع فاکتور: 3,000,000"_s, u"کل بدهي: 4,000,000"_s,
                  u"میدان میوه، غرفه 12 - 021\u200E-\u200E5555"_s};
        QCOMPARE(layout.pageLines(0), block);
        // Skipping the business name and address, each later page heads with its own customer's
        // code and name.
        QCOMPARE(layout.pageLines(1).mid(2, 2), (QStringList{u"کد : 300003"_s, u"کاظم"_s}));
        QCOMPARE(layout.pageLines(2).mid(2, 2), (QStringList{u"کد : 300004"_s, u"آرش"_s}));
    }

    void invoicesFillHalvesOrWholePages_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("padded");
        // Up to 17 rows pad to 17, 18 to 40 pad to 40, and more than 40 are left as they are.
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
        // Twenty different items give 300009 more than 17 rows, so its invoice pads to a whole
        // page of 40.
        for (int item = 1; item <= 20; ++item) {
            db::ExecSQL(b,
                        u"insert or ignore into "_s + db::tables::Items +
                            u" (ItemNo, ItemName) values (?, 'کالا')"_s,
                        {item});
            balancerows::addSale(b, 1, Day, u"300009"_s, item, 1, 1, 1000, 1000);
        }
        QList<accounting::DailyInvoice> invoices = accounting::dailyInvoices(b, {u"3"_s, u"309999"_s}, Day);
        QCOMPARE(invoices.size(), 2);
        // 300009 comes before 300002 despite its higher account number because its invoice is
        // longer.
        QCOMPARE(invoices[0].accNo, u"300009"_s);
        QCOMPARE(invoices[0].rows.size(), 40);
        QCOMPARE(invoices[1].accNo, u"300002"_s);
        // Equal bounds select that single account.
        invoices = accounting::dailyInvoices(b, {u"300002"_s, u"300002"_s}, Day);
        QCOMPARE(invoices.size(), 1);
        QCOMPARE(invoices[0].accNo, u"300002"_s);
    }
};

QTEST_MAIN(TestDailyInvoices)
#include "tst_daily_invoices.moc"
