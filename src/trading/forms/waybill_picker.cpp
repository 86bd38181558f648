/*
 * Lets a sale row pick the open waybill it takes an item from, and warns while editing a grid row
 * whose waybill is settled. PickOpenWaybill counts the open waybills holding the item first and
 * opens the receipt list only when at least one does. It then asks WaybillChoice whether the
 * chosen waybill may supply the row on the sale date, before returning its number and consignor.
 * WarnOnEnterInSettledRow hooks the grid's Enter signal and looks up the row's waybill on each
 * press.
 */
#include "trading/forms/waybill_picker.h"

#include "db/row_source.h"
#include "trading/forms/open_receipts_dialog.h"
#include "trading/goods_receipt.h"
#include "trading/waybill_choice.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

std::optional<PickedWaybill> PickOpenWaybill(const db::Books& books, const TradingState& state, qint64 itemNo,
                                             const QString& saleDate, QWidget* parent)
{
    const WaybillChoice choice(books);
    // The count comes before the list is built, so an item no open waybill holds shows the warning
    // instead of an empty dialog.
    if (choice.openWaybillsHolding(itemNo) == 0) {
        ui::Prompt::current().showWarning(WaybillChoice::noOpenWaybill(), 2);
        return std::nullopt;
    }
    const SqlQuery statement = choice.openWaybillsStatement(itemNo);
    const GoodsReceipt receipt(books, state);
    OpenReceiptsDialog list(receipt, std::make_unique<db::QueryRows>(books, statement.sql, statement.params),
                            parent);
    list.exec();
    if (!list.chosen())
        return std::nullopt;
    // The refusal is asked only after a choice, with the same item and sale date; an empty message
    // means the waybill may be used.
    const master::UserMessage refusal = choice.refusal(list.CurrentLadingNo(), itemNo, saleDate);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return std::nullopt;
    }
    return PickedWaybill{list.CurrentLadingNo(), list.PickedConsignorName()};
}

void WarnOnEnterInSettledRow(ui::AGrid* grid, db::Books books)
{
    // The books are captured by value, so the lambda keeps its own copy; the grid is both sender
    // and context, so the connection ends with the grid.
    QObject::connect(grid, &ui::AGrid::OnAEnter, grid, [grid, books](ui::AGrid*, int row, const QString&) {
        ui::Guarded([&] {
            const qint64 ladingNo = grid->model()->GetInt(row, u"LadingNo"_s);
            // A row without a waybill (LadingNo 0) is skipped without a lookup; otherwise a
            // WaybillChoice is built from the captured books on each Enter.
            if (ladingNo != 0 && WaybillChoice(books).isSettled(ladingNo))
                ui::Prompt::current().showWarning(WaybillChoice::settledWaybillEdit(), 2);
        });
    });
}

} // namespace trading::forms
