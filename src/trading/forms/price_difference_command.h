#pragma once

#include "accounting/forms/statement_commands.h"
#include "accounting/statement_context.h"
#include "db/books.h"

#include <functional>

class QWidget;

namespace accounting::forms {
class StatementScreen;
}

namespace trading::forms {

// "تفاوت فی بارنامه و فی فروش": the account and dates dialog with its "نمايش از آخرين تسويه حساب"
// box, then the statement screen of the consignor's price differences (caption "صورتحساب", object
// name `FSooratHesabFiBarnameh`): printing, a new statement (F11) and the jump to each sale's
// receipt work as on the statement screen.
class PriceDifferenceCommand {
public:
    PriceDifferenceCommand(db::Books books, accounting::StatementContext context,
                           accounting::forms::StatementParams& params, QWidget* parent);

    // The screen, not yet shown (the caller hosts it); null when the dialog was left or the account
    // may not be seen.
    accounting::forms::StatementScreen* open();

    // Replaceable (tests): the dialog.
    std::function<bool(accounting::forms::StatementParams&)> askAccountAndDates;

private:
    db::Books m_books;
    accounting::StatementContext m_context;
    accounting::forms::StatementParams& m_params;
    QWidget* m_parent;
};

} // namespace trading::forms
