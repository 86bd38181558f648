#pragma once

#include "accounting/statement.h"
#include "accounting/statement_print.h"

namespace accounting {

// What the statement screen shows for a request.
struct StatementShowing {
    QList<StatementRow> rows; // the screen's rows; empty for an account the user may not see
    QString accName;
    QString balanceLine; // the account's balance line on the to-date, as the printout has it
};

// The statement screen's showing: the journal read once and the screen rows made from its lines,
// with the account's name and balance line. Nothing is written: the screen's work table
// `ac_t_nn$SooratHesab` gets its rows when they leave the screen (Statement::storeScreenRows, on
// print and spreadsheet), and the print rebuilds `SooratHesab` itself, so showing a statement
// needs no write lock and no disk flush.
// A showing made elsewhere than from the account's journal (the price differences of a
// consignor's sales), which brings its own printout.
struct PrintedShowing : StatementShowing {
    PrintedStatement printed;
};

StatementShowing showStatement(const db::Books& books, const StatementContext& context,
                               const StatementRequest& request);

} // namespace accounting
