// The road of one consignment once more, this time from the keyboard through the screens, as the
// bookkeeper travels it: the receipt and the first day's sales on "رسيد بار", the second day's
// sales the next morning, the settlement ("بارنامه (F9)") closed with F2 and its sheet previewed
// and saved, and on the third day the receipts-and-payments grid. The books must then hold the
// same figures as the services walk: see e2e/consignment_road.h.
#include "e2e/consignment_road.h"

#include "money/forms/daily_cash_screen.h"
#include "report/pdf_export.h"
#include "report/xlsx_export.h"
#include "support/modal_dialogs.h"
#include "support/pdf_text.h"
#include "support/scripted_prompt.h"
#include "trading/forms/goods_receipt_screen.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/settlement_dialog.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/function_keys.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>

using namespace trading;
using namespace trading::forms;
using namespace road;
using namespace tradingtest;
using namespace testsupport;

namespace {

TradingState stateOn(const QString& date)
{
    TradingState s = marketState();
    s.workingDate = date;
    return s;
}

// A click into a box of the header, and its text rubbed out to be typed anew.
void clickInto(QWidget* box)
{
    QTest::mouseClick(box, Qt::LeftButton);
    settle();
    auto* edit = qobject_cast<QLineEdit*>(box);
    if (!edit)
        return;
    press(Qt::Key_End);
    for (qsizetype i = edit->text().size(); i > 0; --i)
        press(Qt::Key_Backspace);
}

// Esc on the sales grid, Yes to "store?": the sales are stored and the window closes.
void storeSales(const GoodsReceiptScreen& screen, testsupport::ScriptedPrompt& prompt)
{
    prompt.clear();
    prompt.answer(ui::Prompt::Answer::Yes);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!screen.salesWindow() || !screen.salesWindow()->isVisible());
    settle();
    QCOMPARE(prompt.texts(), QStringList{u"آيا اطلاعات جديد ذخيره گردد؟"_s});
}

// The window shown and active, and the work its showing queued done.
bool showScreen(QWidget& window)
{
    const bool active = showActive(window);
    settle();
    return active;
}

} // namespace

class TstConsignmentRoadScreens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        // The main window's function keys: the active form's button for the key.
        qApp->installEventFilter(new ui::FunctionKeyDispatcher({}, qApp));
    }

    void theRoadFromTheKeyboard();

private:
    void firstDay(const db::Books& b, testsupport::ScriptedPrompt& prompt);
    void secondDay(const db::Books& b, testsupport::ScriptedPrompt& prompt, const QString& outFolder);
    void thirdDay(const db::Books& b, testsupport::ScriptedPrompt& prompt);
};

void TstConsignmentRoadScreens::theRoadFromTheKeyboard()
{
    testsupport::TempBooks temp;
    const db::Books& b = temp.books();
    addParties(b);
    testsupport::ScriptedPrompt prompt;
    QTemporaryDir out;
    QVERIFY(out.isValid());

    firstDay(b, prompt);
    if (QTest::currentTestFailed())
        return;
    secondDay(b, prompt, out.path());
    if (QTest::currentTestFailed())
        return;
    thirdDay(b, prompt);
    if (QTest::currentTestFailed())
        return;

    checkBooks(b);
}

