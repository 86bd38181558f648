// The purchase and income reports of the main window: each command's dialog, the reports it
// previews, a dialog left with Esc, and the menu entries driven through the main window.
#include "trading/purchase_reports_fixture.h"

#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "session/program_state.h"
#include "shell/forms/business_commands.h"
#include "shell/forms/main_window.h"
#include "shell/menu_ids.h"
#include "support/modal_dialogs.h"
#include "support/scripted_prompt.h"
#include "trading/forms/purchase_income_reports.h"
#include "ui/aedit.h"

#include <QAction>
#include <QApplication>

using namespace trading;
using namespace tradingtest;
namespace menu = shell::menu;

namespace {

// The data rows pass these values as int. run maps them back, and its default case takes
// CommissionCmd.
enum Command { PurchasesCmd, UnpricedCmd, IncomeCmd, ProfitItemCmd, ProfitDateCmd, CommissionCmd };

// Each case returns the void call directly, so exactly one command runs for each value.
void run(forms::PurchaseIncomeReports& reports, int command)
{
    switch (command) {
    case PurchasesCmd:
        return reports.purchaseList();
    case UnpricedCmd:
        return reports.unpricedWaybills();
    case IncomeCmd:
        return reports.incomeSummary();
    case ProfitItemCmd:
        return reports.purchaseProfit(ProfitGrouping::Item);
    case ProfitDateCmd:
        return reports.purchaseProfit(ProfitGrouping::Date);
    default:
        return reports.commissionByConsignor();
    }
}

accounting::StatementContext context()
{
    accounting::StatementContext c;
    c.today = Today;
    c.managerFlag = 1;
    c.businessName = u"حجره نمونه"_s;
    return c;
}

} // namespace

class TestPurchaseIncomeReports : public QObject {
    Q_OBJECT

    testsupport::TempBooks m_temp;

private slots:
    // Purchases and income lines go into books that every test here shares.
    void initTestCase()
    {
        addPurchaseYear(m_temp.books());
        addIncomeLines(m_temp.books());
    }

