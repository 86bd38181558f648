#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/statement.h"
#include "db/books.h"
#include "report/forms/account_range_dialog.h"

#include <functional>

class QWidget;

namespace accounting::forms {

class StatementScreen;

// The statement parameters kept from one dialog to the next (`ReportFromDate`, `ReportToDate`,
// `ReportAccNo`, `ReportToAccNo`, `SinceLastSettlement`, `StatementLayout`: Plain when the program
// starts). The main window owns one and hands it to the commands.
struct StatementParams {
    foundation::ReportParams range;
    bool sinceLastSettlement = false;
    StatementLayout layout = StatementLayout::Plain;
    bool onlyWithBalance = false; // of the bulk print
};

// The statement commands of the main window:
//   "صورتحساب شخص" (N64, Ctrl+W) and "صورتحساب " (MenuItem3 of BB7's pop-up): personStatement;
//   "صورتحساب جمع روز" (MenuItem4): dayTotalsStatement;
//   "صورتحساب شخص ( 2 )" (N236) and "صورت حساب 2 " (N189): plainStatement;
//   "چاپ صورتحساب روز" (N148) and "چاپ صورت حساب روز" (N218): bulkStatements.
// The main window refuses N64/MenuItem3 itself while a direct-sale or out-of-town invoice window is
// open ("فرم فروش مستقيم باز مي باشد و شما قادر به باز کردن اين فرم نيستيد").
class StatementCommands {
public:
    StatementCommands(db::Books books, StatementContext context, StatementParams& params, QWidget* parent);

    // Layout 2: the dialog, then the statement screen (not yet shown; the caller hosts it). Null
    // when the dialog was cancelled or the account may not be seen.
    StatementScreen* personStatement();
    // Layout 1: the dialog, then the graphical printout with a row per day, in preview.
    void dayTotalsStatement();
    // Layout 0: the dialog, then the banded printout in preview.
    void plainStatement();
    // The range dialog, the printer once, then the banded statement of every account of the range
    // that moved to its debit in the period, printed without preview. Returns how many.
    int bulkStatements();

    // Replaceable steps (tests): the two dialogs, the reports' destination, and the printer of the
    // bulk print (chosen once, then one report after another).
    std::function<bool(StatementParams&)> askAccountAndDates;
    std::function<bool(report::forms::AccountRangeChoice&)> askAccountRange;
    ReportSink reportSink;
    std::function<bool()> choosePrinterOnce;
    std::function<void(const report::Report&)> printOnChosenPrinter;

private:
    bool ask(StatementLayout layout);
    StatementRequest request() const;

    db::Books m_books;
    StatementContext m_context;
    StatementParams& m_params;
    QWidget* m_parent;
};

} // namespace accounting::forms
