// Sales invoices on a real company database: the payment and its shares, the goods lines and the
// journal lines of a store, numbering, the refusals, deletion, the pending copy and the print.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "trading/sales_invoice.h"

using namespace trading;
using namespace tradingtest;

namespace {

InvoiceLine line(qint64 ladingNo, int item, double weight, double fi)
{
    InvoiceLine l;
    l.ladingNo = ladingNo;
    l.itemNo = QString::number(item);
    l.quantity = weight / 20;
    l.weight = weight;
    l.fi = fi;
    l.sumFi = qint64(weight * fi);
    return l;
}

// 300,000 from waybill 1 and 700,000 from waybill 2 to 300003.
SalesInvoice invoice(bool cash, qint64 cost, qint64 payment = 0)
{
    SalesInvoice inv;
    inv.header.ind = u"1"_s;
    inv.header.tarikh = Today;
    inv.header.accNo = u"300003"_s;
    inv.header.cash = cash;
    inv.header.cost = cost;
    inv.header.costTitle = u"باربری"_s;
    inv.header.payment = payment;
    inv.lines = {line(1, 1, 100, 3000), line(2, 4, 140, 5000)};
    return inv;
}

QStringList goodsRows(const db::Books& b)
{
    db::AQuery q = db::OpenQuery(b, u"select coalesce(NesiehNo, '-') N, Payment, Type, Row from "_s +
                                        b.yearTable(db::tables::Foroosh) + u" order by Radif"_s);
    QStringList out;
    for (; !q.Eof(); q.Next())
        out.append(q.AsString(u"N"_s) + u" "_s + QString::number(q.AsInteger(u"Payment"_s)) + u" "_s +
                   q.AsString(u"Type"_s) + u" "_s + QString::number(q.AsInteger(u"Row"_s)));
    return out;
}

} // namespace

