// The sales of a waybill on a real company database: the journal lines of a store, the derived
// copies, the closing checks, the cell checks and computations, deleting all sales, the print.
#include "trading/trading_fixture.h"

#include "db/schema/table_names.h"
#include "report/report.h"

#include <QTest>

using namespace trading;
using namespace tradingtest;

namespace {

// The day after Today, used as the date of the third morning sale.
const QString Next = u"1403/05/11"_s;
const QString Labour = u"کارگري در فروشها"_s;
const QString DayCash = u"دريافتيهاي بابت فروش روزانه"_s;
const QString Goods = u"بابت بارنامه هاي روز"_s;

// Builds an expected journal line for a sale, always of type "F" with 1 in the following field.
// bed and bes are passed through in that order.
Line f(const QString& date, const QString& acc, qint64 bed, qint64 bes, const QString& sharh)
{
    return {date, acc, bed, bes, u"F"_s, 1, sharh};
}

// Receipt 1 of 500002: 1 سیب (50 pieces, 1000 kg, 2 kg of crate a piece), 2 پرتقال, 3 موز.
void storeReceipt(const db::Books& b, qint64 purchasePrice = 0)
{
    // The header is waybill 1 of consignor 500002, dated Today. Its origin scale is 1500 and it
    // uses the first settlement method.
    GoodsReceipt receipt(b, marketState());
    ReceiptHeader h;
    h.ladingNo = 1;
    h.consignorAccount = u"500002"_s;
    h.consignorName = u"حسن کشاورز"_s;
    h.tarikh = Today;
    h.fareDate = Today;
    h.miscellaneousDate = Today;
    h.originScale = 1500;
    h.method = SettlementMethods().at(0);
    const ReceiptStoreResult r = receipt.store(
        h, {goodsRow(1, 50, 1000, purchasePrice, 2), goodsRow(2, 40, 450), goodsRow(3, 10, 50)});
    QVERIFY(r.ok);
}

QList<SaleRow> morning()
{
    // Row 1: buyer 300002, 20 apples of 400 kg at 30,000, a payment of 2,000,000 and labour of
    // 50,000. Row 2: a cash sale (account "0") of 10 apples, 200 kg at 31,000, labour 20,000. Row
    // 3: buyer 300003, tomorrow, 5 oranges of 100 kg at 40,000. Their amounts are 12,000,000,
    // 6,200,000 and 4,000,000.
    return {saleRow(Today, u"300002"_s, 1, 20, 400, 30000, 2000000, 50000),
            saleRow(Today, u"0"_s, 1, 10, 200, 31000, 0, 20000),
            saleRow(Next, u"300003"_s, 2, 5, 100, 40000)};
}

qint64 count(const db::Books& b, const QString& table, const QString& where = u"1 = 1"_s)
{
    // The default where clause "1 = 1" counts every row of the year table.
    return db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(table) + u" where "_s + where);
}

} // namespace

