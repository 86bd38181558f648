// The receipt on screen: clearing, loading, reading the boxes back, storing and the store that
// runs before every leaving action.
#include "trading/forms/goods_receipt_screen.h"

#include "db/error.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "trading/balance_colours.h"
#include "trading/forms/sales_grid_dialog.h"
#include "trading/forms/trade_screens.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

#include <algorithm>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

// Formats a whole amount as its decimal digits with thousands grouped by
// foundation::GroupThousands. It is used for the cash sales, credit sales and payments totals.
QString amountText(qint64 value)
{
    return foundation::GroupThousands(QString::number(value));
}

// Puts a scale remainder's text on its label. The text is drawn in the loss colour when the
// remainder is marked as surplus, and in black otherwise. fillFigures passes an empty
// ScaleRemainder{} here to blank the label of a receipt that is not stored.
void setRemainder(QLabel* label, const ScaleRemainder& remainder)
{
    label->setText(remainder.text);
    label->setStyleSheet(remainder.surplus ? u"color: "_s + BalanceColours::loss().name()
                                           : u"color: black"_s);
}

} // namespace

// m_shownOnce is read before the base handler runs, so only the first show that is not spontaneous
// loads a receipt. A spontaneous show from the window system returns without setting m_shownOnce,
// so a later programmatic show still loads. For example, m_nextLadingNo "57" shows receipt 57,
// while "0" or text that is not a number gives 0 and shows receipt 1.
void GoodsReceiptScreen::showEvent(QShowEvent* event)
{
    const bool first = !m_shownOnce;
    ui::AForm::showEvent(event);
    if (!first || event->spontaneous())
        return;
    m_shownOnce = true;
    const qint64 next = m_nextLadingNo.toLongLong();
    RunCommand([&] { showReceipt(next == 0 ? 1 : next); });
    m_waybillNumberEdit->setFocus();
}

// Reloads whatever receipt number CurrentLadingNo holds now, so it follows a renumbering that
// storeNow wrote into the waybill box.
void GoodsReceiptScreen::reload()
{
    showReceipt(CurrentLadingNo().toLongLong());
}

// m_loading stays true while the boxes and grids are filled. m_changed is reset only at the end,
// so whatever the fills trigger, a receipt just shown counts as unchanged. The loaded header,
// signature and stored flag kept here are what storeNow and headerFromBoxes rely on later.
void GoodsReceiptScreen::showReceipt(qint64 ladingNo)
{
    m_loading = true;
    const LoadedReceipt receipt = m_receipt.load(ladingNo);
    m_grid->model()->clear();
    m_waybillNumberEdit->setText(QString::number(ladingNo));
    fillHeader(receipt.header);
    fillGoods(receipt.goods);
    fillFigures(receipt);
    m_settled = receipt.settled;
    setReadOnly(m_settled);
    m_loaded = receipt.header;
    m_loadedSignature = receipt.signature;
    m_storedOnScreen = receipt.stored;
    // The cursor waits on the row after the last one filled.
    const int next = m_grid->model()->LastAffectedRow() + 1;
    m_grid->setCurrentIndex(m_grid->model()->index(next - 1, m_grid->model()->getColNo(u"ItemNo"_s)));
    m_changed = false;
    m_loading = false;
}

