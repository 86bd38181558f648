/*
 * Asks for the parameters of the sales reports through dialog callbacks that can be replaced, and
 * turns the answers into typed parameters. The constructor installs the real dialogs. Each ask
 * writes into the ReportParams held by reference, so a dialog opens on whatever the previous
 * report left there. The fields are then checked with ReportParamsGiven before they are used. The
 * lists and the one-item report return their parameters to the caller, while itemSums builds its
 * report at once and passes it to showReport.
 */
#include "trading/forms/sales_reports.h"

#include "report/forms/account_date_range_dialog.h"
#include "report/forms/account_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "trading/forms/item_date_range_dialog.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

SalesReports::SalesReports(db::Books books, TradingState state, foundation::ReportParams& params,
                           QWidget* parent)
    : QObject(parent), m_books(std::move(books)), m_state(std::move(state)), m_params(params),
      m_parent(parent)
{
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    askAccountAndDates = [this](foundation::ReportParams& p) {
        report::forms::AccountDateRangeDialog::Options options;
        options.managerFlag = m_state.managerFlag;
        return report::forms::AccountDateRangeDialog::ask(m_books, p, options, m_parent);
    };
    askAccountRange = [this](foundation::ReportParams& p) {
        return report::forms::AccountRangeDialog::ask(p, m_parent);
    };
    // Returns nothing when the dialog is cancelled; the dates come from the shared params the
    // dialog filled, and the item number and name come from the dialog itself.
    askItemAndDates = [this](foundation::ReportParams& p) -> std::optional<OneItemParams> {
        ItemDateRangeDialog dialog(m_books, p, m_parent);
        if (dialog.exec() != QDialog::Accepted)
            return std::nullopt;
        return OneItemParams{p.fromDate, p.toDate, dialog.itemNo(), dialog.itemName()};
    };
    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, m_parent);
        preview.exec();
    };
}

std::optional<SalesListParams> SalesReports::askSalesList(SalesListMode mode, bool oneCustomer)
{
    const bool answered = oneCustomer ? askAccountAndDates(m_params) : askDates(m_params);
    // Both checks are needed: a dialog that was accepted but leaves a date or the account missing
    // still yields nothing.
    if (!answered || !given(oneCustomer ? Needs::AccountAndDates : Needs::Dates))
        return std::nullopt;
    // The account is trimmed and passed only for the one-customer list; the other lists get an
    // empty string.
    return SalesListParams{m_params.fromDate, m_params.toDate,
                           oneCustomer ? m_params.accNo.trimmed() : QString(), mode};
}

void SalesReports::itemSums()
{
    // The sums need an account range as well as the dates, so the check is AccountRangeAndDates;
    // both ends of the range are trimmed before use.
    if (!askAccountRange(m_params) || !given(Needs::AccountRangeAndDates))
        return;
    const ItemSumsParams params{m_params.fromDate, m_params.toDate, m_params.accNo.trimmed(),
                                m_params.toAccNo.trimmed()};
    showReport(itemSalesSumsReport(itemSalesSums(m_books, params), params, m_state.companyName));
}

std::optional<OneItemParams> SalesReports::askOneItem()
{
    std::optional<OneItemParams> chosen = askItemAndDates(m_params);
    // Item number 0 counts as no item chosen, even when the dialog was accepted.
    if (!chosen || chosen->itemNo == 0 || !given(Needs::Dates))
        return std::nullopt;
    return chosen;
}

} // namespace trading::forms
