// The sales-invoice screen offscreen: lines typed with the payment following a cash invoice, F2
// storing, loading a stored invoice with its below-cost marks, refusals keeping the screen, F8,
// F9 through the invoice choice, the closing question, and an invoice another workstation stored
// while it was on screen.
#include "trading/trade_entry_fixture.h"

#include "report/report.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/forms/invoice_choice_dialog.h"
#include "trading/forms/sales_invoice_screen.h"
#include "trading/sales_invoice.h"
#include "trading/waybill_choice.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/function_keys.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace trading;
using namespace trading::forms;
using namespace tradingtest;
using testsupport::press;
using testsupport::whenModal;

namespace {

void typeCell(SalesInvoiceScreen& screen, int row, const QString& col, const QString& text)
{
    ui::AGrid* g = screen.grid();
    g->model()->SetText(row, col, text);
    g->model()->setLastAffectedRow(qMax(row, g->model()->LastAffectedRow()));
    emit g->OnEditChange(g, row, col, text);
}

// A line with its waybill already chosen, priced by weight × price.
void typeLine(SalesInvoiceScreen& screen, int row, int item, qint64 ladingNo, double weight, double fi)
{
    typeCell(screen, row, u"ItemNo"_s, QString::number(item));
    screen.grid()->model()->SetInt(row, u"LadingNo"_s, ladingNo);
    typeCell(screen, row, u"Weight"_s, QString::number(weight));
    typeCell(screen, row, u"Fi"_s, QString::number(fi));
}

void typeCustomer(SalesInvoiceScreen& screen, const QString& accNo, const QString& name)
{
    screen.customerBox()->setText(accNo);
    screen.customerNameBox()->setText(name);
}

// Waybill 1 bought سیب at 2,000 a kilo, پرتقال at 1,000.
bool storePricedWaybill(const db::Books& b)
{
    addParties(b);
    return storeWaybill(b, 1, u"500002"_s, u"حسن کشاورز"_s,
                        {goodsRow(1, 50, 1000, 2000000), goodsRow(2, 40, 450, 450000)});
}

// Two rows of cases: the row's waybill open, and settled.
void openAndSettledWaybill()
{
    QTest::addColumn<bool>("settled");
    QTest::newRow("open waybill") << false;
    QTest::newRow("settled waybill") << true;
}

} // namespace

