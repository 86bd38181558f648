// The settlement screen offscreen: what it shows, its keys (F2 close, F8 reopen, F7 print, the
// preview's layouts, Esc), the commission override typed into its box, and what it keeps.
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "support/key_typing.h"
#include "support/scripted_prompt.h"
#include "support/temp_books.h"
#include "trading/balance_colours.h"
#include "trading/forms/settlement_dialog.h"
#include "tst_settlement_fixture.h"
#include "ui/aedit.h"
#include "ui/agrid.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace trading;
using namespace trading::forms;
using namespace settlementtest;

namespace {

// Quantity is a tenth of the weight and SumFi is weight times fi, e.g. sale(1, 100, 10000) gives
// 10 units, 100 kg and 1,000,000; the default buyer makes a credit sale, and passing an empty
// buyer makes a cash sale.
Sale sale(int item, double weight, double fi, const QString& buyer = customer())
{
    return {item, weight / 10, weight, fi, weight * fi, {}, buyer};
}

// Each instance seeds the parties and writes one waybill numbered 1 into its own temporary books,
// so every test slot starts from the same data.
struct Books {
    testsupport::TempBooks temp;
    Books(bool purchase = false)
    {
        const db::Books& books = temp.books();
        seedParties(books);
        Waybill w;
        // Purchase waybill: 500 kg sold at 10,000 is 5,000,000 against a purchase of 4,000,000, a
        // profit of 1,000,000 split at PH 60 with the partner account.
        if (purchase) {
            w.kind = 1;
            w.ph = 60;
            w.sherikNo = partnerAccount();
            w.sales = {sale(1, 500, 10000)};
            w.purchases = {{1, 50, 500, 4000000}};
        } else {
            // Sales waybill: 1,000,000 sold, with costs of 50,000 + 20,000 + 10,000 = 80,000; the
            // second sale is at price 0, and its purchases are filled in from the sales.
            w.fare = 50000;
            w.unloading = 20000;
            w.porterage = 10000;
            w.sales = {sale(1, 100, 10000), sale(2, 10, 0, QString())};
            receiveWhatWasSold(w);
        }
        addWaybill(books, w);
    }
    const db::Books& books() const { return temp.books(); }
    SettlementConfig config() const { return SettlementConfig::read(books(), u"1403/05/20"_s); }
};

} // namespace

class TstSettlementForms : public QObject {
    Q_OBJECT

private slots:
    void showsTheWaybill();
    void purchaseShowsPartnerAndPurchase();
    void closeAndReopenByKeys();
    void commissionTypedOverTheComputedOne();
    void printingCountsSheets();
    void leavingKeepsTheScreensValues();
    void failedCloseIsReported();
};