// Day 1: the load is received and the first sales are typed under it.
void TstConsignmentRoadScreens::firstDay(const db::Books& b, testsupport::ScriptedPrompt& prompt)
{
    GoodsReceiptScreen screen(b, stateOn(Day1));
    QVERIFY(showScreen(screen));
    QCOMPARE(screen.CurrentLadingNo(), u"1"_s);
    QCOMPARE(QApplication::focusWidget(), screen.waybillNumberEdit());

    enter();
    QCOMPARE(QApplication::focusWidget(), screen.consignorEdit());
    enter(Consignor);
    QCOMPARE(screen.consignorNameEdit()->text(), ConsignorName);
    QCOMPARE(screen.commissionEdit()->text(), u"10"_s); // no commission of his own
    enter(Day1);
    enter(u"7"_s);      // receipt number
    enter(u"1805"_s);   // origin scale
    enter(u"12ب345"_s); // car
    enter(u"600000"_s); // fare
    enter();            // fare date: the working date
    enter(u"120000"_s); // unloading
    QCOMPARE(QApplication::focusWidget(), screen.handMoneyEdit());
    // The porterage box lies off the Enter path: a click into it, and back into the hand money.
    clickInto(screen.porterageEdit());
    QCOMPARE(QApplication::focusWidget(), screen.porterageEdit());
    type(u"60000"_s);
    QTest::mouseClick(screen.handMoneyEdit(), Qt::LeftButton);
    settle();
    QCOMPARE(QApplication::focusWidget(), screen.handMoneyEdit());
    QCOMPARE(screen.porterageEdit()->text(), u"60,000"_s);

    // No hand money; Enter goes to the goods, whose empty item cell offers the item list.
    auto picked = pickFromList(u"س"_s);
    press(Qt::Key_Return);
    QTRY_VERIFY(*picked);
    settle();
    ui::AGridModel* goods = screen.goodsGrid()->model();
    QCOMPARE(goods->GetText(1, u"ItemName"_s), u"سیب"_s);
    enter();          // item
    enter(u"60"_s);   // quantity
    enter(u"1205"_s); // weight
    enter();          // unit price
    picked = pickFromList(u"پ"_s);
    enter(); // amount; the next row's item cell opens the list
    QTRY_VERIFY(*picked);
    settle();
    QCOMPARE(goods->GetText(2, u"ItemName"_s), u"پرتقال"_s);
    enter();
    enter(u"30"_s);
    type(u"600"_s);

    // "فروش (F11)" stores the receipt and opens its sales grid.
    press(Qt::Key_F11);
    QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.texts().join(u" / "_s)));
    QTRY_VERIFY(screen.salesWindow() && screen.salesWindow()->isVisible());
    SalesGridDialog* sales = screen.salesWindow();
    QVERIFY(showScreen(*sales));
    ui::AGridModel* grid = sales->grid()->model();
    QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
    QCOMPARE(grid->GetText(1, u"Tarikh"_s), Day1);

    // Buyer A: 30 pieces, 600 kg of apples at 25,000, paying 5,000,000 at the load, labour 60,000.
    enter();
    picked = pickFromList(u"س"_s);
    enter(BuyerA);
    QTRY_VERIFY(*picked);
    settle();
    enter();
    enter(u"30"_s);
    enter(u"600"_s);
    enter(u"25000"_s);
    QCOMPARE(grid->GetReal(1, u"SumFi"_s), 15'000'000.0);
    enter();
    enter(u"5000000"_s);
    enter(u"60000"_s);

    // A cash buyer of the same apples: 10 pieces, 205 kg at 26,000, labour 20,000.
    QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);
    enter();
    enter();
    QCOMPARE(grid->GetText(2, u"ItemNo"_s), u"1"_s);
    enter();
    enter(u"10"_s);
    enter(u"205"_s);
    enter(u"26000"_s);
    QCOMPARE(grid->GetReal(2, u"SumFi"_s), 5'330'000.0);
    enter();
    QCOMPARE(sales->grid()->focusedColumnName(), u"Kargari"_s); // no payment for a cash sale
    enter(u"20000"_s);

    storeSales(screen, prompt);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(screen.cashSalesEdit()->text(), u"5,330,000"_s);
    QCOMPARE(screen.creditSalesEdit()->text(), u"15,000,000"_s);
    QCOMPARE(screen.paymentsEdit()->text(), u"5,000,000"_s);
    QCOMPARE(balance(b, u"600001"_s), WaybillBalanceBeforeSettlement);

    // The day is over: the receipt has nothing unsaved.
    QVERIFY(showScreen(screen));
    prompt.clear();
    prompt.answer(ui::Prompt::Answer::Yes);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!screen.isVisible());
}

