#include "accounting/statement_showing.h"

#include "accounting/journal.h"
#include "accounting/statement_lines.h"
#include "master/accounts.h"

namespace accounting {

StatementShowing showStatement(const db::Books& books, const StatementContext& context,
                               const StatementRequest& request)
{
    Statement statement(books, context);
    StatementPrint print(books, context);
    StatementShowing shown;
    if (statement.refuses(request.accNo)) {
        shown.printed = print.build(request); // stores nothing for such an account
        shown.printed.accName = master::Accounts(books).name(request.accNo);
        shown.printed.balanceLine =
            Journal(books).balanceLine(request.accNo, request.toDate, context.balanceLineContext()).text;
        return shown;
    }
    const QString fromDate = statement.effectiveFromDate(request);
    const qint64 before = statement.balanceBefore(request.accNo, fromDate);
    const QList<StatementLine> lines = statementLines(books, request.accNo, fromDate, request.toDate);
    shown.rows = statement.screenRows(fromDate, statement.bringsForward(fromDate) ? before : 0, lines);
    shown.printed = print.assemble(request, fromDate, request.sinceLastSettlement ? 0 : before, lines);

    // The printed rows are stored by the print itself (StatementPrint::build); only the
    // screen's rows are kept now.
    statement.storeScreenRows(shown.rows);
    return shown;
}

} // namespace accounting
