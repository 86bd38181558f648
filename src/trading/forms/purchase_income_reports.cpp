/*
 * Runs the purchase and income reports from one shared set of report parameters. Each public
 * method first asks for a period or an account range through a replaceable dialog, stops when the
 * parameters come back incomplete, then computes the data and passes the built report to the
 * replaceable preview. The dialogs edit the shared parameters in place, so each report starts from
 * the values the previous one left.
 */
#include "trading/forms/purchase_income_reports.h"

#include "accounting/balance_lists.h"
#include "accounting/balance_reports.h"
#include "master/accounts.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "trading/trade_reports_income.h"

using namespace Qt::StringLiterals;

namespace trading::forms {

PurchaseIncomeReports::PurchaseIncomeReports(db::Books books, accounting::StatementContext context,
                                             foundation::ReportParams& params, QWidget* parent)
    : QObject(parent), m_books(std::move(books)), m_context(std::move(context)), m_params(params),
      m_parent(parent)
{
    // The defaults are the two range dialogs, parented to the window, and a modal preview that
    // returns only once it is closed.
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    askAccountRange = [this](foundation::ReportParams& p) {
        return report::forms::AccountRangeDialog::ask(p, m_parent);
    };
    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, m_parent);
        preview.exec();
    };
}

// A dialog closed with Esc empties its parameters: then nothing is produced.
bool PurchaseIncomeReports::datesGiven()
{
    // With the Dates need, only the period has to be filled; accountsGiven below also demands the
    // account range.
    return askDates(m_params) && foundation::ReportParamsGiven(m_params, foundation::ReportNeeds::Dates);
}

bool PurchaseIncomeReports::accountsGiven()
{
    return askAccountRange(m_params) &&
           foundation::ReportParamsGiven(m_params, foundation::ReportNeeds::AccountRangeAndDates);
}

void PurchaseIncomeReports::purchaseList()
{
    if (!accountsGiven())
        return;
    // Account numbers are trimmed here, so spaces around what was typed do not reach the query or
    // the header.
    const PurchaseReportParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(),
                                      m_params.toAccNo.trimmed()};
    // A consignor name is looked up only when the range is a single account (for example 1203 to
    // 1203); a real range leaves the header name empty.
    const QString name =
        params.fromAccNo == params.toAccNo ? master::Accounts(m_books).name(params.fromAccNo) : QString();
    showReport(
        purchaseListReport(trading::purchaseList(m_books, params), params, name, m_context.businessName));
}

void PurchaseIncomeReports::unpricedWaybills()
{
    if (!datesGiven())
        return;
    showReport(unpricedWaybillsReport(unpricedOpenWaybills(m_books, m_params.fromDate, m_params.toDate),
                                      m_params.fromDate, m_params.toDate, m_context.businessName));
}

void PurchaseIncomeReports::incomeSummary()
{
    if (!datesGiven())
        return;
    // Two previews appear in turn: first the ledger balances of the IncomeFromAccount to
    // IncomeToAccount range, then, once that one is closed, the trading income summary of the same
    // period.
    accounting::PeriodRequest ledger;
    ledger.range = {IncomeFromAccount, IncomeToAccount};
    ledger.fromDate = m_params.fromDate;
    ledger.toDate = m_params.toDate;
    const QList<accounting::PeriodBalanceRow> rows =
        accounting::BalanceLists(m_books, m_context).periodBalances(ledger, true);
    showReport(accounting::datedBalanceReport(rows, ledger, m_context));
    showReport(incomeSummaryReport(trading::incomeSummary(m_books, m_params.fromDate, m_params.toDate),
                                   m_params.fromDate, m_params.toDate, m_context.businessName));
}

void PurchaseIncomeReports::purchaseProfit(ProfitGrouping grouping)
{
    if (!datesGiven())
        return;
    // The grouping goes to both the computation and the report, so the report's layout matches the
    // rows it receives.
    showReport(
        purchaseProfitReport(trading::purchaseProfit(m_books, grouping, m_params.fromDate, m_params.toDate),
                             grouping, m_params.fromDate, m_params.toDate, m_context.businessName));
}

void PurchaseIncomeReports::commissionByConsignor()
{
    if (!accountsGiven())
        return;
    // The same trimmed range as the purchase list, but with no name lookup for a single consignor.
    const CommissionParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(),
                                  m_params.toAccNo.trimmed()};
    showReport(
        commissionReport(trading::commissionByConsignor(m_books, params), params, m_context.businessName));
}

} // namespace trading::forms
