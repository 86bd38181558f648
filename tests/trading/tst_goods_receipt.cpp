// The goods receipt service on a real company database: numbering, the store with its checks and
// journal lines, a failed store leaving the books as they were, deleting, loading and the lists.
#include "trading/trading_fixture.h"

#include "db/error.h"
#include "db/schema/table_names.h"
#include "foundation/date_text.h"
#include "trading/settlement_state.h"

#include <QTest>

using namespace trading;
using namespace tradingtest;

namespace {

// A consignment receipt with every cost filled in. The amounts feed the journal lines of the first
// test: porterage 30,000 and hand money 100,000 are paid from cash, unloading is 20,000,
// miscellaneous 15,000 and the fare 500,000.
ReceiptHeader consignment(qint64 n)
{
    ReceiptHeader h;
    h.ladingNo = n;
    h.consignorAccount = u"500002"_s;
    h.tarikh = Today;
    h.receiptNumber = u"12"_s;
    h.carNo = u"12ب345"_s;
    h.fare = 500000;
    h.fareDate = u"1403/05/09"_s;
    h.fareAccount = u"100005"_s;
    h.porterage = 30000;
    h.unloading = 20000;
    h.handMoney = 100000;
    h.originScale = 1500;
    h.endWeight = 1480;
    h.miscellaneousCosts = 15000;
    h.miscellaneousDate = u"1403/05/11"_s;
    h.miscellaneousDescription = u"نایلون"_s;
    h.commissionPercent = 8;
    h.method = SettlementMethods().at(0);
    h.description = u"بار صبح"_s;
    return h;
}

QList<ReceiptGoodsRow> threeGoods()
{
    // goodsRow takes item, quantity and weight: 100 pieces weighing 1,000 + 450 + 50 = 1,500 in
    // all.
    return {goodsRow(1, 50, 1000), goodsRow(2, 40, 450), goodsRow(3, 10, 50)};
}

Line k(const QString& date, const QString& acc, qint64 bed, qint64 bes, const QString& sharh, qint64 n = 1)
{
    // A type K journal line under document number 1 unless another is given.
    return {date, acc, bed, bes, u"K"_s, n, sharh};
}

const QString Paid = u"پرداختيهاي رسيد بار"_s;

} // namespace

class TestGoodsReceipt : public QObject {
    Q_OBJECT

private slots:
    void consignmentStoreWritesWaybillGoodsSummaryLinesAndBackups()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        const ReceiptStoreResult r = receipt.store(consignment(1), threeGoods());
        QVERIFY2(r.ok, qPrintable(r.message.text));

        const QList<Line> expected = {
            k(Today, u"100001"_s, 0, 130000, Paid),
            k(u"1403/05/11"_s, u"100001"_s, 0, 15000, u"پرداختيهاي هزينه متفرقه"_s),
            k(u"1403/05/09"_s, u"100005"_s, 0, 500000, u"پرداختي بابت کرایه بارنامه 1"_s),
            k(Today, u"700002"_s, 0, 20000, u"بابت تخليه"_s),
            k(Today, u"600001"_s, 165000, 0, Paid),
            k(u"1403/05/09"_s, u"600001"_s, 500000, 0, Paid),
        };
        QCOMPARE(texts(linesOf(b, 1)), texts(expected));

        db::AQuery w = db::OpenQuery(b, u"select * from "_s + b.yearTable(db::tables::BarNameh) +
                                            u" where LadingNo = 1"_s);
        QCOMPARE(w.RecordCount(), 1);
        QCOMPARE(w.AsString(u"SahebNo"_s), u"500002"_s);
        QCOMPARE(w.AsInteger(u"ResidNo"_s), 12);
        QCOMPARE(w.AsString(u"CarNo"_s), u"12ب345"_s);
        QCOMPARE(w.AsInteger(u"Kind"_s), 0);
        QCOMPARE(w.AsInteger(u"Status"_s), 0);
        QCOMPARE(w.AsFloat(u"PH"_s), 8.0);
        // Without a purchase partner, SherikNo is stored as the text "0".
        QCOMPARE(w.AsString(u"SherikNo"_s), u"0"_s);
        QCOMPARE(w.AsInteger(u"KerayehAcc"_s), 100005);
        QCOMPARE(w.AsFloat(u"Weight"_s), 1500.0);
        QCOMPARE(w.AsFloat(u"EndWeight"_s), 1480.0);
        QCOMPARE(w.AsString(u"MotafaregheDate"_s), u"1403/05/11"_s);
        QCOMPARE(w.AsInteger(u"CanPrint"_s), 1);
        QVERIFY(w.isNull(u"BID"_s));

