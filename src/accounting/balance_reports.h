#pragma once

#include "accounting/balance_lists.h"
#include "accounting/statement_print.h"
#include "report/report.h"

namespace accounting {

// The two layouts of the balance list.
enum class BalanceListLayout { Graphical, Banded };

struct BalanceListPrint {
    BalanceListLayout layout = BalanceListLayout::Graphical;
    BalanceListRequest request;
    bool showMobile = false; // the configuration's IsShowMobileMoein
};

// "گزارش مانده معین" (graphical) or "گزارش مانده معين " (banded) of a balance list.
report::Report balanceListReport(const BalanceList& list, const BalanceListPrint& print,
                                 const StatementContext& context);
// The dated balance list in two side-by-side column sets with the totals of its rows.
report::Report datedBalanceReport(const QList<PeriodBalanceRow>& rows, const PeriodRequest& request,
                                  const StatementContext& context);
// "تراز معين": turnover and balance per account, with the totals row.
report::Report trialBalanceReport(const QList<PeriodBalanceRow>& rows, const PeriodRequest& request,
                                  const StatementContext& context);
// " بيلان و مانده حسابهاي کل".
report::Report groupBalancesReport(const QList<GroupBalanceRow>& rows, const StatementContext& context);
// "بيلان حجره".
report::Report positionReport(const BusinessPosition& position, const QString& fromDate,
                              const QString& toDate, const StatementContext& context);

// One party's open items: the rows of its printed statement that carry a debit (debts) or a
// credit (credits), each with its running balance.
enum class PartyItems { Debts, Credits };
QList<PrintedStatementRow> partyItemRows(const PrintedStatement& statement, PartyItems kind);
report::Report partyItemsReport(const PrintedStatement& statement, PartyItems kind,
                                const StatementContext& context);

} // namespace accounting
