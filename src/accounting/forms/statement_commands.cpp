/*
 * Runs the main window's four statement commands. Each one first asks through a replaceable
 * function member: account and dates for one statement, or an account range for the bulk print. It
 * writes the answers into the StatementParams the main window owns, so the next dialog opens on
 * them. It then builds a StatementScreen, sends a built printout to reportSink in preview, or
 * prints one banded statement per account of the range. The constructor installs the default
 * dialogs, sink and printer, and tests may replace them afterwards. request() reads m_params, so
 * it is only meaningful after ask() has filled them.
 */
#include "accounting/forms/statement_commands.h"

#include "accounting/forms/account_pick_dialog.h"
#include "accounting/forms/statement_screen.h"
#include "accounting/statement_print.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/report_preview.h"

#include <QPrinter>
#include <QProgressDialog>

#include <memory>

namespace accounting::forms {

using namespace Qt::StringLiterals;
using report::forms::AccountDateRangeDialog;
using report::forms::AccountRangeChoice;
using report::forms::AccountRangeDialog;

StatementCommands::StatementCommands(db::Books books, StatementContext context, StatementParams& params,
                                     QWidget* parent)
    : m_books(std::move(books)), m_context(std::move(context)), m_params(params), m_parent(parent)
{
    // Edits p.range and p.sinceLastSettlement in place, offering the since-last-settlement check
    // box with its last value.
    askAccountAndDates = [this](StatementParams& p) {
        AccountDateRangeDialog::Options options;
        options.offerSinceLastSettlement = true;
        options.sinceLastSettlement = p.sinceLastSettlement;
        return AccountDateRangeDialog::ask(m_books, p.range, options, m_parent, &p.sinceLastSettlement);
    };
    // "انتخاب حساب (F6)": the operator's hand-picked accounts instead of the range.
    askAccountRange = [this](AccountRangeChoice& choice) {
        // The picker gets the range and balance flag as they stand in the dialog when F6 is
        // pressed, and picks for this operator.
        return AccountRangeDialog::ask(choice, m_parent, [this](const AccountRangeChoice& current) {
            return AccountPickDialog::pick(m_books, m_context.operatorNo,
                                           {current.params.accNo, current.params.toAccNo},
                                           current.onlyWithBalance, m_parent);
        });
    };
    reportSink = defaultReportSink(parent);
    // Both lambdas hold the same printer through the shared_ptr. The settings chosen in
    // choosePrinterOnce are therefore the ones printOnChosenPrinter prints with, and the printer
    // lives as long as either function does.
    auto printer = std::make_shared<QPrinter>();
    choosePrinterOnce = [this, printer] { return choosePrinter(*printer, m_parent); };
    printOnChosenPrinter = [printer](const report::Report& r) { report::printReport(r, *printer); };
}

// Copies only the single-statement fields; onlyWithBalance and toAccNo belong to the bulk print
// and are left out.
StatementRequest StatementCommands::request() const
{
    StatementRequest r;
    r.accNo = m_params.range.accNo;
    r.fromDate = m_params.range.fromDate;
    r.toDate = m_params.range.toDate;
    r.sinceLastSettlement = m_params.sinceLastSettlement;
    r.layout = m_params.layout;
    return r;
}

bool StatementCommands::ask(StatementLayout layout)
{
    // The layout is stored before the dialog, so it stays the remembered layout even when the
    // dialog is cancelled.
    m_params.layout = layout;
    // An empty account number counts as a cancel, as does the dialog returning false.
    if (!askAccountAndDates(m_params) || m_params.range.accNo.isEmpty())
        return false;
    // An account the context refuses ends the command like a cancel.
    return !Statement(m_books, m_context).refuses(m_params.range.accNo);
}

StatementScreen* StatementCommands::personStatement()
{
    if (!ask(StatementLayout::Detailed))
        return nullptr;
    // The screen is parented to the main window but not shown; the caller hosts it.
    auto* screen = new StatementScreen(m_books, m_context, request(), m_parent);
    // When F11 moves the screen to another request, the remembered account, dates and flag follow
    // it; the layout is left alone. The lambda captures this, so the commands object has to
    // outlive the screen.
    screen->requestChanged = [this](const StatementRequest& r) {
        m_params.range.accNo = r.accNo;
        m_params.range.fromDate = r.fromDate;
        m_params.range.toDate = r.toDate;
        m_params.sinceLastSettlement = r.sinceLastSettlement;
    };
    // A copy of the current sink, so a sink replaced before this call also reaches the screen's
    // printout.
    screen->reportSink = reportSink;
    return screen;
}

void StatementCommands::dayTotalsStatement()
{
    if (!ask(StatementLayout::DayTotals))
        return;
    StatementPrint print(m_books, m_context);
    // The day-totals layout goes to the graphical report; the plain one below goes to the banded
    // report.
    reportSink(print.graphicalReport(print.build(request())), ReportOutput::Preview, m_params.range.accNo);
}

void StatementCommands::plainStatement()
{
    if (!ask(StatementLayout::Plain))
        return;
    StatementPrint print(m_books, m_context);
    reportSink(print.bandedReport(print.build(request())), ReportOutput::Preview, m_params.range.accNo);
}

int StatementCommands::bulkStatements()
{
    // The range dialog opens on the last range and balance flag; handPicked starts false.
    AccountRangeChoice choice;
    choice.params = m_params.range;
    choice.onlyWithBalance = m_params.onlyWithBalance;
    if (!askAccountRange(choice))
        return 0;
    // The range and flag are remembered only once the dialog is confirmed.
    m_params.range = choice.params;
    m_params.onlyWithBalance = choice.onlyWithBalance;

    BulkStatementRequest bulk;
    bulk.fromAccNo = choice.params.accNo;
    bulk.toAccNo = choice.params.toAccNo;
    bulk.handPicked = choice.handPicked;
    bulk.onlyWithBalance = choice.onlyWithBalance;
    bulk.fromDate = choice.params.fromDate;
    bulk.toDate = choice.params.toDate;
    // The bulk print uses whichever layout the last single statement stored, Plain at startup.
    bulk.layout = m_params.layout;
    StatementPrint print(m_books, m_context);
    const QStringList accounts = print.bulkAccounts(bulk);
    // No account to print returns 0 without asking for a printer; a declined printer choice also
    // returns 0.
    if (accounts.isEmpty() || !choosePrinterOnce())
        return 0;

    // The bar runs from 0 to the number of accounts. Window-modal blocks the parent, and the
    // dialog appears only when the print lasts longer than 500 ms.
    QProgressDialog progress(u"چاپ صورتحساب ها"_s, u"انصراف"_s, 0, int(accounts.size()), m_parent);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    int printed = 0;
    for (const QString& accNo : accounts) {
        // Cancel is checked before each account, so a statement already started is printed whole.
        if (progress.wasCanceled())
            break;
        // sinceLastSettlement is not set here, so each account's statement gets the request's
        // default.
        StatementRequest r;
        r.accNo = accNo;
        r.fromDate = bulk.fromDate;
        r.toDate = bulk.toDate;
        r.layout = bulk.layout;
        printOnChosenPrinter(print.bandedReport(print.build(r)));
        // Counts finished statements only: with 5 accounts and a cancel after the second, the loop
        // stops at the third and 2 is returned.
        progress.setValue(++printed);
    }
    return printed;
}

} // namespace accounting::forms
