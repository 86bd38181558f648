// The waybill and receipt lists of the main window: each command's dialog, the parameters it
// hands the list, the preview or the message of an empty list, and a dialog left with Esc.
#include "trading/trade_reports_fixture.h"

#include "master/test_rows.h"
#include "report/forms/date_range_dialog.h"
#include "report/report.h"
#include "report/xlsx_reader.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/batch_print.h"
#include "trading/forms/consignor_sums_screen.h"
#include "trading/forms/waybill_reports.h"
#include "ui/aedit.h"
#include "ui/agrid.h"

#include <QApplication>
#include <QPushButton>
#include <QTemporaryDir>

using namespace trading;
using namespace tradingtest;

namespace {

// There is one value for each command of the waybill reports. SettlementOfItemCmd runs the same
// method as SettlementListCmd; only the test's askAccountDateItem hook tells them apart by
// choosing an item.
enum Command {
    SettlementListCmd,
    SettlementOfItemCmd,
    DetailedCmd,
    ConsignorSettledCmd,
    ConsignorAllCmd,
    DayCmd,
    AllCmd,
    AllSettledCmd,
    SumsCmd,
    RemainingOfConsignorCmd,
    RemainingAllCmd,
    RemainingByItemCmd
};

// This turns a Command into the call on the reports object, with each receipt command passing its
// own ReceiptListKind.
void run(forms::WaybillReports& reports, int command)
{
    using Remaining = forms::WaybillReports::Remaining;
    switch (command) {
    case SettlementListCmd:
    case SettlementOfItemCmd:
        reports.settlementList();
        break;
    case DetailedCmd:
        reports.detailedSettlementList();
        break;
    case RemainingOfConsignorCmd:
        reports.remainingGoods(Remaining::OfConsignor);
        break;
    case RemainingAllCmd:
        reports.remainingGoods(Remaining::AllConsignors);
        break;
    case RemainingByItemCmd:
        reports.remainingGoods(Remaining::ByItem);
        break;
    case ConsignorSettledCmd:
        reports.receiptList(ReceiptListKind::ConsignorSettled);
        break;
    case ConsignorAllCmd:
        reports.receiptList(ReceiptListKind::ConsignorAll);
        break;
    case DayCmd:
        reports.receiptList(ReceiptListKind::Day);
        break;
    case AllCmd:
        reports.receiptList(ReceiptListKind::All);
        break;
    case AllSettledCmd:
        reports.receiptList(ReceiptListKind::AllSettled);
        break;
    // SumsCmd has no case of its own and is the only value that reaches this default.
    default:
        reports.consignorSums();
        break;
    }
}

} // namespace

