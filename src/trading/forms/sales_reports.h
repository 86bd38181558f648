#pragma once

#include "db/books.h"
#include "foundation/date_text.h"
#include "trading/trade_reports_items.h"
#include "trading/trade_reports_sales.h"
#include "trading/trading_state.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

class QWidget;

namespace trading::forms {

// The sales reports of the main window: each asks its parameters in a small dialog. The sales
// lists and the sales of one item then open in their grid windows (the shell shows them); the
// sums per item go to the preview. A dialog left with Esc produces nothing.
class SalesReports final : public QObject {
    Q_OBJECT
public:
    SalesReports(db::Books books, TradingState state, foundation::ReportParams& params,
                 QWidget* parent = nullptr);

    // "فروشهاي نسيه", "فروشهاي نقد", "کل فروشها", "فروشهاي نسيه بدون في" ask a period;
    // "فروش براساس مشتري" (`oneCustomer`) a customer too. Nothing when the dialog was left.
    std::optional<SalesListParams> askSalesList(SalesListMode mode, bool oneCustomer);
    // "سرجمع فروشها": the sales of a range of consignors' waybills summed per item, in preview.
    void itemSums();
    // "فروش يک کالا": the item and the period; nothing when the dialog was left.
    std::optional<OneItemParams> askOneItem();

    // Replaceable (tests): the dialogs and the preview.
    std::function<bool(foundation::ReportParams&)> askDates;
    std::function<bool(foundation::ReportParams&)> askAccountAndDates;
    std::function<bool(foundation::ReportParams&)> askAccountRange;
    std::function<std::optional<OneItemParams>(foundation::ReportParams&)> askItemAndDates;
    std::function<void(const report::Report&)> showReport;

private:
    using Needs = foundation::ReportNeeds;
    bool given(Needs needs) const { return foundation::ReportParamsGiven(m_params, needs); }

    db::Books m_books;
    TradingState m_state;
    foundation::ReportParams& m_params;
    QPointer<QWidget> m_parent;
};

} // namespace trading::forms