    void commands_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("answered");
        // The expected text is the title, the number of tables, and in parentheses the row count
        // of the first table.
        QTest::addColumn<QStringList>("shown"); // title: tables (rows of the first)
        QTest::newRow("purchases") << int(PurchasesCmd) << true
                                   << QStringList{u"ليست خريدها و ريز آنها: 3 (2)"_s};
        // After Esc, nothing is previewed.
        QTest::newRow("purchases, Esc") << int(PurchasesCmd) << false << QStringList{};
        QTest::newRow("unpriced") << int(UnpricedCmd) << true
                                  << QStringList{
                                         u"خريدهاي بدون في از تاريخ 1403/05/01 تاتاريخ 1403/05/31: 1 (1)"_s};
        // The ledger balances of 700001 to 809999 come first: 700001, 700002, 710001 and 800001
        // moved in the period, two to a row.
        QTest::newRow("income") << int(IncomeCmd) << true
                                << QStringList{u"مانده معين: 1 (2)"_s, u"جمع درآمد کلي حجره: 0 (0)"_s};
        QTest::newRow("income, Esc") << int(IncomeCmd) << false << QStringList{};
        // The same purchase-profit command gives a different title and row count for each
        // grouping.
        QTest::newRow("profit per item")
            << int(ProfitItemCmd) << true << QStringList{u"سود و زيان خريدها برحسب کالا: 1 (3)"_s};
        QTest::newRow("profit per date")
            << int(ProfitDateCmd) << true << QStringList{u"سود و زيان خريدها برحسب مشتري: 1 (2)"_s};
        QTest::newRow("commission") << int(CommissionCmd) << true
                                    << QStringList{u"درآمد برحسب صاحب بار: 1 (2)"_s};
        QTest::newRow("commission, Esc") << int(CommissionCmd) << false << QStringList{};
    }

    void commands()
    {
        QFETCH(int, command);
        QFETCH(bool, answered);
        testsupport::ScriptedPrompt prompt;
        foundation::ReportParams params;
        forms::PurchaseIncomeReports reports(m_temp.books(), context(), params);
        // What a dialog gives: the range (and the consignors 500002 to 500003), or nothing after Esc.
        const auto fill = [&](foundation::ReportParams& p) {
            // The dates are empty when the dialog is not answered. The account range is filled
            // either way, so only the return value stops the command.
            p.fromDate = answered ? u"1403/05/01"_s : QString();
            p.toDate = answered ? u"1403/05/31"_s : QString();
            p.accNo = u"500002"_s;
            p.toAccNo = u"500003"_s;
            return answered;
        };
        reports.askDates = fill;
        reports.askAccountRange = fill;
        QStringList shown;
        // tables.value(0) yields an empty table when a report has none. This gives the "0 (0)"
        // expected of the income summary's second report.
        reports.showReport = [&](const report::Report& r) {
            shown.append(r.title + u": "_s + QString::number(r.tables.size()) + u" ("_s +
                         QString::number(r.tables.value(0).rows.size()) + u")"_s);
        };
        run(reports, command);
        QTEST(shown, "shown");
        // No message may appear. If one does, its text becomes the failure message.
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.lastText()));
    }

    // "گزارش درآمد کلي" from the menu "درآمدها": the date dialog, then the two previews in turn.
    void incomeSummaryFromTheMenu()
    {
        testsupport::ModalGuard guard;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        // The manager flag is set for this menu run. The other menu test leaves it unset.
        state.managerFlag = 1;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, m_temp.books());
        w.show();
        QVERIFY(testsupport::activate(&w));
        QStringList titles;
        std::shared_ptr<bool> balances, summary;
        // The handlers are registered from the outside in. The date dialog's handler waits for the
        // first preview over the dialog, and the first preview's handler waits for the second over
        // it. Each is registered before the key or reject that opens the next window.
        auto dates = testsupport::whenModal([&](QWidget* window) {
            auto* d = testsupport::as<report::forms::DateRangeDialog>(window);
            d->fromBox()->setText(u"1403/05/01"_s);
            d->toBox()->setText(u"1403/05/31"_s);
            balances = testsupport::whenModal(
                [&](QWidget* first) {
                    titles.append(testsupport::as<report::ReportPreview>(first)->windowTitle());
                    summary = testsupport::whenModal(
                        [&](QWidget* second) {
                            titles.append(testsupport::as<report::ReportPreview>(second)->windowTitle());
                            testsupport::as<report::ReportPreview>(second)->reject();
                        },
                        first);
                    testsupport::as<report::ReportPreview>(first)->reject();
                },
                d);
            // F2 accepts the dates. The two previews then open in turn and are rejected.
            testsupport::pressIn(d, Qt::Key_F2);
        });
        w.menuItem(menu::IncomeSummary)->trigger();
        QTRY_VERIFY(*dates);
        // QTRY waits until both previews have shown their titles, in order.
        QTRY_COMPARE(titles, (QStringList{u"مانده معين"_s, u"جمع درآمد کلي حجره"_s}));
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.lastText()));
    }

    // The purchase list from the menu "خريد": the account range dialog, then the preview.
    void purchaseListFromTheMenu()
    {
        testsupport::ModalGuard guard;
        testsupport::ScriptedPrompt prompt;
        session::ProgramState state;
        shell::MainWindow w(state);
        shell::InstallBusinessCommands(w, state, m_temp.books());
        w.show();
        QVERIFY(testsupport::activate(&w));
        QString title;
        std::shared_ptr<bool> preview;
        // Both account boxes are set to 500003, so the preview lists a single consignor's
        // purchases for the month.
        auto range = testsupport::whenModal([&](QWidget* window) {
            auto* d = testsupport::as<report::forms::AccountRangeDialog>(window);
            d->fromAccBox()->setText(u"500003"_s);
            d->toAccBox()->setText(u"500003"_s);
            d->fromBox()->setText(u"1403/05/01"_s);
            d->toBox()->setText(u"1403/05/31"_s);
            preview = testsupport::whenModal(
                [&](QWidget* shown) {
                    title = shown->windowTitle();
                    testsupport::as<report::ReportPreview>(shown)->reject();
                },
                d);
            testsupport::pressIn(d, Qt::Key_F2);
        });
        w.menuItem(menu::PurchasesOfConsignor)->trigger();
        QTRY_VERIFY(*range);
        // QTRY waits until the preview opened from the dialog has been seen.
        QTRY_COMPARE(title, u"ليست خريدها و ريز آنها"_s);
        QVERIFY2(prompt.messages().isEmpty(), qPrintable(prompt.lastText()));
    }
};

QTEST_MAIN(TestPurchaseIncomeReports)
#include "tst_purchase_income_reports.moc"
