#pragma once

#include "accounting/forms/report_output.h"
#include "accounting/statement_context.h"
#include "db/books.h"
#include "foundation/date_text.h"

#include <functional>

class QWidget;

namespace money::forms {

class CashByDayScreen;

// The cash-box commands of the main window:
//   "گزارش صندوق" (N75) and "گزارش صندوق روز" (N175 of BB13's pop-up): tillReport;
//   "گزارش صندوق روز به روز" (N234) and N176 of the same pop-up: cashDays.
class CashCommands {
public:
    CashCommands(db::Books books, accounting::StatementContext context, foundation::ReportParams& params,
                 QWidget* parent);

    // The date dialog, then " گزارش روزانه دخل و صندوق " of the range in preview.
    void tillReport();
    // The date dialog, then the day-by-day screen (not yet shown; the caller hosts it); null when
    // the dialog was cancelled.
    CashByDayScreen* cashDays();

    std::function<bool(foundation::ReportParams&)> askDates;
    accounting::forms::ReportSink reportSink;

private:
    db::Books m_books;
    accounting::StatementContext m_context;
    foundation::ReportParams& m_params;
    QWidget* m_parent;
};

} // namespace money::forms
