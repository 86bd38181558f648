// The out-of-town invoice screen offscreen: the load's figures and weight line as typed, a row
// taking its waybill from the receipt list, F2 storing and starting the next invoice, F3 back,
// the refusals, F8 beside a settled waybill, the search, the closing question, and an invoice
// another workstation stored while it was on screen.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/forms/out_of_town_screen.h"
#include "trading/waybill_choice.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <memory>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using testsupport::press;
using testsupport::whenModal;

namespace {

// A cell typed as the user does: the text, then the edit the grid reports.
void typeCell(OutOfTownScreen& screen, int row, const QString& col, const QString& text)
{
    // Sets the cell text first, so that the screen's handler reads the new value.
    ui::AGrid* g = screen.grid();
    g->model()->SetText(row, col, text);
    // The grid's last affected row is raised to at least this row, so the screen treats the row as
    // used. It is never lowered.
    g->model()->setLastAffectedRow(qMax(row, g->model()->LastAffectedRow()));
    // The edit signal is emitted by hand, so the screen recomputes the row just as after a real
    // edit.
    emit g->OnEditChange(g, row, col, text);
}

// A row with its waybill already chosen.
void typeRow(OutOfTownScreen& screen, int row, int item, qint64 ladingNo, double weight, double fi)
{
    // The waybill is set with SetInt and no edit signal. This keeps the screen from opening the
    // receipt list for the row.
    typeCell(screen, row, u"ItemNo"_s, QString::number(item));
    screen.grid()->model()->SetInt(row, u"LadingNo"_s, ladingNo);
    // Quantity is weight / 20. For example, 400 kg gives 20.
    typeCell(screen, row, u"Quantity"_s, QString::number(weight / 20));
    // Weight is typed before Fi, so the row amount follows from both. For example, 500 × 2,000
    // gives the 1,000,000 checked below.
    typeCell(screen, row, u"Weight"_s, QString::number(weight));
    typeCell(screen, row, u"Fi"_s, QString::number(fi));
}

void typeHeader(OutOfTownScreen& screen, const QString& car = u"45ج678"_s)
{
    screen.buyerBox()->setText(u"300003"_s);
    screen.buyerNameBox()->setText(u"حاجی شهرستان"_s);
    screen.carBox()->setText(car);
}

} // namespace