class TestSales : public QObject {
    Q_OBJECT

private slots:
    void aWaybillSettledMeanwhileIsNotStoredOver()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        // loaded is the reading the grid started from. Passing it to store as the fourth argument
        // lets store notice the waybill's change of status.
        const QList<SaleRow> loaded = sales.load(1);
        // Another workstation settles the waybill while this grid is open.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) +
                           u" set Status = 1 where LadingNo = 1"_s);
        const SalesStoreResult r = sales.store(1, morning(), SalesCloseKey::Esc, loaded);
        QVERIFY(!r.ok);
        QVERIFY2(r.message.text.contains(u"تسويه شده است"_s), qPrintable(r.message.text));
        // A refused store writes no F lines at all.
        QCOMPARE(linesOf(b, 1, u"F"_s).size(), 0);
    }

    void storeWritesSalesLinesAndCopies()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        // No earlier reading is passed here, so store has nothing to compare against.
        const SalesStoreResult r = sales.store(1, morning(), SalesCloseKey::Esc);
        QVERIFY2(r.ok, qPrintable(r.message.text));

        // The cash box (100001) takes 6,200,000 of cash sales plus the 2,000,000 paid at the load,
        // which is 8,200,000, and is debited the cash row's 20,000 labour. Account 700004 is
        // credited the whole 70,000 labour. Account 200001 is debited per day: 12,000,000 +
        // 6,200,000 for Today and 4,000,000 for Next.
        const QList<Line> expected = {
            f(Today, u"300002"_s, 12000000, 0, u"سیب"_s),
            f(Today, u"300002"_s, 0, 2000000, u"دريافت وجه پاي بار"_s),
            f(Today, u"300002"_s, 50000, 0, Labour),
            f(Today, u"100001"_s, 20000, 0, Labour),
            f(Next, u"300003"_s, 4000000, 0, u"پرتقال"_s),
            // The next day has neither a cash sale nor a payment at the load: no cash-box line.
            f(Today, u"100001"_s, 8200000, 0, DayCash),
            f(Today, u"700004"_s, 0, 70000, Labour),
            f(Today, u"200001"_s, 18200000, 0, Goods),
            f(Next, u"200001"_s, 4000000, 0, Goods),
        };
        QCOMPARE(texts(linesOf(b, 1, u"F"_s)), texts(expected));
        // The sale line carries what the statement prints.
        QCOMPARE(db::ScalarText(b, u"select Quantity || '/' || Weight || '/' || Fi || '/' || Row from "_s +
                                       b.yearTable(db::tables::Sanads) +
                                       u" where AccNo = '300002' and Bed = 12000000"_s),
                 u"20.0/400.0/30000.0/1"_s);

        // Ordered by Radif, record 2 is the cash sale. Its RadifRow is 2 and its Kargari is the
        // 20,000 labour.
        db::AQuery q =
            db::OpenQuery(b, u"select * from "_s + b.yearTable(db::tables::Foroosh) + u" order by Radif"_s);
        QCOMPARE(q.RecordCount(), 3);
        q.setRecNo(2);
        QVERIFY(q.isNull(u"NesiehNo"_s)); // a cash sale has no buyer
        QCOMPARE(q.AsFloat(u"Payment"_s), 0.0);
        QCOMPARE(q.AsString(u"Type"_s), u"F"_s);
        QCOMPARE(q.AsInteger(u"RadifRow"_s), 2);
        QCOMPARE(q.AsInteger(u"Kargari"_s), 20000);

        QCOMPARE(count(b, u"ForooshPre"_s), 3);
        // The sum is 12,000,000 + 6,200,000 + 4,000,000, the three SumFi values.
        QCOMPARE(db::ScalarFloat(b, u"select sum(SumFi) from "_s + b.yearTable(db::tables::ForooshTMP)),
                 22200000.0);

        // A second store of the same grid writes the same lines once.
        QVERIFY(sales.store(1, sales.load(1), SalesCloseKey::F2).ok);
        // Every table still holds one set of rows, so storing again replaces what the first store
        // wrote instead of adding to it.
        QCOMPARE(texts(linesOf(b, 1, u"F"_s)), texts(expected));
        QCOMPARE(count(b, u"Foroosh"_s), 3);
        QCOMPARE(count(b, u"ForooshPre"_s), 3);
        QCOMPARE(count(b, u"ForooshTMP"_s), 3);
    }

    void purchaseCreditsGoodsAccountOnceAndDebitsEachDay()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        // A purchase price of 20,000,000 on the apples should appear as one credit on the goods
        // account.
        storeReceipt(b, 20000000);
        Sales sales(b, marketState());
        // Only rows 1 and 3 are stored, with no cash sale, so Today's goods debit is 12,000,000
        // alone.
        const QList<SaleRow> rows = {morning()[0], morning()[2]};
        // Storing twice checks that the purchase credit is not written a second time.
        for (int pass = 0; pass < 2; ++pass)
            QVERIFY(sales.store(1, rows, SalesCloseKey::Esc).ok);
        QList<Line> goods;
        for (const Line& l : linesOf(b, 1, u"F"_s)) {
            if (l.accNo == u"200001")
                goods.append(l);
        }
        QCOMPARE(texts(goods),
                 texts({f(Today, u"200001"_s, 0, 20000000, Goods), f(Today, u"200001"_s, 12000000, 0, Goods),
                        f(Next, u"200001"_s, 4000000, 0, Goods)}));
    }

    void closingChecks_data()
    {
        // change picks one edit in closingChecks' switch. key 0 closes with Esc and any other
        // value with F2. An empty message means the store must succeed.
        QTest::addColumn<int>("change");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("message");
        // A price of 0.4 on 400 kg (sum 160) is still refused for a credit sale, with the
        // zero-price message naming row 1.
        QTest::newRow("credit sale at price 0")
            << 0 << 0 << u"فروش با فی صفر در ردیف 1 امکان پذیر نیست. فی را یک  بزنید"_s;
        // A cash sale at price 0 is stored.
        QTest::newRow("cash sale at price 0") << 1 << 0 << QString();
        QTest::newRow("weight without a date") << 2 << 0 << u"فروش بدون تاريخ امکان پذير نمي باشد"_s;
        // An item the receipt did not bring is refused on Esc but stored on F2, as the next row
        // shows.
        QTest::newRow("item not on the receipt (Esc)")
            << 3 << 0 << u"کالاهاي موجود در رديف 2,  در ليست خريد موجود نمي باشد"_s;
        QTest::newRow("item not on the receipt (F2)") << 3 << 1 << QString();
        // Dates are checked again at closing. An unpadded month, day 31 of month 7, month 0 and
        // letters all give the same refusal.
        QTest::newRow("short date") << 4 << 0 << u"تاريخ فروش ايراد دارد"_s;
        QTest::newRow("31 Mehr") << 5 << 0 << u"تاريخ فروش ايراد دارد"_s;
        QTest::newRow("month 0") << 6 << 0 << u"تاريخ فروش ايراد دارد"_s;
        QTest::newRow("letters of ten characters") << 7 << 0 << u"تاريخ فروش ايراد دارد"_s;
        QTest::newRow("Persian digits are stored as Latin") << 8 << 0 << QString();
    }
    void closingChecks()
    {
        QFETCH(int, change);
        QFETCH(int, key);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QList<SaleRow> rows = morning();
        switch (change) {
        case 0:
            rows[0].fi = 0.4;
            rows[0].sumFi = 160;
            break;
        case 1:
            rows[1].fi = 0;
            rows[1].sumFi = 0;
            break;
        case 2:
            rows[2].tarikh.clear();
            break;
        case 3:
            rows[1].itemNo = u"4"_s;
            break;
        case 4:
            rows[2].tarikh = u"1403/5/11"_s;
            break;
        case 5:
            rows[2].tarikh = u"1403/07/31"_s;
            break;
        case 6:
            rows[2].tarikh = u"1403/00/05"_s;
            break;
        case 7:
            rows[2].tarikh = u"1403/ab/11"_s;
            break;
        case 8:
            rows[2].tarikh = u"۱۴۰۳/۰۵/۱۱"_s;
            break;
        }
        // The snapshot of every table lets a refused store be checked to have changed nothing.
        const QStringList before = dumpAll(b);
        const SalesStoreResult r = sales.store(1, rows, key == 0 ? SalesCloseKey::Esc : SalesCloseKey::F2);
        QCOMPARE(r.message.text, message);
        // A store succeeds exactly when no message comes back.
        QCOMPARE(r.ok, message.isEmpty());
        // On success the only dates stored are Today and Next. For change 8 this shows that the
        // Persian digits were written as 1403/05/11.
        if (!r.ok)
            QCOMPARE(dumpAll(b), before);
        else // every date in the books is one the date check wrote
            QCOMPARE(db::ScalarText(b, u"select group_concat(distinct Tarikh) from (select Tarikh from "_s +
                                           b.yearTable(db::tables::Foroosh) + u" order by Tarikh)"_s),
                     u"1403/05/10,1403/05/11"_s);
    }

    // Whether a waybill's sales are still those a screen read is told by every digit the books
    // keep: a seven-digit price one rial apart, a weight a tenth apart.
    void sameSalesSeesEveryDigit_data()
    {
        QTest::addColumn<double>("weight");
        QTest::addColumn<double>("fi");
        QTest::addColumn<double>("otherWeight");
        QTest::addColumn<double>("otherFi");
        QTest::addColumn<bool>("same");
        // Identical rows are the same. One rial on a seven-digit price, or a tenth on a
        // seven-digit weight, makes them differ.
        QTest::newRow("as read") << 1234.5 << 1250000.0 << 1234.5 << 1250000.0 << true;
        QTest::newRow("price one rial up") << 1234.5 << 1250000.0 << 1234.5 << 1250001.0 << false;
        QTest::newRow("weight a tenth up") << 1234567.1 << 2000.0 << 1234567.2 << 2000.0 << false;
    }

    void sameSalesSeesEveryDigit()
    {
        QFETCH(double, weight);
        QFETCH(double, fi);
        QFETCH(double, otherWeight);
        QFETCH(double, otherFi);
        QFETCH(bool, same);
        SaleRow read = saleRow(Today, u"300002"_s, 1, 10, weight, fi);
        SaleRow other = saleRow(Today, u"300002"_s, 1, 10, otherWeight, otherFi);
        // With the sums equal, only the price or the weight can tell the two rows apart.
        other.sumFi = read.sumFi; // only the price or the weight differs
        QCOMPARE(Sales::sameSales({read}, {other}), same);
    }

    void weightZeroIsStoredAsOne()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        // A cash sale of 5 bananas with weight 0 and price 0 is stored with weight 1.
        QVERIFY(sales.store(1, {saleRow(Today, u"0"_s, 3, 5, 0, 0)}, SalesCloseKey::Esc).ok);
        QCOMPARE(db::ScalarFloat(b, u"select Weight from "_s + b.yearTable(db::tables::Foroosh)), 1.0);
    }

    void failedStoreLeavesTheBooksAsTheyWere()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, morning(), SalesCloseKey::Esc).ok);
        // The trigger aborts any insert of a journal line for 300003, the buyer of the third
        // morning row, so the second store fails partway through.
        db::ExecSQL(b, u"create trigger forced_failure before insert on \"ac_t_ny$Sanads1403\" "_s
                       u"when new.AccNo = '300003' begin select raise(abort, 'forced'); end"_s);
        const QStringList before = dumpAll(b);
        QList<SaleRow> rows = morning();
        // 32,000 × 400 kg = 12,800,000, which keeps row 1 consistent and makes this a real change
        // to store.
        rows[0].fi = 32000;
        rows[0].sumFi = 12800000;
        const SalesStoreResult r = sales.store(1, rows, SalesCloseKey::Esc);
        QVERIFY(!r.ok);
        QCOMPARE(
            r.message.text,
            u"رديف شماره 3 ايراد دارد در صورت عدم برطرف کردن مشکل اطلاعات بعد از اين رديف حذف خواهد گرديد"_s);
        // The books match the snapshot both on this connection and after reopening, so no part of
        // the failed store was kept.
        QCOMPARE(dumpAll(b), before);
        QCOMPARE(dumpAll(temp.reopen()), before);
    }

    void dateCellCountsWrongDates()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        // checkDate takes errorCnt by reference and raises it on each wrong date.
        int errorCnt = 0;
        QStringList shown;
        for (int i = 0; i < 4; ++i) {
            const SaleDateCheck c = sales.checkDate(1, u"1403/14/01"_s, errorCnt);
            QVERIFY(!c.ok);
            shown.append(c.message.text);
            // The first two tries give a Notice and later tries a Box. The third and fourth texts
            // name 2 and 3.
            QCOMPARE(c.message.kind,
                     i < 2 ? master::UserMessage::Kind::Notice : master::UserMessage::Kind::Box);
        }
        QCOMPARE(shown,
                 (QStringList{u"تاريخ را به صورت صحيح وارد نماييد"_s, u"تاريخ را به صورت صحيح وارد نماييد"_s,
                              u"به زبون خوش 2 بار بهت گفتم تاريخ رو درست وارد کن!!!!!؟"_s,
                              u"به زبون خوش 3 بار بهت گفتم تاريخ رو درست وارد کن!!!!!؟"_s}));
        QCOMPARE(errorCnt, 4);
        // 1403/05/09 falls before the receipt's date (Today, 1403/05/10), so it is refused.
        const SaleDateCheck early = sales.checkDate(1, u"1403/05/09"_s, errorCnt);
        QVERIFY(!early.ok);
        QCOMPARE(early.message.text, u"تاريخ فروش قبل از تاريخ خريد است"_s);
        // An unpadded month is accepted here and returned padded as 1403/05/12.
        const SaleDateCheck good = sales.checkDate(1, u"1403/5/12"_s, errorCnt);
        QVERIFY(good.ok);
        QCOMPARE(good.date, u"1403/05/12"_s);
    }

    void cellChecksAndComputations()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, morning(), SalesCloseKey::Esc).ok); // 30 of the 50 apples sold
        // 20 + 10 of the 50 apples are sold, which leaves 20. Selling 25 more exceeds that, while
        // 20 does not.
        QVERIFY(sales.quantityExceeds(1, u"1"_s, 25));
        QVERIFY(!sales.quantityExceeds(1, u"1"_s, 20));
        QVERIFY(!sales.quantityExceeds(1, u"4"_s, 1000)); // not received: no warning
        QVERIFY(sales.itemOnReceipt(1, u"3"_s));
        QVERIFY(!sales.itemOnReceipt(1, u"4"_s));
        // The crate weight comes from the receipt row: 2 for the apples, 0 for the oranges, which
        // were given none.
        QCOMPARE(sales.containerWeight(1, u"1"_s), 2.0);
        QCOMPARE(sales.containerWeight(1, u"2"_s), 0.0);

        // Halves go to the even neighbour.
        QCOMPARE(Sales::sumFromFi(2.5, 1), 2);
        // Both rules round half to even. fiFromSum(25, 10) = 2.5 becomes 2 and 35 / 10 = 3.5
        // becomes 4. A divisor of 0 gives 0. averageWeight(2.5, 10) = 0.25 becomes 0.2 and 0.35
        // becomes 0.4, rounding to one decimal.
        QCOMPARE(Sales::sumFromFi(3.5, 1), 4);
        QCOMPARE(Sales::fiFromSum(25, 10), 2.0);
        QCOMPARE(Sales::fiFromSum(35, 10), 4.0);
        QCOMPARE(Sales::fiFromSum(35, 0), 0.0);
        QCOMPARE(Sales::averageWeight(2.5, 10), 0.2);
        QCOMPARE(Sales::averageWeight(3.5, 10), 0.4);

        QCOMPARE(sales.averagePriceText(1), u"ميانگين في:"_s + u"31,710"_s); // 22,200,000 / 700 = 31,714.3
        // Buyer 300002 owes 12,000,000 − 2,000,000 + 50,000 = 10,050,000 up to Today.
        QCOMPARE(sales.balanceLine(u"300002"_s).text,
                 u" مبلغ 10,050,000 بدهکار است \"میوه فروشی رضا\" تا تاريخ  1403/05/10"_s);
        QVERIFY(sales.balanceLine(u"300003"_s).text.isEmpty()); // its sale is tomorrow's: nothing yet
        trading::TradingState clerk = marketState();
        clerk.managerFlag = 0;
        // With managerFlag 0 the balance of 700004 is left blank, while the manager's state shows
        // it.
        QVERIFY(Sales(b, clerk).balanceLine(u"700004"_s).text.isEmpty());
        QVERIFY(!Sales(b, marketState()).balanceLine(u"700004"_s).text.isEmpty());
    }

    void pendingCopySkipsOutOfTownAndEarlyRows()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QList<SaleRow> rows = morning();
        // Row 2 is moved to account 200003 and row 3 to a date before the receipt. Both are left
        // out of the pending copy, which keeps only row 1 (buyer 300002, price 30,000).
        rows[1].accNo = u"200003"_s;
        rows[2].tarikh = u"1403/05/09"_s;
        qint64 pending = -1;
        QString buyer;
        QString average;
        // The callback runs while the pending copy exists, so the counts and the average are read
        // inside it.
        sales.readWithPending(1, rows, [&] {
            pending = count(b, u"ForooshPre"_s);
            buyer = db::ScalarText(b, u"select NesiehNo from "_s + b.yearTable(db::tables::ForooshPre));
            average = sales.pendingAveragePriceText(1);
        });
        QCOMPARE(pending, 1);
        QCOMPARE(buyer, u"300002"_s);
        QCOMPARE(average, u"في:30,000"_s);
        // The typing is gone once read: no other workstation counts it.
        QCOMPARE(count(b, u"ForooshPre"_s), 0);

        // A first row without quantity or weight writes nothing.
        rows[0].quantity = 0;
        rows[0].weight = 0;
        sales.readWithPending(1, rows, [&] { pending = count(b, u"ForooshPre"_s); });
        QCOMPARE(pending, 0);
    }

    void outOfTownRowsAreKeptAndCountedOnce()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        // An out-of-town row of type F5 with city 5 is written directly, as though another part of
        // the program had stored it.
        db::ExecSQL(
            b,
            u"insert into "_s + b.yearTable(db::tables::Foroosh) +
                u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, FCityNo, Type, RadifRow) "_s
                u"values (1, ?, '200003', 3, 2, 20, 5000, 100000, 5, 'F5', 9)"_s,
            {Today});
        Sales sales(b, marketState());
        QList<SaleRow> rows = sales.load(1);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0].fCityNo, 5);
        rows.append(morning());
        for (int pass = 0; pass < 2; ++pass)
            QVERIFY(sales.store(1, rows, SalesCloseKey::Esc).ok);
        // After two stores the F5 row is still single in Foroosh and in ForooshPre. ForooshPre
        // holds 1 + 3 rows, and no journal line of type F5 is written.
        QCOMPARE(count(b, u"Foroosh"_s, u"Type = 'F5'"_s), 1);
        QCOMPARE(count(b, u"ForooshPre"_s, u"Type = 'F5'"_s), 1);
        QCOMPARE(count(b, u"ForooshPre"_s), 4);
        QCOMPARE(count(b, u"Sanads"_s, u"Type = 'F5'"_s), 0);
    }

    void removeAllKeepsIncomeLines()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, morning(), SalesCloseKey::Esc).ok);
        // Every sales table is emptied and the F lines are removed, except the 70,000 labour
        // credit of 700004.
        sales.removeAll(1);
        QCOMPARE(count(b, u"Foroosh"_s), 0);
        QCOMPARE(count(b, u"ForooshPre"_s), 0);
        QCOMPARE(count(b, u"ForooshTMP"_s), 0);
        QCOMPARE(texts(linesOf(b, 1, u"F"_s)), texts({f(Today, u"700004"_s, 0, 70000, Labour)}));
        QCOMPARE(linesOf(b, 1, u"K"_s).size(), 0); // the receipt had no costs
    }

    void settlementCopyAtTheWaybillPrice()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QList<SaleRow> rows = morning();
        // fiBarNameh 29,000 differs from row 1's price of 30,000. The settlement copy must use it.
        rows[0].fiBarNameh = 29000;
        QVERIFY(sales.store(1, rows, SalesCloseKey::Esc).ok);
        db::ExecSQL(b, u"delete from "_s + b.yearTable(db::tables::ForooshTMP));
        sales.rebuildSettlementCopy(1);
        // Rebuilding from the stored sales restores all three rows. Row 1 is priced at the waybill
        // price: 29,000 × 400 kg = 11,600,000.
        QCOMPARE(count(b, u"ForooshTMP"_s), 3);
        QCOMPARE(db::ScalarFloat(b, u"select SumFi from "_s + b.yearTable(db::tables::ForooshTMP) +
                                        u" where Fi = 29000"_s),
                 29000.0 * 400);
    }

    void printListsCreditSalesAndTotalsAll()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        storeReceipt(b);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, morning(), SalesCloseKey::Esc).ok);
        // The print lists only credit sales, but its totals cover every sale.
        const report::Report r = sales.printReport(1);
        QCOMPARE(r.title, u"ليست فروشهاي بارنامه شماره 1"_s);
        QCOMPARE(r.rangeCaption, u"تا تاريخ: 1403/05/10"_s);
        QCOMPARE(r.orientation, report::Orientation::Landscape);
        QCOMPARE(r.tables.size(), 1);
        const report::Table& t = r.tables.first();
        QCOMPARE(t.columns.size(), 10);
        QCOMPARE(t.columns[9].title, u"وجه پرداختي"_s);
        QCOMPARE(t.rows.size(), 2); // the cash sale is not listed
        QCOMPARE(t.rows[1][2].toString(), u"سوپر امید"_s);
        QCOMPARE(t.totalsLabel, u"جمع:"_s);
        // The quantity total is 20 + 10 + 5 = 35. The amount total is 22,200,000, cash included.
        // The payment total is the 2,000,000 paid at the load.
        QCOMPARE(t.totals[5].toDouble(), 35.0);       // every sale's quantity
        QCOMPARE(t.totals[8].toLongLong(), 22200000); // cash included
        QCOMPARE(t.totals[9].toLongLong(), 2000000);
    }
};

// The tests here open no window, so no widget application is created.
QTEST_GUILESS_MAIN(TestSales)
#include "tst_sales.moc"
