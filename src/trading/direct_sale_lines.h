#pragma once

#include "db/books.h"
#include "db/query.h"
#include "master/items.h"
#include "trading/sale_types.h"
#include "trading/waybill_choice.h"

namespace trading {

// The journal lines of the market day's direct-sale rows ('FD'), written the same way whichever
// screen stores them: the direct sale stores a day across waybills, the sales grid a waybill
// across days. Each row books its buyer's charge and payment, its labour (the buyer or the cash
// box, and the labour income 700004); the cash sales of a waybill on a day make one cash-box line.
// The waybill's own lines (the day cash of its 'F' rows, their labour income, the goods account)
// never count these rows again.
class DirectSaleLines {
public:
    explicit DirectSaleLines(const db::Books& books);

    // The lines of one row of waybill `ladingNo`, in document `sanadNo`; `position` is its `Row`.
    void writeRow(int sanadNo, qint64 ladingNo, const SaleRow& row, int position);
    // One cash-box debit per waybill of the cash direct sales of `date` (only `ladingNo` when not 0).
    void writeDayCash(int sanadNo, const QString& date, qint64 ladingNo = 0);

private:
    const db::Books& m_books;
    const master::Items m_items;
    const WaybillChoice m_choice;
    db::AQuery m_line;
};

// The goods account 200001 of a waybill ('F' lines "بابت بارنامه هاي روز"): a purchase (Kind 1) is
// credited once with its price, every sale date is debited with that day's sales of the waybill
// from the grid and the direct sale. Rewritten as a whole by every store that changes its sales.
void RewriteGoodsAccount(const db::Books& books, qint64 ladingNo);

} // namespace trading
