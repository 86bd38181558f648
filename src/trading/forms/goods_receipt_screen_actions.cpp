// The buttons and keys of the goods receipt: moving between receipts, deleting, the search, the
// list of open receipts, the sales grid, the settlement, the stock status and the key list.
#include "trading/forms/goods_receipt_screen.h"

#include "db/error.h"
#include "trading/forms/open_receipts_dialog.h"
#include "trading/forms/receipt_search_dialog.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/stock_status_dialog.h"
#include "trading/forms/trade_screens.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

namespace trading::forms {

using namespace Qt::StringLiterals;

// Asks to save or drop what is typed through saveBeforeLeaving and stays put if the user declines,
// then shows the number the receipt proposes as the next free one, with the cursor in the waybill
// number box.
void GoodsReceiptScreen::newReceipt()
{
    if (!saveBeforeLeaving(Leaving::NewReceipt))
        return;
    showReceipt(m_receipt.proposedNumber());
    m_waybillNumberEdit->setFocus();
}

void GoodsReceiptScreen::previousReceipt()
{
    if (!saveBeforeLeaving(Leaving::Previous))
        return;
    // The save has already happened by this point, so when there is no earlier receipt the screen
    // keeps the current one, now stored.
    const std::optional<qint64> b = m_receipt.previousNumber(CurrentLadingNo().toLongLong());
    if (!b)
        return;
    showReceipt(*b);
    focusAfterMove();
}

void GoodsReceiptScreen::nextReceipt()
{
    if (!saveBeforeLeaving(Leaving::Next))
        return;
    // nextNumber always returns a number, so this move always shows a receipt, unlike the step
    // back.
    showReceipt(m_receipt.nextNumber(CurrentLadingNo().toLongLong()));
    focusAfterMove();
}

void GoodsReceiptScreen::deleteRow()
{
    // A settled receipt is read-only, so the key does nothing.
    if (m_settled)
        return;
    const int row = m_grid->vFocusedRow();
    // Grid rows count from 1, and a value below 1 means no goods row has the focus.
    if (row < 1)
        return;
    if (!ui::Prompt::current().confirm(GoodsReceipt::rowRemovalQuestion(), ui::Prompt::systemTitle())) {
        m_grid->setFocus();
        return;
    }
    ui::AGridModel* m = m_grid->model();
    const qint64 code = m->GetInt(row, u"ItemNo"_s);
    // Item code 0 marks a row with no item; only rows holding an item are checked against the
    // stored receipt for a reason to keep them.
    if (code != 0) {
        const master::UserMessage refusal =
            m_receipt.rowRemovalRefusal(CurrentLadingNo().toLongLong(), QString::number(code));
        if (!refusal.isEmpty()) {
            ui::ShowMessage(refusal);
            m_grid->setFocus();
            return;
        }
    }
    // Rows past LastAffectedRow are blank, so nothing is removed there. The changed flag and the
    // finished price are updated only when a row really goes.
    if (row <= m->LastAffectedRow()) {
        m->DeleteGridRow(row);
        m->SetSelectedJam();
        setChanged();
        refreshFinishedPrice();
    }
    m_grid->setFocus();
}

void GoodsReceiptScreen::search()
{
    if (!saveBeforeLeaving(Leaving::Search))
        return;
    ReceiptSearchDialog dialog(m_receipt, this);
    dialog.SearchCaller = u"FResidBar"_s;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A single hit opens at once. Otherwise the matching receipts are listed, and cancelling the
    // list reloads the current number, because the search may have moved off it.
    if (dialog.found() == ReceiptSearchDialog::Found::One) {
        showReceipt(dialog.ladingNo());
        m_waybillNumberEdit->setFocus();
        return;
    }
    OpenReceiptsDialog list(m_receipt, m_receipt.searchRows(dialog.search()), this);
    if (list.exec() == QDialog::Accepted && list.chosen())
        showReceipt(list.CurrentLadingNo());
    else
        reload();
    m_waybillNumberEdit->setFocus();
}

void GoodsReceiptScreen::deleteReceipt()
{
    // The number is read before the settled check, and that check returns silently.
    const qint64 n = CurrentLadingNo().toLongLong();
    if (m_settled)
        return;
    const master::UserMessage refusal = m_receipt.removalRefusal(n);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    if (ui::Prompt::current().ask(GoodsReceipt::removalQuestion(), ui::Prompt::Buttons::OkCancel,
                                  ui::Prompt::systemTitle()) != ui::Prompt::Answer::Ok)
        return;
    DocumentRemoval removal = DocumentRemoval::Removed;
    try {
        // The signature read at load goes along only for a receipt already in the books, so a
        // newly numbered one has nothing to compare. A db::Error shows its message and leaves the
        // screen unchanged.
        removal = m_receipt.remove(n, m_storedOnScreen ? std::optional(m_loadedSignature) : std::nullopt);
    } catch (const db::Error& e) {
        ui::Prompt::current().error(e.message());
        return;
    }
    // Another workstation changed the receipt since it was read, so the user chooses whether to
    // read it again; true marks this as a deletion.
    if (removal == DocumentRemoval::ChangedElsewhere) {
        readAgainAfterChangeElsewhere(true);
        return;
    }
    if (removal == DocumentRemoval::Refused) {
        // Sales stored elsewhere since the check above keep the receipt.
        if (const master::UserMessage why = m_receipt.removalRefusal(n); !why.isEmpty())
            ui::ShowMessage(why);
        return;
    }
    // The same number is shown again, now empty, and the status bar callback runs only if the
    // shell set it.
    showReceipt(n);
    setChanged();
    m_waybillNumberEdit->setFocus();
    if (RefreshStatusBar)
        RefreshStatusBar();
}

void GoodsReceiptScreen::settlement()
{
    if (!saveBeforeLeaving(Leaving::Settlement))
        return;
    const qint64 n = CurrentLadingNo().toLongLong();
    // Each sale of this receipt that has no price is listed by position, and the user must agree
    // before the settlement opens over them.
    const QList<int> positions = m_receipt.unpricedSalePositions(n);
    if (!positions.isEmpty() &&
        !ui::Prompt::current().confirm(GoodsReceipt::unpricedSalesQuestion(positions)))
        return;
    // The callback may be unset, yet the signature is still read again, so a later store does not
    // take the settlement's own write for a change made elsewhere.
    if (OpenSettlement)
        OpenSettlement(n);
    // The settlement writes the waybill row itself (the commission, the status): the receipt on
    // screen is what it left.
    if (m_storedOnScreen)
        m_loadedSignature = m_receipt.storedSignature(n);
}

void GoodsReceiptScreen::openList()
{
    if (!saveBeforeLeaving(Leaving::OpenList))
        return;
    OpenReceiptsDialog list(m_receipt, m_receipt.openReceiptRows(), this);
    if (list.exec() == QDialog::Accepted && list.chosen()) {
        // The grid is cleared before the chosen receipt is shown, so no row from the previous
        // receipt stays behind.
        m_grid->model()->clear();
        showReceipt(list.CurrentLadingNo());
    }
    m_waybillNumberEdit->setFocus();
}

void GoodsReceiptScreen::sale()
{
    if (!saveBeforeLeaving(Leaving::Sale))
        return;
    if (!MayOpenTradeScreen(TradeScreen::SalesGrid))
        return;
    // Only one sales grid at a time: the QPointer is non-null while the dialog lives.
    if (m_sales)
        return;
    m_sales = new SalesGridDialog(m_receipt.books(), m_state, CurrentLadingNo().toLongLong(), this);
    // When the dialog closes it deletes itself and the QPointer turns null, so a later sale can
    // open a new one.
    m_sales->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_sales, &SalesGridDialog::pendingChanged, this,
            CommandOf(this, &GoodsReceiptScreen::showPendingSales));
    connect(m_sales, &QDialog::finished, this, CommandOf(this, &GoodsReceiptScreen::salesClosed));
    // open() does not block. salesClosed runs on finished, and showPendingSales runs each time the
    // pending sales change.
    m_sales->open();
}