void TstSettlementForms::showsTheWaybill()
{
    Books b;
    SettlementDialog screen(b.books(), b.config(), 1);
    QCOMPARE(screen.windowTitle(), u"بارنامه"_s);
    QCOMPARE(screen.consignorEdit()->text(), consignorName());
    QCOMPARE(screen.carNumberEdit()->text(), u"12ع345"_s);
    // 10% of 1,000,000 gives 100,000; the deductions of 180,000 are that plus the 80,000 of costs,
    // and the net is 1,000,000 − 180,000 = 820,000.
    QCOMPARE(screen.commissionEdit()->text(), u"100,000"_s);
    QCOMPARE(screen.commissionCaption()->text(), u"حق العمل :"_s);
    QCOMPARE(screen.deductionsEdit()->text(), u"180,000"_s);
    QCOMPARE(screen.netLabel()->text(), u"820,000"_s);
    QCOMPARE(screen.salesTotalLabel()->text(), u"1,000,000"_s);
    QCOMPARE(screen.balanceLine()->text(), u" مانده حساب تاتاريخ 1403/05/20: 0 "_s);
    QVERIFY(screen.settledBanner()->isHidden());
    QVERIFY(screen.purchaseTotalLabel()->isHidden());
    QVERIFY(screen.partnerSharePanel()->isHidden());
    QVERIFY(!screen.commissionEdit()->isReadOnly());
    QVERIFY(!screen.farePerKiloEdit()->isEnabled()); // IsAutoPay is off

    ui::AGridModel* grid = screen.grid()->model();
    // Two grid rows, one per sale; the zero-priced sale of item 2 is shown with the returned
    // suffix.
    QCOMPARE(grid->LastAffectedRow(), 2);
    QCOMPARE(grid->GetText(1, u"ItemName"_s), u"سيب"_s);
    QCOMPARE(grid->GetText(2, u"ItemName"_s), u"پرتقال (برگشتي)"_s);
    QCOMPARE(grid->displayText(1, grid->getColNo(u"SumFi"_s)), u"1,000,000"_s);
    // The weight total includes the returned row: 100 + 10 = 110.
    QCOMPARE(grid->totals(grid->getColNo(u"Weight"_s)).all, 110.0);

    ReceiptScales scales;
    scales.origin = u"1,000"_s;
    scales.originRemainder = u"5   اضافه  "_s;
    scales.originRemainderColour = Qt::red;
    // The label does not take Qt::red as given; the assertions expect BalanceColours::loss with a
    // contrast of at least 4.5 against the dialog's window colour.
    screen.setReceiptScales(scales);
    QCOMPARE(screen.originScaleEdit()->text(), u"1,000"_s);
    // Red, in the shade that reads on the dialog's grey.
    const QPalette remainder = screen.originRemainderLabel()->palette();
    QCOMPARE(remainder.color(QPalette::WindowText), BalanceColours::loss());
    QVERIFY(BalanceColours::contrastRatio(remainder.color(QPalette::WindowText),
                                          screen.palette().color(QPalette::Window)) >= 4.5);
}

void TstSettlementForms::purchaseShowsPartnerAndPurchase()
{
    Books b(true);
    SettlementDialog screen(b.books(), b.config(), 1);
    QCOMPARE(screen.commissionCaption()->text(), u"سود :"_s);
    QCOMPARE(screen.commissionEdit()->text(), u"600,000"_s); // 60% of the profit of 1,000,000
    QVERIFY(!screen.partnerSharePanel()->isHidden());
    QCOMPARE(screen.partnerShareCaption()->text(), u"سود شریک:"_s);
    // The partner gets the remaining 40% of the 1,000,000 profit.
    QCOMPARE(screen.partnerShareEdit()->text(), u"400,000"_s);
    QVERIFY(!screen.purchaseTotalLabel()->isHidden());
    QCOMPARE(screen.purchaseTotalLabel()->text(), u"مبلغ خريد : 4,000,000"_s);
    QCOMPARE(screen.netLabel()->text(), u"4,000,000"_s);
    // On a purchase waybill the figure is a profit share, so the box cannot be typed over.
    QVERIFY(screen.commissionEdit()->isReadOnly());
}

void TstSettlementForms::closeAndReopenByKeys()
{
    // The scripted prompt records every message the dialog raises and answers them, so nothing
    // blocks the offscreen test.
    testsupport::ScriptedPrompt prompt;
    Books b;
    SettlementDialog screen(b.books(), b.config(), 1);
    QSignalSpy changed(&screen, &SettlementDialog::waybillChanged);
    QSignalSpy status(&screen, &SettlementDialog::statusLineChanged);
    // The dialog must be shown and active for the key clicks to reach its shortcuts.
    QVERIFY(testsupport::showActive(screen));

    QTest::keyClick(&screen, Qt::Key_F2);
    QVERIFY(prompt.messages().isEmpty()); // PH 10, everything sold: nothing to ask
    QCOMPARE(settlementtest::status(b.books(), 1), 1);
    // The close writes four BB lines for this waybill.
    QCOMPARE(settlementLines(b.books(), 1).size(), 4);
    QCOMPARE(changed.size(), 1);
    // The signal carries the lading number of the waybill that changed.
    QCOMPARE(changed.first().first().toInt(), 1);
    QCOMPARE(status.size(), 1);
    QVERIFY(screen.settledBanner()->isVisible());
    QVERIFY(screen.partnerAccountEdit()->isReadOnly());
    QVERIFY(screen.supplementEdit()->isReadOnly());
    QVERIFY(screen.commissionEdit()->isReadOnly());

    // F2 again books nothing more.
    QTest::keyClick(&screen, Qt::Key_F2);
    QCOMPARE(settlementLines(b.books(), 1).size(), 4);

    // F8 reopens without a question: the status returns to 0, the BB lines are removed, the fields
    // become editable again and waybillChanged fires a second time.
    QTest::keyClick(&screen, Qt::Key_F8);
    QVERIFY(prompt.messages().isEmpty()); // no question
    QCOMPARE(settlementtest::status(b.books(), 1), 0);
    QVERIFY(settlementLines(b.books(), 1).isEmpty());
    QVERIFY(!screen.settledBanner()->isVisible());
    QVERIFY(!screen.partnerAccountEdit()->isReadOnly());
    QCOMPARE(changed.size(), 2);
}

