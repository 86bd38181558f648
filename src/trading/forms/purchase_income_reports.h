#pragma once

#include "accounting/statement_context.h"
#include "db/books.h"
#include "foundation/date_text.h"
#include "trading/trade_reports_purchases.h"

#include <QObject>
#include <QPointer>

#include <functional>

class QWidget;

namespace trading::forms {

// The main window's purchase and income reports (menus "خريد" and "درآمدها"): each asks its
// period, or its accounts and period, then shows its report in preview, empty or not. A dialog
// left with Esc produces nothing.
class PurchaseIncomeReports final : public QObject {
    Q_OBJECT
public:
    PurchaseIncomeReports(db::Books books, accounting::StatementContext context,
                          foundation::ReportParams& params, QWidget* parent = nullptr);

    // "خريدها براساس صاحب بار و تاريخ": the purchase list of a range of consignors.
    void purchaseList();
    // "خريدهاي بدون في": the open waybills with sales still without a price.
    void unpricedWaybills();
    // "گزارش درآمد کلي": the ledger balances of the income and expense accounts, then the summary.
    void incomeSummary();
    // "سود و زيان خريدها برحسب کالا" (per item) and the hidden "… برحسب مشتري" (per date).
    void purchaseProfit(ProfitGrouping grouping);
    // "سود و زيان برحسب صاحب بار": the commission per consignor of a range.
    void commissionByConsignor();

    // Replaceable (tests): the two dialogs and the preview.
    std::function<bool(foundation::ReportParams&)> askDates;
    std::function<bool(foundation::ReportParams&)> askAccountRange;
    std::function<void(const report::Report&)> showReport;

private:
    bool datesGiven();
    bool accountsGiven();

    db::Books m_books;
    accounting::StatementContext m_context;
    foundation::ReportParams& m_params;
    QPointer<QWidget> m_parent;
};

} // namespace trading::forms
