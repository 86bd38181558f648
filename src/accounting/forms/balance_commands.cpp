/*
 * Runs the balance report commands. Each command asks for its parameters through a replaceable
 * std::function, builds its data with BalanceLists, StatementPrint or the credit and invoice
 * builders, and hands the report to reportSink for preview. The constructor installs dialog-backed
 * defaults for these steps. m_params refers to the caller's BalanceParams, so the answers to one
 * dialog reappear the next time it opens. dailyCredit picks the builder from the CreditMode.
 */
#include "accounting/forms/balance_commands.h"

#include "accounting/daily_credit_report.h"
#include "accounting/daily_invoices.h"
#include "accounting/forms/account_pick_dialog.h"
#include "accounting/forms/balance_list_dialog.h"
#include "accounting/statement_print.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/forms/date_range_dialog.h"

namespace accounting::forms {

using namespace Qt::StringLiterals;
using report::forms::AccountRangeChoice;

BalanceCommands::BalanceCommands(db::Books books, StatementContext context, BalanceParams& params,
                                 bool showMobile, QWidget* parent)
    : m_books(std::move(books)), m_context(std::move(context)), m_params(params), m_showMobile(showMobile),
      m_parent(parent)
{
    // These lambdas capture this, so they always use this object's books, context and parent
    // widget.
    const auto picker = [this](const AccountRange& range, bool onlyWithBalance) {
        return AccountPickDialog::pick(m_books, m_context.operatorNo, range, onlyWithBalance, m_parent);
    };
    askBalanceList = [this, picker](BalanceListRequest& request) {
        BalanceListDialog dialog(request, m_parent);
        dialog.pickAccounts = picker;
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The caller's request is overwritten only when the dialog is accepted.
        request = dialog.request();
        return true;
    };
    askAccountRange = [this](AccountRangeChoice& choice) {
        return report::forms::AccountRangeDialog::ask(choice, m_parent);
    };
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    askAccountAndDates = [this](foundation::ReportParams& p) {
        report::forms::AccountDateRangeDialog::Options options;
        options.managerFlag = m_context.managerFlag;
        return report::forms::AccountDateRangeDialog::ask(m_books, p, options, m_parent);
    };
    reportSink = defaultReportSink(parent);
}

void BalanceCommands::balanceList(BalanceListLayout layout)
{
    BalanceListRequest request = m_params.balanceList;
    // Every list dialog starts without a hand-picked list. A pick made inside the dialog reaches
    // this report through the local request.
    request.handPicked = false;
    if (!askBalanceList(request))
        return;
    m_params.balanceList = request;
    m_params.balanceList.handPicked = false; // the picked list serves the next report only
    BalanceListPrint print;
    print.layout = layout;
    print.request = request;
    print.showMobile = m_showMobile;
    const BalanceList list = BalanceLists(m_books, m_context).balanceList(request);
    reportSink(balanceListReport(list, print, m_context), ReportOutput::Preview, u"مانده معين"_s);
}

namespace {

PeriodRequest periodOf(const AccountRangeChoice& choice)
{
    PeriodRequest request;
    request.range = {choice.params.accNo, choice.params.toAccNo};
    request.fromDate = choice.params.fromDate;
    request.toDate = choice.params.toDate;
    return request;
}

} // namespace

void BalanceCommands::datedBalanceList()
{
    if (!askAccountRange(m_params.periodRange))
        return;
    PeriodRequest request = periodOf(m_params.periodRange);
    // The dated list cannot be ordered by last debit date, so that order falls back to account
    // number. This list also always passes true for onlyWithBalance.
    request.order = m_params.balanceList.order == BalanceOrder::LastDebitDate ? BalanceOrder::AccountNumber
                                                                              : m_params.balanceList.order;
    request.kind = m_params.balanceList.kind;
    const QList<PeriodBalanceRow> rows = BalanceLists(m_books, m_context).periodBalances(request, true);
    reportSink(datedBalanceReport(rows, request, m_context), ReportOutput::Preview, u"مانده معين"_s);
}

void BalanceCommands::trialBalance()
{
    if (!askAccountRange(m_params.periodRange))
        return;
    const PeriodRequest request = periodOf(m_params.periodRange);
    // Unlike the dated list, the trial balance follows the dialog's own only-with-balance choice.
    const QList<PeriodBalanceRow> rows =
        BalanceLists(m_books, m_context).periodBalances(request, m_params.periodRange.onlyWithBalance);
    reportSink(trialBalanceReport(rows, request, m_context), ReportOutput::Preview, u"تراز معين"_s);
}

void BalanceCommands::groupBalances()
{
    if (!askAccountRange(m_params.periodRange))
        return;
    // Only the account bounds are used here; the dates in the choice do not affect group balances.
    const QList<GroupBalanceRow> rows =
        BalanceLists(m_books, m_context)
            .groupBalances(m_params.periodRange.params.accNo, m_params.periodRange.params.toAccNo);
    reportSink(groupBalancesReport(rows, m_context), ReportOutput::Preview, u"مانده کل"_s);
}

void BalanceCommands::position()
{
    if (!askDates(m_params.positionDates))
        return;
    const foundation::ReportParams& d = m_params.positionDates;
    const BusinessPosition p = BalanceLists(m_books, m_context).position(d.fromDate, d.toDate);
    reportSink(positionReport(p, d.fromDate, d.toDate, m_context), ReportOutput::Preview, u"بيلان کلي"_s);
}

void BalanceCommands::partyItems(PartyItems kind)
{
    if (!askAccountAndDates(m_params.partyRange))
        return;
    StatementRequest request;
    request.accNo = m_params.partyRange.accNo;
    request.fromDate = m_params.partyRange.fromDate;
    request.toDate = m_params.partyRange.toDate;
    StatementPrint print(m_books, m_context);
    // The account number serves as the preview's title.
    reportSink(partyItemsReport(print.build(request), kind, m_context), ReportOutput::Preview, request.accNo);
}

bool BalanceCommands::askCreditRange(DailyCreditRequest& request, CreditMode mode)
{
    // The range dialog starts from fixed defaults each time, not from m_params, so nothing is kept
    // from one credit command to the next.
    AccountRangeChoice choice;
    choice.params.accNo = u"3"_s;
    choice.params.toAccNo = u"309999"_s;
    choice.params.fromDate = m_context.today;
    choice.params.toDate = u"8499/01/01"_s;
    if (!askAccountRange(choice))
        return false;
    request.range = {choice.params.accNo, choice.params.toAccNo};
    request.fromDate = choice.params.fromDate;
    // The daily invoices and the customer's day cover the from-date alone.
    const bool period = mode != CreditMode::DailyInvoices && mode != CreditMode::SmsCustomerDay;
    request.toDate = period ? choice.params.toDate : choice.params.fromDate;
    return true;
}

void BalanceCommands::dailyCredit(CreditMode mode)
{
    DailyCreditRequest request;
    if (!askCreditRange(request, mode))
        return;
    if (mode == CreditMode::DailyInvoices) {
        // The daily invoices take only the from-date, which askCreditRange has also copied into
        // toDate.
        reportSink(dailyInvoicesReport(dailyInvoices(m_books, request.range, request.fromDate),
                                       request.fromDate, m_context),
                   ReportOutput::Preview, u"فاکتور روزانه"_s);
        return;
    }
    const DailyCreditStatement statement = dailyCreditStatement(m_books, request);
    if (mode == CreditMode::SecondLayout) {
        reportSink(creditInvoicesReport(statement, m_context), ReportOutput::Preview, u"فاکتور"_s);
        return;
    }
    // Any mode other than DailyInvoices and SecondLayout gets the statement layout here.
    reportSink(dailyCreditReport(statement, request, m_context), ReportOutput::Preview, u"صورت نسيه روز"_s);
    // The earlier-debtors list opens as a second preview, and only when earlierDebtorsReport
    // returns one.
    if (const std::optional<report::Report> earlier = earlierDebtorsReport(statement, request, m_context))
        reportSink(*earlier, ReportOutput::Preview, u"مانده قبل صورت نسیه"_s);
}

} // namespace accounting::forms
