// The road of a market morning, from the keyboard alone: a consignor's load is received with three
// goods rows, part of it is sold to two credit buyers and a cash buyer, and the receipt and the
// journal show exactly what the morning wrote.
#include "db/schema/table_names.h"
#include "support/modal_dialogs.h"
#include "trading/trading_fixture.h"

#include "support/scripted_prompt.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/sales_grid_dialog.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/app_look.h"
#include "ui/function_keys.h"

#include <QLabel>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using namespace testsupport;

namespace {

Line at(const QString& acc, qint64 bed, qint64 bes, const QString& type, const QString& sharh)
{
    return {Today, acc, bed, bes, type, 1, sharh};
}

} // namespace

class TestMarketMorning : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The main window's function keys: the active form's button for the key.
        qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp));
    }

    void receiveAndSellFromTheKeyboard()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        addParties(b);
        testsupport::ScriptedPrompt prompt;

        // Opened from "رسيد بار و فروش بار": a new, empty receipt numbered 1.
        QVERIFY(GoodsReceiptScreen::MayOpen());
        GoodsReceiptScreen screen(b, marketState());
        QVERIFY(showActive(screen));
        settle();
        QCOMPARE(screen.CurrentLadingNo(), u"1"_s);
        QCOMPARE(QApplication::focusWidget(), screen.waybillNumberEdit());

        // The header.
        enter();
        QCOMPARE(QApplication::focusWidget(), screen.consignorEdit());
        enter(u"500002"_s);
        QCOMPARE(screen.consignorNameEdit()->text(), u"حسن کشاورز"_s);
        QCOMPARE(screen.commissionEdit()->text(), u"8"_s); // the consignor's commission
        QCOMPARE(QApplication::focusWidget(), screen.dateEdit());
        enter(Today);
        enter(u"12"_s);     // receipt number
        enter(u"1500"_s);   // origin scale
        enter(u"12ب345"_s); // car
        enter(u"500000"_s); // fare
        enter();            // fare date: the working date
        enter(u"20000"_s);  // unloading
        QCOMPARE(QApplication::focusWidget(), screen.handMoneyEdit());

        // Hand money; Enter goes to the goods, whose empty item cell offers the item list.
        type(u"100000"_s);
        auto picked = pickFromList(u"س"_s);
        press(Qt::Key_Return);
        QTRY_VERIFY(*picked);
        settle();
        ui::AGridModel* goods = screen.goodsGrid()->model();
        QCOMPARE(goods->GetText(1, u"ItemName"_s), u"سیب"_s);
        enter();          // item
        enter(u"50"_s);   // quantity
        enter(u"1000"_s); // weight
        enter();          // unit price
        picked = pickFromList(u"پ"_s);
        enter(); // amount; the next row's item cell opens the list
        QTRY_VERIFY(*picked);
        settle();
        QCOMPARE(goods->GetText(2, u"ItemName"_s), u"پرتقال"_s);
        enter();
        enter(u"40"_s);
        enter(u"450"_s);
        enter();
        picked = pickFromList(u"م"_s);
        enter();
        QTRY_VERIFY(*picked);
        settle();
        enter();
        enter(u"10"_s);
        type(u"50"_s);
        press(Qt::Key_F2); // store, and a new receipt
        QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.texts().join(u" / "_s)));
        QCOMPARE(screen.CurrentLadingNo(), u"2"_s);

        // Back to the receipt: the cursor waits on its next row, whose list is closed unused.
        prompt.answer(ui::Prompt::Answer::No); // "no item?" No: the list is not shown again
        auto closed = whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Escape); });
        press(Qt::Key_F3);
        QTRY_VERIFY(*closed);
        settle();
        QCOMPARE(screen.CurrentLadingNo(), u"1"_s);
        QCOMPARE(goods->vCount(), 3);

        // The sales grid.
        press(Qt::Key_F11);
        QTRY_VERIFY(screen.salesWindow() && screen.salesWindow()->isVisible());
        SalesGridDialog* sales = screen.salesWindow();
        QVERIFY(showActive(*sales));
        settle();
        ui::AGridModel* grid = sales->grid()->model();
        QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
        QCOMPARE(grid->GetText(1, u"Tarikh"_s), Today);

        // A credit buyer: 20 pieces, 400 kg at 30,000, paying 2,000,000 and 50,000 of labour.
        enter();
        picked = pickFromList(u"س"_s);
        enter(u"300002"_s);
        QTRY_VERIFY(*picked);
        settle();
        QCOMPARE(grid->GetText(1, u"AccOnvan"_s), u"میوه فروشی رضا"_s);
        QVERIFY(sales->balanceLabel()->text().isEmpty()); // nothing owed yet
        enter();
        enter(u"20"_s);
        enter(u"400"_s);
        enter(u"30000"_s);
        QCOMPARE(grid->GetReal(1, u"SumFi"_s), 12000000.0);
        QCOMPARE(grid->GetReal(1, u"FNO"_s), 20.0);
        enter();
        enter(u"2000000"_s);
        enter(u"50000"_s);

        // A cash buyer of the same apples: the item comes down from the row above.
        QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
        enter();
        enter();
        QCOMPARE(grid->GetText(2, u"ItemNo"_s), u"1"_s);
        enter();
        enter(u"10"_s);
        enter(u"200"_s);
        enter(u"31000"_s);
        enter();
        QCOMPARE(sales->grid()->focusedColumnName(), u"Kargari"_s); // no payment for a cash sale
        enter(u"20000"_s);

        // The second credit buyer takes oranges.
        enter();
        enter(u"300003"_s);
        enter(u"2"_s);
        QCOMPARE(grid->GetText(3, u"ItemName"_s), u"پرتقال"_s);
        enter(u"5"_s);
        enter(u"100"_s);
        enter(u"40000"_s);
        enter();
        enter(u"500000"_s);
        QCOMPARE(sales->averageLabel()->text(), u"في:31,710"_s);
        // The receipt's pane counts the sales typed so far; nothing of them is in the books for
        // another workstation to count.
        QCOMPARE(screen.remainingGrid()->model()->GetReal(1, u"Wght"_s), 400.0);
        QCOMPARE(screen.remainingGrid()->model()->GetReal(2, u"Wght"_s), 350.0);
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::ForooshPre)), 0);

        // Esc → Yes: stored, and the receipt shows what is left.
        prompt.clear();
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!screen.salesWindow() || !screen.salesWindow()->isVisible());
        settle();
        QCOMPARE(prompt.texts(), QStringList{u"آيا اطلاعات جديد ذخيره گردد؟"_s});

        QCOMPARE(screen.cashSalesEdit()->text(), u"6,200,000"_s);
        QCOMPARE(screen.creditSalesEdit()->text(), u"16,000,000"_s);
        QCOMPARE(screen.paymentsEdit()->text(), u"2,500,000"_s);
        QCOMPARE(screen.originRemainderLabel()->text(), u"800 کسر"_s);
        ui::AGridModel* rest = screen.remainingGrid()->model();
        QCOMPARE(rest->GetText(1, u"ItmName"_s), u"سیب"_s);
        QCOMPARE(rest->GetReal(1, u"Qty"_s), 20.0);
        QCOMPARE(rest->GetReal(1, u"Wght"_s), 400.0);
        QCOMPARE(rest->GetReal(2, u"Wght"_s), 350.0);
        QCOMPARE(rest->GetReal(3, u"Qty"_s), 10.0);

        // The journal of the morning, line by line.
        const QString paid = u"پرداختيهاي رسيد بار"_s;
        const QString labour = u"کارگري در فروشها"_s;
        const QList<Line> expected = {
            at(u"100001"_s, 0, 100000, u"K"_s, paid),
            at(u"100001"_s, 0, 500000, u"K"_s, u"پرداختي بابت کرایه بارنامه 1"_s),
            at(u"700002"_s, 0, 20000, u"K"_s, u"بابت تخليه"_s),
            at(u"600001"_s, 120000, 0, u"K"_s, paid),
            at(u"600001"_s, 500000, 0, u"K"_s, paid),
            at(u"300002"_s, 12000000, 0, u"F"_s, u"سیب"_s),
            at(u"300002"_s, 0, 2000000, u"F"_s, u"دريافت وجه پاي بار"_s),
            at(u"300002"_s, 50000, 0, u"F"_s, labour),
            at(u"100001"_s, 20000, 0, u"F"_s, labour),
            at(u"300003"_s, 4000000, 0, u"F"_s, u"پرتقال"_s),
            at(u"300003"_s, 0, 500000, u"F"_s, u"دريافت وجه پاي بار"_s),
            at(u"100001"_s, 8700000, 0, u"F"_s, u"دريافتيهاي بابت فروش روزانه"_s),
            at(u"700004"_s, 0, 70000, u"F"_s, labour),
            at(u"200001"_s, 22200000, 0, u"F"_s, u"بابت بارنامه هاي روز"_s),
        };
        QCOMPARE(texts(linesOf(b, 1)), texts(expected));
        // Nothing else in the year's journal.
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Sanads)),
                 expected.size());

        // Closing: nothing to store.
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.close();
        QVERIFY(!screen.isVisible());
    }
};

QTEST_MAIN(TestMarketMorning)
#include "tst_market_morning.moc"
