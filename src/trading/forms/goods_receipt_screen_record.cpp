// The receipt on screen: clearing, loading, reading the boxes back, storing and the store that
// runs before every leaving action.
#include "trading/forms/goods_receipt_screen.h"

#include "db/error.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "master/forms/screen_parts.h"
#include "trading/forms/trade_screens.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

QString amountText(qint64 value)
{
    return foundation::GroupThousands(QString::number(value));
}

void setRemainder(QLabel* label, const ScaleRemainder& r)
{
    label->setText(r.text);
    label->setStyleSheet(r.surplus ? u"color: red"_s : u"color: black"_s);
}

} // namespace

void GoodsReceiptScreen::showEvent(QShowEvent* event)
{
    const bool first = !property("shownOnce").toBool();
    ui::AForm::showEvent(event);
    if (!first || event->spontaneous())
        return;
    setProperty("shownOnce", true);
    const qint64 next = m_nextLadingNo.toLongLong();
    RunCommand([&] { showReceipt(next == 0 ? 1 : next); });
    m_ladingNo->setFocus();
}

void GoodsReceiptScreen::reload()
{
    showReceipt(CurrentLadingNo().toLongLong());
}

void GoodsReceiptScreen::showReceipt(qint64 n)
{
    m_loading = true;
    const LoadedReceipt r = m_receipt.load(n);
    m_grid->model()->clear();
    m_ladingNo->setText(QString::number(n));
    fillHeader(r.header);
    fillGoods(r.goods);
    fillFigures(r);
    m_settled = r.settled;
    setReadOnly(m_settled);
    m_loaded = r.header;
    // The cursor waits on the row after the last one filled.
    const int next = m_grid->model()->LastAffectedRow() + 1;
    m_grid->setCurrentIndex(m_grid->model()->index(next - 1, m_grid->model()->getColNo(u"ItemNo"_s)));
    m_swChange = false;
    m_loading = false;
}

void GoodsReceiptScreen::fillHeader(const ReceiptHeader& h)
{
    m_sahebNo->setText(h.consignorAccount);
    m_sahebName->setText(h.consignorName);
    m_tarikh->setText(h.date);
    m_weekday->setText(foundation::JalaliWeekdayName(h.date));
    m_carNo->setText(h.carNo);
    m_residNo->setText(h.receiptNumber);
    m_discrip->setText(h.description);
    m_keraye->writeIntVal(h.fare);
    m_kerayeDate->setText(h.fareDate);
    m_peybari->writeIntVal(h.porterage);
    m_dasti->writeIntVal(h.handMoney);
    m_baskool->writeRealVal(h.baskool);
    m_endWeight->writeRealVal(h.endWeight);
    m_darsad->setText(foundation::FloatText(h.commissionPercent));
    m_motafarreghe->writeIntVal(h.miscellaneousCosts);
    m_motafaregheDate->setText(h.miscellaneousDate);
    m_motafaregheSharh->setText(h.miscellaneousDescription);
    m_sharikNo->setText(h.purchasePartner);
    m_sharikName->setText(h.purchasePartnerName);
    const int method = m_revesh->findText(h.method);
    m_revesh->setCurrentIndex(method >= 0 ? method : 0);
    m_takhlie->writeIntVal(h.unloading);
    m_boneh->setText(h.recurringDescription);
    m_printCount->setText(u" چاپ : "_s + QString::number(h.printCount));
    m_smsCount->setText(u" پيامک : "_s + QString::number(h.smsCount));
    m_canPrint->setChecked(h.canPrint);
    m_canChangeDarsad->setChecked(h.commissionSetByHand);
    m_darsad->setEnabled(h.commissionSetByHand);
    m_kerayehAcc->setText(h.fareAccount);
    m_kerayehOnvan->setText(h.fareAccountName);
}

