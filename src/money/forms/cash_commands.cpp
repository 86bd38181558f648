/*
 * Runs the two cash-box commands of the main window. Both first ask for a date range through
 * askDates, on a ReportParams held by reference, so the dates chosen persist in the caller's
 * object between commands. askDates and reportSink are public hooks with defaults set in the
 * constructor. Either can be replaced before a command runs.
 */
#include "money/forms/cash_commands.h"

#include "money/cash_box.h"
#include "money/cash_reports.h"
#include "money/forms/cash_by_day_screen.h"
#include "report/forms/date_range_dialog.h"

namespace money::forms {

CashCommands::CashCommands(db::Books books, accounting::StatementContext context,
                           foundation::ReportParams& params, QWidget* parent)
    : m_books(std::move(books)), m_context(std::move(context)), m_params(params), m_parent(parent)
{
    // The default opens the date range dialog over m_parent; a false result cancels the command.
    askDates = [this](foundation::ReportParams& p) {
        return report::forms::DateRangeDialog::ask(p, m_parent);
    };
    reportSink = accounting::forms::defaultReportSink(parent);
}

void CashCommands::tillReport()
{
    if (!askDates(m_params))
        return;
    // The range comes from the params as the dialog left them.
    const TillFigures figures = CashBox(m_books).till(m_params.fromDate, m_params.toDate, m_context.today);
    const report::Report r = money::tillReport(figures, m_params.fromDate, m_params.toDate, m_context);
    reportSink(r, accounting::forms::ReportOutput::Preview, r.title.trimmed());
}

CashByDayScreen* CashCommands::cashDays()
{
    if (!askDates(m_params))
        return nullptr;
    auto* screen = new CashByDayScreen(m_books, m_context, m_params.fromDate, m_params.toDate, m_parent);
    // The screen gets this object's current sink, so a replaced reportSink also reaches the
    // screen's details and print output.
    screen->reportSink = reportSink;
    return screen;
}

} // namespace money::forms
