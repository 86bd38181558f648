#pragma once

#include "db/books.h"
#include "trading/trading_state.h"

#include <QString>

#include <optional>

class QWidget;

namespace ui {
class AGrid;
}

namespace trading::forms {

struct PickedWaybill {
    qint64 ladingNo = 0;
    QString consignorName;
};

// The waybill a sale row takes its item from, shared by the out-of-town invoice, the direct sale
// and the sales invoice: the receipt list "ليست رسيدهای باز" of the open waybills holding the
// item, with what is left of it. Nothing when none holds it (the warning box says so), when the
// list was closed without a choice, or when the chosen waybill may not give the row its goods on
// `saleDate` (the user is told why).
std::optional<PickedWaybill> PickOpenWaybill(const db::Books& books, const TradingState& state, qint64 itemNo,
                                             const QString& saleDate, QWidget* parent);

// Enter in any cell of a row whose waybill is settled warns that it must not be changed; the
// store refuses such a change anyway, this tells the user while typing.
void WarnOnEnterInSettledRow(ui::AGrid* grid, db::Books books);

} // namespace trading::forms