        QCOMPARE(db::ScalarText(b, u"select Kala from "_s + b.yearTable(db::tables::Kalas) +
                                       u" where LadingNo = 1"_s),
                 u"- سیب - پرتقال - موز - "_s);
        QCOMPARE(db::ScalarText(b, u"select group_concat(ItemNo) from (select ItemNo from "_s +
                                       b.yearTable(db::tables::Kherid) +
                                       u" where LadingNo = 1 order by Radif)"_s),
                 u"1,2,3"_s);
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::BarNamehBckUp)), 1);
        QCOMPARE(
            db::ScalarText(b, u"select group_concat(ItemNo) from "_s + b.yearTable(db::tables::KheridBckUp)),
            u"1,2,3"_s);

        // Storing again rewrites everything once; the counters of the stored row are kept.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) +
                           u" set PrintCount = 3, SMSCount = 2"_s);
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok);
        QCOMPARE(texts(linesOf(b, 1)), texts(expected));
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Kherid)), 3);
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::KheridBckUp)), 3);
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Kalas)), 1);
        // 3 × 10 + 2 = 32 shows that both counters survive a store that rewrites the waybill.
        QCOMPARE(db::ScalarInt(b, u"select PrintCount * 10 + SMSCount from "_s +
                                      b.yearTable(db::tables::BarNameh)),
                 32);
    }

    void purchaseCreditsTheConsignorPerRow_data()
    {
        QTest::addColumn<QString>("partner");
        QTest::addColumn<double>("commission");
        // Without a partner the purchase is stored with commission 100; with a partner the typed 8
        // stays.
        QTest::newRow("no partner: commission 100") << QString() << 100.0;
        QTest::newRow("with a partner the box stays") << u"500003"_s << 8.0;
    }
    void purchaseCreditsTheConsignorPerRow()
    {
        QFETCH(QString, partner);
        QFETCH(double, commission);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        ReceiptHeader h = consignment(1);
        h.fare = 0;
        h.unloading = 0;
        h.miscellaneousCosts = 0;
        h.purchasePartner = partner;
        h.purchasePartnerName = partner.isEmpty() ? QString() : u"باغ مهر"_s;
        // A row of amount 0 is credited too.
        const ReceiptStoreResult r =
            receipt.store(h, {goodsRow(1, 50, 1000, 2000000), goodsRow(2, 40, 450, 0)});
        QVERIFY(r.ok);
        // Kind 1 here, where the consignment test stored Kind 0.
        QCOMPARE(db::ScalarInt(b, u"select Kind from "_s + b.yearTable(db::tables::BarNameh)), 1);
        QCOMPARE(db::ScalarFloat(b, u"select PH from "_s + b.yearTable(db::tables::BarNameh)), commission);
        QCOMPARE(db::ScalarText(b, u"select SherikNo from "_s + b.yearTable(db::tables::BarNameh)),
                 partner.isEmpty() ? u"0"_s : partner);
        const QList<Line> expected = {
            k(Today, u"500002"_s, 0, 2000000, u"سیب"_s),
            k(Today, u"500002"_s, 0, 0, u"پرتقال"_s),
            k(Today, u"500002"_s, 100000, 0, u"وجه دستي در رسيد بار"_s),
            k(Today, u"100001"_s, 0, 130000, Paid),
        };
        QCOMPARE(texts(linesOf(b, 1)), texts(expected));
        // The consignor's line for the second row carries its row number, its weight and the car
        // number in Ind.
        QCOMPARE(db::ScalarInt(b,
                               u"select count(*) from "_s + b.yearTable(db::tables::Sanads) +
                                   u" where AccNo = '500002' and Row = 2 and Weight = 450 and Ind = ?"_s,
                               {u"12ب345"_s}),
                 1);
    }

    void fareAccountAndDatesDefault_data()
    {
        QTest::addColumn<QString>("fareAccount");
        QTest::addColumn<qint64>("fare");
        QTest::addColumn<QString>("fareDate");
        QTest::addColumn<QString>("costDate");
        QTest::addColumn<QString>("storedAccount");
        QTest::addColumn<QString>("storedFareDate");
        QTest::addColumn<QString>("storedCostDate");
        // A one-character fare account is replaced by cash box 100001, but only when there is a
        // fare to pay.
        QTest::newRow("short account with a fare: cash box")
            << u"1"_s << qint64(500000) << u"1403/05/09"_s << u"1403/05/11"_s << u"100001"_s
            << u"1403/05/09"_s << u"1403/05/11"_s;
        QTest::newRow("short account without fare stays")
            << u"1"_s << qint64(0) << u"1403/05/09"_s << u"1403/05/11"_s << u"1"_s << u"1403/05/09"_s
            << u"1403/05/11"_s;
        QTest::newRow("blank dates take the receipt date")
            << u"100005"_s << qint64(500000) << QString() << QString() << u"100005"_s << Today << Today;
        // A one-digit day is padded to two digits before it is stored.
        QTest::newRow("a short fare date is completed")
            << u"100005"_s << qint64(500000) << u"1403/05/9"_s << u"1403/05/11"_s << u"100005"_s
            << u"1403/05/09"_s << u"1403/05/11"_s;
    }
    void fareAccountAndDatesDefault()
    {
        QFETCH(QString, fareAccount);
        QFETCH(qint64, fare);
        QFETCH(QString, fareDate);
        QFETCH(QString, costDate);
        QFETCH(QString, storedAccount);
        QFETCH(QString, storedFareDate);
        QFETCH(QString, storedCostDate);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        ReceiptHeader h = consignment(1);
        h.fareAccount = fareAccount;
        h.fare = fare;
        h.fareDate = fareDate;
        h.miscellaneousDate = costDate;
        const ReceiptStoreResult r = receipt.store(h, threeGoods());
        QVERIFY2(r.ok, qPrintable(r.message.text));
        QCOMPARE(db::ScalarText(b, u"select KerayehAcc from "_s + b.yearTable(db::tables::BarNameh)),
                 storedAccount);
        QCOMPARE(db::ScalarText(b, u"select K_Tarikh from "_s + b.yearTable(db::tables::BarNameh)),
                 storedFareDate);
        QCOMPARE(db::ScalarText(b, u"select MotafaregheDate from "_s + b.yearTable(db::tables::BarNameh)),
                 storedCostDate);
        const QList<Line> fareLines = [&] {
            // The fare line is found by its description prefix, because the prefix is shared by
            // every fare line and the rest of the text contains the waybill number.
            QList<Line> out;
            for (const Line& l : linesOf(b, 1)) {
                if (l.sharh.startsWith(u"پرداختي بابت کرایه"_s))
                    out.append(l);
            }
            return out;
        }();
        if (fare == 0) {
            QVERIFY(fareLines.isEmpty());
        } else {
            QCOMPARE(fareLines.size(), 1);
            QCOMPARE(fareLines[0].accNo, storedAccount);
            QCOMPARE(fareLines[0].date, storedFareDate);
        }
        const QList<Line> all = linesOf(b, 1);
        const auto cost = std::find_if(all.begin(), all.end(),
                                       [](const Line& l) { return l.sharh == u"پرداختيهاي هزينه متفرقه"_s; });
        QVERIFY(cost != all.end());
        QCOMPARE(cost->date, storedCostDate);
    }

    void refusedStoreChangesNothing_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("box");
        QTest::newRow("receipt date separators")
            << 0 << u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s << false;
        QTest::newRow("fare date separators")
            << 1 << u"به علت نادرست بودن تاریخ عملیات ذخیره سازی متوقف گردید."_s << false;
        QTest::newRow("invalid receipt date") << 2 << u"تاريخ رسيد صحيح نمي باشد"_s << false;
        // Only the bad consignor code comes as a box; every other refusal is a notice.
        QTest::newRow("short consignor code") << 3 << u"کد صاحب بار صحيح نمي باشد."_s << true;
        // Duplicate item codes are reported with the later row first: rows 3 and 1.
        QTest::newRow("rows 1 and 3 with one item")
            << 4 << u"کدهاي کالا در رديفهاي 3 و 1 تکراري مي باشد"_s << false;
        QTest::newRow("a sold item removed")
            << 5 << u"کالاهاي 2\"پرتقال\",  در فروش اين فاکتور مي باشد اما از فاکتور خريد حذف شده است"_s
            << false;
        QTest::newRow("a method that names none") << 6 << SettlementMethod::unknownMessage() << false;
        QTest::newRow("fare date 31 Mehr") << 7 << u"تاريخ کرايه صحيح نمي باشد"_s << false;
        QTest::newRow("cost date in month 0") << 8 << u"تاريخ هزينه صحيح نمي باشد"_s << false;
        QTest::newRow("an item code in letters") << 9 << u"کد کالا در رديف 3 بايد عدد باشد"_s << false;
        QTest::newRow("a negative item code") << 10 << u"کد کالا در رديف 1 بايد عدد باشد"_s << false;
        QTest::newRow("a receipt number in letters") << 11 << u"شماره رسيد بايد عدد باشد"_s << false;
    }
    void refusedStoreChangesNothing()
    {
        QFETCH(int, change);
        QFETCH(QString, message);
        QFETCH(bool, box);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        // The sale of item 2 on waybill 1 is what makes case 5 a removal of a sold item.
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, {saleRow(Today, u"300002"_s, 2, 5, 50, 30000)}, SalesCloseKey::Esc).ok);
        const QStringList before = dumpAll(b);

        ReceiptHeader h = consignment(1);
        QList<ReceiptGoodsRow> goods = threeGoods();
        // The fare is raised in every case, so a store that got past its check would change the
        // dump.
        h.fare = 900000; // a change that would be written
        switch (change) {
        case 0:
            // Dash and dot separators are refused before the date itself is checked.
            h.tarikh = u"1403-05-10"_s;
            break;
        case 1:
            h.fareDate = u"1403.05.09"_s;
            break;
        case 2:
            // Month 13 and day 40 are out of range.
            h.tarikh = u"1403/13/40"_s;
            break;
        case 3:
            // A consignor code of four characters is refused, while 500002 is accepted.
            h.consignorAccount = u"5000"_s;
            break;
        case 4:
            goods[2].itemNo = u"1"_s;
            break;
        case 5:
            goods.removeAt(1);
            break;
        case 6:
            h.method = u"روش ديگر"_s;
            break;
        case 7:
            h.fareDate = u"1403/07/31"_s;
            break;
        case 8:
            h.miscellaneousDate = u"1403/00/05"_s;
            break;
        case 9:
            goods[2].itemNo = u"موز"_s;
            break;
        case 10:
            // A negative code is refused with the same message as letters.
            goods[0].itemNo = u"-1"_s;
            break;
        case 11:
            h.receiptNumber = u"12الف"_s;
            break;
        }
        const ReceiptStoreResult r = receipt.store(h, goods);
        QVERIFY(!r.ok);
        QCOMPARE(r.message.text, message);
        QCOMPARE(r.message.kind, box ? master::UserMessage::Kind::Box : master::UserMessage::Kind::Notice);
        QCOMPARE(dumpAll(b), before);
    }

    // What the Persian keyboard types is stored as the program writes it: the method a text with
    // Arabic letters names, Latin digits, dates in full.
    void typedFormsAreStoredInFull()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        ReceiptHeader h = consignment(1);
        // Arabic kaf and yeh match the first settlement method, which is stored in the program's
        // own form.
        h.method = u"تفكيكي"_s; // Arabic kaf and yeh
        // Persian digits are read as Latin, so ResidNo is stored as 12.
        h.receiptNumber = u"۱۲"_s;
        h.fareDate = u"۱۴۰۳/۰۵/۰۹"_s;
        h.miscellaneousDate = u"1403-5-11"_s;
        QList<ReceiptGoodsRow> goods = threeGoods();
        goods[1].itemNo = u"۲"_s;
        const ReceiptStoreResult r = receipt.store(h, goods);
        QVERIFY2(r.ok, qPrintable(r.message.text));
        db::AQuery w = db::OpenQuery(b, u"select * from "_s + b.yearTable(db::tables::BarNameh));
        QCOMPARE(w.AsString(u"Revesh"_s), SettlementMethods().at(0));
        QCOMPARE(w.AsInteger(u"ResidNo"_s), 12);
        QCOMPARE(w.AsString(u"K_Tarikh"_s), u"1403/05/09"_s);
        QCOMPARE(w.AsString(u"MotafaregheDate"_s), u"1403/05/11"_s);
        QCOMPARE(db::ScalarText(b, u"select group_concat(ItemNo) from (select ItemNo from "_s +
                                       b.yearTable(db::tables::Kherid) + u" order by Radif)"_s),
                 u"1,2,3"_s);
        // The journal lines go under the dates as written.
        QList<QString> dates;
        for (const Line& l : linesOf(b, 1))
            dates.append(l.date);
        QVERIFY(dates.contains(u"1403/05/09"_s));
        QVERIFY(dates.contains(u"1403/05/11"_s));
        // Every date in SanadDate has four, two and two digits, so no partial or non-Latin date
        // reached the journal.
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::SanadDate) +
                                      u" where Tarikh not like '1403/__/__'"_s),
                 0);
    }

    void databaseErrorLeavesTheBooksAsTheyWere_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("message");
        QTest::newRow("in goods row 3")
            << u"before insert on %1 when new.ItemNo = 3 and new.LadingNo = 1"_s.arg(
                   u"\"ac_t_ny$Kherid1403\""_s)
            << u"رديف شماره 3 ايراد دارد در صورت عدم برطرف کردن مشکل اطلاعات بعد از اين رديف حذف خواهد گرديد"_s;
        QTest::newRow("in a cost line")
            << u"before insert on %1 when new.AccNo = '700002'"_s.arg(u"\"ac_t_ny$Sanads1403\""_s)
            << QString();
        QTest::newRow("in the backup")
            << u"before insert on %1"_s.arg(u"\"ac_t_ny$BarNamehBckUp1403\""_s) << QString();
    }
    void databaseErrorLeavesTheBooksAsTheyWere()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        // The stored receipt has only two goods rows, so the later store with three rows adds row
        // 3 and meets the trigger.
        QVERIFY(receipt.store(consignment(1), {goodsRow(1, 50, 1000), goodsRow(2, 40, 450)}).ok);
        // raise(abort) makes the named insert fail inside the store.
        db::ExecSQL(b, u"create trigger forced_failure "_s + trigger +
                           u" begin select raise(abort, 'forced'); end"_s);
        const QStringList before = dumpAll(b);
        // Confirms that the old fare line is in the snapshot, so its loss would show in the
        // comparison.
        QVERIFY(before.join(u'\n').contains(u"پرداختي بابت کرایه بارنامه 1"_s));

        ReceiptHeader h = consignment(1);
        h.fare = 700000;
        h.ladingNo = 1;
        if (message.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(db::Error, receipt.store(h, threeGoods()));
        } else {
            const ReceiptStoreResult r = receipt.store(h, threeGoods());
            QVERIFY(!r.ok);
            QCOMPARE(r.message.text, message);
        }
        // No window without the waybill: the old receipt, its goods, lines and backups are all there.
        QCOMPARE(dumpAll(b), before);
        // Reopening the books reads the file from a new connection, so the check covers what was
        // committed and not only this connection's view.
        QCOMPARE(dumpAll(temp.reopen()), before);
    }

    void numbering()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        // With nothing stored the proposal is 1. There is no previous number for 1, and the next
        // number for 1 is 1 itself.
        QCOMPARE(receipt.proposedNumber(), 1);
        QVERIFY(!receipt.previousNumber(1).has_value());
        QCOMPARE(receipt.nextNumber(1), 1);
        for (int n = 1; n <= 3; ++n)
            QVERIFY(receipt.store(consignment(n), threeGoods()).ok);
        QVERIFY(!receipt.previousNumber(1).has_value()); // F3 on the first receipt: nothing moves
        QCOMPARE(receipt.previousNumber(3).value(), 2);
        QCOMPARE(receipt.nextNumber(1), 2);
        QCOMPARE(receipt.nextNumber(3), 4); // F4 past the last: a new receipt
        QCOMPARE(receipt.proposedNumber(), 4);
        QCOMPARE(receipt.remove(3), DocumentRemoval::Removed);
        // Removing the highest receipt lowers the proposal from 4 to 3.
        QCOMPARE(receipt.proposedNumber(), 3); // the number of a receipt deleted from the end is given again
        QCOMPARE(receipt.nextNumber(2), 3);
    }

    void deleting()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok);
        QVERIFY(receipt.store(consignment(2), threeGoods()).ok);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, {saleRow(Today, u"300002"_s, 2, 5, 50, 30000)}, SalesCloseKey::Esc).ok);

        // A sold item cannot leave the grid; an unsold one can.
        QCOMPARE(receipt.rowRemovalRefusal(1, u"2"_s).text,
                 u"اين کالا به فروش رفته و شما قادر به حذف آن نيستيد"_s);
        // Item 3 has not been sold, so its row may leave the grid and no message is given.
        QVERIFY(receipt.rowRemovalRefusal(1, u"3"_s).isEmpty());

        // A receipt with sales is refused.
        const master::UserMessage refusal = receipt.removalRefusal(1);
        QCOMPARE(refusal.kind, master::UserMessage::Kind::Box);
        QCOMPARE(refusal.text, u"جهت حذف بارنامه ابتدا فروش آن را حذف نماييد"_s);
        QCOMPARE(receipt.remove(1), DocumentRemoval::Refused);
        QVERIFY(receipt.exists(1));

        // A cheque row numbered like the waybill keeps its lines.
        db::ExecSQL(
            b,
            u"insert into "_s + b.yearTable(db::tables::Sanads) +
                u" (SanadNo, AccNo, Sharh, Bed, Bes, LadingNo, Type) values (1, '300002', 'چک', 0, 5, 2, 'CD')"_s);
        QVERIFY(receipt.removalRefusal(2).isEmpty());
        QCOMPARE(receipt.remove(2), DocumentRemoval::Removed);
        QVERIFY(!receipt.exists(2));
        for (const QString& t : {u"Kherid"_s, u"KheridBckUp"_s, u"BarNamehBckUp"_s, u"Kalas"_s})
            QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(t) + u" where LadingNo = 2"_s),
                     0);
        QCOMPARE(texts(linesOf(b, 2)), QStringList{u"1403/05/10 | 300002 | 0 | 5 | CD | 2 | چک"_s});

        // A settled receipt is neither stored nor deleted here.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) +
                           u" set Status = 1 where LadingNo = 1"_s);
        const QStringList before = dumpAll(b);
        QVERIFY(!receipt.isOpen(1));
        const ReceiptStoreResult r = receipt.store(consignment(1), threeGoods());
        QVERIFY(!r.ok);
        QVERIFY(r.message.isEmpty());
        QCOMPARE(dumpAll(b), before);
        // Even with all sales deleted, a settled receipt still cannot be removed.
        db::ExecSQL(b, u"delete from "_s + b.yearTable(db::tables::Foroosh));
        QCOMPARE(receipt.remove(1), DocumentRemoval::Refused);
        QVERIFY(receipt.exists(1));
    }

    void loadShowsFiguresAndRemainders()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        ReceiptHeader h = consignment(1);
        // The fifth argument of goodsRow gives the first row a container weight of 2.
        QVERIFY(receipt.store(h, {goodsRow(1, 50, 1000, 0, 2), goodsRow(2, 40, 450)}).ok);

        LoadedReceipt r = receipt.load(1);
        QVERIFY(r.stored);
        QVERIFY(!r.settled);
        QCOMPARE(r.header.consignorName, u"حسن کشاورز"_s);
        QCOMPARE(r.header.fareAccountName, u"تنخواه کرایه"_s);
        QCOMPARE(r.goods.size(), 2);
        QCOMPARE(r.goods[0].itemName, u"سیب"_s);
        QCOMPARE(r.goods[0].containerWeight, 2.0);
        // With nothing sold the origin remainder is "0", although the goods weigh 1,450 against a
        // scale weight of 1,500.
        QCOMPARE(r.originRemainder, (ScaleRemainder{u"0"_s, false})); // nothing sold
        QCOMPARE(r.finishedPrice, u"في تمام شده: 345"_s);             // 500000 / 1450 = 344.8
        QCOMPARE(r.remaining.size(), 2);
        QCOMPARE(r.remaining[1].weight, 450.0);

        Sales sales(b, marketState());
        QVERIFY(sales
                    .store(1,
                           {saleRow(Today, u"300002"_s, 1, 20, 400, 30000, 2000000),
                            saleRow(Today, u"0"_s, 1, 10, 200.5, 31000),
                            saleRow(Today, u"300003"_s, 2, 5, 100, 40000, 500000)},
                           SalesCloseKey::Esc)
                    .ok);
        r = receipt.load(1);
        // The cash sale is 200.5 × 31,000 = 6,215,500. The credit sales are 400 × 30,000 and 100 ×
        // 40,000, and the payments 2,000,000 + 500,000.
        QCOMPARE(r.totals.cashSales, 6215500);
        QCOMPARE(r.totals.creditSales, 12000000 + 4000000);
        QCOMPARE(r.totals.payments, 2500000);
        // 1,500 − (400 + 200.5 + 100) = 799.5 is short at the origin scale, and 1,480 − 700.5 =
        // 779.5 at the end scale.
        QCOMPARE(r.originRemainder, (ScaleRemainder{u"799.5 کسر"_s, false}));
        QCOMPARE(r.endRemainder, (ScaleRemainder{u"779.5 کسر"_s, false}));
        // Item 1 has 50 − 20 − 10 = 20 pieces left and 1,000 − 600.5 = 399.5 in weight.
        QCOMPARE(r.remaining[0].quantity, 20.0);
        QCOMPARE(r.remaining[0].weight, 399.5);

        // More sold than weighed at the origin: the surplus, in red.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Weight = 650"_s);
        // 700.5 sold against a scale weight of 650 gives a surplus of 50.5, flagged by true.
        QCOMPARE(receipt.scaleRemainder(1, u"Foroosh"_s), (ScaleRemainder{u"50.5   اضافه  "_s, true}));

        // Settled: the banner's amount with the currency unit.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 1"_s);
        // A Safi of 1,234,567 is shown as 1,235,000, which equals 1,234,567 + the SafiRndVal of
        // 433.
        db::ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::work::Safi) +
                           u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal) "_s
                           u"values (1, 0, 0, 0, 0, 0, 1234567, 433)"_s);
        r = receipt.load(1);
        QVERIFY(r.settled);
        QCOMPARE(r.settledAmount, u"1,235,000 ریال"_s);

        // A number without a row: the cleared receipt of the working date.
        r = receipt.load(7);
        QVERIFY(!r.stored);
        QCOMPARE(r.header.tarikh, Today);
        QCOMPARE(r.header.consignorAccount, u"50"_s);
        QCOMPARE(r.header.fareAccount, u"1"_s);
        QCOMPARE(r.header.commissionPercent, 10.0);
        QVERIFY(r.finishedPrice.isEmpty());
    }

    void commissionDefault()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        // The default commission is 8 for consignor 500002 and 10 for 500003. There is none when
        // the third argument is true, or for the short code 50.
        QCOMPARE(receipt.commissionDefault(1, u"500002"_s, false).value(), 8.0);
        QCOMPARE(receipt.commissionDefault(1, u"500003"_s, false).value(), 10.0);
        QVERIFY(!receipt.commissionDefault(1, u"500002"_s, true).has_value());
        QVERIFY(!receipt.commissionDefault(1, u"50"_s, false).has_value());
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok); // PH 8 stored
        // Once receipt 1 is stored with PH 8, no default is offered for it any more.
        QVERIFY(!receipt.commissionDefault(1, u"500003"_s, false).has_value());
    }

    void searchListsAndStockStatus()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok);
        ReceiptHeader second = consignment(2);
        second.carNo = u"44ج777"_s;
        second.receiptNumber = u"13"_s;
        second.tarikh = u"1403/05/11"_s;
        QVERIFY(receipt.store(second, {goodsRow(4, 30, 600)}).ok);
        Sales sales(b, marketState());
        QVERIFY(sales.store(1, {saleRow(Today, u"300002"_s, 1, 20, 400, 30000)}, SalesCloseKey::Esc).ok);

        QCOMPARE(receipt.searchNumbers({}), (QList<qint64>{1, 2}));
        // A "0" in the first two fields matches like a blank, since the car number alone finds
        // receipt 2.
        QCOMPARE(receipt.searchNumbers({u"0"_s, u"0"_s, u"44ج777"_s, {}}), QList<qint64>{2});
        QCOMPARE(receipt.searchNumbers({{}, u"12"_s, {}, {}}), QList<qint64>{1});
        QCOMPARE(receipt.searchNumbers({{}, {}, {}, u"1403/05/11"_s}), QList<qint64>{2});
        // Filled fields must all match: receipt number 12 belongs to waybill 1, so combining it
        // with 2 finds nothing.
        QCOMPARE(receipt.searchNumbers({u"2"_s, u"12"_s, {}, {}}), QList<qint64>{});

        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) +
                           u" set Status = 1 where LadingNo = 2"_s);
        // Settling waybill 2 leaves waybill 1 as the only open receipt.
        const auto list = receipt.openReceiptRows();
        QCOMPARE(list->recordCount(), 1);
        QVERIFY(list->seek(0));
        QCOMPARE(list->value(u"AccOnvan"_s).toString(), u"حسن کشاورز"_s);
        QCOMPARE(list->value(u"IQ"_s).toDouble(), 80.0);   // 100 received, 20 sold
        QCOMPARE(list->value(u"IW"_s).toDouble(), 1100.0); // 1500 received, 400 sold
        QCOMPARE(list->value(u"Kala"_s).toString(), u"- سیب - پرتقال - موز - "_s);

        const auto s = receipt.stockStatusRows(1);
        // Four rows: the three goods plus a costs row, which has item number 0.
        QCOMPARE(s->recordCount(), 4); // three goods and the costs
        QMap<qint64, int> rowOf;
        for (int r = 0; s->seek(r); ++r)
            rowOf.insert(s->value(u"ItemNo"_s).toLongLong(), r);
        QVERIFY(s->seek(rowOf.value(1)));
        QCOMPARE(s->value(u"AFQ"_s).toDouble(), 20.0);
        // Item 1 has 1,000 − 400 = 600 left, and its Sood is the sale's 400 × 30,000 = 12,000,000.
        QCOMPARE(s->value(u"MW"_s).toDouble(), 600.0);
        QCOMPARE(s->value(u"Sood"_s).toDouble(), 12000000.0);
        QVERIFY(s->seek(rowOf.value(2)));
        QVERIFY(s->value(u"AFQ"_s).isNull()); // no sales: empty sold and remaining figures
        QVERIFY(s->value(u"MQ"_s).isNull());
        QVERIFY(s->seek(rowOf.value(0)));
        QCOMPARE(s->value(u"ItemName"_s).toString(), u"جمع هزینه ها"_s);
        // The costs row is fare 500,000 + miscellaneous 15,000 + unloading 20,000, taken as
        // negative.
        QCOMPARE(s->value(u"Sood"_s).toDouble(), -535000.0);
    }

    void unpricedSalesCountEveryRow()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        GoodsReceipt receipt(b, marketState());
        QVERIFY(receipt.store(consignment(1), threeGoods()).ok);
        Sales sales(b, marketState());
        QVERIFY(sales
                    .store(1,
                           {saleRow(Today, u"300002"_s, 1, 20, 400, 30000),
                            saleRow(Today, u"0"_s, 1, 10, 200, 9.6), saleRow(Today, u"0"_s, 2, 1, 10, 0)},
                           SalesCloseKey::Esc)
                    .ok);
        const QList<int> positions = receipt.unpricedSalePositions(1);
        // Rows 2 and 3 are listed, at fi 9.6 and fi 0, while row 1 at 30,000 is not.
        QCOMPARE(positions, (QList<int>{2, 3}));
        // The positions are joined with ", " into the question text.
        QCOMPARE(GoodsReceipt::unpricedSalesQuestion(positions),
                 u"فروش در ردیف های 2, 3 بدون فی مي باشد آيا ادامه مي دهيد؟"_s);
    }
};

QTEST_GUILESS_MAIN(TestGoodsReceipt)
#include "tst_goods_receipt.moc"