void GoodsReceiptScreen::fillHeader(const ReceiptHeader& header)
{
    m_consignorEdit->setText(header.consignorAccount);
    m_consignorNameEdit->setText(header.consignorName);
    m_dateEdit->setText(header.tarikh);
    m_weekdayLabel->setText(foundation::JalaliWeekdayName(header.tarikh));
    m_carNumberEdit->setText(header.carNo);
    m_receiptNumberEdit->setText(header.receiptNumber);
    m_descriptionEdit->setText(header.description);
    m_fareEdit->writeIntVal(header.fare);
    m_fareDateEdit->setText(header.fareDate);
    m_porterageEdit->writeIntVal(header.porterage);
    m_handMoneyEdit->writeIntVal(header.handMoney);
    m_originScaleEdit->writeRealVal(header.originScale);
    m_destinationScaleEdit->writeRealVal(header.endWeight);
    m_commissionEdit->setText(foundation::FloatText(header.commissionPercent));
    m_miscellaneousEdit->writeIntVal(header.miscellaneousCosts);
    m_miscellaneousDateEdit->setText(header.miscellaneousDate);
    m_miscellaneousDescriptionEdit->setText(header.miscellaneousDescription);
    m_partnerEdit->setText(header.purchasePartner);
    m_partnerNameEdit->setText(header.purchasePartnerName);
    // findText gives -1 for a method name that is not in the box's list; such a name falls back to
    // the first entry instead of leaving no selection.
    const int method = m_methodBox->findText(header.method);
    m_methodBox->setCurrentIndex(method >= 0 ? method : 0);
    m_unloadingEdit->writeIntVal(header.unloading);
    m_recurringDescriptionEdit->setText(header.recurringDescription);
    m_printCountLabel->setText(u" چاپ : "_s + QString::number(header.printCount));
    m_smsCountLabel->setText(u" پيامک : "_s + QString::number(header.smsCount));
    m_printableBox->setChecked(header.canPrint);
    m_commissionByHandBox->setChecked(header.commissionSetByHand);
    // The commission box is editable only while the commission is marked as set by hand.
    m_commissionEdit->setEnabled(header.commissionSetByHand);
    m_fareAccountEdit->setText(header.fareAccount);
    m_fareAccountNameEdit->setText(header.fareAccountName);
}

// Rows go into the model from row 1 in list order, on a grid that showReceipt has just cleared.
// The amount is written as a real, and goodsFromGrid rounds it back with roundHalfEven. An item
// code of 0 read back later becomes an empty itemNo.
void GoodsReceiptScreen::fillGoods(const QList<ReceiptGoodsRow>& goods)
{
    ui::AGridModel* model = m_grid->model();
    int row = 1;
    for (const ReceiptGoodsRow& goodsRow : goods) {
        model->SetInt(row, u"ItemNo"_s, goodsRow.code());
        model->SetText(row, u"ItemName"_s, goodsRow.itemName);
        model->SetReal(row, u"JamWeight"_s, goodsRow.containerWeight);
        model->SetReal(row, u"Quantity"_s, goodsRow.quantity);
        model->SetReal(row, u"Weight"_s, goodsRow.weight);
        model->SetReal(row, u"Fi"_s, goodsRow.purchasePrice);
        model->SetReal(row, u"SumFi"_s, double(goodsRow.purchaseAmount));
        ++row;
    }
    model->SetSelectedJam();
}

// The three totals and both scale remainders are shown only for a stored receipt; for one not yet
// stored they are emptied. The finished price, the settled banner and the remaining-goods grid are
// filled in both cases.
void GoodsReceiptScreen::fillFigures(const LoadedReceipt& receipt)
{
    const bool shown = receipt.stored;
    m_cashSalesEdit->setText(shown ? amountText(receipt.totals.cashSales) : QString());
    m_creditSalesEdit->setText(shown ? amountText(receipt.totals.creditSales) : QString());
    m_paymentsEdit->setText(shown ? amountText(receipt.totals.payments) : QString());
    setRemainder(m_originRemainderLabel, shown ? receipt.originRemainder : ScaleRemainder{});
    setRemainder(m_destinationRemainderLabel, shown ? receipt.endRemainder : ScaleRemainder{});
    m_finishedPriceLabel->setText(receipt.finishedPrice);
    m_bannerAmount->setText(receipt.settledAmount);

    fillRemaining(receipt.remaining);
}

void GoodsReceiptScreen::fillRemaining(const QList<RemainingGoodsRow>& rows)
{
    ui::AGridModel* model = m_remaining->model();
    model->clear();
    // The grid is sized to one row more than there are entries before the entries go in from row
    // 1.
    model->setRows(int(rows.size()) + 1);
    int row = 1;
    for (const RemainingGoodsRow& goodsRow : rows) {
        model->SetText(row, u"ItmName"_s, goodsRow.itemName);
        model->SetReal(row, u"Qty"_s, goodsRow.quantity);
        model->SetReal(row, u"Wght"_s, goodsRow.weight);
        ++row;
    }
    model->SetSelectedJam();
}

