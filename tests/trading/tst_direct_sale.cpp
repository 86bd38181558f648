// A market day's direct sales on a real company database: the rows and journal lines of a store,
// the day's cash per waybill, the credit invoices' headers, the refusals, the settled waybills,
// deleting the day, the dates, the balance line and the pending copy.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "trading/direct_sale.h"
#include "trading/sales.h"

using namespace trading;
using namespace tradingtest;

namespace {

const QString Next = u"1403/05/11"_s;
const QString DayCash = u"بابت فروشهاي روزانه"_s;
const QString Paid = u"دريافت وجه پاي بار"_s;

// Builds a DirectSaleRow from the fixture's saleRow with a quantity of weight / 20, so a weight of
// 400 gives a quantity of 20, and then adds the waybill number. An empty buyer makes the row a
// cash sale.
DirectSaleRow direct(qint64 ladingNo, const QString& buyer, int item, double weight, double fi,
                     qint64 payment = 0, qint64 kargari = 0)
{
    DirectSaleRow r;
    // Assigning through the SaleRow reference fills only the base part. The row's own fields keep
    // their defaults until they are set below, which is why ladingNo is written afterwards.
    static_cast<SaleRow&>(r) = saleRow(Today, buyer, item, weight / 20, weight, fi, payment, kargari);
    r.ladingNo = ladingNo;
    return r;
}

// Cash 1,200,000 and 800,000 from waybill 1, credit 500,000 with 200,000 paid from waybill 2.
QList<DirectSaleRow> day()
{
    // Amounts are weight × fi: 400 × 3000 = 1,200,000 and 200 × 4000 = 800,000 are cash on waybill
    // 1. The third row is 100 × 5000 = 500,000 on credit to 300002, with 200,000 paid and 30,000
    // labour, so that buyer's balance is 500,000 − 200,000 + 30,000 = 330,000.
    return {direct(1, {}, 1, 400, 3000), direct(1, {}, 2, 200, 4000),
            direct(2, u"300002"_s, 4, 100, 5000, 200000, 30000)};
}

// Every journal line but its own number, in one order.
QStringList journal(const db::Books& b)
{
    // The nullable columns are coalesced so that a missing value always prints the same way.
    // SanadNo is kept, so a re-store that renumbers or duplicates lines changes the result.
    db::AQuery q = db::OpenQuery(
        b, u"select SanadNo, AccNo, Sharh, Bed, Bes, coalesce(LadingNo, 0) L, Type, coalesce(Ind, '') I, "_s
           u"coalesce(Row, 0) R, coalesce(Quantity, 0) Q, coalesce(Weight, 0) W, coalesce(Fi, 0) F from "_s +
               b.yearTable(db::tables::Sanads));
    QStringList out;
    for (; !q.Eof(); q.Next()) {
        QStringList fields;
        for (const QString& f : {u"SanadNo"_s, u"AccNo"_s, u"Sharh"_s, u"Bed"_s, u"Bes"_s, u"L"_s, u"Type"_s,
                                 u"I"_s, u"R"_s, u"Q"_s, u"W"_s, u"F"_s})
            fields.append(q.AsString(f));
        out.append(fields.join(u" | "_s));
    }
    // Sorting removes any dependence on insertion order, so two snapshots compare equal exactly
    // when they hold the same lines.
    out.sort();
    return out;
}

} // namespace

