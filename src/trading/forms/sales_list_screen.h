#pragma once

#include "trading/forms/sales_grid_window.h"
#include "trading/trade_reports_sales.h"

namespace trading::forms {

// The sales list of a period in a grid: credit, cash, all, or credit sales without a price, of
// every customer or of one. The caption names the business, the period and the list; the
// printout is the list "TFRPNesieh" and the spreadsheet holds the same rows.
class SalesListScreen final : public SalesGridWindow {
    Q_OBJECT
public:
    SalesListScreen(db::Books books, TradingState state, QWidget* parent = nullptr);

    // Reads and shows the list of `params` (a window already open shows the new list).
    void showList(const SalesListParams& params);
    const SalesListParams& params() const { return m_params; }

protected:
    report::Report printedList() const override;
    QList<report::ExportRow> spreadsheetRows() const override;

private:
    SalesListParams m_params;
};

} // namespace trading::forms