void TstSettlementForms::commissionTypedOverTheComputedOne()
{
    testsupport::ScriptedPrompt prompt;
    Books b;
    SettlementDialog screen(b.books(), b.config(), 1);
    QSignalSpy changed(&screen, &SettlementDialog::waybillChanged);
    QVERIFY(testsupport::showActive(screen));
    auto* commission = screen.commissionEdit();
    commission->setFocus();
    commission->selectAll();
    QTest::keyClick(commission, Qt::Key_Delete);
    QTest::keyClicks(commission, u"80000"_s);
    QTest::keyClick(commission, Qt::Key_Return);
    // Return stores the typed amount as a percent of sales in PH: 80,000 / 1,000,000 = 8.
    QCOMPARE(db::ScalarFloat(b.books(), u"select PH from "_s + b.books().yearTable(db::tables::BarNameh)),
             8.0);
    QCOMPARE(changed.size(), 1);
    // The net is 1,000,000 − 80,000 − 80,000 of costs = 840,000, and the deductions fall to
    // 160,000.
    QCOMPARE(screen.netLabel()->text(), u"840,000"_s);
    QCOMPARE(screen.deductionsEdit()->text(), u"160,000"_s);

    // The answer is queued before the close, because a PH other than the configured 10 raises
    // exactly one confirmation.
    prompt.answer(ui::Prompt::Answer::Ok);
    screen.closeSettlement();
    QCOMPARE(prompt.texts(), QStringList{u"اخطار! درصد حق العمل مخالف 10 مي باشد آيا تاييد مي کنيد؟"_s});
    // The first BB line credits the commission account with the typed 80,000, not the computed
    // 100,000.
    QCOMPARE(settlementLines(b.books(), 1).first(),
             line(u"700001"_s, u"بابت حق العمل "_s + consignorName(), 0, 80000));
}

void TstSettlementForms::printingCountsSheets()
{
    testsupport::ScriptedPrompt prompt;
    Books b;
    SettlementDialog screen(b.books(), b.config(), 1);
    QList<report::Report> previewed;
    QList<report::Report> printed;
    // Returning false marks a sheet as only looked at, so previews leave PrintCount at 0;
    // printSheet returns true and each call counts as a print.
    screen.previewSheet = [&](const report::Report& r) {
        previewed << r;
        return false; // only looked at
    };
    screen.printSheet = [&](const report::Report& r) {
        printed << r;
        return true;
    };
    QVERIFY(testsupport::showActive(screen));

    // An open waybill prints nothing, and nothing is said.
    QTest::keyClick(&screen, Qt::Key_F7);
    // On an open waybill neither F7 nor the preview layouts produce a sheet or a message.
    screen.previewLayout(SheetLayout::Plain);
    QVERIFY(printed.isEmpty() && previewed.isEmpty());
    QVERIFY(prompt.messages().isEmpty());

    screen.closeSettlement();
    // Two layouts are offered; the second is the itemised sheet, whose last column is titled Safi.
    QCOMPARE(screen.previewMenu()->actions().size(), 2);
    screen.previewMenu()->actions().at(1)->trigger(); // "صافی به تفکیک کالا"
    QCOMPARE(previewed.size(), 1);
    QCOMPARE(previewed.first().tables.first().columns.last().title, u"صافی"_s);
    QCOMPARE(
        db::ScalarInt(b.books(), u"select PrintCount from "_s + b.books().yearTable(db::tables::BarNameh)),
        qint64(0));

    // Each real print increases PrintCount, and the next sheet carries the second-print field.
    QTest::keyClick(&screen, Qt::Key_F7);
    QCOMPARE(printed.size(), 1);
    // F7 prints the balance line the screen shows.
    QCOMPARE(printed.first().footerTexts.last().text, screen.balanceLine()->text());
    QCOMPARE(
        db::ScalarInt(b.books(), u"select PrintCount from "_s + b.books().yearTable(db::tables::BarNameh)),
        qint64(1));
    QTest::keyClick(&screen, Qt::Key_F7);
    QCOMPARE(printed.size(), 2);
    bool second = false;
    for (const report::Field& f : printed.last().fields)
        second = second || f.value == u"چاپ: دوم"_s;
    QVERIFY(second);
}

