/*
 * Shows a period's sales list in the shared sales grid window and gives the same list to the
 * printout and the spreadsheet. showList keeps the parameters it is given. printedList and
 * spreadsheetRows, called later by the base window, read the books again with those kept
 * parameters instead of reusing the rows on screen.
 */
#include "trading/forms/sales_list_screen.h"

#include "ui/column_kinds.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

SalesListScreen::SalesListScreen(db::Books books, TradingState state, QWidget* parent)
    : SalesGridWindow(u"FRPNesiehGrd"_s, std::move(books), std::move(state), true, parent)
{
    setColumns({ui::RowNumberColumn(), ui::DateColumn(u"Tarikh"_s, u"تاريخ"_s, 85),
                ui::NumberColumn(u"LadingNo"_s, u"شماره"_s, 60, 0, false, false, false),
                ui::ListColumn(u"NesiehNo"_s, u"کد حساب"_s, 65, 0),
                ui::ListColumn(u"AccOnvan"_s, u"نام حساب"_s, 170),
                ui::ListColumn(u"ItemName"_s, u"نام کالا"_s, 110),
                ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 60, 0, true),
                ui::NumberColumn(u"Weight"_s, u"وزن"_s, 80, 2, true),
                ui::NumberColumn(u"Fi"_s, u"في"_s, 70, 0, false),
                ui::NumberColumn(u"SumFi"_s, u"جمع کل"_s, 110, 0, true),
                ui::NumberColumn(u"Payment"_s, u"پرداختي"_s, 100, 0, true)});
}

void SalesListScreen::showList(const SalesListParams& params)
{
    // Kept before the rows are shown, so that a later print or export uses the same period, mode
    // and customer as the grid.
    m_params = params;
    showRows(salesListRows(books(), params), salesListCaption(state().companyName, params));
}

report::Report SalesListScreen::printedList() const
{
    return salesListReport(salesList(books(), m_params), m_params, state().companyName);
}

QList<report::ExportRow> SalesListScreen::spreadsheetRows() const
{
    return salesListSheet(salesList(books(), m_params));
}

} // namespace trading::forms
