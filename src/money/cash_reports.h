#pragma once

#include "accounting/statement_context.h"
#include "money/cash_box.h"
#include "report/report.h"

namespace money {

// " گزارش روزانه دخل و صندوق ": the till of a date range, receipts, payments, what is left in
// the box, then the cheques and the safe.
report::Report tillReport(const TillFigures& figures, const QString& fromDate, const QString& toDate,
                          const accounting::StatementContext& context);

// "گزارش کلي صندوق": the cash box day by day with each day's and the running balance.
report::Report cashDaysReport(const QList<CashDay>& days, const QString& fromDate, const QString& toDate,
                              const accounting::StatementContext& context);

} // namespace money