class TestSalesInvoice : public QObject {
    Q_OBJECT

private slots:
    void paymentSharesAndLines_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<qint64>("cost");
        QTest::addColumn<qint64>("payment");
        QTest::addColumn<qint64>("storedPayment");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<qint64>("customerBalance");
        QTest::addColumn<qint64>("cashBalance");
        QTest::newRow("cash with cost")
            << true << qint64(50000) << qint64(0) << qint64(1050000)
            << QStringList{u"300003 315000 FF 1"_s, u"300003 735000 FF 2"_s} << qint64(0) << qint64(1000000);
        QTest::newRow("cash without cost")
            << true << qint64(0) << qint64(0) << qint64(1000000) << QStringList{u"- 0 FF 1"_s, u"- 0 FF 2"_s}
            << qint64(0) << qint64(1000000);
        QTest::newRow("credit, part paid") << false << qint64(50000) << qint64(400000) << qint64(400000)
                                           << QStringList{u"300003 120000 FF 1"_s, u"300003 280000 FF 2"_s}
                                           << qint64(650000) << qint64(350000);
        QTest::newRow("credit, nothing paid")
            << false << qint64(0) << qint64(0) << qint64(0)
            << QStringList{u"300003 0 FF 1"_s, u"300003 0 FF 2"_s} << qint64(1000000) << qint64(0);
    }

    void paymentSharesAndLines()
    {
        QFETCH(bool, cash);
        QFETCH(qint64, cost);
        QFETCH(qint64, payment);
        QFETCH(qint64, storedPayment);
        QFETCH(QStringList, rows);
        QFETCH(qint64, customerBalance);
        QFETCH(qint64, cashBalance);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        const InvoiceStoreResult r = invoices.store(invoice(cash, cost, payment));
        QVERIFY2(r.ok, qPrintable(r.message.text));
        QCOMPARE(r.payment, storedPayment);
        QCOMPARE(goodsRows(b), rows);
        QCOMPARE(balanceOf(b, u"300003"_s), customerBalance);
        QCOMPARE(balanceOf(b, u"100001"_s), cashBalance);
        QCOMPARE(db::ScalarInt(b, u"select Payment from "_s + b.yearTable(db::tables::MasterForoosh)),
                 storedPayment);
        // Every sale is one row of its waybill.
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 1 and SumFi = 300000"_s), 1);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 2 and SumFi = 700000"_s), 1);
    }

    void cashLinesOfTheExampleInvoice()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(invoice(true, 50000)).ok);
        const QString cost = u"پرداخت بابت باربری فاکتور شماره 1"_s;
        QCOMPARE(typeLines(b, u"FF"_s), (QStringList{
                                            u"300003 | 300000 | 0 | 1 | سیب"_s,
                                            u"300003 | 0 | 315000 | 1 | سیب"_s,
                                            u"300003 | 700000 | 0 | 2 | انار"_s,
                                            u"300003 | 0 | 735000 | 2 | انار"_s,
                                            u"100001 | 1050000 | 0 | 2 | دريافت وجه بابت فاکتور فروش 1"_s,
                                            u"300003 | 50000 | 0 | 2 | "_s + cost,
                                            u"100001 | 0 | 50000 | 2 | "_s + cost,
                                        }));
    }

    void sharesAddUpToThePayment()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoice inv = invoice(true, 1);
        inv.lines = {line(1, 1, 1, 1), line(1, 2, 1, 1), line(2, 4, 1, 1)};
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(inv).ok);
        QCOMPARE(balanceOf(b, u"300003"_s), 0);
        QCOMPARE(balanceOf(b, u"100001"_s), 3);
    }

    void numbering()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QCOMPARE(invoices.proposedNumber(), u"1"_s);
        QCOMPARE(invoices.store(invoice(true, 0)).ind, u"1"_s);
        SalesInvoice second = invoice(true, 0);
        second.header.ind = u"1"_s; // a new invoice takes the next number whatever the box says
        QCOMPARE(invoices.store(second).ind, u"2"_s);
        SalesInvoice again = invoices.load(u"1"_s);
        again.lines.removeLast();
        QCOMPARE(invoices.store(again).ind, u"1"_s);
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), 2);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Ind = '1'"_s), 1);
        QCOMPARE(invoices.nextNumber(u"1"_s).value(), u"2"_s);
        QCOMPARE(invoices.previousNumber(u"2"_s).value(), u"1"_s);
        QVERIFY(!invoices.previousNumber(u"1"_s).has_value());
    }

    void refusalsLeaveTheBooksAsTheyWere_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("line not on its waybill") << 0 << SalesInvoices::notOnWaybill(2);
        QTest::newRow("short customer") << 1 << SalesInvoices::shortCustomer();
        QTest::newRow("no date") << 2 << SalesInvoices::noDate();
        QTest::newRow("item without weight") << 3 << SalesInvoices::incomplete();
        QTest::newRow("before the waybill") << 4 << SalesInvoices::saleBeforeReceipt(1);
        QTest::newRow("credit overpaid") << 5 << SalesInvoices::overpaid();
        QTest::newRow("settled line changed") << 6 << u"اين بارنامه بسته شده است آن را تغيير ندهيد!؟؟"_s;
    }

    void refusalsLeaveTheBooksAsTheyWere()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(invoice(true, 0)).ok);
        SalesInvoice inv = invoices.load(u"1"_s);
        switch (fault) {
        case 0:
            inv.lines[1].ladingNo = 1;
            break;
        case 1:
            inv.header.accNo = u"30"_s;
            break;
        case 2:
            inv.header.tarikh.clear();
            break;
        case 3:
            inv.lines[0].weight = 0;
            break;
        case 4:
            inv.header.tarikh = u"1403/05/01"_s;
            break;
        case 5:
            inv.header.cash = false;
            inv.header.payment = 1000001;
            break;
        case 6:
            settleDirectly(b, 2);
            inv.lines[1].fi = 4000;
            inv.lines[1].sumFi = 560000;
            break;
        }
        const QStringList before = dumpAll(b);
        const InvoiceStoreResult r = invoices.store(inv);
        QVERIFY(!r.ok);
        QCOMPARE(r.message.text, message);
        QCOMPARE(dumpAll(b), before);
    }

    void anInvoiceWithoutLinesIsDeleted()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(invoice(true, 50000)).ok);
        SalesInvoice inv = invoices.load(u"1"_s);
        inv.lines.clear();
        QVERIFY(invoices.store(inv).ok);
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), 0);
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
        QCOMPARE(rowCount(b, db::tables::Sanads, u"Type = 'FF'"_s), 0);
    }

    void removal()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(invoice(true, 50000)).ok);
        settleDirectly(b, 2);
        const QStringList before = dumpAll(b);
        QCOMPARE(invoices.removalRefusal(u"1"_s).text, SalesInvoices::settledLine(2));
        QCOMPARE(invoices.remove(u"1"_s), DocumentRemoval::Refused);
        QCOMPARE(dumpAll(b), before);
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 0"_s);
        QCOMPARE(invoices.remove(u"1"_s), DocumentRemoval::Removed);
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
        QCOMPARE(rowCount(b, db::tables::ForooshPre), 0);
        QCOMPARE(balanceOf(b, u"100001"_s), 0);
    }

    void loadingMarksLinesBelowCost()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        QVERIFY(storeWaybill(b, 1, u"500002"_s, u"حسن کشاورز"_s,
                             {goodsRow(1, 50, 1000, 3500000), goodsRow(2, 40, 450, 900000)}));
        SalesInvoice inv = invoice(true, 0);
        inv.lines = {line(1, 1, 100, 3000), line(1, 2, 100, 2500)};
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(inv).ok);
        const SalesInvoice loaded = invoices.load(u"1"_s);
        QVERIFY(loaded.lines[0].belowCost());  // 3,000 against 3,500
        QVERIFY(!loaded.lines[1].belowCost()); // 2,500 against 2,000
    }

    // The pending copy holds the invoice as stored: lines typed and not stored are never counted
    // in another workstation's remaining goods, and discarding the edits leaves it as stored.
    void pendingCopyFollowsTheStore()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(invoice(true, 0)).ok);
        QCOMPARE(rowCount(b, db::tables::ForooshPre, u"Ind = '1' and Type = 'FF'"_s), 2);
        SalesInvoice edited = invoices.load(u"1"_s);
        edited.lines.append(line(1, 3, 10, 1000));
        QVERIFY(invoices.store(edited, SalesInvoices::signature(invoices.load(u"1"_s))).ok);
        QCOMPARE(rowCount(b, db::tables::ForooshPre, u"Ind = '1'"_s), 3);
        db::ExecSQL(b, u"delete from "_s + b.yearTable(db::tables::ForooshPre) + u" where Ind = '1'"_s);
        invoices.discardEdits(u"1"_s);
        QCOMPARE(rowCount(b, db::tables::ForooshPre, u"Ind = '1'"_s), 3);
    }

    void printMergesLinesAndShowsTheBalanceWhenAsked()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        SalesInvoice inv = invoice(false, 50000, 100000);
        inv.lines.append(line(2, 1, 50, 3000)); // the same item and price from the other waybill
        SalesInvoices invoices(b, marketState());
        QVERIFY(invoices.store(inv).ok);
        const report::Report with = invoices.print(u"1"_s, true);
        QCOMPARE(with.tables[0].rows.size(), 2);
        QCOMPARE(with.tables[0].rows[0][6].toLongLong(), 450000);
        QCOMPARE(with.tables[0].rows[0][4].toDouble(), 150.0);
        QCOMPARE(with.summaryFields.last().label, u"کل بدهي شما با احتساب اين فاکتور:"_s);
        QCOMPARE(with.summaryFields.last().value, u"1,100,000"_s);
        const report::Report without = invoices.print(u"1"_s, false);
        for (const report::Field& f : without.summaryFields)
            QVERIFY(f.label != u"کل بدهي شما با احتساب اين فاکتور:"_s);
        QCOMPARE(without.summaryFields[4].value, u"1,200,000"_s); // جمع کل فاکتور
    }
};

QTEST_GUILESS_MAIN(TestSalesInvoice)
#include "tst_sales_invoice.moc"
