// The direct-sale screen offscreen: typing a day's rows, F2 storing once, the day buttons,
// blanking a row, deleting the day, the closing question, the exclusion beside the receipt.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/forms/direct_sale_screen.h"
#include "trading/waybill_choice.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;

namespace {

// Types a row as the user does: the cells in order, each edit reported by the grid.
void typeRow(DirectSaleScreen& screen, int row, const QString& buyer, int item, qint64 ladingNo,
             double weight, double fi, qint64 payment = 0)
{
    ui::AGrid* g = screen.grid();
    const auto type = [&](const QString& col, const QString& text) {
        // The text is set first and the edit reported afterwards, so each handler sees the new
        // cell value, as it would after a keystroke.
        g->model()->SetText(row, col, text);
        emit g->OnEditChange(g, row, col, text);
    };
    type(u"AccNo"_s, buyer);
    type(u"ItemNo"_s, QString::number(item));
    type(u"LadingNo"_s, QString::number(ladingNo));
    type(u"Quantity"_s, QString::number(weight / 20));
    type(u"Weight"_s, QString::number(weight));
    type(u"Fi"_s, QString::number(fi));
    // A payment of 0 is never typed, so the cell stays blank as in a row the user left empty.
    if (payment != 0)
        type(u"Payment"_s, QString::number(payment));
    // Raising LastAffectedRow puts the typed row inside the range the model reports as used. qMax
    // keeps an earlier call for a later row from being undone.
    g->model()->setLastAffectedRow(qMax(row, g->model()->LastAffectedRow()));
}

// Two rows of cases: the row's waybill open, and settled.
void openAndSettledWaybill()
{
    QTest::addColumn<bool>("settled");
    QTest::newRow("open waybill") << false;
    QTest::newRow("settled waybill") << true;
}

} // namespace

class TestDirectSaleScreen : public QObject {
    Q_OBJECT

private slots:
    // Drops any scripted modal handler a test left unused so that it cannot answer a dialog in the
    // next test.
    void cleanup() { testsupport::forgetPendingModals(); }

    // Leaving a row's item opens the open receipts holding it; the row takes the one chosen.
    void aRowTakesItsWaybillFromTheReceiptList()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        QVERIFY(testsupport::activate(&screen));
        ui::AGrid* g = screen.grid();
        g->goToCell(1, u"ItemNo"_s);
        g->model()->SetText(1, u"ItemNo"_s, u"4"_s);
        g->model()->setLastAffectedRow(1);
        emit g->OnEditChange(g, 1, u"ItemNo"_s, u"4"_s);
        int listed = 0;
        // The handler records how many rows the receipt list shows, then presses Return to accept
        // the current one.
        auto chosen = testsupport::whenModal([&](QWidget* w) {
            listed = w->findChild<ui::AGrid*>()->model()->LastAffectedRow();
            testsupport::pressInFocus(Qt::Key_Return);
        });
        // Leaving the ItemNo cell is what opens the list, so the handler runs during this move.
        g->goToCell(1, u"Quantity"_s);
        // QTRY waits until the modal has actually been handled before the row is checked.
        QTRY_VERIFY(*chosen);
        // The list held one receipt, waybill 2, and its waybill number and consignor's name are
        // copied into the row.
        QCOMPARE(listed, 1); // only waybill 2 holds pomegranates
        QCOMPARE(g->model()->GetInt(1, u"LadingNo"_s), 2);
        QCOMPARE(g->model()->GetText(1, u"SahebName"_s), u"باغ مهر"_s);

