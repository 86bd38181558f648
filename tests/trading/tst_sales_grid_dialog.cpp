// The sales grid's cells and keys, offscreen: the price check of a credit sale, the counting date
// message, an item that is not on the receipt, the buyer's account list and quick creation,
// blanking a row, deleting every sale, the print, a settled waybill, Esc → No, and sales stored
// by another workstation while the grid is open.
#include "db/schema/table_names.h"
#include "support/modal_dialogs.h"
#include "trading/trading_fixture.h"

#include "accounting/journal.h"
#include "master/accounts.h"
#include "master/forms/account_dialog.h"
#include "report/report.h"
#include "support/scripted_prompt.h"
#include "trading/balance_colours.h"
#include "trading/forms/sales_grid_dialog.h"
#include "ui/aedit.h"
#include "ui/agrid.h"

#include <QLabel>
#include <QMenu>

#include <memory>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using namespace testsupport;

namespace {

// Receipt 1 of 500002: 1 سیب, 2 پرتقال, 3 موز.
void receipt(const db::Books& b)
{
    addParties(b);
    ReceiptHeader h;
    h.ladingNo = 1;
    h.consignorAccount = u"500002"_s;
    h.tarikh = Today;
    h.fareDate = Today;
    h.miscellaneousDate = Today;
    h.method = SettlementMethods().at(0);
    QVERIFY(GoodsReceipt(b, marketState())
                .store(h, {goodsRow(1, 50, 1000), goodsRow(2, 40, 450), goodsRow(3, 10, 50)})
                .ok);
}

std::unique_ptr<SalesGridDialog> openSales(const db::Books& b)
{
    auto sales = std::make_unique<SalesGridDialog>(b, marketState(), 1, nullptr);
    if (!showActive(*sales))
        return nullptr;
    settle();
    return sales;
}

qint64 salesCount(const db::Books& b)
{
    return db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh));
}

// Row 1: a buyer, the apples from the list, 5 pieces of 50 kg; the cursor waits on the price.
void typeFirstRow(const QString& buyer)
{
    enter(); // date: the working date
    auto picked = pickFromList(u"س"_s);
    enter(buyer);
    QTRY_VERIFY(*picked);
    settle();
    enter();
    enter(u"5"_s);
    enter(u"50"_s);
}

} // namespace

class TestForooshForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        new testsupport::ModalGuard; // names a dialog nobody answers instead of hanging
    }
    void cleanup() { testsupport::forgetPendingModals(); }

    void creditSaleNeedsAPriceCashSaleDoesNot()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        typeFirstRow(u"300002"_s);
        QCOMPARE(sales->grid()->focusedColumnName(), u"Fi"_s);

        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_Escape);
        QCOMPARE(prompt.lastText(), u"فروش با فی صفر در ردیف 1 امکان پذیر نیست. فی را یک  بزنید"_s);
        QVERIFY(sales->isVisible());
        QCOMPARE(salesCount(temp.books()), 0);

        // The same row as a cash sale.
        QVERIFY(sales->grid()->goToCell(1, u"AccNo"_s));
        settle();
        enter(u"0"_s);
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!sales->isVisible());
        QVERIFY(sales->stored());
        QCOMPARE(salesCount(temp.books()), 1);
        QVERIFY(db::ScalarValue(temp.books(),
                                u"select NesiehNo from "_s + temp.books().yearTable(db::tables::Foroosh))
                    .isNull());
    }

    void dateCellCountsAndRefusesEarlyDates()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        // The refused text stays in the cell: each try selects it first.
        const auto retype = [](const QString& date) {
            press(Qt::Key_A, Qt::ControlModifier);
            enter(date);
        };
        for (int i = 0; i < 3; ++i)
            retype(u"1403/14/01"_s);
        QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
        QCOMPARE(prompt.texts(),
                 (QStringList{u"تاريخ را به صورت صحيح وارد نماييد"_s, u"تاريخ را به صورت صحيح وارد نماييد"_s,
                              u"به زبون خوش 2 بار بهت گفتم تاريخ رو درست وارد کن!!!!!؟"_s}));
        QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
        retype(u"1403/05/09"_s);
        QCOMPARE(prompt.lastText(), u"تاريخ فروش قبل از تاريخ خريد است"_s);
        QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
        retype(u"1403/5/12"_s);
        QCOMPARE(sales->grid()->focusedColumnName(), u"AccNo"_s);
        QCOMPARE(sales->grid()->model()->GetText(1, u"Tarikh"_s), u"1403/05/12"_s);
    }

    void dateEntryAsTheHeaderBoxes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("eight digits") << u"14030512"_s << u"1403/05/12"_s;
        QTest::newRow("Persian digits") << u"۱۴۰۳/۰۵/۱۲"_s << u"1403/05/12"_s;
        QTest::newRow("eight Persian digits") << u"۱۴۰۳۰۵۱۲"_s << u"1403/05/12"_s;
        QTest::newRow("dashes, short fields") << u"1403-5-12"_s << u"1403/05/12"_s;
        QTest::newRow("day first") << u"12/5/1403"_s << u"1403/05/12"_s;
    }
    // A date the receipt's date boxes take, the sales grid's date cell takes and writes alike.
    void dateEntryAsTheHeaderBoxes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        ui::AEdit box(ui::AEdit::Style::Date);
        box.setText(typed);
        QVERIFY(box.Validate());
        QCOMPARE(box.text(), written);

        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        press(Qt::Key_A, Qt::ControlModifier);
        enter(typed);
        QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.texts().join(u'\n')));
        QCOMPARE(sales->grid()->focusedColumnName(), u"AccNo"_s);
        QCOMPARE(sales->grid()->model()->GetText(1, u"Tarikh"_s), written);
    }

    void balanceLineReadsOnItsStrip_data()
    {
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("side");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("a buyer who owes") << u"300002"_s << u"بدهکار"_s << BalanceColours::owes();
        QTest::newRow("a buyer who is owed") << u"300003"_s << u"بستانکار"_s << BalanceColours::owed();
    }
    // The buyer's balance keeps its colour's meaning (yellow: owes, red: is owed) on a strip of its
    // own that gives it a contrast of 4.5:1 at least, whatever the window's colour.
    void balanceLineReadsOnItsStrip()
    {
        QFETCH(QString, buyer);
        QFETCH(QString, side);
        QFETCH(QColor, colour);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        receipt(b);
        const int sanadNo = accounting::Journal(b).ensureDocument(Today);
        const QString line = u"insert into "_s + b.yearTable(db::tables::Sanads) +
                             u" (SanadNo, AccNo, Sharh, Bed, Bes, Type) values (?, ?, '', ?, ?, 'D')"_s;
        db::ExecSQL(b, line, {sanadNo, u"300002"_s, 500000, 0});
        db::ExecSQL(b, line, {sanadNo, u"300003"_s, 0, 700000});
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(b);
        QVERIFY(sales);
        typeFirstRow(buyer);
        const QLabel* balance = sales->balanceLabel();
        QVERIFY2(balance->text().contains(side), qPrintable(balance->text()));
        const QColor text = balance->palette().color(QPalette::WindowText);
        const QColor background = balance->palette().color(QPalette::Window);
        QVERIFY(balance->autoFillBackground());
        QCOMPARE(text, colour);
        QCOMPARE(background, BalanceColours::strip());
        QVERIFY(BalanceColours::contrastRatio(text, background) >= 4.5);
    }

    void itemNotOnTheReceiptAndTheBuyersList()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        typeFirstRow(u"300002"_s);
        enter(u"30000"_s);
        enter(); // amount
        enter(); // payment
        enter(); // labour
        enter(); // row 2: date
        // Row 2: Space in the buyer cell opens the account list.
        QCOMPARE(sales->grid()->focusedColumnName(), u"AccNo"_s);
        auto listed = pickFromList(u"سوپر"_s);
        press(Qt::Key_Space);
        QTRY_VERIFY(*listed);
        settle();
        ui::AGridModel* m = sales->grid()->model();
        QCOMPARE(m->GetText(2, u"AccNo"_s), u"300003"_s);
        QCOMPARE(m->GetText(2, u"AccOnvan"_s), u"سوپر امید"_s);

        // An item the receipt did not bring: told, and the list offers the receipt's goods.
        enter();
        QCOMPARE(m->GetText(2, u"ItemNo"_s), u"1"_s); // came down from the row above
        auto picked = pickFromList(u"پ"_s);
        enter(u"4"_s);
        QTRY_VERIFY(*picked);
        settle();
        QVERIFY(prompt.texts().contains(u"اين کالا در بارنامه موجود نمي باشد"_s));
        QCOMPARE(m->GetText(2, u"ItemName"_s), u"پرتقال"_s);

        // "+" in a buyer cell: a new credit buyer made on the spot.
        QVERIFY(sales->grid()->goToCell(2, u"AccNo"_s));
        settle();
        auto created = whenModal([](QWidget*) {
            type(u"بقالی نو"_s);
            testsupport::pressInFocus(Qt::Key_F2);
        });
        type(u"+"_s);
        QTRY_VERIFY(*created);
        settle();
        QVERIFY(m->GetText(2, u"AccNo"_s).startsWith(u"30"_s));
        QCOMPARE(m->GetText(2, u"AccOnvan"_s), u"بقالی نو"_s);
    }

    // Regression: on a desktop the message about a malformed number took the focus from the cell
    // editor, the grid freed the editor while the box was up and then gave the focus to the freed
    // editor. The cell is edited again after the box, as many times as the value is refused.
    void refusedNumberInACellSurvivesItsMessage()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        typeFirstRow(u"300002"_s);
        QCOMPARE(sales->grid()->focusedColumnName(), u"Fi"_s);
        for (int i = 1; i <= 2; ++i) {
            prompt.clear();
            type(u"1.2.3"_s);
            press(Qt::Key_Return);
            QVERIFY2(prompt.texts() == QStringList{u"اطلاعات فيلد بايد عددي باشد."_s},
                     qPrintable(prompt.texts().join(u'|')));
            QCOMPARE(sales->grid()->focusedColumnName(), u"Fi"_s);
            QCOMPARE(sales->grid()->vFocusedRow(), 1);
            QTRY_VERIFY(qobject_cast<ui::AEdit*>(QApplication::focusWidget()));
            QCOMPARE(QApplication::focusWidget()->parentWidget(), sales->grid()->viewport());
            press(Qt::Key_A, Qt::ControlModifier);
        }
        enter(u"30000"_s);
        QCOMPARE(sales->grid()->model()->GetReal(1, u"Fi"_s), 30000.0);
        QVERIFY(sales->isVisible());
    }

    // Regression: "+" in the buyer cell, a name and a mobile in the new account's dialog, F2, then
    // Enter in the grid. The account is stored, the row takes it, and the grid stays open.
    void quickBuyerThenEnterKeepsTheGrid()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        QVERIFY(sales->grid()->goToCell(3, u"Tarikh"_s));
        settle();
        enter(); // to the buyer cell
        QCOMPARE(sales->grid()->focusedColumnName(), u"AccNo"_s);
        auto created = whenModal([](QWidget* window) {
            auto* dialog = as<master::forms::AccountDialog>(window);
            typeText(dialog->accountNameEdit(), u"میوه فروشی تازه"_s);
            dialog->mobileEdit()->setFocus();
            typeText(dialog->mobileEdit(), u"09120000003"_s);
            testsupport::pressInFocus(Qt::Key_F2);
        });
        type(u"+"_s);
        QTRY_VERIFY(*created);
        settle();
        ui::AGridModel* m = sales->grid()->model();
        const QString buyer = m->GetText(3, u"AccNo"_s);
        QVERIFY2(buyer.startsWith(u"30"_s) && buyer.size() == 6, qPrintable(buyer));
        QCOMPARE(master::Accounts(temp.books()).name(buyer), u"میوه فروشی تازه"_s);
        QCOMPARE(m->GetText(3, u"AccOnvan"_s), u"میوه فروشی تازه"_s);
        QTRY_VERIFY(QApplication::focusWidget() &&
                    QApplication::focusWidget()->parentWidget() == sales->grid()->viewport());
        // On to the item, whose list opens on the empty cell.
        auto picked = pickFromList(u"م"_s);
        press(Qt::Key_Return);
        QTRY_VERIFY(*picked);
        settle();
        QVERIFY(sales->isVisible());
        QCOMPARE(sales->grid()->vFocusedRow(), 3);
        QCOMPARE(sales->grid()->focusedColumnName(), u"ItemNo"_s);
        QCOMPARE(m->GetText(3, u"ItemName"_s), u"موز"_s);
    }

    void blankRowDeleteAllAndPrint()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        receipt(b);
        db::ExecSQL(
            b,
            u"insert into "_s + b.yearTable(db::tables::Foroosh) +
                u" (LadingNo, Tarikh, NesiehNo, ItemNo, Quantity, Weight, Fi, SumFi, FCityNo, Type, RadifRow) "_s
                u"values (1, ?, '200003', 3, 2, 20, 5000, 100000, 5, 'F5', 1)"_s,
            {Today});
        Sales service(b, marketState());
        QList<SaleRow> rows = service.load(1);
        rows.append({saleRow(Today, u"300002"_s, 1, 20, 400, 30000, 0, 50000),
                     saleRow(Today, u"300003"_s, 2, 5, 100, 40000)});
        QVERIFY(service.store(1, rows, SalesCloseKey::Esc).ok);
        testsupport::ScriptedPrompt prompt;

        // The print: the list of the waybill's sales.
        auto sales = openSales(b);
        QVERIFY(sales);
        report::Report printed;
        sales->ShowReport = [&](const report::Report& r) { printed = r; };
        press(Qt::Key_F9);
        QCOMPARE(printed.title, u"ليست فروشهاي بارنامه شماره 1"_s);
        QCOMPARE(printed.tables.first().rows.size(), 3); // the out-of-town account is a buyer too

        // An out-of-town row is not deleted here; a row of this grid is blanked and not stored.
        QVERIFY(sales->grid()->goToCell(1, u"Quantity"_s));
        press(Qt::Key_F5);
        QCOMPARE(prompt.lastText(), u"شما مجاز به حذف فروش شهرستان نيستيد"_s);
        QVERIFY(sales->grid()->goToCell(3, u"Quantity"_s));
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_F5);
        QCOMPARE(sales->grid()->model()->GetText(3, u"ItemNo"_s), QString());
        press(Qt::Key_F2);
        QTRY_VERIFY(!sales->isVisible());
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh) +
                                      u" where Type = 'F'"_s),
                 1);
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh) +
                                      u" where Type = 'F5'"_s),
                 1);

        // F8: every sale of the grid goes; the income lines stay.
        sales = openSales(b);
        QVERIFY(sales);
        prompt.answer(ui::Prompt::Answer::Ok);
        press(Qt::Key_F8);
        QTRY_VERIFY(!sales->isVisible());
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::Foroosh)),
                 1); // the out-of-town row
        QCOMPARE(texts(linesOf(b, 1, u"F"_s)),
                 texts({{Today, u"700004"_s, 0, 50000, u"F"_s, 1, u"کارگري در فروشها"_s}}));
    }

    void escNoDiscardsAndSettledIsReadOnly()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        receipt(b);
        Sales service(b, marketState());
        QVERIFY(service.store(1, {saleRow(Today, u"300002"_s, 1, 20, 400, 30000)}, SalesCloseKey::Esc).ok);
        db::ExecSQL(b, u"delete from "_s + b.yearTable(db::tables::ForooshTMP));
        testsupport::ScriptedPrompt prompt;

        auto sales = openSales(b);
        QVERIFY(sales);
        QVERIFY(sales->grid()->goToCell(1, u"Fi"_s));
        settle();
        type(u"31000"_s);
        QVERIFY(sales->SWChange());
        prompt.answer(ui::Prompt::Answer::No);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!sales->isVisible());
        QCOMPARE(db::ScalarFloat(b, u"select Fi from "_s + b.yearTable(db::tables::Foroosh)), 30000.0);
        // Closing without changes rebuilds the settlement copy.
        QCOMPARE(db::ScalarInt(b, u"select count(*) from "_s + b.yearTable(db::tables::ForooshTMP)), 1);

        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 1"_s);
        prompt.clear();
        sales = openSales(b);
        QVERIFY(sales);
        QVERIFY(!sales->grid()->isEnabled());
        sales->setFocus();
        QTest::keyClick(sales.get(), Qt::Key_F8);
        QTest::keyClick(sales.get(), Qt::Key_F5);
        QVERIFY(prompt.texts().isEmpty());
        QTest::keyClick(sales.get(), Qt::Key_Escape);
        QTRY_VERIFY(!sales->isVisible());
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(salesCount(b), 1);
    }

    // Another workstation stores the waybill's sales while the grid is open: Esc (and F8) refuse
    // with the question naming the waybill, the typed grid stays unless the user reads it again.
    void salesStoredElsewhereMeanwhile()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        receipt(b);
        Sales service(b, marketState());
        QVERIFY(service.store(1, {saleRow(Today, u"300002"_s, 1, 20, 400, 30000)}, SalesCloseKey::Esc).ok);
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(b);
        QVERIFY(sales);

        Sales elsewhere(temp.reopen(), marketState());
        QList<SaleRow> theirs = elsewhere.load(1);
        theirs.append(saleRow(Today, u"0"_s, 2, 5, 100, 40000));
        QVERIFY(elsewhere.store(1, theirs, SalesCloseKey::Esc, elsewhere.load(1)).ok);

        QVERIFY(sales->grid()->goToCell(1, u"Fi"_s));
        settle();
        type(u"31000"_s);
        prompt.answer(ui::Prompt::Answer::Yes); // store
        prompt.answer(ui::Prompt::Answer::No);  // keep the grid as typed
        press(Qt::Key_Escape);
        QCOMPARE(prompt.lastText(), Sales::changedElsewhereQuestion(1));
        QVERIFY(sales->isVisible());
        QVERIFY(!sales->stored());
        QCOMPARE(sales->rows().first().fi, 31000.0);
        QVERIFY(Sales::sameSales(service.load(1), theirs));

        // F8 over the same stale reading removes nothing.
        prompt.answer(ui::Prompt::Answer::Ok);
        prompt.answer(ui::Prompt::Answer::No);
        press(Qt::Key_F8);
        QCOMPARE(prompt.lastText(), Sales::changedElsewhereQuestion(1, true));
        QVERIFY(sales->isVisible());
        QCOMPARE(salesCount(b), 2);

        // Read again: the other's sale is shown, and a change then stores.
        prompt.answer(ui::Prompt::Answer::Yes);
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_Escape);
        QTRY_COMPARE(sales->grid()->model()->GetText(2, u"ItemNo"_s), u"2"_s);
        QVERIFY(!sales->SWChange());
        QVERIFY(sales->grid()->goToCell(1, u"Fi"_s));
        settle();
        type(u"31000"_s);
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!sales->isVisible());
        QVERIFY(sales->stored());
        QCOMPARE(salesCount(b), 2);
        QCOMPARE(db::ScalarFloat(b, u"select Fi from "_s + b.yearTable(db::tables::Foroosh) +
                                        u" where ItemNo = 1"_s),
                 31000.0);
        QCOMPARE(prompt.pendingAnswers(), 0);
    }

    void grossWeightLessTheCrates()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        receipt(b);
        // 2 kg of crate a piece of apples.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::Kherid) +
                           u" set JamWeight = 2 where ItemNo = 1"_s);
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(b);
        QVERIFY(sales);
        ui::AGridModel* m = sales->grid()->model();
        typeFirstRow(u"300002"_s); // 5 pieces, 50 kg at first
        enter(u"30000"_s);
        QCOMPARE(m->GetReal(1, u"SumFi"_s), 1500000.0);
        // The user shows the gross weight column (the column menu) and weighs with the crates.
        m->changeColumn(m->getColNo(u"JamWeight"_s), [](ui::AGridColumn& c) { c.Hidden = false; });
        QVERIFY(sales->grid()->goToCell(1, u"JamWeight"_s));
        settle();
        enter(u"70"_s);
        QCOMPARE(m->GetReal(1, u"Weight"_s), 60.0); // 70 − 2 × 5
        QCOMPARE(m->GetReal(1, u"SumFi"_s), 1800000.0);
        QCOMPARE(m->GetReal(1, u"FNO"_s), 12.0);
        QVERIFY(prompt.texts().isEmpty());
    }

    void keyList()
    {
        testsupport::TempBooks temp;
        receipt(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto sales = openSales(temp.books());
        QVERIFY(sales);
        auto items = std::make_shared<QStringList>();
        QTimer::singleShot(20, [items] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                for (const QAction* a : menu->actions())
                    items->append(a->text());
                menu->close();
            }
        });
        press(Qt::Key_F1);
        QTRY_VERIFY(!items->isEmpty());
        QVERIFY(items->contains(u"F9  چاپ فروشهاي بارنامه"_s));
        prompt.answer(ui::Prompt::Answer::No);
        press(Qt::Key_Escape);
        QTRY_VERIFY(!sales->isVisible());
    }
};

QTEST_MAIN(TestForooshForm)
#include "tst_sales_grid_dialog.moc"
