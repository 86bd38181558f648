/*
 * Builds the consignor price-difference statement screen. The constructor installs a default
 * account-and-dates dialog, and open() runs it, turns the answer into a detailed statement request
 * and gives the screen a loader that computes price differences instead of the ordinary statement.
 * The shared parameters seed the dialog and are written back whenever the screen's request
 * changes, so the next run starts from the last choice.
 */
#include "trading/forms/price_difference_command.h"

#include "accounting/forms/statement_screen.h"
#include "report/forms/account_date_range_dialog.h"
#include "trading/price_differences.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

PriceDifferenceCommand::PriceDifferenceCommand(db::Books books, accounting::StatementContext context,
                                               accounting::forms::StatementParams& params, QWidget* parent)
    : m_books(std::move(books)), m_context(std::move(context)), m_params(params), m_parent(parent)
{
    // The default dialog offers the since-last-settlement box, starts it from the parameters, and
    // writes the user's answer back into them through the last argument.
    askAccountAndDates = [this](accounting::forms::StatementParams& p) {
        report::forms::AccountDateRangeDialog::Options options;
        options.managerFlag = m_context.managerFlag;
        options.offerSinceLastSettlement = true;
        options.sinceLastSettlement = p.sinceLastSettlement;
        return report::forms::AccountDateRangeDialog::ask(m_books, p.range, options, m_parent,
                                                          &p.sinceLastSettlement);
    };
}

accounting::forms::StatementScreen* PriceDifferenceCommand::open()
{
    // A cancelled dialog, or an account left blank or made only of spaces, yields no screen.
    if (!askAccountAndDates(m_params) || m_params.range.accNo.trimmed().isEmpty())
        return nullptr;
    accounting::StatementRequest request;
    request.accNo = m_params.range.accNo.trimmed();
    request.fromDate = m_params.range.fromDate;
    request.toDate = m_params.range.toDate;
    request.sinceLastSettlement = m_params.sinceLastSettlement;
    request.layout = accounting::StatementLayout::Detailed;
    // The refusal is checked before anything is built, so an account the context may not see never
    // gets a window.
    if (accounting::Statement(m_books, m_context).refuses(request.accNo))
        return nullptr;
    // The loader captures copies of the books and context rather than this command, so the screen
    // keeps working after the command is gone.
    auto* screen = new accounting::forms::StatementScreen(
        m_books, m_context, request, m_parent,
        [books = m_books, context = m_context](const accounting::StatementRequest& r) {
            return priceDifferenceStatement(books, context, r);
        });
    screen->setObjectName(u"FSooratHesabFiBarnameh"_s);
    // The parameters outlive this command (the main window keeps them); the screen may not.
    screen->requestChanged = [params = &m_params](const accounting::StatementRequest& r) {
        params->range.accNo = r.accNo;
        params->range.fromDate = r.fromDate;
        params->range.toDate = r.toDate;
        params->sinceLastSettlement = r.sinceLastSettlement;
    };
    return screen;
}

} // namespace trading::forms