void GoodsReceiptScreen::fillGoods(const QList<ReceiptGoodsRow>& goods)
{
    ui::AGridModel* m = m_grid->model();
    int row = 1;
    for (const ReceiptGoodsRow& g : goods) {
        m->SetInt(row, u"ItemNo"_s, g.code());
        m->SetText(row, u"ItemName"_s, g.itemName);
        m->SetReal(row, u"JamWeight"_s, g.containerWeight);
        m->SetReal(row, u"Quantity"_s, g.quantity);
        m->SetReal(row, u"Weight"_s, g.weight);
        m->SetReal(row, u"Fi"_s, g.purchasePrice);
        m->SetReal(row, u"SumFi"_s, double(g.purchaseAmount));
        ++row;
    }
    m->SetSelectedJam();
}

void GoodsReceiptScreen::fillFigures(const LoadedReceipt& r)
{
    const bool shown = r.stored;
    m_cashTotal->setText(shown ? amountText(r.totals.cashSales) : QString());
    m_creditTotal->setText(shown ? amountText(r.totals.creditSales) : QString());
    m_paymentTotal->setText(shown ? amountText(r.totals.payments) : QString());
    setRemainder(m_baskoolRest, shown ? r.originRemainder : ScaleRemainder{});
    setRemainder(m_endWeightRest, shown ? r.endRemainder : ScaleRemainder{});
    m_finishedPrice->setText(r.finishedPrice);
    m_bannerAmount->setText(r.settledAmount);

    fillRemaining(r.remaining);
}

void GoodsReceiptScreen::fillRemaining(const QList<RemainingGoodsRow>& rows)
{
    ui::AGridModel* m = m_remaining->model();
    m->clear();
    m->setRows(int(rows.size()) + 1);
    int row = 1;
    for (const RemainingGoodsRow& g : rows) {
        m->SetText(row, u"ItmName"_s, g.itemName);
        m->SetReal(row, u"Qty"_s, g.quantity);
        m->SetReal(row, u"Wght"_s, g.weight);
        ++row;
    }
    m->SetSelectedJam();
}

void GoodsReceiptScreen::showPendingSales()
{
    const qint64 n = CurrentLadingNo().toLongLong();
    LoadedReceipt r;
    r.stored = true;
    r.totals = m_receipt.totals(n);
    r.remaining = m_receipt.remainingGoods(n, u"Kherid"_s, u"ForooshPre"_s);
    r.originRemainder = m_receipt.scaleRemainder(n, u"ForooshPre"_s, false);
    r.endRemainder = m_receipt.scaleRemainder(n, u"ForooshPre"_s, true);
    r.finishedPrice = m_finishedPrice->text();
    r.settledAmount = m_bannerAmount->text();
    fillFigures(r);
}

void GoodsReceiptScreen::setReadOnly(bool settled)
{
    for (ui::AEdit* e : {m_sahebNo, m_tarikh, m_residNo, m_carNo, m_keraye, m_peybari, m_takhlie, m_dasti,
                         m_baskool, m_darsad, m_motafarreghe, m_sharikNo, m_discrip, m_kerayeDate})
        e->setReadOnly(settled);
    m_revesh->setEnabled(!settled);
    m_grid->setEnabled(!settled);
    m_banner->setVisible(settled);
    if (settled)
        m_ladingNo->setFocus();
}

void GoodsReceiptScreen::setCommission(double percent)
{
    m_darsad->setText(foundation::FloatText(percent));
}

