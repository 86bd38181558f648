#include "accounting/statement_showing.h"

#include "accounting/journal.h"
#include "accounting/statement_lines.h"
#include "accounting/statement_print.h"
#include "master/accounts.h"

namespace accounting {

StatementShowing showStatement(const db::Books& books, const StatementContext& context,
                               const StatementRequest& request)
{
    Statement statement(books, context);
    StatementShowing shown;
    shown.accName = master::Accounts(books).name(request.accNo);
    if (statement.refuses(request.accNo)) {
        shown.balanceLine =
            Journal(books).balanceLine(request.accNo, request.toDate, context.balanceLineContext()).text;
        return shown;
    }
    const QString fromDate = statement.effectiveFromDate(request);
    // The balance before the range is read only when the screen brings it forward.
    const qint64 before =
        statement.bringsForward(fromDate) ? statement.balanceBefore(request.accNo, fromDate) : 0;
    shown.rows = statement.screenRows(fromDate, before,
                                      statementLines(books, request.accNo, fromDate, request.toDate));
    shown.balanceLine = statementBalanceLine(books, context, request.accNo, request.toDate);
    return shown;
}

} // namespace accounting