class TestSalesInvoiceScreen : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp)); }
    void cleanup() { testsupport::forgetPendingModals(); }

    // Cash: the payment follows the lines and the cost; credit: it stays as typed.
    void thePaymentFollowsACashInvoice_data()
    {
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("payment");
        QTest::addColumn<qint64>("owed");
        QTest::addColumn<qint64>("cashBox");
        // Lines of 300,000 and 700,000 and a cost of 50,000 charged to the customer.
        QTest::newRow("cash pays lines and cost") << true << u"1,050,000"_s << qint64(0) << qint64(1000000);
        QTest::newRow("credit keeps the typed payment")
            << false << u"200,000"_s << qint64(850000) << qint64(150000);
    }
    void thePaymentFollowsACashInvoice()
    {
        QFETCH(bool, cash);
        QFETCH(QString, payment);
        QFETCH(qint64, owed);
        QFETCH(qint64, cashBox);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        QVERIFY(testsupport::activate(&screen));
        QCOMPARE(screen.customerBox()->text(), u"30"_s);
        QVERIFY(screen.cashBox()->isChecked());
        screen.cashBox()->setChecked(cash);
        screen.paymentBox()->setText(u"200,000"_s);
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        typeLine(screen, 2, 2, 1, 350, 2000);
        QCOMPARE(screen.grid()->model()->GetReal(2, u"SumFi"_s), 700000.0);
        screen.costBox()->setText(u"50000"_s);
        emit screen.costBox()->textEdited(u"50000"_s);
        QCOMPARE(screen.paymentBox()->text(), payment);

        screen.storeButton()->setFocus();
        press(Qt::Key_F2);
        QCOMPARE(prompt.texts().last(), SalesInvoices::stored());
        QVERIFY(!screen.hasChanges());
        QCOMPARE(screen.numberBox()->text(), u"1"_s);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Ind = '1' and Type = 'FF'"_s), 2);
        QCOMPARE(balanceOf(b, u"300002"_s), owed);
        QCOMPARE(balanceOf(b, u"100001"_s), cashBox);
    }

    // Another workstation stored a new invoice under the number this screen shows.
    void newNumberTakenElsewhereMeanwhile()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        QCOMPARE(screen.numberBox()->text(), u"1"_s);
        SalesInvoice theirs;
        theirs.header.ind = u"1"_s;
        theirs.header.tarikh = Today;
        theirs.header.accNo = u"300003"_s;
        InvoiceLine line;
        line.ladingNo = 1;
        line.itemNo = u"2"_s;
        line.weight = 50;
        line.fi = 2000;
        line.sumFi = 100000;
        theirs.lines = {line};
        QVERIFY(SalesInvoices(temp.reopen(), marketState()).store(theirs).ok);

        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(),
                 (QStringList{NumberTakenMessage(u"فاکتور"_s, 1, 2), SalesInvoices::stored()}));
        QCOMPARE(screen.numberBox()->text(), u"2"_s);
        const SalesInvoices invoices(b, marketState());
        QCOMPARE(invoices.load(u"1"_s).header.accNo, u"300003"_s);
        QCOMPARE(invoices.load(u"2"_s).header.accNo, u"300002"_s);
    }

    // Typing the payment ticks the cash box exactly when it pays the whole invoice.
    void typingThePaymentTicksTheCashBox()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        typeLine(screen, 1, 1, 1, 100, 3000);
        for (const auto& [text, ticked] : {std::pair{u"100000"_s, false}, std::pair{u"300,000"_s, true}}) {
            screen.paymentBox()->setText(text);
            emit screen.paymentBox()->textEdited(text);
            QCOMPARE(screen.cashBox()->isChecked(), ticked);
        }
    }

    // A stored invoice comes back with its lines; a line priced below its purchase is marked, and
    // the caption names the customer.
    void aStoredInvoiceLoadsWithItsBelowCostMarks()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        {
            SalesInvoiceScreen screen(b, marketState(), false);
            typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
            typeLine(screen, 1, 1, 1, 100, 1500); // bought at 2,000
            typeLine(screen, 2, 2, 1, 100, 1500); // bought at 1,000
            screen.storeButton()->click();
            QVERIFY(!screen.hasChanges());
        }
        SalesInvoiceScreen screen(b, marketState(), false);
        QCOMPARE(screen.numberBox()->text(), u"2"_s); // the next number
        screen.loadInvoice(u"1"_s);
        ui::AGridModel* m = screen.grid()->model();
        QCOMPARE(m->LastAffectedRow(), 2);
        QCOMPARE(m->GetText(1, u"ItemName"_s), u"سیب"_s);
        QVERIFY(m->GetExtraColor(1));
        QVERIFY(!m->GetExtraColor(2));
        QCOMPARE(screen.paymentBox()->text(), u"300,000"_s);
        QVERIFY(screen.windowTitle().endsWith(u" *** میوه فروشی رضا"_s));
        QVERIFY(!screen.hasChanges());
    }

    void aRefusedStoreKeepsTheScreen_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<bool>("cash");
        QTest::addColumn<QString>("message");
        QTest::newRow("short customer") << u"30"_s << true << SalesInvoices::shortCustomer();
        QTest::newRow("credit paying more than the invoice")
            << u"300002"_s << false << SalesInvoices::overpaid();
    }
    void aRefusedStoreKeepsTheScreen()
    {
        QFETCH(QString, customer);
        QFETCH(bool, cash);
        QFETCH(QString, message);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        screen.customerBox()->setText(customer);
        screen.cashBox()->setChecked(cash);
        typeLine(screen, 1, 1, 1, 100, 3000);
        screen.paymentBox()->setText(u"400000"_s);
        screen.storeButton()->click();
        QCOMPARE(prompt.texts().last(), message);
        QVERIFY(screen.hasChanges());
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), 0);
        QCOMPARE(screen.grid()->model()->LastAffectedRow(), 1);
    }

    // F5 removes the focused line and the lines below move up; the cash payment follows.
    void removingALineMovesTheOthersUp()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        typeLine(screen, 1, 1, 1, 100, 3000);
        typeLine(screen, 2, 2, 1, 50, 2000);
        screen.grid()->goToCell(1, u"Weight"_s);
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.removeLineButton()->click();
        ui::AGridModel* m = screen.grid()->model();
        QCOMPARE(m->LastAffectedRow(), 1);
        QCOMPARE(m->GetInt(1, u"ItemNo"_s), 2);
        QCOMPARE(screen.paymentBox()->text(), u"100,000"_s);
    }

    // Enter in a cell of a line whose waybill is settled warns that it must not be changed.
    void enterOnASettledWaybillsLineWarns_data() { openAndSettledWaybill(); }
    void enterOnASettledWaybillsLineWarns()
    {
        QFETCH(bool, settled);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        if (settled)
            settleDirectly(b, 1);
        screen.grid()->goToCell(1, u"Quantity"_s);
        QTest::keyClick(screen.grid(), Qt::Key_Return);
        QCOMPARE(prompt.texts().contains(WaybillChoice::settledWaybillEdit()), settled);
        prompt.answer(ui::Prompt::Answer::No);
        screen.close();
    }

    // F8 deletes after the question; a settled waybill under a line keeps the invoice.
    void f8DeletesUnlessAWaybillIsSettled_data() { openAndSettledWaybill(); }
    void f8DeletesUnlessAWaybillIsSettled()
    {
        QFETCH(bool, settled);
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        screen.storeButton()->click();
        if (settled)
            settleDirectly(b, 1);
        prompt.answer(ui::Prompt::Answer::Yes);
        screen.removeButton()->click();
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), settled ? 1 : 0);
        QCOMPARE(typeLines(b, u"FF"_s).isEmpty(), !settled);
        if (settled)
            QCOMPARE(prompt.texts().last(), SalesInvoices::settledLine(1));
    }

    // F9 stores, the choice dialog shows the invoice; F7 there previews it and the screen closes.
    void f9StoresAndPreviewsTheChosenInvoice()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), true);
        QVERIFY(testsupport::activate(&screen));
        QString shownTitle;
        bool printed = true;
        screen.ShowReport = [&](const report::Report& r, bool print) {
            shownTitle = r.title;
            printed = print;
        };
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        QString buyer;
        auto chosen = whenModal([&](QWidget* w) {
            auto* dialog = testsupport::as<InvoiceChoiceDialog>(w);
            buyer = dialog->buyerLabel()->text();
            testsupport::pressIn(dialog, Qt::Key_F7);
        });
        screen.printButton()->click();
        QTRY_VERIFY(*chosen);
        QCOMPARE(buyer, u"میوه فروشی رضا"_s);
        QVERIFY(!printed);
        QCOMPARE(shownTitle.trimmed(), u"فاکتور فروش"_s);
        QVERIFY(!screen.isVisible());
        QCOMPARE(rowCount(b, db::tables::MasterForoosh), 1);
    }

    // Another workstation stores the invoice on screen: storing it as it was read writes nothing
    // and asks nothing; a change to it (and F8) over the old reading is refused with the question
    // naming the invoice, the typed boxes and lines stay unless the user reads it again.
    void invoiceStoredElsewhereMeanwhile()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        QVERIFY(testsupport::activate(&screen));
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        screen.cashBox()->setChecked(false);
        screen.paymentBox()->setText(u"100000"_s);
        screen.costBox()->setText(u"15000"_s);
        screen.costTitleBox()->setText(u"باربری"_s);
        typeLine(screen, 1, 1, 1, 100.5, 3000);
        typeLine(screen, 2, 2, 1, 50, 2000);
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{SalesInvoices::stored()});
        SalesInvoices elsewhere(temp.reopen(), marketState());
        const SalesInvoices invoices(b, marketState());
        const auto storeElsewhere = [&](const QString& remark) {
            SalesInvoice theirs = elsewhere.load(u"1"_s);
            const QString read = SalesInvoices::signature(theirs);
            theirs.header.dsc = remark;
            return elsewhere.store(theirs, read).ok;
        };

        screen.loadInvoice(u"1"_s);
        QVERIFY(storeElsewhere(u"از ايستگاه ديگر"_s));
        prompt.clear();
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{SalesInvoices::stored()});
        QCOMPARE(invoices.load(u"1"_s).header.dsc, u"از ايستگاه ديگر"_s);

        screen.remarkBox()->setText(u"از اين ايستگاه"_s);
        typeLine(screen, 2, 2, 1, 60, 2000);
        prompt.clear();
        prompt.answer(ui::Prompt::Answer::No); // keep what is typed
        screen.storeButton()->click();
        QCOMPARE(prompt.texts(), QStringList{SalesInvoices::changedElsewhereQuestion(u"1"_s)});
        QCOMPARE(screen.remarkBox()->text(), u"از اين ايستگاه"_s);
        QCOMPARE(screen.grid()->model()->GetReal(2, u"Weight"_s), 60.0);
        QCOMPARE(invoices.load(u"1"_s).header.dsc, u"از ايستگاه ديگر"_s);
        QCOMPARE(invoices.load(u"1"_s).lines.at(1).weight, 50.0);

        prompt.clear();
        prompt.answer(ui::Prompt::Answer::Yes); // delete
        prompt.answer(ui::Prompt::Answer::No);
        screen.removeButton()->click();
        QCOMPARE(prompt.lastText(), SalesInvoices::changedElsewhereQuestion(u"1"_s, true));
        QVERIFY(invoices.exists(u"1"_s));

        // F9 stores first: the question, and no word of an incomplete invoice.
        prompt.clear();
        prompt.answer(ui::Prompt::Answer::No);
        screen.printButton()->click();
        QCOMPARE(prompt.texts(), QStringList{SalesInvoices::changedElsewhereQuestion(u"1"_s)});
        QCOMPARE(screen.remarkBox()->text(), u"از اين ايستگاه"_s);

        prompt.clear();
        prompt.answer(ui::Prompt::Answer::Yes); // read it again
        screen.storeButton()->click();
        QCOMPARE(screen.remarkBox()->text(), u"از ايستگاه ديگر"_s);
        QCOMPARE(screen.grid()->model()->GetReal(2, u"Weight"_s), 50.0);
        QVERIFY(!screen.hasChanges());
        QCOMPARE(prompt.pendingAnswers(), 0);
    }

    // Leaving the amount cell of an edited line writes nothing; Esc with edits: Cancel keeps the
    // window, No closes and the pending copy stays the stored invoice.
    void closingAsksAboutEdits()
    {
        testsupport::TempBooks temp;
        const db::Books& b = temp.books();
        QVERIFY(storePricedWaybill(b));
        testsupport::ScriptedPrompt prompt;
        SalesInvoiceScreen screen(b, marketState(), false);
        QVERIFY(testsupport::activate(&screen));
        typeCustomer(screen, u"300002"_s, u"میوه فروشی رضا"_s);
        typeLine(screen, 1, 1, 1, 100, 3000);
        screen.storeButton()->click();
        typeLine(screen, 2, 2, 1, 50, 2000);
        screen.storeButton()->click(); // the pending copy now has both lines
        screen.loadInvoice(u"1"_s);
        typeLine(screen, 3, 2, 1, 10, 2000);
        QVERIFY(screen.grid()->goToCell(3, u"SumFi"_s));
        // The line typed is not written where another workstation's remaining goods would count it.
        QCOMPARE(rowCount(b, db::tables::ForooshPre, u"Ind = '1'"_s), 2);
        QVERIFY(screen.hasChanges());
        prompt.answer(ui::Prompt::Answer::Cancel);
        QVERIFY(!screen.close());
        QCOMPARE(prompt.texts().last(), SalesInvoices::closeQuestion());
        prompt.answer(ui::Prompt::Answer::No);
        QVERIFY(screen.close());
        QCOMPARE(rowCount(b, db::tables::ForooshPre, u"Ind = '1'"_s), 2);
        QCOMPARE(rowCount(b, db::tables::Foroosh, u"Ind = '1'"_s), 2);
    }
};

QTEST_MAIN(TestSalesInvoiceScreen)
#include "tst_sales_invoice_screen.moc"