// Day 2: the rest is sold, the waybill settled and its sheet saved.
void TstConsignmentRoadScreens::secondDay(const db::Books& b, testsupport::ScriptedPrompt& prompt,
                                          const QString& outFolder)
{
    GoodsReceiptScreen screen(b, stateOn(Day2));
    int settlements = 0;
    QString pdf;
    QString xlsx;
    // The shell's part: "بارنامه (F9)" opens the settlement modally over the receipt, and the
    // receipt follows what the settlement changed.
    screen.OpenSettlement = [&](qint64 n) {
        ++settlements;
        SettlementDialog settlement(b, SettlementConfig::read(b, Day2), int(n), &screen);
        QObject::connect(&settlement, &SettlementDialog::waybillChanged, &screen, [&] { screen.reload(); });
        // The preview's "save as PDF" and the spreadsheet export of the sheet shown.
        settlement.previewSheet = [&](const report::Report& r) {
            pdf = outFolder + u"/sheet-1.pdf"_s;
            xlsx = outFolder + u"/sheet-1.xlsx"_s;
            return report::renderPdf(r, pdf) && report::exportXlsx(r, xlsx);
        };
        settlement.exec();
    };
    QVERIFY(showScreen(screen));
    QCOMPARE(screen.CurrentLadingNo(), u"2"_s); // a new receipt

    // Back to yesterday's receipt; the cursor waits on its next goods row, whose list is closed.
    prompt.clear();
    prompt.answer(ui::Prompt::Answer::No);
    auto closed = whenModal([](QWidget*) { testsupport::pressInFocus(Qt::Key_Escape); });
    press(Qt::Key_F3);
    QTRY_VERIFY(*closed);
    settle();
    QCOMPARE(screen.CurrentLadingNo(), u"1"_s);
    QCOMPARE(screen.goodsGrid()->model()->vCount(), 2);

    press(Qt::Key_F11);
    QTRY_VERIFY(screen.salesWindow() && screen.salesWindow()->isVisible());
    SalesGridDialog* sales = screen.salesWindow();
    QVERIFY(showScreen(*sales));
    ui::AGridModel* grid = sales->grid()->model();
    // Yesterday's two sales are shown; the cursor waits under them, on today's date.
    QCOMPARE(grid->GetText(1, u"AccOnvan"_s), u"میوه فروشی رضا"_s);
    QCOMPARE(grid->GetReal(2, u"SumFi"_s), 5'330'000.0);
    QCOMPARE(sales->grid()->vFocusedRow(), 3);
    QCOMPARE(sales->grid()->focusedColumnName(), u"Tarikh"_s);

    // Buyer B: 30 pieces, 600 kg of oranges at 18,000, nothing paid, labour 60,000.
    enter();
    QCOMPARE(grid->GetText(3, u"Tarikh"_s), Day2);
    enter(BuyerB);
    enter(u"2"_s);
    QCOMPARE(grid->GetText(3, u"ItemName"_s), u"پرتقال"_s);
    enter(u"30"_s);
    enter(u"600"_s);
    enter(u"18000"_s);
    QCOMPARE(grid->GetReal(3, u"SumFi"_s), 10'800'000.0);
    enter();
    enter();
    enter(u"60000"_s);

    // Buyer A again: 20 pieces, 400 kg of apples at 24,000, paying 1,000,000, labour 40,000.
    enter();
    enter(BuyerA);
    enter(u"1"_s);
    QCOMPARE(grid->GetText(4, u"ItemName"_s), u"سیب"_s);
    enter(u"20"_s);
    enter(u"400"_s);
    enter(u"24000"_s);
    enter();
    enter(u"1000000"_s);
    enter(u"40000"_s);

    storeSales(screen, prompt);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(screen.creditSalesEdit()->text(), u"35,400,000"_s);
    QCOMPARE(screen.paymentsEdit()->text(), u"6,000,000"_s);
    QCOMPARE(balance(b, u"700004"_s), -LabourTotal);

    // The settlement: F2 closes it (nothing to ask at 10 % with everything sold), the preview's
    // first layout shows the sheet, Esc leaves.
    QVERIFY(showScreen(screen));
    prompt.clear();
    auto settled = whenModal([&](QWidget* w) {
        auto* settlement = qobject_cast<SettlementDialog*>(w);
        QVERIFY(settlement);
        QCOMPARE(settlement->commissionEdit()->text(), u"4,073,000"_s);
        QCOMPARE(settlement->deductionsEdit()->text(), u"4,853,000"_s);
        QCOMPARE(settlement->netLabel()->text(), u"35,877,000"_s);
        QCOMPARE(settlement->salesTotalLabel()->text(), u"40,730,000"_s);
        QCOMPARE(settlement->grid()->model()->LastAffectedRow(), 4);
        press(Qt::Key_F2);
        QVERIFY(settlement->settledBanner()->isVisible());
        QCOMPARE(settlement->balanceLine()->text(),
                 u" مانده حساب تاتاريخ "_s + Day2 + u": 35,877,000 بستانکار است"_s);
        press(Qt::Key_F9);
        QTRY_VERIFY(settlement->previewMenu()->isVisible());
        QMenu* menu = settlement->previewMenu();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!pdf.isEmpty());
        settle();
        press(Qt::Key_Escape);
    });
    press(Qt::Key_F9);
    QTRY_VERIFY(*settled);
    settle();
    QCOMPARE(settlements, 1);
    QVERIFY2(prompt.texts().isEmpty(), qPrintable(prompt.texts().join(u" / "_s)));

    // The receipt shows the settled net; the sheet was saved and counted as printed.
    QVERIFY(screen.bannerShown());
    QCOMPARE(screen.bannerText(), u"35,877,000 ریال"_s);
    QVERIFY(QFileInfo(pdf).size() > 0);
    QVERIFY(QFileInfo(xlsx).size() > 0);
    const QString text = testsupport::pdfText(pdf);
    QVERIFY2(text.contains(testsupport::foldedText(NetWords)), qPrintable(text));
    QVERIFY(text.contains(u"35,877,000"_s));

    QVERIFY(showScreen(screen));
    press(Qt::Key_Escape); // settled: nothing to store, nothing asked
    QTRY_VERIFY(!screen.isVisible());
}