void GoodsReceiptScreen::salesClosed()
{
    // finished is emitted before the deferred delete, so the dialog can still be asked whether it
    // stored anything. Only then is the current number kept as the next number and the receipt
    // reloaded, so the stored sales show.
    const bool stored = m_sales && m_sales->stored();
    if (stored) {
        m_nextLadingNo = CurrentLadingNo();
        reload();
        showPendingSales();
    }
    if (RefreshStatusBar)
        RefreshStatusBar();
    m_waybillNumberEdit->setFocus();
}

void GoodsReceiptScreen::showStockStatus()
{
    // A modal stock view of the receipt on screen.
    StockStatusDialog status(m_receipt, CurrentLadingNo().toLongLong(), this);
    status.exec();
}

void GoodsReceiptScreen::showKeyList()
{
    ShowKeyList(this, {u"F1  راهنما"_s, u"F2  ذخيره و جديد"_s, u"F3  صفحه قبل"_s, u"F4  صفحه بعد"_s,
                       u"F5  حذف رديف"_s, u"F6  جستجو"_s, u"F7 وضعيت رسيد"_s, u"F8  حذف كلي"_s,
                       u"F9  بارنامه"_s, u"F10  رسيدهاي باز"_s, u"F11 فروش"_s, u"F12  ماشين حساب"_s});
}

} // namespace trading::forms
