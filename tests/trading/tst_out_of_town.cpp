// Out-of-town invoices on a real company database: numbering, the figures of a load, the goods
// rows and journal lines of a store, the refusals, deletion, search and the truck sheet.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "trading/out_of_town.h"
#include "trading/sales.h"

using namespace trading;
using namespace tradingtest;

namespace {

// Builds one goods row of an invoice and fills its amount with the same sumFromFi the invoices
// use, so a row's amount always agrees with its price and weight; for example, 300 kg at 2,000
// gives the 600,000 goods line expected for the first row of a store.
OutOfTownRow cityRow(qint64 ladingNo, int item, double quantity, double weight, double fi)
{
    OutOfTownRow r;
    r.ladingNo = ladingNo;
    r.itemNo = QString::number(item);
    r.quantity = quantity;
    r.weight = weight;
    r.fi = fi;
    r.sumFi = OutOfTownInvoices::sumFromFi(fi, weight);
    return r;
}

// 1,000,000 of goods from both waybills, freight 50,000, expenses 10,000.
OutOfTownInvoice truckLoad(int number, qint64 safi)
{
    // The cost every store test expects is 1,000,000 of goods plus 50,000 freight plus 10,000
    // expenses, or 1,060,000. The result is safi minus that cost, and the header weight of 500
    // matches the rows' 300 + 200.
    OutOfTownInvoice inv;
    inv.header.number = number;
    inv.header.accNo = u"300003"_s;
    inv.header.carNo = u"12ع345"_s;
    inv.header.tarikh = Today;
    inv.header.keraye = 50000;
    inv.header.makharej = 10000;
    inv.header.safi = safi;
    inv.header.weight = 500;
    // The first row draws item 1 from waybill 1 and the second draws item 4 from waybill 2, so one
    // invoice depends on both stored waybills.
    inv.rows = {cityRow(1, 1, 15, 300, 2000), cityRow(2, 4, 10, 200, 2000)};
    return inv;
}

// The description tail expected on the goods lines and the total goods line of invoice 1.
const QString Suffix = u" - فروش شهرستان ش ف 1"_s;

} // namespace