// Refreshes only the figures, without reloading the receipt. stored is forced true so fillFigures
// shows them. The finished price and settled amount are read back from their own labels, so they
// pass through unchanged. The remaining goods and both remainders compare "Kherid" with
// "ForooshPre", while the totals always come from the store.
void GoodsReceiptScreen::showPendingSales()
{
    const qint64 ladingNo = CurrentLadingNo().toLongLong();
    LoadedReceipt receipt;
    receipt.stored = true;
    receipt.totals = m_receipt.totals(ladingNo);
    const auto read = [&] {
        receipt.remaining = m_receipt.remainingGoods(ladingNo, u"Kherid"_s, u"ForooshPre"_s);
        receipt.originRemainder = m_receipt.scaleRemainder(ladingNo, u"ForooshPre"_s, false);
        receipt.endRemainder = m_receipt.scaleRemainder(ladingNo, u"ForooshPre"_s, true);
    };
    // While the sales grid is open its typing counts; once closed, the copy as stored.
    if (m_sales && m_sales->isVisible())
        m_sales->readOverTyping(read);
    else
        read();
    receipt.finishedPrice = m_finishedPriceLabel->text();
    receipt.settledAmount = m_bannerAmount->text();
    fillFigures(receipt);
}

// Locks or unlocks the receipt as one. The listed boxes turn read-only, the method box and goods
// grid are disabled, and the banner shows only when settled. Boxes that are not in the list keep
// their state. A settled receipt leaves focus on the waybill box so another number can be typed.
void GoodsReceiptScreen::setReadOnly(bool settled)
{
    for (ui::AEdit* e :
         {m_consignorEdit, m_dateEdit, m_receiptNumberEdit, m_carNumberEdit, m_fareEdit, m_porterageEdit,
          m_unloadingEdit, m_handMoneyEdit, m_originScaleEdit, m_commissionEdit, m_miscellaneousEdit,
          m_partnerEdit, m_descriptionEdit, m_fareDateEdit})
        e->setReadOnly(settled);
    m_methodBox->setEnabled(!settled);
    m_grid->setEnabled(!settled);
    m_banner->setVisible(settled);
    if (settled)
        m_waybillNumberEdit->setFocus();
}

// Uses the same FloatText formatting as fillHeader, so a percent set from elsewhere looks like a
// loaded one.
void GoodsReceiptScreen::setCommission(double percent)
{
    m_commissionEdit->setText(foundation::FloatText(percent));
}

// Codes and dates are trimmed, while names and descriptions are taken as typed. The print and SMS
// counts come from m_loaded rather than from their labels, so a store never changes them.
ReceiptHeader GoodsReceiptScreen::headerFromBoxes() const
{
    ReceiptHeader header;
    header.ladingNo = CurrentLadingNo().toLongLong();
    header.consignorAccount = m_consignorEdit->text().trimmed();
    header.consignorName = m_consignorNameEdit->text();
    header.tarikh = m_dateEdit->text().trimmed();
    // A blank or all-space receipt number becomes "0", and " 42 " becomes "42".
    header.receiptNumber =
        m_receiptNumberEdit->text().trimmed().isEmpty() ? u"0"_s : m_receiptNumberEdit->text().trimmed();
    header.carNo = m_carNumberEdit->text();
    header.fare = m_fareEdit->readIntVal();
    header.fareDate = m_fareDateEdit->text().trimmed();
    header.porterage = m_porterageEdit->readIntVal();
    header.unloading = m_unloadingEdit->readIntVal();
    header.handMoney = m_handMoneyEdit->readIntVal();
    header.originScale = m_originScaleEdit->readRealVal();
    header.endWeight = m_destinationScaleEdit->readRealVal();
    header.miscellaneousCosts = m_miscellaneousEdit->readIntVal();
    header.miscellaneousDate = m_miscellaneousDateEdit->text().trimmed();
    header.miscellaneousDescription = m_miscellaneousDescriptionEdit->text();
    // The typed commission is rounded with roundHalfEven before storing.
    header.commissionPercent = foundation::roundHalfEven(m_commissionEdit->readRealVal(), 1);
    header.commissionSetByHand = m_commissionByHandBox->isChecked();
    header.method = m_methodBox->currentText();
    header.purchasePartner = m_partnerEdit->text().trimmed();
    header.purchasePartnerName = m_partnerNameEdit->text();
    header.description = m_descriptionEdit->text();
    header.recurringDescription = m_recurringDescriptionEdit->text();
    header.fareAccount = m_fareAccountEdit->text().trimmed();
    header.fareAccountName = m_fareAccountNameEdit->text();
    header.canPrint = m_printableBox->isChecked();
    header.printCount = m_loaded.printCount;
    header.smsCount = m_loaded.smsCount;
    return header;
}

