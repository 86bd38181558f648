#pragma once

#include "accounting/balance_reports.h"
#include "accounting/daily_credit.h"
#include "accounting/forms/report_output.h"
#include "accounting/statement_context.h"
#include "db/books.h"
#include "report/forms/account_range_dialog.h"

#include <functional>

class QWidget;

namespace accounting::forms {

// What the balance commands keep from one dialog to the next.
struct BalanceParams {
    BalanceListRequest balanceList;
    report::forms::AccountRangeChoice periodRange; // dated list, trial balance, group balances
    foundation::ReportParams positionDates;
    foundation::ReportParams partyRange;
};

// The daily credit statement's entries: the statement itself (Ctrl+K), the second layout used as
// invoice and delivery note, and the two that hand their range to the SMS picker (SmsBalances,
// SmsCustomerDay; see sms/forms/sms_commands.h).
enum class CreditMode {
    Statement = 0,
    DailyInvoices = 1,
    SmsBalances = 2,
    SmsCustomerDay = 3,
    SecondLayout = 4
};

// The main window's balance and check commands: each asks its dialog, builds the report and hands
// it to the report sink (preview with print, PDF and spreadsheet).
class BalanceCommands {
public:
    BalanceCommands(db::Books books, StatementContext context, BalanceParams& params, bool showMobile,
                    QWidget* parent);

    void balanceList(BalanceListLayout layout); // "مانده معين" (banded), "مانده معین جدید" (graphical)
    void datedBalanceList();                    // "مانده معين با تاريخ"
    void trialBalance();                        // "تراز معين"
    void groupBalances();                       // "مانده کل"
    void position();                            // "بيلان کلي"
    void partyItems(PartyItems kind); // "لیست بدهکاریهای شخص" / "لیست بستانکارهای شخص"
    void dailyCredit(CreditMode mode); // "صورت نسیه روز" and the second layout
    // The range and dates the SMS picker is handed in modes 2 and 3; false when cancelled.
    bool askCreditRange(DailyCreditRequest& request, CreditMode mode);

    // Replaceable steps (tests).
    std::function<bool(BalanceListRequest&)> askBalanceList;
    std::function<bool(report::forms::AccountRangeChoice&)> askAccountRange;
    std::function<bool(foundation::ReportParams&)> askDates;
    std::function<bool(foundation::ReportParams&)> askAccountAndDates;
    ReportSink reportSink;

private:
    db::Books m_books;
    StatementContext m_context;
    BalanceParams& m_params;
    bool m_showMobile;
    QWidget* m_parent;
};

} // namespace accounting::forms
