/*
 * Runs the main window's out-of-town reports. Each entry asks for its parameters through a
 * replaceable function and builds the report from OutOfTownInvoices. The constructor installs the
 * default date dialogs, preview and printer choice, each parented to m_parent; tests may assign
 * other functions afterwards. m_params refers to the caller's object, so the dates and account
 * typed here stay there for the next report.
 */
#include "trading/forms/out_of_town_reports.h"

#include "report/forms/account_date_range_dialog.h"
#include "report/forms/date_range_dialog.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/forms/trade_screens.h"
#include "trading/out_of_town.h"

namespace trading::forms {

OutOfTownReports::OutOfTownReports(db::Books books, TradingState state, foundation::ReportParams& params,
                                   int managerFlag, QWidget* parent)
    : QObject(parent), m_books(std::move(books)), m_state(std::move(state)), m_params(params),
      m_parent(parent)
{
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    askBuyerAndDates = [this, managerFlag](foundation::ReportParams& p) {
        report::forms::AccountDateRangeDialog::Options options;
        options.managerFlag = managerFlag;
        return report::forms::AccountDateRangeDialog::ask(m_books, p, options, m_parent);
    };
    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, m_parent);
        preview.exec();
    };
    // An empty print function from here makes printTruckSheets stop with 0.
    choosePrinter = [this] { return ChoosePrinter(m_parent); };
}

void OutOfTownReports::allBuyers()
{
    // Both an accepted dialog and filled dates are needed; if either fails, no report is built.
    if (!askDates(m_params) || !foundation::ReportParamsGiven(m_params, foundation::ReportNeeds::Dates))
        return;
    showReport(OutOfTownInvoices(m_books, m_state).invoiceList(m_params.fromDate, m_params.toDate));
}

void OutOfTownReports::oneBuyer()
{
    if (!askBuyerAndDates(m_params) ||
        !foundation::ReportParamsGiven(m_params, foundation::ReportNeeds::AccountAndDates))
        return;
    showReport(
        OutOfTownInvoices(m_books, m_state).invoiceList(m_params.fromDate, m_params.toDate, m_params.accNo));
}

int OutOfTownReports::printTruckSheets()
{
    if (!askBuyerAndDates(m_params))
        return 0;
    const OutOfTownInvoices invoices(m_books, m_state);
    // The printer is asked for only after at least one invoice number is found, so an empty range
    // returns 0 without opening a printer dialog.
    const QList<int> numbers = invoices.numbersOf(m_params.accNo, m_params.fromDate, m_params.toDate);
    if (numbers.isEmpty())
        return 0;
    const std::function<bool(const report::Report&)> print = choosePrinter();
    if (!print)
        return 0;
    int printed = 0;
    // Each invoice prints on its own. A failed print is not counted and does not stop the rest, so
    // 3 numbers with one failure return 2.
    for (const int number : numbers) {
        if (print(invoices.truckSheet(number)))
            ++printed;
    }
    return printed;
}

} // namespace trading::forms