// Walks the rows in the order shown. Each position p from 1 to vCount is mapped by vRow to a model
// row, so the list follows the visible order and not the model order. Every shown row is included,
// even blank ones. An ItemNo of 0 gives an empty itemNo, which holdsTyping treats as no item.
QList<ReceiptGoodsRow> GoodsReceiptScreen::goodsFromGrid() const
{
    const ui::AGridModel* model = m_grid->model();
    QList<ReceiptGoodsRow> goods;
    for (int p = 1; p <= model->vCount(); ++p) {
        const int row = model->vRow(p);
        ReceiptGoodsRow goodsRow;
        const qint64 code = model->GetInt(row, u"ItemNo"_s);
        goodsRow.itemNo = code != 0 ? QString::number(code) : QString();
        goodsRow.itemName = model->GetText(row, u"ItemName"_s);
        goodsRow.containerWeight = model->GetReal(row, u"JamWeight"_s);
        goodsRow.quantity = model->GetReal(row, u"Quantity"_s);
        goodsRow.weight = model->GetReal(row, u"Weight"_s);
        goodsRow.purchasePrice = model->GetReal(row, u"Fi"_s);
        goodsRow.purchaseAmount = foundation::roundHalfEven(model->GetReal(row, u"SumFi"_s));
        goods.append(goodsRow);
    }
    return goods;
}

bool GoodsReceiptScreen::firstRowHasItem() const
{
    const ui::AGridModel* model = m_grid->model();
    // The first shown row must map to a model row above 0 and hold a non-zero ItemNo.
    return model->vRow(1) > 0 && model->GetInt(model->vRow(1), u"ItemNo"_s) != 0;
}

// Sends the boxes and grid to the store. Stored numbering is used once the receipt was loaded as
// stored or stored from this screen, and New numbering otherwise; the signature from the last load
// or store goes with it. A database error, a change made elsewhere, or a refusal each returns
// false and leaves m_changed, the signature and the stored flag as they were.
bool GoodsReceiptScreen::storeNow()
{
    ReceiptStoreResult result;
    // The header is built before the store so the number it was stored under stays at hand for the
    // renumber notice.
    const ReceiptHeader header = headerFromBoxes();
    try {
        result = m_receipt.store(header, goodsFromGrid(),
                                 m_storedOnScreen ? DocumentNumbering::Stored : DocumentNumbering::New,
                                 m_loadedSignature);
    } catch (const db::Error& e) {
        ui::Prompt::current().error(e.message());
        return false;
    }
    if (result.changedElsewhere) {
        readAgainAfterChangeElsewhere(false);
        return false;
    }
    if (!result.ok) {
        ui::ShowMessage(result.message);
        return false;
    }
    m_storedOnScreen = true;
    // The new signature replaces the old one, so the next store is compared against this one.
    m_loadedSignature = result.signature;
    m_changed = false;
    if (result.renumbered) {
        m_waybillNumberEdit->setText(QString::number(result.stored.ladingNo));
        ui::Prompt::current().notice(
            GoodsReceipt::renumberedMessage(header.ladingNo, result.stored.ladingNo));
    }
    if (RefreshStatusBar)
        RefreshStatusBar();
    return true;
}