class TestDirectSale : public QObject {
    Q_OBJECT

private slots:
    void storeWritesRowsAndLines()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        // Waybills 1 and 2 must exist before any direct sale, because every row names one of them
        // by ladingNo.
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        const DirectSaleStoreResult r = sale.store(Today, day());
        QVERIFY2(r.ok, qPrintable(r.message.text));
        // Each entry reads account | debit | credit | waybill | description. The credit row debits
        // the buyer with its item name. Its payment credits the buyer and debits cash 100001. Its
        // labour moves 30,000 from the buyer to 700004. Waybill 1's two cash rows become a single
        // cash line of 1,200,000 + 800,000 = 2,000,000.
        QCOMPARE(typeLines(b, u"FD"_s), (QStringList{
                                            u"300002 | 500000 | 0 | 2 | انار"_s,
                                            u"300002 | 0 | 200000 | 2 | "_s + Paid,
                                            u"100001 | 200000 | 0 | 2 | "_s + Paid,
                                            u"300002 | 30000 | 0 | 2 | کارگري در فروشها"_s,
                                            u"700004 | 0 | 30000 | 2 | کارگري در فروشها"_s,
                                            u"100001 | 2000000 | 0 | 1 | "_s + DayCash,
                                        }));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD' and Tarikh = ?"_s, {Today}), 3);
        // Only the two cash rows have neither an invoice number nor a payment; the credit row
        // carries 200,000.
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"NesiehNo is null and Payment = 0"_s), 2);
        const QList<DirectSaleRow> loaded = sale.load(Today);
        QCOMPARE(loaded.size(), 3);
        QCOMPARE(loaded[2].consignorName, u"باغ مهر"_s);
        QCOMPARE(loaded[2].accOnvan, u"میوه فروشی رضا"_s);
        // radifRow is the row's position within the day, so the third stored row reads back as 3.
        QCOMPARE(loaded[2].radifRow, 3);
        QCOMPARE(balanceOf(b, u"300002"_s), 330000);
    }

    void storingAgainReplacesOnlyTheDaysDirectSales()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        // A sale of the sales grid on the same date stays as it is.
        Sales grid(b, marketState());
        // A grid sale on waybill 1 of weight 40 at 10,000 (400,000 to 300003), stored under type F
        // on the same date.
        QVERIFY(grid.store(1, {saleRow(Today, u"300003"_s, 3, 2, 40, 10000)}, SalesCloseKey::F2).ok);
        const QStringList gridLines = typeLines(b, u"F"_s);
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        QList<DirectSaleRow> rows = sale.load(Today);
        // Dropping the 1,200,000 cash row of waybill 1 leaves 800,000 cash and the 500,000 credit
        // row to be stored again.
        rows.removeFirst();
        QVERIFY(sale.store(Today, rows).ok);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 2);
        // The day's cash line is rebuilt from the rows that remain rather than adjusted, so it now
        // shows 800,000 alone.
        QCOMPARE(typeLines(b, u"FD"_s).last(), u"100001 | 800000 | 0 | 1 | "_s + DayCash);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'F'"_s), 1);
        // The grid's lines stay; only the waybill's goods account follows its day's sales.
        const auto withoutGoodsAccount = [](QStringList lines) {
            lines.removeIf([](const QString& l) { return l.startsWith(u"200001 |"_s); });
            return lines;
        };
        QCOMPARE(withoutGoodsAccount(typeLines(b, u"F"_s)), withoutGoodsAccount(gridLines));
        // Grid sale 400,000 plus the remaining direct sales 800,000 + 500,000 = 1,700,000.
        QCOMPARE(balanceOf(b, u"200001"_s), 400000 + 800000 + 500000); // waybill 1 and waybill 2
    }

    // A sale to the out-of-town credit account stored again books its lines once.
    void anOutOfTownCreditRowIsBookedOnceAfterStoringAgain()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        QList<DirectSaleRow> rows = day();
        // Weight 100 at 2,000 gives 200,000, plus 10,000 labour, on credit to account 200003.
        rows.append(direct(1, u"200003"_s, 1, 100, 2000, 0, 10000));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, rows).ok);
        const QStringList once = journal(b);
        QCOMPARE(balanceOf(b, u"200003"_s), 200000 + 10000);
        // The rows are stored twice as read back, and the journal must come out identical each
        // time, including the line numbers.
        QVERIFY(sale.store(Today, sale.load(Today)).ok);
        QVERIFY(sale.store(Today, sale.load(Today)).ok);
        QCOMPARE(journal(b), once);
        QCOMPARE(balanceOf(b, u"200003"_s), 200000 + 10000);
    }

    // The same day stored from the direct sale and from the waybill's sales grid books the same
    // lines: the labour and the cash of the direct sales are counted once.
    void aDayStoredFromEitherScreenBooksTheSameLines()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        Sales grid(b, marketState());
        // The grid sale adds 5,000 labour on waybill 1, so account 700004 ends up collecting
        // labour from both screens.
        QVERIFY(grid.store(1, {saleRow(Today, u"300003"_s, 3, 2, 40, 10000, 0, 5000)}, SalesCloseKey::F2).ok);
        QList<DirectSaleRow> rows = day();
        // Labour on a cash row: it raises the cash box instead of a buyer's balance, as the check
        // of 100001 below shows.
        rows[0].kargari = 20000; // a cash sale's labour, on waybill 1
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, rows).ok);
        const QStringList byDirectSale = journal(b);
        // Labour from the grid 5,000, the cash row 20,000 and the credit row 30,000 is credited,
        // so 700004 holds −55,000.
        QCOMPARE(balanceOf(b, u"700004"_s), -(5000 + 20000 + 30000));
        // 400,000 from the grid, 2,000,000 of cash sales and 500,000 of credit sales on the two
        // waybills.
        QCOMPARE(balanceOf(b, u"200001"_s), 400000 + 2000000 + 500000);

        for (const qint64 ladingNo : {1, 2}) {
            // Storing each waybill's grid with exactly what it loads (the direct sales included)
            // must not add, drop or renumber a line that the direct-sale store wrote.
            const SalesStoreResult kept = grid.store(ladingNo, grid.load(ladingNo), SalesCloseKey::F2);
            QVERIFY2(kept.ok, qPrintable(kept.message.text));
            QCOMPARE(journal(b), byDirectSale);
        }
        QVERIFY(sale.store(Today, sale.load(Today)).ok);
        QCOMPARE(journal(b), byDirectSale);
        QCOMPARE(balanceOf(b, u"700004"_s), -(5000 + 20000 + 30000));
        // The cash box holds the day's cash 2,000,000, the credit row's payment 200,000 and the
        // cash row's labour 20,000: 2,220,000.
        QCOMPARE(balanceOf(b, u"100001"_s), 2000000 + 200000 + 20000);
    }

    void refusalsLeaveTheBooksAsTheyWere_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad date") << 0 << DirectSale::invalidDate();
        // The refused row is named by its 1-based position, so the third loaded row (the credit
        // sale) is reported as 3.
        QTest::newRow("credit at price 0") << 1 << DirectSale::zeroPrice(3);
        QTest::newRow("item without weight") << 2 << DirectSale::incomplete();
        QTest::newRow("waybill without the item") << 3 << DirectSale::incomplete();
        QTest::newRow("sale before the waybill") << 4 << DirectSale::incomplete();
        // Case 5 is refused with this literal text rather than one of DirectSale's message
        // functions.
        QTest::newRow("settled waybill changed") << 5 << u"اين بارنامه بسته شده است آن را تغيير ندهيد!؟؟"_s;
    }

    void refusalsLeaveTheBooksAsTheyWere()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        QList<DirectSaleRow> rows = sale.load(Today);
        QString date = Today;
        switch (fault) {
        case 0:
            // Day 32 is out of range, so the date check fails before any row is looked at.
            date = u"1403/02/32"_s;
            break;
        case 1:
            // A price of 0.4 on the credit row is refused as a zero price, while
            // cashSaleAtPriceZeroIsStored shows that a cash row at 0 is accepted.
            rows[2].fi = 0.4;
            break;
        case 2:
            rows[1].weight = 0;
            break;
        case 3:
            rows[1].ladingNo = 2;
            break; // waybill 2 holds no پرتقال
        case 4:
            // The day before the waybills' date, so the rows fall before their own waybill.
            date = u"1403/05/09"_s;
            break;
        case 5:
            // Waybill 2 is settled and its row then changed;
            // aSettledWaybillsRowsMayBeStoredUnchanged shows that leaving such a row as loaded
            // passes.
            settleDirectly(b, 2);
            rows[2].payment = 0;
            break;
        }
        // The full dump taken before the refused store must match afterwards, so a refusal writes
        // nothing anywhere.
        const QStringList before = dumpAll(b);
        const DirectSaleStoreResult r = sale.store(date, rows);
        QVERIFY(!r.ok);
        QCOMPARE(r.message.text, message);
        QCOMPARE(dumpAll(b), before);
    }

    void cashSaleAtPriceZeroIsStored()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        // A cash row (empty buyer) at fi 0 on waybill 1, weight 50.
        const DirectSaleStoreResult r = sale.store(Today, {direct(1, {}, 1, 50, 0)});
        QVERIFY2(r.ok, qPrintable(r.message.text));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 1);
    }

    void aSettledWaybillsRowsMayBeStoredUnchanged()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        settleDirectly(b, 2);
        QList<DirectSaleRow> rows = sale.load(Today);
        // Only the row on open waybill 1 changes: 400 × 3,100 = 1,240,000. The settled waybill 2's
        // row goes back exactly as loaded.
        rows[0].fi = 3100;
        rows[0].sumFi = 1240000;
        const DirectSaleStoreResult r = sale.store(Today, rows);
        QVERIFY2(r.ok, qPrintable(r.message.text));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 2 and Type = 'FD'"_s), 1);
    }

    void creditRowsWithAnInvoiceNumberKeepTheHeader()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        QList<DirectSaleRow> rows = day();
        rows[2].ind = u"77"_s;
        // A second credit row to the same buyer with the same invoice number 77: 20 × 10,000 =
        // 200,000, with 50,000 paid.
        rows.append(direct(1, u"300002"_s, 3, 20, 10000, 50000));
        rows.last().ind = u"77"_s;
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, rows).ok);
        const QString headers = b.yearTable(db::tables::MasterForoosh);
        // The one shared header adds up the payments of both rows: 200,000 + 50,000 = 250,000.
        QCOMPARE(db::ScalarInt(b, u"select Payment from "_s + headers + u" where Ind = '77'"_s), 250000);
        // The concatenation is TMPInd "77", AccNo "300002" and SaleKind "0".
        QCOMPARE(db::ScalarText(b, u"select TMPInd || AccNo || SaleKind from "_s + headers), u"773000020"_s);
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), 1);
        // A header first stored under another number keeps it.
        db::ExecSQL(b, u"update "_s + headers + u" set TMPInd = '5'"_s);
        QVERIFY(sale.store(Today, sale.load(Today)).ok);
        QCOMPARE(db::ScalarText(b, u"select TMPInd from "_s + headers), u"5"_s);
    }

    void removingTheDay()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        settleDirectly(b, 2);
        const QStringList before = dumpAll(b);
        // The refusal names the day's third row, the one on settled waybill 2, and both the check
        // and the removal leave the dump unchanged.
        QCOMPARE(sale.removeDayRefusal(Today).text, DirectSale::settledDayRow(3));
        QVERIFY(!sale.removeDay(Today));
        QCOMPARE(dumpAll(b), before);
        // Reopening every waybill lets the whole day go, together with its sale rows and its
        // journal lines.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 0"_s);
        QVERIFY(sale.removeDay(Today));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 0);
        QCOMPARE(rowCount(b, db::tables::Sanads, u"Type = 'FD'"_s), 0);
    }

    void datesWithDirectSales()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        QList<DirectSaleRow> later = day();
        // Rows dated Next are filed under 1403/05/12, the date passed to store. nextDate and
        // previousDate then see only Today and 1403/05/12, so the store's date argument decides
        // the day.
        for (DirectSaleRow& r : later)
            r.tarikh = Next;
        QVERIFY(sale.store(u"1403/05/12"_s, later).ok);
        QCOMPARE(sale.nextDate(Today).value(), u"1403/05/12"_s);
        QCOMPARE(sale.previousDate(u"1403/05/12"_s).value(), Today);
        QVERIFY(!sale.previousDate(Today).has_value());
        QVERIFY(!sale.nextDate(u"1403/05/12"_s).has_value());
    }

    void balanceText_data()
    {
        QTest::addColumn<QString>("accNo");
        QTest::addColumn<QString>("text");
        QTest::newRow("owes") << u"300002"_s << u" مانده حساب :  330,000 بدهکار است"_s;
        // 2,000,000 of cash sales plus the 200,000 payment.
        QTest::newRow("cash box") << u"100001"_s << u" مانده حساب :  2,200,000 بدهکار است"_s;
        QTest::newRow("income") << u"700004"_s << u" مانده حساب :  30,000 بستانکار است"_s;
        QTest::newRow("zero") << u"300003"_s << u" مانده حساب : 0 "_s;
        // A cash row has no account, and it gets an empty text rather than a zero balance.
        QTest::newRow("cash sale") << QString() << QString();
    }

    void balanceText()
    {
        QFETCH(QString, accNo);
        QFETCH(QString, text);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        QCOMPARE(sale.balanceText(accNo, true), text);
    }

    void pendingCopyHoldsTheWaybillsUnsavedRows()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QList<DirectSaleRow> rows = day();
        // An incomplete row at position 4 (zero weight) makes the check stop and return
        // DirectSale::incomplete.
        rows.append(direct(1, {}, 3, 0, 1000)); // item without weight: the check stops here
        rows.append(direct(1, {}, 3, 10, 1000));
        qint64 waybill1 = -1;
        qint64 waybill2 = -1;
        // The callback runs while the pending copy is in place. Of waybill 1's four rows only two
        // are in ForooshPre, and nothing of waybill 2 is, so the copy holds only the waybill
        // passed as the first argument.
        const master::UserMessage m = sale.readWithPending(1, Today, rows, [&] {
            waybill1 = rowCount(b, db::tables::ForooshPre, u"LadingNo = 1 and Type = 'FD'"_s);
            waybill2 = rowCount(b, db::tables::ForooshPre, u"LadingNo = 2"_s);
        });
        QCOMPARE(m.text, DirectSale::incomplete());
        QCOMPARE(waybill1, 2);
        QCOMPARE(waybill2, 0);
        // Nothing of the typing stays for another workstation to count.
        QCOMPARE(rowCount(b, db::tables::ForooshPre), 0);
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
    }

    void dayListTotals()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        DirectSale sale(b, marketState());
        QVERIFY(sale.store(Today, day()).ok);
        const report::Report r = sale.dayList(Today);
        QCOMPARE(r.title, u"تاریخ فاکتور: "_s + Today);
        QCOMPARE(r.tables[0].rows.size(), 3);
        const QVariantList totals = report::totalsRow(r.tables[0]);
        // The amount total is 1,200,000 + 800,000 + 500,000 = 2,500,000, and the weight total in
        // column 4 is 400 + 200 + 100 = 700.
        QCOMPARE(totals[6].toLongLong(), 2500000);
        QCOMPARE(totals[4].toDouble(), 700.0);
    }
};

QTEST_GUILESS_MAIN(TestDirectSale)
#include "tst_direct_sale.moc"