        // Another item: the waybill goes, and one that no open waybill holds keeps the cell.
        settleDirectly(b, 1);
        g->goToCell(1, u"ItemNo"_s);
        g->model()->SetText(1, u"ItemNo"_s, u"3"_s);
        emit g->OnEditChange(g, 1, u"ItemNo"_s, u"3"_s);
        // Changing the item clears the waybill taken for the old item. With no waybill to choose,
        // the cell cannot be left and noOpenWaybill is shown.
        QCOMPARE(g->model()->GetInt(1, u"LadingNo"_s), 0);
        QVERIFY(!g->goToCell(1, u"Quantity"_s));
        QCOMPARE(prompt.texts().last(), WaybillChoice::noOpenWaybill());
        prompt.answer(ui::Prompt::Answer::No);
        screen.close();
    }

    // Enter in any cell of a row whose waybill is settled warns that it must not be changed.
    void enterOnASettledWaybillsRowWarns_data() { openAndSettledWaybill(); }
    void enterOnASettledWaybillsRowWarns()
    {
        QFETCH(bool, settled);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        // Credit row 1 on waybill 2, typed while the waybill is still open; it is settled only
        // afterwards, when that case is run.
        typeRow(screen, 1, u"300002"_s, 4, 2, 100, 5000);
        if (settled)
            settleDirectly(b, 2);
        screen.grid()->goToCell(1, u"Weight"_s);
        QTest::keyClick(screen.grid(), Qt::Key_Return);
        // The warning is expected exactly when the waybill was settled, so an open waybill's row
        // takes Enter without a prompt.
        QCOMPARE(prompt.texts().contains(WaybillChoice::settledWaybillEdit()), settled);
        prompt.answer(ui::Prompt::Answer::No);
        screen.close();
    }

    void f7StoresTheDayAndShowsTheBuyersStatement()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        QStringList shown;
        // The hook takes the balance when it is called. Seeing 500,000 (100 × 5,000 with no
        // payment) proves the day was stored before the statement was shown.
        screen.ShowBuyerStatement = [&](const QString& accNo, const QString& date) {
            shown = {accNo, date, QString::number(balanceOf(b, accNo))};
        };
        typeRow(screen, 1, u"300002"_s, 4, 2, 100, 5000);
        screen.grid()->goToCell(1, u"Weight"_s);
        screen.printInvoiceButton()->click();
        QCOMPARE(shown, (QStringList{u"300002"_s, Today, u"500000"_s}));
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 1);
    }

    void typedRowsAreStoredOnceByF2()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        QCOMPARE(screen.objectName(), u"FDirectSale"_s);
        QCOMPARE(screen.date(), Today);
        typeRow(screen, 1, {}, 1, 1, 400, 3000);
        typeRow(screen, 2, u"300002"_s, 4, 2, 100, 5000, 200000);
        // The computations of the row and the names looked up.
        QCOMPARE(screen.grid()->model()->GetReal(1, u"SumFi"_s), 1200000.0);
        QCOMPARE(screen.grid()->model()->GetText(2, u"AccOnvan"_s), u"میوه فروشی رضا"_s);
        QCOMPARE(screen.grid()->model()->GetText(2, u"SahebName"_s), u"باغ مهر"_s);
        QCOMPARE(screen.grid()->model()->GetText(1, u"ItemName"_s), u"سیب"_s);
        QCOMPARE(screen.grid()->model()->GetReal(2, u"FNO"_s), 20.0);

        screen.storeButton()->click();
        // The only prompt is the stored notice, and the store writes both rows.
        QCOMPARE(prompt.texts(), QStringList{DirectSale::stored()});
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 2);
        // 500,000 on credit less the 200,000 payment.
        QCOMPARE(balanceOf(b, u"300002"_s), 300000);
        // Unchanged since the store: F2 does nothing.
        screen.storeButton()->click();
        QCOMPARE(prompt.texts().size(), 1);
    }

    // Another workstation stored the day while this screen showed it: the store and the delete
    // are refused.
    void dayStoredElsewhereKeepsTheTypedRows()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        QCOMPARE(screen.date(), Today);
        // A second connection to the same books stands in for another workstation. Its store
        // receives the day as that service last loaded it.
        DirectSale elsewhere(temp.reopen(), marketState());
        DirectSaleRow theirs;
        static_cast<SaleRow&>(theirs) = saleRow(Today, {}, 4, 5, 100, 5000);
        theirs.ladingNo = 2;
        // The other side stores one row on waybill 2, weight 100 at 5,000, while this screen still
        // shows the day as empty.
        QVERIFY(elsewhere.store(Today, {theirs}, elsewhere.load(Today)).ok);

        typeRow(screen, 1, {}, 1, 1, 400, 3000);
        prompt.answer(ui::Prompt::Answer::No);
        // The screen finds the day changed since it was read and asks. The queued No leaves the
        // stored row alone and the typed row on screen.
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{DirectSale::changedElsewhereQuestion()});
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 1);
        QCOMPARE(screen.grid()->model()->GetInt(1, u"LadingNo"_s), 1); // the typed row stays

        // Read again: their sale is on screen, and the day stores with the row typed after it.
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.storeButton()->click();
        QCOMPARE(screen.grid()->model()->GetInt(1, u"LadingNo"_s), 2);
        typeRow(screen, 2, {}, 1, 1, 400, 3000);
        screen.storeButton()->click();
        QCOMPARE(prompt.lastText(), DirectSale::stored());
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 2);

        // "حذف کلی فرم" after another sale was stored elsewhere: refused, the grid kept, then read.
        DirectSaleRow more = theirs;
        more.weight = 60;
        // The extra row's amount is recomputed from its new weight of 60, so the stored figures
        // agree with each other.
        more.sumFi = Sales::sumFromFi(more.fi, more.weight);
        QList<DirectSaleRow> day = elsewhere.load(Today);
        day.append(more);
        QVERIFY(elsewhere.store(Today, day, elsewhere.load(Today)).ok);
        prompt.clear();
        // The two answers go to the removal question and then to the changed-elsewhere question,
        // in that order.
        prompt.answer(ui::Prompt::Answer::Yes); // delete
        prompt.answer(ui::Prompt::Answer::No);  // keep the grid
        screen.removeDayButton()->click();
        QCOMPARE(prompt.texts(),
                 (QStringList{DirectSale::removeDayQuestion(), DirectSale::changedElsewhereQuestion(true)}));
        // After the refusal all three stored rows remain and the screen still shows its two.
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 3);
        QCOMPARE(screen.rows().size(), 2);
        prompt.answer(ui::Prompt::Answer::Yes);
        // The second Yes reads the day again, bringing the third row onto the screen, and the next
        // confirmed delete removes all three.
        prompt.answer(ui::Prompt::Answer::Yes); // read again
        screen.removeDayButton()->click();
        QCOMPARE(screen.rows().size(), 3);
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.removeDayButton()->click();
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Type = 'FD'"_s), 0);
    }

    void refusedStoreShowsWhyAndWritesNothing()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        // A credit row at price 0, which the store refuses with zeroPrice(1).
        typeRow(screen, 1, u"300002"_s, 4, 2, 100, 0);
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{DirectSale::zeroPrice(1)});
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
    }

    void dayButtonsBlankRowAndRemoveDay()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSale sale(b, marketState());
        DirectSaleRow r;
        // A sale stored through the service on a later date gives nextDayButton a day to move to.
        static_cast<SaleRow&>(r) = saleRow(u"1403/05/12"_s, {}, 1, 5, 100, 3000);
        r.ladingNo = 1;
        QVERIFY(sale.store(u"1403/05/12"_s, {r}).ok);

        DirectSaleScreen screen(b, marketState());
        screen.nextDayButton()->click();
        QCOMPARE(screen.date(), u"1403/05/12"_s);
        QCOMPARE(screen.rows().size(), 1);
        QVERIFY(!screen.dayLabel()->text().isEmpty());

        // The cursor must be on row 1 for blankRowButton, and the queued Yes confirms the
        // blanking.
        QVERIFY(screen.grid()->goToCell(1, u"Fi"_s));
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.blankRowButton()->click();
        QVERIFY(!screen.rows().first().hasItem());

        prompt.answer(ui::Prompt::Answer::Yes);
        screen.removeDayButton()->click();
        QCOMPARE(rowCount(b, db::tables::Foroosh), 0);
        // With no earlier date holding direct sales, the date stays where it was.
        screen.previousDayButton()->click(); // no earlier date: the screen stays
        QCOMPARE(screen.date(), u"1403/05/12"_s);
    }

    void printStoresThenShowsTheDay()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        QStringList shown;
        screen.ShowReport = [&](const report::Report& r) { shown.append(r.title); };
        typeRow(screen, 1, {}, 1, 1, 400, 3000);
        screen.printButton()->click();
        // The report appears only after the typed row has been stored, since the row count is 1
        // when it is checked.
        QCOMPARE(shown, QStringList{u"تاریخ فاکتور: "_s + Today});
        QCOMPARE(rowCount(b, db::tables::Foroosh), 1);
    }

    void closingAsksAndStores_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("no: closes without storing")
            << int(ui::Prompt::Answer::No) << true << true << qint64(0);
        QTest::newRow("yes: stores and closes") << int(ui::Prompt::Answer::Yes) << true << true << qint64(1);
        QTest::newRow("yes, refused: kept to be corrected")
            << int(ui::Prompt::Answer::Yes) << false << false << qint64(0);
    }

    void closingAsksAndStores()
    {
        QFETCH(int, answer);
        QFETCH(bool, valid);
        QFETCH(bool, closed);
        QFETCH(qint64, stored);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storeTwoWaybills(b));
        testsupport::ScriptedPrompt prompt;
        DirectSaleScreen screen(b, marketState());
        screen.show();
        // The valid case is a cash row at fi 3,000. The invalid case is a credit row to 300002 at
        // fi 0, which the store refuses.
        typeRow(screen, 1, valid ? QString() : u"300002"_s, 1, 1, 400, valid ? 3000 : 0);
        prompt.answer(ui::Prompt::Answer(answer));
        screen.closeButton()->click();
        // A refused store keeps the screen open so that the row can be corrected, even after Yes.
        QCOMPARE(screen.isVisible(), !closed);
        QCOMPARE(rowCount(b, db::tables::Foroosh), stored);
        // Nothing but the closing question is asked; a refusal is told.
        QCOMPARE(prompt.pendingAnswers(), 0);
        QVERIFY(!prompt.unansweredQuestion());
        if (!valid)
            QCOMPARE(prompt.lastText(), DirectSale::zeroPrice(1));
    }
};

QTEST_MAIN(TestDirectSaleScreen)
#include "tst_direct_sale_screen.moc"