class TestOutOfTown : public QObject {
    Q_OBJECT

private slots:
    // Numbering proposes one above the highest stored number and does not fill gaps: after 1 and 3
    // it proposes 4, next of 1 jumps to 3, and 1 has no previous number.
    void numbersStartAtOneAndFollowTheStoredOnes()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        QCOMPARE(invoices.proposedNumber(), 1);
        QVERIFY(!invoices.previousNumber(1).has_value());
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        QVERIFY(invoices.store(truckLoad(3, 1100000)).ok);
        QCOMPARE(invoices.proposedNumber(), 4);
        QCOMPARE(invoices.nextNumber(1), 3);
        QCOMPARE(invoices.nextNumber(3), 4);
        QCOMPARE(invoices.previousNumber(3).value(), 1);
    }

    void storeWritesRowsAndLines_data()
    {
        QTest::addColumn<qint64>("safi");
        QTest::addColumn<qint64>("sood");
        QTest::addColumn<QStringList>("resultLines");
        const QString sharh = u"سود و زيان فروش شهرستان ش ف 1"_s;
        // With safi 1,100,000 the result is +40,000 and is credited to 700006. With 1,059,750 it
        // is −250 and is debited. With exactly 1,060,000 no result line is written at all.
        QTest::newRow("profit") << qint64(1100000) << qint64(40000)
                                << QStringList{u"700006 | 0 | 40000 | 0 | "_s + sharh};
        QTest::newRow("loss") << qint64(1059750) << qint64(-250)
                              << QStringList{u"700006 | 250 | 0 | 0 | "_s + sharh};
        QTest::newRow("even") << qint64(1060000) << qint64(0) << QStringList{};
    }

    void storeWritesRowsAndLines()
    {
        QFETCH(qint64, safi);
        QFETCH(qint64, sood);
        QFETCH(QStringList, resultLines);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        const OutOfTownInvoice inv = truckLoad(1, safi);
        // The figures come from the static calculation before anything is stored, so the cost and
        // result can be checked apart from the books.
        const OutOfTownFigures f = OutOfTownInvoices::figures(inv.rows, inv.header);
        QCOMPARE(f.cost, 1060000);
        QCOMPARE(f.result, sood);
        const OutOfTownStoreResult r = invoices.store(inv);
        QVERIFY2(r.ok, qPrintable(r.message.text));

        // The header row keeps the result as Sood and the cost as Maye, and each goods row goes
        // into Foroosh tagged F1 with account 200003 and no payment.
        QCOMPARE(db::ScalarInt(b, u"select Sood from "_s + b.yearTable(db::tables::FCity)), sood);
        QCOMPARE(db::ScalarInt(b, u"select Maye from "_s + b.yearTable(db::tables::FCity)), 1060000);
        QCOMPARE(rowCount(b, db::tables::Foroosh,
                          u"FCityNo = 1 and Type = 'F1' and NesiehNo = '200003' and Payment = 0"_s),
                 2);
        // In order, the expected lines are one debit of 200003 per goods row, one credit of 200003
        // for the goods total, one credit of 100001 for freight plus expenses (60,000), and one
        // debit of the buyer for safi. The result line, if any, is appended last.
        QStringList expected{
            u"200003 | 600000 | 0 | 1 | سیب"_s + Suffix, u"200003 | 400000 | 0 | 2 | انار"_s + Suffix,
            u"200003 | 0 | 1000000 | 0 | "_s + Suffix,
            u"100001 | 0 | 60000 | 0 | کرايه و مخارج فروش شهرستان ش ف 1"_s,
            u"300003 | "_s + QString::number(safi) + u" | 0 | 0 | صافی اعلامی شهرستان شماره:1"_s};
        expected += resultLines;
        QCOMPARE(typeLines(b, u"F1"_s), expected);
        // Every line carries the truck and the invoice number.
        QCOMPARE(rowCount(b, db::tables::Sanads, u"Type = 'F1' and (Ind <> '12ع345' or LadingNo1 <> 1)"_s),
                 0);
    }

    // Storing the same number again replaces the header, the rows and the lines instead of adding
    // to them. With one row left the cost is 600,000 + 60,000 = 660,000, so 700006 ends at
    // −440,000 and 200003 nets to zero.
    void storingAgainReplacesTheInvoice()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        OutOfTownInvoice inv = truckLoad(1, 1100000);
        QVERIFY(invoices.store(inv).ok);
        inv.rows.removeLast();
        QVERIFY(invoices.store(inv).ok);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"FCityNo = 1"_s), 1);
        QCOMPARE(rowCount(b, db::tables::FCity), 1);
        QCOMPARE(balanceOf(b, u"200003"_s), 0);
        QCOMPARE(balanceOf(b, u"700006"_s), -(1100000 - 660000));
        // Loading fills in the consignor's name on each row and the buyer's name on the header,
        // neither of which truckLoad sets.
        const OutOfTownInvoice loaded = invoices.load(1);
        QCOMPARE(loaded.rows.size(), 1);
        QCOMPARE(loaded.rows.first().consignorName, u"حسن کشاورز"_s);
        QCOMPARE(loaded.header.accOnvan, u"سوپر امید"_s);
        QCOMPARE(loaded.header.keraye, 50000);
    }

    // Each fault number selects one broken field in the switch below. Header faults and row faults
    // give different messages, and a buyer account of the wrong length gives its own message.
    void refusalsLeaveTheBooksAsTheyWere_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("message");
        QTest::newRow("no truck") << 0 << OutOfTownInvoices::incompleteHeader();
        QTest::newRow("no buyer") << 1 << OutOfTownInvoices::incompleteHeader();
        QTest::newRow("bad date") << 2 << OutOfTownInvoices::incompleteHeader();
        QTest::newRow("item without waybill") << 3 << OutOfTownInvoices::incompleteRows();
        QTest::newRow("waybill without the item") << 4 << OutOfTownInvoices::incompleteRows();
        QTest::newRow("short buyer") << 5 << OutOfTownInvoices::shortBuyer();
    }

    void refusalsLeaveTheBooksAsTheyWere()
    {
        QFETCH(int, fault);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        // The snapshot is taken after invoice 1 is stored, so a refused re-store with safi 900,000
        // must leave the earlier invoice exactly as it was.
        const QStringList before = dumpAll(b);
        OutOfTownInvoice inv = truckLoad(1, 900000);
        // Case 0 leaves only spaces in the truck, and case 2 puts an impossible month and day in
        // the date.
        switch (fault) {
        case 0:
            inv.header.carNo = u"  "_s;
            break;
        case 1:
            inv.header.accNo.clear();
            break;
        case 2:
            inv.header.tarikh = u"1403/13/40"_s;
            break;
        case 3:
            inv.rows[1].ladingNo = 0;
            break;
        case 4:
            inv.rows[1].ladingNo = 1;
            break; // waybill 1 holds no انار
        case 5:
            inv.header.accNo = u"30002"_s;
            break;
        }
        const OutOfTownStoreResult r = invoices.store(inv);
        QVERIFY(!r.ok);
        QCOMPARE(r.message.text, message);
        // Comparing the whole dump shows that a refusal writes nothing, not even partially.
        QCOMPARE(dumpAll(b), before);
    }

    // Invoice 1 draws on waybill 2, so settling waybill 2 blocks its removal, and the message
    // names that waybill. Once every waybill's Status is reset, removal deletes the header, the
    // rows and the F1 lines.
    void removalIsRefusedOnceAWaybillIsSettled()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        QVERIFY(invoices.store(truckLoad(2, 1000000)).ok);
        settleDirectly(b, 2);
        const QStringList before = dumpAll(b);
        QCOMPARE(invoices.removalRefusal(1).text, u"رسيد بار شماره 2 بسته شده است"_s);
        QCOMPARE(invoices.remove(1), DocumentRemoval::Refused);
        QCOMPARE(dumpAll(b), before);

        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 0"_s);
        QCOMPARE(invoices.remove(1), DocumentRemoval::Removed);
        QCOMPARE(rowCount(b, db::tables::FCity, u"FCityNo = 1"_s), 0);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"FCityNo = 1"_s), 0);
        QCOMPARE(rowCount(b, db::tables::Sanads, u"Type = 'F1'"_s), 0);
        // The other invoice stays whole.
        QCOMPARE(rowCount(b, db::tables::Sanads, u"Type = 'F2'"_s), 6);
    }

    // The sales grid of waybill 1 loads the out-of-town row with its invoice number and buyer
    // name. Storing the grid with an added local sale keeps that row linked, and the F1 journal
    // lines stay unchanged.
    void theSalesGridKeepsTheOutOfTownRows()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        const QStringList lines = typeLines(b, u"F1"_s);
        Sales sales(b, marketState());
        QList<SaleRow> grid = sales.load(1);
        QCOMPARE(grid.size(), 1);
        QCOMPARE(grid.first().fCityNo, 1);
        QCOMPARE(grid.first().cityName, u"سوپر امید"_s);
        grid.append(saleRow(Today, u"300002"_s, 2, 5, 100, 40000));
        const SalesStoreResult r = sales.store(1, grid, SalesCloseKey::F2);
        QVERIFY2(r.ok, qPrintable(r.message.text));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 1 and FCityNo = 1"_s), 1);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"LadingNo = 1"_s), 2);
        QCOMPARE(typeLines(b, u"F1"_s), lines);
    }

    // The rows weigh 3,000 + 2,200 = 5,200. A declared 5,000 is 200 short, 6,200.5 is 1,000.5
    // over, and exactly 5,200 is equal with no text.
    void weightLineTellsShortfallAndExcess_data()
    {
        QTest::addColumn<double>("declared");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("short") << 5000.0 << int(WeightLine::Kind::Short)
                               << u"وزن فاکتور 200 کیلوگرم کسر است."_s;
        QTest::newRow("over") << 6200.5 << int(WeightLine::Kind::Over)
                              << u"وزن فاکتور 1,000.5 کیلوگرم اضافه است."_s;
        QTest::newRow("equal") << 5200.0 << int(WeightLine::Kind::Equal) << QString();
    }

    void weightLineTellsShortfallAndExcess()
    {
        QFETCH(double, declared);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const WeightLine line =
            OutOfTownInvoices::weightLine(declared, {cityRow(1, 1, 0, 3000, 0), cityRow(1, 2, 0, 2200, 0)});
        QCOMPARE(int(line.kind), kind);
        QCOMPARE(line.text, text);
    }

    void cellComputations_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("price");
        QTest::addColumn<double>("expected");
        // With zero weight the given price is returned. Otherwise the price is the amount over the
        // weight: 600,000 / 300 = 2,000, and 25 / 10 = 2.5 rounds to 2.
        QTest::newRow("weight 0 keeps the price") << qint64(500000) << 0.0 << 1200.0 << 1200.0;
        QTest::newRow("half goes to even") << qint64(25) << 10.0 << 0.0 << 2.0;
        QTest::newRow("plain") << qint64(600000) << 300.0 << 0.0 << 2000.0;
    }

    void cellComputations()
    {
        QFETCH(qint64, amount);
        QFETCH(double, weight);
        QFETCH(double, price);
        QFETCH(double, expected);
        QCOMPARE(OutOfTownInvoices::fiFromSum(amount, weight, price), expected);
    }

    void searchMatchesEveryFilledBox()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        OutOfTownInvoice other = truckLoad(2, 1000000);
        other.header.carNo = u"99ب111"_s;
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        QVERIFY(invoices.store(other).ok);
        QVERIFY(invoices.store(truckLoad(3, 1000000)).ok);
        // Every filled box must match. Number 2 with car 99ب111 finds only invoice 2, number 1
        // with that car finds nothing, and car 12ع345 with today's date finds 1 and 3.
        QCOMPARE(invoices.search({u"2"_s, u"99ب111"_s, {}}), QList<int>{2});
        QCOMPARE(invoices.search({u"1"_s, u"99ب111"_s, {}}), QList<int>{});
        QCOMPARE(invoices.search({{}, u"12ع345"_s, Today}), (QList<int>{1, 3}));
        // A quote in a box is a value, never SQL.
        QCOMPARE(invoices.search({{}, u"x' or '1'='1"_s, {}}), QList<int>{});
        // Lists every invoice number of the buyer between the two dates, whatever the truck.
        QCOMPARE(invoices.numbersOf(u"300003"_s, Today, Today), (QList<int>{1, 2, 3}));
    }

    void truckSheetShowsTheLoad()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        OutOfTownInvoices invoices(b, marketState());
        QVERIFY(invoices.store(truckLoad(1, 1100000)).ok);
        // The truck sheet totals 1,000,000 in its amount column and 500 kg in its weight column,
        // and its footer shows freight, expenses and the 1,060,000 cost.
        const report::Report r = invoices.truckSheet(1);
        QCOMPARE(r.title, u"بارنامه شهرستان"_s);
        QCOMPARE(r.tables.size(), 1);
        QCOMPARE(r.tables[0].rows.size(), 2);
        QCOMPARE(r.tables[0].totalsLabel, u"تعداد 2 فروش:"_s);
        const QVariantList totals = report::totalsRow(r.tables[0]);
        QCOMPARE(totals[4].toLongLong(), 1000000);
        QCOMPARE(totals[2].toDouble(), 500.0);
        QCOMPARE(r.footerTexts.first().text, u" کرايه: 50,000    مخارج: 10,000    مايه بار: 1,060,000"_s);

        // The buyer's invoice list totals the stored result, here the 40,000 profit of invoice 1.
        const report::Report list = invoices.invoiceList(Today, Today, u"300003"_s);
        QCOMPARE(list.title, u"فروشهاي شهرستان حساب: سوپر امید"_s);
        QCOMPARE(list.tables[0].rows.size(), 1);
        QCOMPARE(report::totalsRow(list.tables[0])[8].toLongLong(), 40000);
    }
};

// The out-of-town suite needs no widgets, so it runs without a GUI application.
QTEST_GUILESS_MAIN(TestOutOfTown)
#include "tst_out_of_town.moc"