// Day 3: the consignor is paid part of his net and buyer A pays, on the receipts-and-payments grid.
void TstConsignmentRoadScreens::thirdDay(const db::Books& b, testsupport::ScriptedPrompt& prompt)
{
    money::forms::DailyCashScreen form(b, statementContext());
    form.chooseDescription = [](QWidget*) { return QString(); };
    QVERIFY(showScreen(form));
    QCOMPARE(form.date(), Day3); // nothing later has entries: today

    const auto cellAt = [&]() -> QString {
        return form.grid()->focusedColumnName() + u'@' + QString::number(form.grid()->vFocusedRow());
    };
    // The bookkeeper clicks into the first account cell.
    form.grid()->setFocus();
    QVERIFY(form.grid()->goToCell(1, u"AccNo"_s));
    // The consignor: paid 15,000,000 ("بدهکار").
    enter(Consignor);
    QCOMPARE(form.grid()->model()->GetText(1, u"AccOnvan"_s), ConsignorName);
    enter(PaymentSharh);
    enter();              // received
    enter(u"15000000"_s); // paid
    QCOMPARE(cellAt(), u"CashAccNo@1"_s);
    enter(); // the cash box
    QCOMPARE(cellAt(), u"AccNo@2"_s);
    // Buyer A: 8,700,000 received ("بستانکار").
    enter(BuyerA);
    enter(ReceiptSharh);
    enter(u"8700000"_s);
    enter();
    enter();

    prompt.clear();
    press(Qt::Key_F2);
    QCOMPARE(prompt.last().text, u"اطلاعات با موفقيت ذخيره گرديد"_s);
    QCOMPARE(money::CashBox(b).cashBoxBalance(), CashBoxBalance);

    // The balance box under the grid follows the row: the consignor is still owed his rest.
    QVERIFY(form.grid()->goToCell(1, u"Sharh"_s));
    settle();
    QCOMPARE(form.mandeBox()->text(),
             u" مبلغ 20,877,000 بستانکار است \""_s + ConsignorName + u"\" تا تاريخ  "_s + Day3);
    prompt.clear();
    prompt.answer(ui::Prompt::Answer::Yes);
    press(Qt::Key_Escape);
    QTRY_VERIFY(!form.isVisible());
    QCOMPARE(prompt.texts().first(), u"آيا اطلاعات جديد ذخيره گردد؟"_s);
}

QTEST_MAIN(TstConsignmentRoadScreens)
#include "tst_consignment_road_screens.moc"