// Most functions build a WaybillReports with every dialog replaced by a lambda, so no window
// opens; dayDialogTakesOneDate keeps the real dialog and answers it.
class TestWaybillReports : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    void initTestCase() { addTradeReportYear(m_temp.books()); }

    // The from-date and account are what the stubbed dialog hands back; answered false stands for
    // Esc; shown is either "title: row count" from the preview or the last message text.
    void commands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("account");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<QString>("preset"); // the from-date the dialog was asked to start with
        QTest::addColumn<QString>("shown");  // title: rows, or the message
        // This is the general message used when a list turns out empty.
        const QString nothing = nothingToPrintMessage();
        QTest::newRow("settlement list") << int(SettlementListCmd) << u"1403/05/01"_s << u"500002"_s << true
                                         << QString() << u"ليست صافي: 2"_s;
        // Nothing is settled from 1403/05/20 on, so the message replaces the preview.
        QTest::newRow("settlement list, nothing settled")
            << int(SettlementListCmd) << u"1403/05/20"_s << u"500002"_s << true << QString() << nothing;
        // After Esc there is neither a preview nor a message, so shown stays empty.
        QTest::newRow("settlement list, Esc")
            << int(SettlementListCmd) << u"1403/05/01"_s << u"500002"_s << false << QString() << QString();
        // An answered dialog without an account also ends with no preview and no message.
        QTest::newRow("settlement list, no account")
            << int(SettlementListCmd) << u"1403/05/01"_s << QString() << true << QString() << QString();
        // The hook picks the item "سیب", which narrows the list to waybill 1.
        QTest::newRow("settlement list of one item") << int(SettlementOfItemCmd) << u"1403/05/01"_s
                                                     << u"500002"_s << true << QString() << u"ليست صافي: 1"_s;
        // Each waybill line is followed by its item line.
        QTest::newRow("detailed list")
            << int(DetailedCmd) << u"1403/05/01"_s << u"500002"_s << true << QString() << u"ليست صافي: 4"_s;
        const QString noDetails = forms::WaybillReports::noDetailsMessage();
        // The detailed list answers both an empty result and Esc with its own message, unlike the
        // other commands, which stay silent after Esc.
        QTest::newRow("detailed list, none")
            << int(DetailedCmd) << u"1403/05/20"_s << u"500002"_s << true << QString() << noDetails;
        QTest::newRow("detailed list, Esc")
            << int(DetailedCmd) << u"1403/05/01"_s << u"500002"_s << false << QString() << noDetails;
        // Consignor 500002 has two rows of goods still unsold.
        QTest::newRow("remaining goods of a consignor")
            << int(RemainingOfConsignorCmd) << u"1403/05/01"_s << u"500002"_s << true << QString()
            << u"الباقي بارها: 2"_s;
        // Account 500003 has nothing left, so the general message appears.
        QTest::newRow("remaining goods of a consignor, none")
            << int(RemainingOfConsignorCmd) << u"1403/05/01"_s << u"500003"_s << true << QString() << nothing;
        // The dialog is asked to start at the year's first day; the from-date then comes from the
        // stub.
        QTest::newRow("remaining goods, all from the year's start")
            << int(RemainingAllCmd) << u"1403/04/01"_s << QString() << true << u"1403/01/01"_s
            << u"الباقي بارها: 3"_s;
        QTest::newRow("remaining goods, Esc")
            << int(RemainingAllCmd) << u"1403/04/01"_s << QString() << false << u"1403/01/01"_s << QString();
        // answered is false, yet the list appears: this command asks nothing first, so the stub is
        // never called.
        QTest::newRow("remaining goods by item, no dialog")
            << int(RemainingByItemCmd) << QString() << QString() << false << QString()
            << u"الباقي بار برحسب کالا: 3"_s;
        // This receipt command, like the remaining goods for all consignors, opens its dialog at
        // the year's start; the others pass an empty start.
        QTest::newRow("consignor's waybills from the year's start")
            << int(ConsignorSettledCmd) << u"1403/05/01"_s << u"500002"_s << true << u"1403/01/01"_s
            << u"رسيدهاي جناب حسن کشاورز: 2"_s;
        // The consignor's open and settled receipts come to three rows, matching waybills 1, 2 and
        // 3 in the list tests.
        QTest::newRow("consignor's receipts") << int(ConsignorAllCmd) << u"1403/05/01"_s << u"500002"_s
                                              << true << QString() << u"رسيدهاي جناب حسن کشاورز: 3"_s;
        QTest::newRow("consignor's receipts, none")
            << int(ConsignorAllCmd) << u"1403/05/20"_s << u"500002"_s << true << QString() << nothing;
        // The day's list covers the one date even when the last range ran further.
        QTest::newRow("one day") << int(DayCmd) << u"1403/05/05"_s << QString() << true << QString()
                                 << u"رسيدهاي روز: 2"_s;
        QTest::newRow("one day, Esc")
            << int(DayCmd) << u"1403/05/05"_s << QString() << false << QString() << QString();
        // The title repeats the dates the dialog returned.
        QTest::newRow("all receipts") << int(AllCmd) << u"1403/05/01"_s << QString() << true << QString()
                                      << u"کلیه رسیدها از تاریخ 1403/05/01 تا تاریخ 1403/05/31: 4"_s;
        QTest::newRow("all receipts, none")
            << int(AllCmd) << u"1403/05/20"_s << QString() << true << QString() << nothing;
        QTest::newRow("all settled") << int(AllSettledCmd) << u"1403/05/01"_s << QString() << true
                                     << QString() << u"کليه بارنامه های بسته شده: 3"_s;
        // The sums go to showSums rather than showReport; the two rows are the consignors from
        // 500002 to 500003.
        QTest::newRow("sums per consignor") << int(SumsCmd) << u"1403/05/01"_s << u"500002"_s << true
                                            << QString() << u"انتقال به اکسل بارنامه: 2"_s;
        // The screen opens empty; its "گزارش (F9)" says there is nothing to show.
        QTest::newRow("sums per consignor, none") << int(SumsCmd) << u"1403/05/20"_s << u"500002"_s << true
                                                  << QString() << u"انتقال به اکسل بارنامه: 0"_s;
        QTest::newRow("sums per consignor, Esc")
            << int(SumsCmd) << u"1403/05/01"_s << u"500002"_s << false << QString() << QString();
    }

    // For each row this runs one command through stubbed dialogs and checks what reached the user:
    // the preview, the sums screen or a message.
    void commands()
    {
        QFETCH(int, command);
        QFETCH(QString, from);
        QFETCH(QString, account);
        QFETCH(bool, answered);
        QFETCH(QString, preset);
        QFETCH(QString, shown);
        // The scripted prompt records the messages and answers for them, so nothing waits on a
        // real message box.
        testsupport::ScriptedPrompt prompt;
        // The reports object writes the answers into this params object, as dayDialogTakesOneDate
        // shows for the to-date.
        foundation::ReportParams params;
        forms::WaybillReports reports(m_temp.books(), marketState(), params);
        QString presetSeen;
        // What a dialog gives: the range, the account (a range up to 500003 for the sums), or
        // nothing after Esc; the day's dialog leaves the last to-date, the command narrows it.
        const auto fill = [&](foundation::ReportParams& p) {
            // A refused dialog clears both dates, so a command that went on regardless would find
            // an empty range.
            p.fromDate = answered ? from : QString();
            p.toDate = answered ? u"1403/05/31"_s : QString();
            p.accNo = account;
            p.toAccNo = u"500003"_s;
            // Returning answered makes false act like Esc in every dialog that uses fill.
            return answered;
        };
        // Only this hook records its start date, so presetSeen stays empty for commands that ask
        // through the other hooks.
        reports.askDates = [&](foundation::ReportParams& p, const QString& start) {
            presetSeen = start;
            return fill(p);
        };
        // The account-and-dates dialog shares the same lambda, so its start date is recorded as
        // well.
        reports.askAccountAndDates = reports.askDates;
        reports.askDay = fill;
        reports.askAccountRange = fill;
        // The item is set only for SettlementOfItemCmd; the detailed list also comes through this
        // hook and keeps the empty item.
        reports.askAccountDateItem = [&](foundation::ReportParams& p, forms::ReportItem& item) {
            if (command == SettlementOfItemCmd)
                item = {u"1"_s, u"سیب"_s};
            return fill(p);
        };
        QString seen;
        // The preview is summed up as its title and the row count of its first table, the form the
        // data rows use.
        reports.showReport = [&](const report::Report& r) {
            seen = r.title + u": "_s + QString::number(r.tables.value(0).rows.size());
        };
        reports.showSums = [&](const QList<ConsignorSum>& sums, const ConsignorSumsParams&) {
            seen = u"انتقال به اکسل بارنامه: "_s + QString::number(sums.size());
        };
        // After run returns, every dialog, message and preview of the command has been recorded by
        // the stubs.
        run(reports, command);
        QCOMPARE(presetSeen, preset);
        // A preview or sums screen must not come together with any message.
        if (!seen.isEmpty())
            QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.lastText()));
        QCOMPARE(seen.isEmpty() ? prompt.lastText() : seen, shown);
    }

    // The day's dialog offers one date: the to-date box is hidden and follows the from-date.
    void dayDialogTakesOneDate()
    {
        // The prompt catches any message that would otherwise open.
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        params.fromDate = u"1403/05/01"_s;
        params.toDate = u"1403/05/31"_s;
        // The params start with a month-long range, so the check below shows the to-date being
        // narrowed to the one day.
        forms::WaybillReports reports(m_temp.books(), marketState(), params);
        QString seen;
        // Only the preview is stubbed; the day's date dialog is the real one.
        reports.showReport = [&](const report::Report& r) {
            seen = r.title + u": "_s + QString::number(r.tables.value(0).rows.size());
        };
        bool toHidden = false;
        // whenModal runs the lambda on the next modal window, here the date dialog, and the flag
        // it returns turns true once the lambda has run.
        auto answered = testsupport::whenModal([&](QWidget* w) {
            auto* d = testsupport::as<report::forms::DateRangeDialog>(w);
            toHidden = d->toBox()->isHidden();
            d->fromBox()->setText(u"1403/05/05"_s);
            // F2 accepts the dialog with the date typed into the from-date box.
            testsupport::pressIn(d, Qt::Key_F2);
        });
        reports.receiptList(ReceiptListKind::Day);
        // QTRY_VERIFY keeps the event loop turning until the modal handler has run.
        QTRY_VERIFY(*answered);
        QVERIFY(toHidden);
        // The hidden to-date takes the from-date, so the shared params hold a one-day range after
        // the command.
        QCOMPARE(params.toDate, u"1403/05/05"_s);
        QCOMPARE(seen, u"رسيدهاي روز: 2"_s);
        QVERIFY(prompt.messages().isEmpty());
    }

    // Both settlement lists close with the consignor's balance over all dates: red when he is owed.
    void settlementListsCloseWithTheBalance()
    {
        // These books are separate from m_temp, so the extra line below cannot change the figures
        // of the other tests.
        testsupport::TempBooks temp;
        addTradeReportYear(temp.books());
        // The 5,000 line is dated 1403/08/01, after the asked range, yet it makes up the balance
        // shown, so the balance covers every date.
        testrows::addLine(temp.books(), u"1403/08/01"_s, u"500002"_s, 0, 5000);
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        forms::WaybillReports reports(temp.books(), marketState(), params);
        // Both settlement dialogs get the same account and range, so the two footers differ only
        // in the method that made them.
        const auto fill = [](foundation::ReportParams& p) {
            p.accNo = u"500002"_s;
            p.fromDate = u"1403/05/01"_s;
            p.toDate = u"1403/05/31"_s;
            return true;
        };
        reports.askAccountDateItem = [&](foundation::ReportParams& p, forms::ReportItem&) { return fill(p); };
        reports.askAccountAndDates = [&](foundation::ReportParams& p, const QString&) { return fill(p); };
        QList<report::Paragraph> closing;
        // Each preview's first footer paragraph is collected, so there is one entry for each list.
        reports.showReport = [&](const report::Report& r) { closing.append(r.footerTexts.value(0)); };
        reports.settlementList();
        reports.detailedSettlementList();
        // Each of the two settlement methods closes its preview with the balance line.
        QCOMPARE(closing.size(), 2);
        for (const report::Paragraph& line : closing) {
            QCOMPARE(line.text, u" مبلغ 5,000 بستانکار است \"حسن کشاورز\""_s);
            QCOMPARE(line.color, QColor(Qt::red));
        }
    }

    // "انتقال به اکسل بارنامه": the sums in the grid with their totals, printed by F9 and written
    // to a spreadsheet by F2.
    void sumsScreen()
    {
        // The prompt's message list must stay empty through the F2 write, which shows the write
        // raised no message.
        testsupport::ScriptedPrompt prompt;
        const ConsignorSumsParams params{u"1403/05/01"_s, u"1403/05/31"_s, u"500002"_s, u"500003"_s};
        // The screen gets the sums directly from consignorSums, with the heading text passed as
        // its last argument.
        forms::ConsignorSumsScreen screen(consignorSums(m_temp.books(), params), params, u"حجره"_s);
        QCOMPARE(screen.objectName(), u"FRExprtSarjamBarnamehToExcel"_s);
        ui::AGridModel* grid = screen.grid()->model();
        // Row 1 of the grid holds the account name of the first consignor in the sums.
        QCOMPARE(grid->GetText(1, u"AccOnvan"_s), u"باغ مهر"_s);
        // The grid totals match the receipt lists: 57,120 of mandeh as in all receipts, and
        // 130,500 of keraye as in the all-settled list with its automatic fare.
        QCOMPARE(grid->totals(grid->getColNo(u"Mandeh"_s)).all, 57120.0);
        QCOMPARE(grid->totals(grid->getColNo(u"Keraye"_s)).all, 130500.0);

        QString printed;
        screen.showReport = [&](const report::Report& r) { printed = r.title; };
        QTemporaryDir dir;
        const QString path = dir.filePath(u"sums.xlsx"_s);
        // The file chooser is replaced so the sheet is written into the temporary folder.
        screen.chooseSpreadsheetPath = [&](const QString&) { return path; };
        // The screen must be shown and active for the F9 and F2 key clicks to reach it.
        QVERIFY(testsupport::showActive(screen));
        QTest::keyClick(&screen, Qt::Key_F9);
        QCOMPARE(printed, u"سرجمع بارنامه ها برحسب صاحب بار"_s);
        // F2 writes the spreadsheet; an empty message list afterwards means no error was reported.
        QTest::keyClick(&screen, Qt::Key_F2);
        QVERIFY(prompt.messages().isEmpty());

        report::XlsxReader book;
        QVERIFY(book.open(path));
        QCOMPARE(book.sheetNames(), QStringList{u"Sheet1"_s});
        const std::optional<report::SheetTable> sheet = book.readSheet(0);
        QVERIFY(sheet);
        // The sheet has a header row and one row for each of the two consignors.
        QCOMPARE(sheet->rowCount(), 3);
        QCOMPARE(sheet->text(0, 0), u"نام مشتری"_s);
        QCOMPARE(sheet->text(0, 10), u"مانده"_s);
        QCOMPARE(sheet->text(2, 0), u"حسن کشاورز"_s);
        // The mandeh is written as plain digits with no thousands separator.
        QCOMPARE(sheet->text(2, 10), u"56120"_s);
    }

    void emptySumsSayNothingToShow()
    {
        testsupport::ScriptedPrompt prompt;
        // The screen is built with no sums and empty params.
        forms::ConsignorSumsScreen screen({}, {}, u"حجره"_s);
        bool printed = false;
        screen.showReport = [&](const report::Report&) { printed = true; };
        // Clicking the report button takes the same path as F9 and gives the no-sums message
        // instead of a report.
        screen.reportButton()->click();
        QVERIFY(!printed);
        QCOMPARE(prompt.lastText(), forms::WaybillReports::noSumsMessage());
    }
};

QTEST_MAIN(TestWaybillReports)
#include "tst_waybill_reports.moc"
