#pragma once

#include "accounting/daily_credit.h"
#include "accounting/statement_context.h"
#include "report/report.h"

#include <optional>

namespace accounting {

// "صورت نسيه روز ": every customer's header line and detail rows, then the summary block.
report::Report dailyCreditReport(const DailyCreditStatement& statement, const DailyCreditRequest& request,
                                 const StatementContext& context);
// "مانده قبل صورت نسیه": the customers who owe from before; nothing when there are none or when
// the statement itself has no customer.
std::optional<report::Report> earlierDebtorsReport(const DailyCreditStatement& statement,
                                                   const DailyCreditRequest& request,
                                                   const StatementContext& context);
// The second layout, printed as invoice and delivery note: per customer the business name, its
// account, name, the period's credit and total, then its rows.
report::Report creditInvoicesReport(const DailyCreditStatement& statement, const StatementContext& context);

} // namespace accounting
