/*
 * Builds what the statement screen shows for one request and writes nothing. The account's name is
 * always filled in. When the statement refuses the account, only the journal's balance line on the
 * to-date is added and the rows stay empty. Otherwise the rows and the balance line both come from
 * a single reading of the account's lines, from the effective from-date to the to-date.
 */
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
    // One pass over the account's lines gives the rows, the balance brought forward and the
    // balance of the balance line.
    const StatementReading read = readStatement(books, request.accNo, fromDate, request.toDate);
    // When the statement brings nothing forward from the from-date, the rows start from zero
    // instead of from the balance read before it.
    const qint64 before = statement.bringsForward(fromDate) ? read.balanceBefore : 0;
    shown.rows = statement.screenRows(fromDate, before, read.lines);
    shown.balanceLine =
        statementBalanceLine(books, context, request.accNo, request.toDate, read.balanceAtEnd, shown.accName);
    return shown;
}

} // namespace accounting
