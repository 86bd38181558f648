/*
 * Shows the sales of one item in a grid window with date, receipt number, quantity, weight, price,
 * total and account columns. showItem keeps the parameters it is given and fills the rows under a
 * caption built with the company name. printedList builds its report from the parameters of the
 * last showItem.
 */
#include "trading/forms/item_sales_screen.h"

#include "ui/column_kinds.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

ItemSalesScreen::ItemSalesScreen(db::Books books, TradingState state, QWidget* parent)
    : SalesGridWindow(u"FRPSaleOneItemGrd"_s, std::move(books), std::move(state), false, parent)
{
    setColumns({ui::RowNumberColumn(), ui::DateColumn(u"Tarikh"_s, u"تاريخ"_s, 85),
                ui::NumberColumn(u"LadingNo"_s, u"شماره رسيد"_s, 70, 0, false, false, false),
                ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 60, 0, true),
                ui::NumberColumn(u"Weight"_s, u"وزن"_s, 80, 2, true),
                ui::NumberColumn(u"Fi"_s, u"في"_s, 70, 0, false),
                ui::NumberColumn(u"SumFi"_s, u"مبلغ کل"_s, 110, 0, true),
                ui::ListColumn(u"AccNo"_s, u"کد حساب"_s, 65, 0),
                ui::ListColumn(u"AccOnvan"_s, u"نام حساب"_s, 200)});
}

void ItemSalesScreen::showItem(const OneItemParams& params)
{
    m_params = params;
    showRows(oneItemRows(books(), params), oneItemCaption(state().companyName, params));
}

report::Report ItemSalesScreen::printedList() const
{
    // The report reads the sales again from books instead of reusing the rows on screen.
    return oneItemReport(oneItemSales(books(), m_params), m_params, state().companyName);
}

} // namespace trading::forms
