#pragma once

#include "accounting/statement.h"
#include "accounting/statement_print.h"

namespace accounting {

// What the statement screen shows for a request.
struct StatementShowing {
    QList<StatementRow> rows; // the screen's rows; empty for an account the user may not see
    PrintedStatement printed; // the printed rows made along with them; name and balance line always
};

// The statement screen's showing: the journal read once, the screen rows and the printed rows of the
// request's layout made from the same lines, and the screen's rows written to `ac_t_nn$SooratHesab`
// for the operator. `SooratHesab` is left to the print, which rebuilds it every time. An account the
// user may not see writes nothing.
StatementShowing showStatement(const db::Books& books, const StatementContext& context,
                               const StatementRequest& request);

} // namespace accounting