void GoodsReceiptScreen::readAgainAfterChangeElsewhere(bool deleting)
{
    // The reload runs only through the offer's callback, and the question differs for a delete and
    // for a store.
    ui::OfferToReadAgain(GoodsReceipt::changedElsewhereQuestion(CurrentLadingNo().toLongLong(), deleting),
                         [&] { reload(); });
}

// A receipt counts as complete when it has a consignor code, a date and an item in the first shown
// row. A complete receipt is stored only when changed and not settled, and a failed store keeps
// the user on the screen. For example, a new receipt with only a date typed has no consignor and
// no goods, so holdsTyping is false and leaving is allowed. With a consignor typed but no goods,
// leaving is refused with the notice.
bool GoodsReceiptScreen::saveBeforeLeaving(Leaving action)
{
    const bool reloads = action == Leaving::Settlement || action == Leaving::Sale;
    if (!m_consignorEdit->text().trimmed().isEmpty() && !m_dateEdit->text().trimmed().isEmpty() &&
        firstRowHasItem()) {
        // A receipt another workstation settled, changed or removed meanwhile is refused by the
        // store with the question whether to read it again; a new one takes a free number.
        if (m_changed && !m_settled) {
            if (!storeNow())
                return false;
            // The store may have given the receipt another number: it is read again.
            if (reloads)
                reload();
        }
        return true;
    }
    // A receipt typed but not complete is kept to be completed, as a stored one is; leaving it
    // unstored is the No of the closing question.
    if (m_receipt.hasStoredGoods(CurrentLadingNo().toLongLong()) || reloads || holdsTyping()) {
        ui::Prompt::current().notice(GoodsReceipt::incompleteMessage());
        return false;
    }
    return true;
}

// Typing counts only on a changed, unsettled receipt. Then either a consignor code, or any row
// with an item number, a quantity or a weight, is enough; a name or price alone is not.
bool GoodsReceiptScreen::holdsTyping() const
{
    if (!m_changed || m_settled)
        return false;
    if (!m_consignorEdit->text().trimmed().isEmpty())
        return true;
    const QList<ReceiptGoodsRow> goods = goodsFromGrid();
    return std::any_of(goods.begin(), goods.end(), [](const ReceiptGoodsRow& g) {
        return !g.itemNo.isEmpty() || g.quantity != 0 || g.weight != 0;
    });
}

// A settled receipt sends focus to the waybill box because its grid is disabled; otherwise focus
// goes to the goods grid.
void GoodsReceiptScreen::focusAfterMove()
{
    if (m_settled)
        m_waybillNumberEdit->setFocus();
    else
        m_grid->setFocus();
}

// Once m_closing is set, or the receipt is settled, the window closes without asking. Otherwise
// Cancel keeps it open and No closes without storing. Yes closes only if RunCommand reports
// success and saveBeforeLeaving allows leaving.
void GoodsReceiptScreen::closeEvent(QCloseEvent* event)
{
    if (m_closing || m_settled) {
        event->accept();
        return;
    }
    const ui::Prompt::Answer a = ui::Prompt::current().ask(
        GoodsReceipt::closeQuestion(), ui::Prompt::Buttons::YesNoCancel, ui::Prompt::systemTitle());
    if (a == ui::Prompt::Answer::Cancel) {
        event->ignore();
        return;
    }
    if (a == ui::Prompt::Answer::Yes) {
        // m_changed is captured before the save because storeNow resets it. After a store the
        // receipt is read again.
        const bool stores = m_changed;
        bool leaves = false;
        if (!RunCommand([&] {
                leaves = saveBeforeLeaving(Leaving::Close);
                if (leaves && stores)
                    reload();
            }) ||
            !leaves) {
            event->ignore();
            return;
        }
    }
    // Set so the close that follows is accepted without asking a second time.
    m_closing = true;
    event->accept();
}

} // namespace trading::forms