void TstSettlementForms::leavingKeepsTheScreensValues()
{
    testsupport::ScriptedPrompt prompt;
    Books b;
    {
        // The scope destroys the dialog, so the stored values must already be written by the time
        // the scope ends.
        SettlementDialog screen(b.books(), b.config(), 1);
        QVERIFY(testsupport::showActive(screen));
        auto* supplement = screen.supplementEdit();
        supplement->setFocus();
        supplement->selectAll();
        QTest::keyClick(supplement, Qt::Key_Delete);
        QTest::keyClicks(supplement, u"5000"_s);
        // The 5,000 supplement is added to the 820,000 net.
        QCOMPARE(screen.netLabel()->text(), u"825,000"_s);
        auto* percent = screen.partnerPercentEdit();
        percent->setFocus();
        QTest::keyClicks(percent, u"25"_s);
        // Esc hides the dialog; leaving keeps the supplement in SafiRndVal and the partner percent
        // in DarsadSharik, and a new dialog reads them back.
        QTest::keyClick(&screen, Qt::Key_Escape);
        QVERIFY(!screen.isVisible());
    }
    QCOMPARE(
        db::ScalarInt(b.books(), u"select SafiRndVal from "_s + b.books().yearTable(db::tables::SafiConst)),
        qint64(5000));
    QCOMPARE(db::ScalarFloat(b.books(),
                             u"select DarsadSharik from "_s + b.books().yearTable(db::tables::SafiConst)),
             25.0);
    SettlementDialog again(b.books(), b.config(), 1);
    QCOMPARE(again.supplementEdit()->text(), u"5,000"_s);
    QCOMPARE(again.netLabel()->text(), u"825,000"_s);
}

void TstSettlementForms::failedCloseIsReported()
{
    testsupport::ScriptedPrompt prompt;
    Books b;
    SettlementDialog screen(b.books(), b.config(), 1);
    // The trigger aborts every insert into SafiDetails, so the close fails partway through
    // writing.
    db::ExecSQL(b.books(), u"create trigger refuse before insert on "_s +
                               b.books().yearTable(db::tables::SafiDetails) +
                               u" begin select raise(abort, 'disk full'); end"_s);
    screen.closeSettlement();
    QCOMPARE(prompt.messages().size(), 1);
    QCOMPARE(prompt.messages().first().kind, ui::Prompt::Kind::Error);
    QVERIFY(prompt.lastText().contains(u"disk full"_s));
    // Nothing of the failed close remains: the status stays 0, no BB lines exist and the banner
    // stays hidden, while the database error text reaches the user as one Error message.
    QCOMPARE(settlementtest::status(b.books(), 1), 0);
    QVERIFY(settlementLines(b.books(), 1).isEmpty());
    QVERIFY(screen.settledBanner()->isHidden());
}

// QTEST_MAIN is needed here because the tests create widgets.
QTEST_MAIN(TstSettlementForms)
#include "tst_settlement_forms.moc"
