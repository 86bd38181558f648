#pragma once

#include "trading/forms/sales_grid_window.h"
#include "trading/trade_reports_items.h"

namespace trading::forms {

// The sales of one item in a period, by waybill, in a grid; the printout lists them by date.
class ItemSalesScreen final : public SalesGridWindow {
    Q_OBJECT
public:
    ItemSalesScreen(db::Books books, TradingState state, QWidget* parent = nullptr);

    // Reads and shows the sales of `params` (a window already open shows the new item).
    void showItem(const OneItemParams& params);
    const OneItemParams& params() const { return m_params; }

protected:
    report::Report printedList() const override;

private:
    OneItemParams m_params;
};

} // namespace trading::forms