ReceiptHeader GoodsReceiptScreen::headerFromBoxes() const
{
    ReceiptHeader h;
    h.ladingNo = CurrentLadingNo().toLongLong();
    h.consignorAccount = m_sahebNo->text().trimmed();
    h.consignorName = m_sahebName->text();
    h.date = m_tarikh->text().trimmed();
    h.receiptNumber = m_residNo->text().trimmed().isEmpty() ? u"0"_s : m_residNo->text().trimmed();
    h.carNo = m_carNo->text();
    h.fare = m_keraye->readIntVal();
    h.fareDate = m_kerayeDate->text().trimmed();
    h.porterage = m_peybari->readIntVal();
    h.unloading = m_takhlie->readIntVal();
    h.handMoney = m_dasti->readIntVal();
    h.baskool = m_baskool->readRealVal();
    h.endWeight = m_endWeight->readRealVal();
    h.miscellaneousCosts = m_motafarreghe->readIntVal();
    h.miscellaneousDate = m_motafaregheDate->text().trimmed();
    h.miscellaneousDescription = m_motafaregheSharh->text();
    h.commissionPercent = foundation::roundHalfEven(m_darsad->readRealVal(), 1);
    h.commissionSetByHand = m_canChangeDarsad->isChecked();
    h.method = m_revesh->currentText();
    h.purchasePartner = m_sharikNo->text().trimmed();
    h.purchasePartnerName = m_sharikName->text();
    h.description = m_discrip->text();
    h.recurringDescription = m_boneh->text();
    h.fareAccount = m_kerayehAcc->text().trimmed();
    h.fareAccountName = m_kerayehOnvan->text();
    h.canPrint = m_canPrint->isChecked();
    h.printCount = m_loaded.printCount;
    h.smsCount = m_loaded.smsCount;
    return h;
}

QList<ReceiptGoodsRow> GoodsReceiptScreen::goodsFromGrid() const
{
    const ui::AGridModel* m = m_grid->model();
    QList<ReceiptGoodsRow> goods;
    for (int p = 1; p <= m->vCount(); ++p) {
        const int row = m->vRow(p);
        ReceiptGoodsRow g;
        const qint64 code = m->GetInt(row, u"ItemNo"_s);
        g.itemNo = code != 0 ? QString::number(code) : QString();
        g.itemName = m->GetText(row, u"ItemName"_s);
        g.containerWeight = m->GetReal(row, u"JamWeight"_s);
        g.quantity = m->GetReal(row, u"Quantity"_s);
        g.weight = m->GetReal(row, u"Weight"_s);
        g.purchasePrice = m->GetReal(row, u"Fi"_s);
        g.purchaseAmount = foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s));
        goods.append(g);
    }
    return goods;
}

bool GoodsReceiptScreen::firstRowHasItem() const
{
    const ui::AGridModel* m = m_grid->model();
    return m->vRow(1) > 0 && m->GetInt(m->vRow(1), u"ItemNo"_s) != 0;
}

bool GoodsReceiptScreen::storeNow()
{
    ReceiptStoreResult r;
    try {
        r = m_receipt.store(headerFromBoxes(), goodsFromGrid());
    } catch (const db::Error& e) {
        ui::Prompt::current().error(e.message());
        return false;
    }
    if (!r.ok) {
        master::forms::ShowMessage(r.message);
        return false;
    }
    m_swChange = false;
    if (RefreshStatusBar)
        RefreshStatusBar();
    return true;
}

bool GoodsReceiptScreen::saveBeforeLeaving(Leaving action)
{
    const qint64 n = CurrentLadingNo().toLongLong();
    const bool reloads = action == Leaving::Settlement || action == Leaving::Sale;
    if (!m_sahebNo->text().trimmed().isEmpty() && !m_tarikh->text().trimmed().isEmpty() &&
        firstRowHasItem()) {
        if (m_swChange && !m_settled && m_receipt.isOpen(n)) {
            if (!storeNow())
                return false;
            if (reloads)
                showReceipt(n);
        }
        return true;
    }
    if (m_receipt.hasStoredGoods(n) || reloads) {
        ui::Prompt::current().notice(GoodsReceipt::incompleteMessage());
        return false;
    }
    return true;
}

void GoodsReceiptScreen::focusAfterMove()
{
    if (m_settled)
        m_ladingNo->setFocus();
    else
        m_grid->setFocus();
}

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
        const bool stores = m_swChange;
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
    m_closing = true;
    event->accept();
}

} // namespace trading::forms
