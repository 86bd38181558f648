// The goods receipt screen's keys and refusals, offscreen: moving between receipts, deleting,
// a settled receipt, the sold item, an incomplete header, the screens it must not open beside,
// the key list, the stock status, the search, the list of open receipts, and a receipt another
// workstation stored while it was on screen.
#include "db/schema/table_names.h"
#include "support/modal_dialogs.h"
#include "trading/trading_fixture.h"

#include "support/scripted_prompt.h"
#include "trading/forms/goods_receipt_screen.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>

#include <memory>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using namespace testsupport;

namespace {

// Builds the header of receipt n on car `car`: all three dates are Today, the consignor account
// and settlement method are fixed, and the receipt number is 10 + n (n = 2 gives "12"), so stored
// receipts differ only by number and car.
ReceiptHeader header(qint64 n, const QString& car)
{
    ReceiptHeader h;
    h.ladingNo = n;
    h.consignorAccount = u"500002"_s;
    h.tarikh = Today;
    h.fareDate = Today;
    h.miscellaneousDate = Today;
    h.carNo = car;
    h.receiptNumber = QString::number(10 + n);
    h.originScale = 1500;
    // Takes the first settlement method, so SettlementMethods() must not be empty when a header is
    // built.
    h.method = SettlementMethods().at(0);
    return h;
}

// Receipts 1 (car 12ب345) and 2 (car 44ج777) of three goods; 5 oranges of receipt 1 sold.
void twoReceipts(const db::Books& b)
{
    // The parties go in first because the receipts and the sale below use accounts 500002 and
    // 300002.
    addParties(b);
    GoodsReceipt receipt(b, marketState());
    // Each goodsRow takes the item code first and the quantity second (receipt 2 later loads back
    // code 4 and quantity 30). Receipt 1 therefore holds items 1, 2 and 3.
    QVERIFY(
        receipt
            .store(header(1, u"12ب345"_s), {goodsRow(1, 50, 1000), goodsRow(2, 40, 450), goodsRow(3, 10, 50)})
            .ok);
    QVERIFY(receipt.store(header(2, u"44ج777"_s), {goodsRow(4, 30, 600)}).ok);
    Sales sales(b, marketState());
    // The sale is stored against receipt 1 and sells item 2, the item in goods row 2. The tests
    // use it to check that a receipt with sales cannot be deleted and that its sold row cannot be
    // removed.
    QVERIFY(sales.store(1, {saleRow(Today, u"300002"_s, 2, 5, 50, 30000)}, SalesCloseKey::Esc).ok);
}

// Returns nullptr when the screen does not become active, so the caller's QVERIFY(screen) fails
// instead of dereferencing it. settle() lets pending events run so the screen reaches its opening
// state before any check.
std::unique_ptr<GoodsReceiptScreen> openScreen(const db::Books& b)
{
    auto screen = std::make_unique<GoodsReceiptScreen>(b, marketState());
    if (!showActive(*screen))
        return nullptr;
    settle();
    return screen;
}

// The item list the goods grid offers on its empty row, closed without a choice.
std::shared_ptr<bool> closeItemList(testsupport::ScriptedPrompt& prompt)
{
    // A No answer is queued for the prompt, then the next modal window gets an Escape. The
    // returned flag is what callers wait on with QTRY_VERIFY after the key that brings the list
    // up.
    prompt.answer(ui::Prompt::Answer::No);
    return whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Escape); });
}

// The texts of the next pop-up menu; it is closed.
std::shared_ptr<QStringList> readPopup()
{
    // The list is returned empty at once and filled later, so callers poll its size with
    // QTRY_COMPARE after pressing the key that opens the menu.
    auto items = std::make_shared<QStringList>();
    auto* timer = new QTimer(qApp);
    // The timer polls every 5 ms because the menu appears only after the key press is handled. It
    // is parented to qApp and is deleted once a menu has been read.
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        timer->stop();
        timer->deleteLater();
        // The action texts are copied before menu->close(), while the menu still holds them.
        for (const QAction* a : menu->actions())
            items->append(a->text());
        menu->close();
    });
    timer->start();
    return items;
}

} // namespace

class TestResidBarForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The layout direction and the key dispatcher are set once for all tests. The dispatcher
        // is an application-wide event filter built with an empty list, so function keys pressed
        // in any widget pass through it.
        QApplication::setLayoutDirection(Qt::RightToLeft);
        qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp));
    }

    // The screen opens on number 3, one past the two stored receipts. Each move that brings up the
    // goods grid's item list has closeItemList armed before the key and awaited after it.
    void movingDeletingAndNumbering()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        QCOMPARE(screen->CurrentLadingNo(), u"3"_s); // a new receipt

        auto closed = closeItemList(prompt);
        press(Qt::Key_F3);
        QTRY_VERIFY(*closed);
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);
        QCOMPARE(screen->carNumberEdit()->text(), u"44ج777"_s);
        closed = closeItemList(prompt);
        press(Qt::Key_F3);
        QTRY_VERIFY(*closed);
        QCOMPARE(screen->CurrentLadingNo(), u"1"_s);
        QCOMPARE(screen->goodsGrid()->model()->vCount(), 3);
        // F3 on receipt 1 opens no list, so settle() is used instead of waiting on a flag.
        press(Qt::Key_F3); // the first receipt: nothing moves
        settle();
        QCOMPARE(screen->CurrentLadingNo(), u"1"_s);

        closed = closeItemList(prompt);
        press(Qt::Key_F4);
        QTRY_VERIFY(*closed);
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);
        closed = closeItemList(prompt);
        // The highest stored number is 2, so stepping past it proposes 2 + 1 = 3. The consignor
        // box of a new receipt is expected to hold "50", not to be empty.
        press(Qt::Key_F4); // past the last: a new receipt numbered max + 1
        QTRY_VERIFY(*closed);
        QCOMPARE(screen->CurrentLadingNo(), u"3"_s);
        QCOMPARE(screen->consignorEdit()->text(), u"50"_s);

        // Deleting the last receipt, then F2 proposes its number again.
        screen->showReceipt(2);
        prompt.clear();
        // The Ok answers the single deletion question whose text is checked next. With receipt 2
        // gone the highest number is 1, so both the screen after deletion and F2 propose 2.
        prompt.answer(ui::Prompt::Answer::Ok);
        press(Qt::Key_F8);
        QCOMPARE(prompt.texts(), QStringList{u"آيا مايل به حذف اين بارنامه هستيد؟"_s});
        QVERIFY(!GoodsReceipt(temp.books(), marketState()).exists(2));
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);
        press(Qt::Key_F2);
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);

        // A receipt with sales is not deleted.
        screen->showReceipt(1);
        // Receipt 1 carries the sale, so F8 only shows a warning. No answer is queued because no
        // question is expected.
        prompt.clear();
        press(Qt::Key_F8);
        QCOMPARE(prompt.last().kind, ui::Prompt::Kind::Warning);
        QCOMPARE(prompt.lastText(), u"جهت حذف بارنامه ابتدا فروش آن را حذف نماييد"_s);
        QVERIFY(GoodsReceipt(temp.books(), marketState()).exists(1));
    }

    // Row 2 holds the sold item, so F5 is refused with a message, the grid keeps its 3 rows and
    // SWChange() stays false. Row 3 is unsold, so the same key with Yes removes it, leaving 2 rows
    // and SWChange() true.
    void soldItemStaysAndUnsoldGoes()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        screen->showReceipt(1);
        ui::AGrid* grid = screen->goodsGrid();
        // Focusing the grid offers the item list, so the closer is armed before setFocus and
        // awaited after it.
        const auto closed = closeItemList(prompt);
        grid->setFocus();
        QTRY_VERIFY(*closed);
        QVERIFY(grid->goToCell(2, u"Quantity"_s));
        prompt.clear();
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_F5);
        QCOMPARE(prompt.lastText(), u"اين کالا به فروش رفته و شما قادر به حذف آن نيستيد"_s);
        QCOMPARE(grid->model()->vCount(), 3);
        QVERIFY(!screen->SWChange());

        QVERIFY(grid->goToCell(3, u"Quantity"_s));
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_F5);
        QCOMPARE(grid->model()->vCount(), 2);
        QVERIFY(screen->SWChange());
    }

    // Setting row 3's item to 1 duplicates row 1, and typing "9" in the car box makes "12ب3459".
    // F2 is refused with a message naming rows 3 and 1, and the screen keeps receipt 1, the typed
    // text and its changed state.
    void refusedStoreKeepsTheScreen()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        screen->showReceipt(1);
        // This snapshot of every table is compared after each refused action to prove nothing was
        // written.
        const QStringList before = dumpAll(temp.books());

        // Rows 1 and 3 with one item reach the store.
        ui::AGridModel* goods = screen->goodsGrid()->model();
        goods->SetInt(3, u"ItemNo"_s, 1);
        screen->carNumberEdit()->setFocus();
        type(u"9"_s);
        press(Qt::Key_F2);
        QCOMPARE(prompt.lastText(), u"کدهاي کالا در رديفهاي 3 و 1 تکراري مي باشد"_s);
        QCOMPARE(screen->CurrentLadingNo(), u"1"_s);
        QCOMPARE(screen->carNumberEdit()->text(), u"12ب3459"_s);
        QVERIFY(screen->SWChange());
        QCOMPARE(dumpAll(temp.books()), before);

        // An incomplete header of a stored receipt stops every leaving action.
        prompt.clear();
        // Clearing the consignor leaves the stored receipt's header incomplete, so F2 is refused
        // and does not move to another receipt.
        screen->consignorEdit()->clear();
        press(Qt::Key_F2);
        QCOMPARE(prompt.lastText(), u"اطلاعات بارنامه کامل نمي باشد"_s);
        QCOMPARE(screen->CurrentLadingNo(), u"1"_s);
        QCOMPARE(dumpAll(temp.books()), before);
    }

    // Another workstation stored a receipt under the number this screen shows as new.
    void newNumberTakenElsewhereMeanwhile()
    {
        // The screen proposes 3, and a second connection stores a receipt under that number first.
        // The screen's F2 then stores its receipt as 4 with the renumbering message, and goes on
        // to 4 + 1 = 5.
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        QCOMPARE(screen->CurrentLadingNo(), u"3"_s);
        // reopen() supplies the separate connection that stands for the other workstation.
        GoodsReceipt elsewhere(temp.reopen(), marketState());
        QVERIFY(elsewhere.store(header(3, u"77د888"_s), {goodsRow(4, 30, 600)}, DocumentNumbering::New).ok);

        screen->consignorEdit()->setText(u"500002"_s);
        ui::AGridModel* goods = screen->goodsGrid()->model();
        // Row 1 gets an item and weight, so together with the consignor the new receipt is
        // complete enough to store.
        goods->SetInt(1, u"ItemNo"_s, 1);
        goods->SetReal(1, u"Weight"_s, 100);
        screen->carNumberEdit()->setFocus();
        type(u"1234"_s);
        prompt.clear();
        press(Qt::Key_F2);
        QCOMPARE(prompt.texts(), QStringList{GoodsReceipt::renumberedMessage(3, 4)});
        QCOMPARE(screen->CurrentLadingNo(), u"5"_s); // F2 goes on to a new receipt

        const GoodsReceipt receipts(temp.books(), marketState());
        // Receipt 3 still holds the other workstation's car and its single item 4. The typed car,
        // consignor and item 1 landed on receipt 4.
        QCOMPARE(receipts.load(3).header.carNo, u"77د888"_s);
        QCOMPARE(receipts.load(3).goods.size(), 1);
        QCOMPARE(receipts.load(3).goods.at(0).code(), qint64(4));
        QCOMPARE(receipts.load(4).header.carNo, u"1234"_s);
        QCOMPARE(receipts.load(4).header.consignorAccount, u"500002"_s);
        QCOMPARE(receipts.load(4).goods.at(0).code(), qint64(1));
    }

    // Another workstation stores the receipt on screen: F2 (and F8) over the old reading are
    // refused with the question naming the waybill, and the typed boxes and rows stay unless the
    // user reads it again; then a change stores.
    void receiptStoredElsewhereMeanwhile()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        screen->showReceipt(2);

        GoodsReceipt elsewhere(temp.reopen(), marketState());
        LoadedReceipt theirs = elsewhere.load(2);
        theirs.header.carNo = u"99ه999"_s;
        // The other side stores over its own fresh reading, passing its signature, so its store
        // succeeds. The screen's reading of receipt 2 is now stale.
        QVERIFY(elsewhere.store(theirs.header, theirs.goods, DocumentNumbering::Stored, theirs.signature).ok);

        ui::AGridModel* goods = screen->goodsGrid()->model();
        goods->SetReal(1, u"Quantity"_s, 35);
        screen->carNumberEdit()->setFocus();
        type(u"1"_s);
        prompt.clear();
        // With No, the stale store is dropped. The screen keeps "44ج7771" and quantity 35 while
        // the books keep the other's car and quantity 30.
        prompt.answer(ui::Prompt::Answer::No); // keep what is typed
        press(Qt::Key_F2);
        QCOMPARE(prompt.texts(), QStringList{GoodsReceipt::changedElsewhereQuestion(2)});
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);
        QCOMPARE(screen->carNumberEdit()->text(), u"44ج7771"_s);
        QCOMPARE(goods->GetReal(1, u"Quantity"_s), 35.0);
        QVERIFY(screen->SWChange());
        const GoodsReceipt receipts(temp.books(), marketState());
        QCOMPARE(receipts.load(2).header.carNo, u"99ه999"_s);
        QCOMPARE(receipts.load(2).goods.at(0).quantity, 30.0);

        // F8 over the same old reading removes nothing.
        prompt.clear();
        // F8 asks twice: Ok answers the deletion question, and No answers the changed-elsewhere
        // question in its deleting form (true). Receipt 2 therefore stays.
        prompt.answer(ui::Prompt::Answer::Ok);
        prompt.answer(ui::Prompt::Answer::No);
        press(Qt::Key_F8);
        QCOMPARE(prompt.lastText(), GoodsReceipt::changedElsewhereQuestion(2, true));
        QVERIFY(receipts.exists(2));
        QCOMPARE(screen->carNumberEdit()->text(), u"44ج7771"_s);

        // Read again: the other's receipt is shown, and a change to it stores.
        prompt.clear();
        // With Yes the screen reads receipt 2 again, shows the other's car and quantity 30, and is
        // unchanged. The next typed "2" then stores with no prompt because the reading matches.
        prompt.answer(ui::Prompt::Answer::Yes);
        press(Qt::Key_F2);
        QCOMPARE(prompt.lastText(), GoodsReceipt::changedElsewhereQuestion(2));
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);
        QCOMPARE(screen->carNumberEdit()->text(), u"99ه999"_s);
        QCOMPARE(goods->GetReal(1, u"Quantity"_s), 30.0);
        QVERIFY(!screen->SWChange());
        screen->carNumberEdit()->setFocus();
        type(u"2"_s);
        prompt.clear();
        press(Qt::Key_F2);
        QCOMPARE(prompt.texts(), QStringList{});
        QCOMPARE(receipts.load(2).header.carNo, u"99ه9992"_s);
        // Zero pending answers shows every queued answer was consumed by a prompt.
        QCOMPARE(prompt.pendingAnswers(), 0);
    }

    void settledReceiptIsReadOnly()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        twoReceipts(b);
        // Status 1 on receipt 1's row marks it settled. The Safi row supplies the amount shown in
        // the banner.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) +
                           u" set Status = 1 where LadingNo = 1"_s);
        db::ExecSQL(b, u"insert into "_s + b.yearTable(db::tables::work::Safi) +
                           u" (LadingNo, Kherid, Foroosh, Sood, SherikSood, Jam, Safi, SafiRndVal) "_s
                           u"values (1, 0, 0, 0, 0, 0, 2499990, 10)"_s);
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(b);
        QVERIFY(screen);
        screen->showReceipt(1);
        QVERIFY(screen->bannerShown());
        QCOMPARE(screen->bannerText(), u"2,500,000 ریال"_s);
        QVERIFY(screen->consignorEdit()->isReadOnly());
        QVERIFY(!screen->goodsGrid()->isEnabled());
        QVERIFY(!screen->methodBox()->isEnabled());
        const QStringList before = dumpAll(b);
        // On a settled receipt F8 and F2 raise no prompt and change no table, and closing the
        // screen asks nothing.
        press(Qt::Key_F8);
        press(Qt::Key_F2);
        QVERIFY(prompt.texts().isEmpty());
        QCOMPARE(dumpAll(b), before);
        screen->showReceipt(1);
        screen->close(); // no question for a settled receipt
        QVERIFY(prompt.texts().isEmpty());
        QVERIFY(!screen->isVisible());
    }

    void headerBoxes()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        auto* fare = screen->fareEdit();
        fare->setFocus();
        fare->clear();
        // An empty fare box is refused on Enter with a message and reset to "0". QTRY waits
        // because focus returns to the box only after the message.
        press(Qt::Key_Return);
        QCOMPARE(prompt.lastText(), u"اطلاعات را به صورت عدد وارد نماييد"_s);
        QCOMPARE(fare->text(), u"0"_s);
        QTRY_COMPARE(QApplication::focusWidget(), fare);

        // Entering the cost date with a blank fare date gives it the receipt date.
        auto* fareDate = screen->fareDateEdit();
        fareDate->clear();
        screen->miscellaneousDateEdit()->setFocus();
        // settle() lets the focus change run, which fills the blank fare date with the receipt
        // date.
        settle();
        QCOMPARE(fareDate->text(), Today);

        // Ticking "تغيير حق العمل" opens the commission box.
        QVERIFY(!screen->commissionEdit()->isEnabled());
        auto* commissionByHand = screen->commissionByHandBox();
        commissionByHand->click();
        QVERIFY(screen->commissionEdit()->isEnabled());
        QVERIFY(screen->SWChange());
    }

    void screensThatShareTheSales()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        // Showing a plain widget with the direct-sale object name is enough for MayOpen() to
        // return false with its message. The refusal is tied to a shown widget carrying that name.
        QWidget directSale;
        directSale.setObjectName(u"TFDirectSale"_s);
        directSale.show();
        QVERIFY(!GoodsReceiptScreen::MayOpen());
        QCOMPARE(prompt.lastText(), u"فرم فروش مستقيم باز مي باشد و شما قادر به باز کردن فرم خريد نيستيد"_s);

        directSale.hide();
        auto screen = openScreen(temp.books());
        QVERIFY(screen);
        screen->showReceipt(2);
        QWidget city;
        city.setObjectName(u"TFFCity"_s);
        city.show();
        // showActive is called again after the city widget is shown, so the screen is active when
        // F11 is pressed.
        QVERIFY(showActive(*screen));
        screen->carNumberEdit()->setFocus();
        press(Qt::Key_F11);
        QCOMPARE(prompt.lastText(),
                 u"فاکتور فروش شهرستان باز مي باشد و شما قادر به باز کردن فرم فروش نيستيد"_s);
        QVERIFY(!screen->salesWindow());

        // A receipt without goods cannot go to its sales.
        city.hide();
        QVERIFY(showActive(*screen));
        // No receipt 3 is stored, so the screen has no goods. F11 then gives the
        // incomplete-information message and opens no sales window.
        screen->showReceipt(3);
        screen->carNumberEdit()->setFocus();
        press(Qt::Key_F11);
        QCOMPARE(prompt.lastText(), u"اطلاعات بارنامه کامل نمي باشد"_s);
        QVERIFY(!screen->salesWindow());
    }

    void keyListStockStatusSearchAndList()
    {
        testsupport::TempBooks temp;
        twoReceipts(temp.books());
        testsupport::ScriptedPrompt prompt;
        auto screen = openScreen(temp.books());
        QVERIFY(screen);

        // The popup reader is armed before F1. The key list has 12 entries, with F7 at index 6 and
        // F12 last.
        auto keys = readPopup();
        press(Qt::Key_F1);
        QTRY_COMPARE(keys->size(), 12);
        QCOMPARE(keys->at(6), u"F7 وضعيت رسيد"_s);
        QCOMPARE(keys->at(11), u"F12  ماشين حساب"_s);

        screen->showReceipt(1);
        screen->carNumberEdit()->setFocus();
        int statusRows = 0;
        QString statusTitle;
        // The status window's title and its grid's last affected row are read before Escape closes
        // it. Receipt 1 gives 3 rows, one per good.
        auto shown = whenModal([&](QWidget* w) {
            statusTitle = w->windowTitle();
            statusRows = w->findChild<ui::AGrid*>()->model()->LastAffectedRow();
            testsupport::pressInFocus(Qt::Key_Escape);
        });
        press(Qt::Key_F7);
        QTRY_VERIFY(*shown);
        QCOMPARE(statusTitle, u"وضعيت فروش و مانده بار"_s);
        QCOMPARE(statusRows, 3); // three goods; no costs on this receipt

        // The search by car number takes the one receipt it finds.
        auto searched = whenModal([](QWidget*) {
            enter();
            enter();
            type(u"44ج777"_s);
            testsupport::pressInFocus(Qt::Key_F2);
        });
        screen->carNumberEdit()->setFocus();
        press(Qt::Key_F6);
        QTRY_VERIFY(*searched);
        settle();
        QCOMPARE(screen->CurrentLadingNo(), u"2"_s);

        // The list of open receipts by date: Enter takes the row.
        auto listed = whenModal([](QWidget* w) {
            auto* grid = w->findChild<ui::AGrid*>();
            QCOMPARE(grid->model()->LastAffectedRow(), 2);
            QCOMPARE(grid->model()->GetText(1, u"AccOnvan"_s), u"حسن کشاورز"_s);
            testsupport::pressInFocus(Qt::Key_Return);
        });
        screen->carNumberEdit()->setFocus();
        press(Qt::Key_F10);
        QTRY_VERIFY(*listed);
        settle();
        QCOMPARE(screen->CurrentLadingNo(), u"1"_s);
    }
};

QTEST_MAIN(TestResidBarForm)
#include "tst_goods_receipt_screen.moc"