class TestOutOfTownScreen : public QObject {
    Q_OBJECT

private slots:
    // The function keys pressed in these tests go through this application-wide event filter.
    void initTestCase() { qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp)); }
    // Handlers for modal windows that a test left unused are dropped here, so they cannot act in
    // the next test.
    void cleanup() { testsupport::forgetPendingModals(); }

    void figuresFollowTheTyping_data()
    {
        QTest::addColumn<QString>("freight");
        QTest::addColumn<QString>("net");
        QTest::addColumn<QString>("declared");
        QTest::addColumn<QString>("cost");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("loss");
        // In the profit row, cost is 1,000,000 of goods + 50,000 freight + 10,000 expenses =
        // 1,060,000, and net 1,100,000 − 1,060,000 gives 40,000. A declared weight of 500 matches
        // the rows' 500 kg, so there is no weight line.
        QTest::addColumn<QString>("weightLine");
        // 500 kg × 2,000 = 1,000,000 of goods; the other expenses are 10,000.
        QTest::newRow("profit") << u"50000"_s << u"1100000"_s << u"500"_s << u"1,060,000"_s << u"40,000"_s
                                << false << QString();
        // Cost is 1,000,000 + 0 + 10,000 = 1,010,000. Net 759,750 falls short by 250,250, which is
        // shown without a sign but in red. A declared weight of 300 against 500 typed names the
        // 200 kg difference.
        QTest::newRow("loss, shown positive in red")
            << u"0"_s << u"759750"_s << u"300"_s << u"1,010,000"_s << u"250,250"_s << true
            << u"وزن فاکتور 200 کیلوگرم کسر است."_s;
        // Net equals cost, so the result is 0 and not red. A declared weight of 700 against the
        // rows' 500 gives the other message for the same 200 kg.
        QTest::newRow("even") << u"0"_s << u"1010000"_s << u"700"_s << u"1,010,000"_s << u"0"_s << false
                              << u"وزن فاکتور 200 کیلوگرم اضافه است."_s;
    }

    void figuresFollowTheTyping()
    {
        QFETCH(QString, freight);
        QFETCH(QString, net);
        QFETCH(QString, declared);
        QFETCH(QString, cost);
        QFETCH(QString, result);
        QFETCH(bool, loss);
        QFETCH(QString, weightLine);
        testsupport::TempBooks temp;
        QVERIFY(storeTwoWaybills(temp.books()));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(temp.books(), marketState());
        QCOMPARE(screen.objectName(), u"FFCity"_s);
        // Empty invoice books give number 1, and a new invoice is dated Today.
        QCOMPARE(screen.number(), 1);
        QCOMPARE(screen.dateBox()->text(), Today);
        typeRow(screen, 1, 1, 1, 500, 2000);
        QCOMPARE(screen.grid()->model()->GetReal(1, u"SumFi"_s), 1000000.0);
        // An amount typed over a weight of 0 leaves the price as it was.
        typeCell(screen, 2, u"Fi"_s, u"3000"_s);
        // Row 2 has no weight, so an amount typed over it cannot set a price. The Fi of 3,000
        // stays as typed.
        typeCell(screen, 2, u"SumFi"_s, u"9000"_s);
        QCOMPARE(screen.grid()->model()->GetReal(2, u"Fi"_s), 3000.0);
        // Row 2's amount is set back to 0, so only row 1's 1,000,000 of goods enters the cost
        // checked below.
        typeCell(screen, 2, u"SumFi"_s, u"0"_s);
        screen.freightBox()->setText2(freight);
        screen.expensesBox()->setText2(u"10000"_s);
        screen.netBox()->setText2(net);
        screen.weightBox()->setText2(declared);
        QCOMPARE(screen.costBox()->text(), cost);
        QCOMPARE(screen.resultBox()->text(), result);
        QCOMPARE(screen.resultBox()->styleSheet().contains(u"red"_s), loss);
        QCOMPARE(screen.weightLine()->text(), weightLine);
    }

    void f2StoresTheInvoiceAndStartsTheNext()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        int refreshed = 0;
        auto screen = std::make_unique<OutOfTownScreen>(b, marketState());
        // The status-bar refresh is counted, so the test can show that one store refreshes it
        // exactly once.
        screen->RefreshStatusBar = [&] { ++refreshed; };
        QVERIFY(testsupport::activate(screen.get()));
        typeHeader(*screen);
        typeRow(*screen, 1, 1, 1, 400, 20000);
        typeRow(*screen, 2, 4, 2, 100, 30000);
        screen->freightBox()->setText2(u"300000"_s);
        screen->netBox()->setText2(u"11000000"_s);
        screen->carBox()->setFocus();
        // F2 is pressed with the focus in a header box, so the store comes from the key rather
        // than from a button.
        press(Qt::Key_F2);
        // An empty prompt list means the store asked nothing and refused nothing.
        QCOMPARE(prompt.texts(), QStringList());
        QCOMPARE(refreshed, 1);
        // After storing, the screen starts invoice 2 with the header boxes cleared.
        QCOMPARE(screen->number(), 2);
        QCOMPARE(screen->buyerBox()->text(), QString());
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"FCityNo = 1 and NesiehNo = '200003'"_s), 2);
        QCOMPARE(balanceOf(b, u"300003"_s), 11000000);
        // Goods are 400 × 20,000 = 8,000,000 and 100 × 30,000 = 3,000,000. With 300,000 freight,
        // the expression works out to 300,000. This is the same figure as the loss shown after F3.
        QCOMPARE(balanceOf(b, u"700006"_s), -(11000000 - 8000000 - 3000000 - 300000));

        // F3 goes back to it, as stored.
        press(Qt::Key_F3);
        // F3 reloads invoice 1 from the books. Both rows come back, and row 2 again shows the name
        // from waybill 2.
        QCOMPARE(screen->number(), 1);
        QCOMPARE(screen->carBox()->text(), u"45ج678"_s);
        QCOMPARE(screen->grid()->model()->LastAffectedRow(), 2);
        QCOMPARE(screen->grid()->model()->GetText(2, u"SahebName"_s), u"باغ مهر"_s);
        // A cost of 11,300,000 against a net of 11,000,000 is a loss of 300,000, so the result is
        // red.
        QCOMPARE(screen->costBox()->text(), u"11,300,000"_s);
        QCOMPARE(screen->resultBox()->text(), u"300,000"_s);
        QVERIFY(screen->resultBox()->styleSheet().contains(u"red"_s));

        // F9 stores again and previews the truck sheet of this invoice.
        QString shownTitle;
        // The preview is replaced, so F9 hands its report here instead of opening a window.
        screen->ShowReport = [&](const report::Report& r) { shownTitle = r.title; };
        press(Qt::Key_F9);
        QCOMPARE(shownTitle, u"بارنامه شهرستان"_s);
        // F9 stores invoice 1 again over its own row, so the books still hold a single invoice.
        QCOMPARE(rowCount(b, db::tables::FCity), 1);
        // A No is queued for the question that closing the screen can ask.
        prompt.answer(ui::Prompt::Answer::No);
        screen->close();
    }

    // Another workstation stored an invoice under the number this screen shows as new.
    void newNumberTakenElsewhereMeanwhile()
    {
        // The screen reads number 1 as free when it opens. The other workstation then takes that
        // number before the screen stores.
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        QVERIFY(testsupport::activate(&screen));
        QCOMPARE(screen.number(), 1);
        OutOfTownInvoice theirs;
        theirs.header.number = 1;
        theirs.header.accNo = u"300002"_s;
        theirs.header.carNo = u"11ب111"_s;
        theirs.header.tarikh = Today;
        OutOfTownRow row;
        row.ladingNo = 2;
        row.itemNo = u"4"_s;
        row.weight = 50;
        row.fi = 2000;
        row.sumFi = 100000;
        theirs.rows = {row};
        // A second connection to the same books plays the other workstation. It stores with New
        // numbering, under the number the screen still shows.
        QVERIFY(OutOfTownInvoices(temp.reopen(), marketState()).store(theirs, DocumentNumbering::New).ok);

        typeHeader(screen);
        typeRow(screen, 1, 1, 1, 400, 20000);
        screen.storeButton()->click();
        // The store is not refused. The screen reports that number 1 was taken, and it stores
        // under 2 instead.
        QCOMPARE(prompt.texts(), QStringList{NumberTakenMessage(u"فاکتور"_s, 1, 2)});
        const OutOfTownInvoices invoices(b, marketState());
        // Each invoice keeps its own car, and each has the single sale row it was stored with.
        QCOMPARE(invoices.load(1).header.carNo, u"11ب111"_s);
        QCOMPARE(invoices.load(2).header.carNo, u"45ج678"_s);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"FCityNo = 1"_s), 1);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"FCityNo = 2"_s), 1);
    }

    // Another workstation stores the invoice on screen: moving on from it as it was read writes
    // nothing and asks nothing; a change to it (and F8) over the old reading is refused with the
    // question naming the invoice, the typed boxes stay unless the user reads it again.
    void invoiceStoredElsewhereMeanwhile()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        QVERIFY(testsupport::activate(&screen));
        typeHeader(screen);
        // The boxes here are filled with setText, unlike the setText2 calls in the figures test.
        screen.freightBox()->setText(u"50000"_s);
        screen.netBox()->setText(u"1100000"_s);
        screen.weightBox()->setText(u"512"_s);
        // A fractional weight of 312.5 is typed, so its survival on screen can be checked after
        // the refused store.
        typeRow(screen, 1, 1, 1, 312.5, 2150);
        typeRow(screen, 2, 4, 2, 200, 2000);
        // The first store finds no conflict and asks nothing.
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{});
        OutOfTownInvoices elsewhere(temp.reopen(), marketState());
        const OutOfTownInvoices invoices(b, marketState());
        // The other workstation reads the invoice and takes its signature before changing the
        // remark. It then stores with Stored numbering and that reading, so its own store passes
        // the check.
        const auto storeElsewhere = [&](const QString& remark) {
            OutOfTownInvoice theirs = elsewhere.load(1);
            const QString read = OutOfTownInvoices::signature(theirs);
            theirs.header.tozihat = remark;
            return elsewhere.store(theirs, DocumentNumbering::Stored, read).ok;
        };

        // The screen reads invoice 1 before the other workstation stores it. The screen's reading
        // is therefore out of date.
        screen.loadInvoice(1);
        QVERIFY(storeElsewhere(u"از ايستگاه ديگر"_s));
        // Moving on without a change writes nothing, so the remark stored elsewhere survives and
        // no question is asked.
        screen.nextButton()->click();
        QCOMPARE(prompt.texts(), QStringList{});
        QCOMPARE(screen.number(), 2);
        QCOMPARE(invoices.load(1).header.tozihat, u"از ايستگاه ديگر"_s);

        screen.loadInvoice(1);
        QVERIFY(storeElsewhere(u"باز از ايستگاه ديگر"_s));
        // A change typed over the out-of-date reading makes the store ask the question naming
        // invoice 1.
        screen.remarkBox()->setText(u"از اين ايستگاه"_s);
        prompt.answer(ui::Prompt::Answer::No); // keep what is typed
        // The queued No keeps the typed boxes and stores nothing. The stored remark stays the
        // other workstation's.
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{OutOfTownInvoices::changedElsewhereQuestion(1)});
        QCOMPARE(screen.number(), 1);
        QCOMPARE(screen.remarkBox()->text(), u"از اين ايستگاه"_s);
        QCOMPARE(screen.grid()->model()->GetReal(1, u"Weight"_s), 312.5);
        QCOMPARE(invoices.load(1).header.tozihat, u"باز از ايستگاه ديگر"_s);

        prompt.clear();
        // The Yes answers the deletion question. The No then answers the changed-elsewhere
        // question for a deletion, so invoice 1 still exists.
        prompt.answer(ui::Prompt::Answer::Yes); // delete
        prompt.answer(ui::Prompt::Answer::No);
        screen.removeButton()->click();
        QCOMPARE(prompt.lastText(), OutOfTownInvoices::changedElsewhereQuestion(1, true));
        QVERIFY(invoices.exists(1));

        prompt.clear();
        // Yes to the changed-elsewhere question reads the invoice again. The typed remark gives
        // way to the stored one, and the single queued answer is used up.
        prompt.answer(ui::Prompt::Answer::Yes); // read it again
        screen.storeButton()->click();
        QCOMPARE(screen.number(), 1);
        QCOMPARE(screen.remarkBox()->text(), u"باز از ايستگاه ديگر"_s);
        QCOMPARE(prompt.pendingAnswers(), 0);
    }

    void refusedStoreKeepsTheInvoiceOnScreen_data()
    {
        QTest::addColumn<QString>("car");
        QTest::addColumn<QString>("buyer");
        QTest::addColumn<QString>("message");
        QTest::newRow("no car") << QString() << u"300003"_s << OutOfTownInvoices::incompleteHeader();
        QTest::newRow("short buyer") << u"12ب345"_s << u"3003"_s << OutOfTownInvoices::shortBuyer();
    }

    void refusedStoreKeepsTheInvoiceOnScreen()
    {
        QFETCH(QString, car);
        QFETCH(QString, buyer);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        typeHeader(screen, car);
        // The buyer that typeHeader set is overwritten with the case's buyer. The four-digit
        // "3003" is refused as short.
        screen.buyerBox()->setText(buyer);
        typeRow(screen, 1, 1, 1, 400, 20000);
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{message});
        // After the refusal, the number and row 1's waybill stay on screen, and neither table
        // gains a row.
        QCOMPARE(screen.number(), 1);
        QCOMPARE(screen.grid()->model()->GetInt(1, u"LadingNo"_s), 1);
        QCOMPARE(rowCount(b, db::tables::FCity), 0);
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
    }

    // Leaving the item of a row without waybill opens the open receipts holding it; the row takes
    // the one chosen, unless the sale would be dated before it.
    void aRowTakesItsWaybillFromTheReceiptList()
    {
        // Both waybills from storeTwoWaybills hold item 1, so the list offers a choice.
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        QVERIFY(testsupport::activate(&screen));
        typeHeader(screen);
        int listed = 0;
        auto chosen = whenModal([&](QWidget* w) {
            listed = w->findChild<ui::AGrid*>()->model()->LastAffectedRow();
            // The list is read before any keys are pressed: its last affected row gives the count
            // of waybills listed. Down then Return chooses the second waybill.
            testsupport::pressInFocus(Qt::Key_Down); // waybill 2
            testsupport::pressInFocus(Qt::Key_Return);
        });
        // The list opens only on leaving the item cell. Going to the cell, typing and then moving
        // to Quantity reproduces that.
        screen.grid()->goToCell(1, u"ItemNo"_s);
        typeCell(screen, 1, u"ItemNo"_s, u"1"_s);
        screen.grid()->goToCell(1, u"Quantity"_s);
        // The handler runs once the list's modal loop starts. QTRY waits for it before the row is
        // checked.
        QTRY_VERIFY(*chosen);
        QCOMPARE(listed, 2); // both waybills hold apples
        QCOMPARE(screen.grid()->model()->GetInt(1, u"LadingNo"_s), 2);
        QCOMPARE(screen.grid()->model()->GetText(1, u"SahebName"_s), u"باغ مهر"_s);

        // Dated before the waybill: the row keeps no waybill and the cell is not left.
        screen.dateBox()->setText(u"1403/05/01"_s);
        // Return accepts what the list offers. The earlier sale date then refuses that waybill,
        // and the message goes to the scripted prompt.
        auto refused = whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Return); });
        screen.grid()->goToCell(2, u"ItemNo"_s);
        typeCell(screen, 2, u"ItemNo"_s, u"4"_s);
        // goToCell returns false when the screen keeps the focus in the item cell.
        QVERIFY(!screen.grid()->goToCell(2, u"Quantity"_s));
        QTRY_VERIFY(*refused);
        QCOMPARE(screen.grid()->model()->GetInt(2, u"LadingNo"_s), 0);
        QCOMPARE(prompt.texts().last(), WaybillChoice::saleBeforeReceipt());

        // An item no open waybill holds: the warning, and the cell is not left.
        typeCell(screen, 2, u"ItemNo"_s, u"3"_s);
        // With waybill 1 settled, leaving the cell finds no open waybill holding item 3. The
        // screen warns and keeps the focus.
        settleDirectly(b, 1);
        QVERIFY(!screen.grid()->goToCell(2, u"Quantity"_s));
        QCOMPARE(prompt.texts().last(), WaybillChoice::noOpenWaybill());
        // The No answers the question that closing the screen may ask.
        prompt.answer(ui::Prompt::Answer::No);
        screen.close();
    }

    void deletingBesideASettledWaybillIsRefused()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        typeHeader(screen);
        typeRow(screen, 1, 1, 1, 400, 20000);
        typeRow(screen, 2, 4, 2, 100, 30000);
        // Storing moves the screen on to invoice 2. Previous brings invoice 1 back before waybill
        // 2 is settled.
        screen.storeButton()->click();
        screen.previousButton()->click();
        QCOMPARE(screen.number(), 1);
        settleDirectly(b, 2);

        // The row of the settled waybill is not blanked, nor is the invoice deleted.
        screen.grid()->goToCell(2, u"Weight"_s);
        // The Yes is queued for a confirmation. The refusal comes from the settled waybill, so row
        // 2 keeps its 100 kg.
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.blankRowButton()->click();
        QCOMPARE(prompt.texts().last(), WaybillChoice::settledWaybill(2));
        QCOMPARE(screen.grid()->model()->GetReal(2, u"Weight"_s), 100.0);
        prompt.answer(ui::Prompt::Answer::Yes);
        // Deleting the whole invoice is refused for the same waybill, and the invoice stays
        // stored.
        screen.removeButton()->click();
        QCOMPARE(prompt.texts().last(), WaybillChoice::settledWaybill(2));
        QCOMPARE(rowCount(b, db::tables::FCity), 1);

        // With the waybill open again the invoice goes with its rows and lines.
        db::ExecSQL(b, u"update "_s + b.yearTable(db::tables::BarNameh) + u" set Status = 0"_s);
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.removeButton()->click();
        // The deletion removes the invoice, its sale rows and the buyer's balance, and it empties
        // the grid.
        QCOMPARE(rowCount(b, db::tables::FCity), 0);
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
        QCOMPARE(balanceOf(b, u"300003"_s), 0);
        QCOMPARE(screen.grid()->model()->LastAffectedRow(), 0);
    }

    void searchByCarFindsTheInvoice()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        QVERIFY(testsupport::activate(&screen));
        // Three invoices are stored, numbers 1 to 3. Invoices 2 and 3 share a car, and each store
        // starts the next invoice.
        for (const QString& car : {u"11الف111"_s, u"22ب222"_s, u"22ب222"_s}) {
            typeHeader(screen, car);
            typeRow(screen, 1, 1, 1, 10, 20000);
            screen.storeButton()->click();
        }
        QCOMPARE(rowCount(b, db::tables::FCity), 3);
        auto one = whenModal([](QWidget* w) {
            // The search dialog's second line edit is used as its car box. F2 in the dialog runs
            // the search.
            auto* car = w->findChildren<QLineEdit*>().at(1);
            car->setFocus();
            testsupport::typeIntoFocus(u"11الف111"_s);
            testsupport::pressInFocus(Qt::Key_F2);
        });
        screen.carBox()->setFocus();
        // F6 opens the search. A single match loads its invoice directly.
        press(Qt::Key_F6);
        QTRY_VERIFY(*one);
        QCOMPARE(screen.number(), 1);

        // Two with that car: the list of them, Enter on the second takes invoice 3.
        auto several = whenModal([](QWidget* w) {
            auto* car = w->findChildren<QLineEdit*>().at(1);
            car->setFocus();
            testsupport::typeIntoFocus(u"22ب222"_s);
            // The handler for the list is registered over the search dialog before F2 is pressed.
            // This way it catches the list that F2 opens. The second entry is invoice 3.
            whenModal(
                [](QWidget* list) {
                    QCOMPARE(list->findChild<QListWidget*>()->count(), 2);
                    testsupport::pressInFocus(Qt::Key_Down);
                    testsupport::pressInFocus(Qt::Key_Return);
                },
                w);
            testsupport::pressInFocus(Qt::Key_F2);
        });
        screen.carBox()->setFocus();
        press(Qt::Key_F6);
        QTRY_VERIFY(*several);
        // QTRY is used because the invoice is loaded only after the nested modal windows close.
        QTRY_COMPARE(screen.number(), 3);
        prompt.answer(ui::Prompt::Answer::No);
        screen.close();
    }

    void closingAsksToStore()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        OutOfTownScreen screen(b, marketState());
        // The screen is shown, so close() goes through its close handling and can be refused.
        screen.show();
        // A row is typed with no header, so there is something to store when the screen closes.
        typeRow(screen, 1, 1, 1, 400, 20000);
        // Yes without a buyer: told, and the window stays.
        prompt.answer(ui::Prompt::Answer::Yes);
        // Yes asks for a store, and the missing buyer refuses it. close() returns false and the
        // window stays.
        QVERIFY(!screen.close());
        QCOMPARE(prompt.texts().last(), OutOfTownInvoices::noBuyer());
        typeHeader(screen);
        // With the header typed, the same Yes stores invoice 1 and lets the window close.
        prompt.answer(ui::Prompt::Answer::Yes);
        QVERIFY(screen.close());
        QCOMPARE(rowCount(b, db::tables::FCity), 1);
    }
};

QTEST_MAIN(TestOutOfTownScreen)
#include "tst_out_of_town_screen.moc"
