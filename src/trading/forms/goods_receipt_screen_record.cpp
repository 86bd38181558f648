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
    const bool first = !m_shownOnce;
    ui::AForm::showEvent(event);
    if (!first || event->spontaneous())
        return;
    m_shownOnce = true;
    const qint64 next = m_nextLadingNo.toLongLong();
    RunCommand([&] { showReceipt(next == 0 ? 1 : next); });
    m_waybillNumberEdit->setFocus();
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
    m_waybillNumberEdit->setText(QString::number(n));
    fillHeader(r.header);
    fillGoods(r.goods);
    fillFigures(r);
    m_settled = r.settled;
    setReadOnly(m_settled);
    m_loaded = r.header;
    // The cursor waits on the row after the last one filled.
    const int next = m_grid->model()->LastAffectedRow() + 1;
    m_grid->setCurrentIndex(m_grid->model()->index(next - 1, m_grid->model()->getColNo(u"ItemNo"_s)));
    m_changed = false;
    m_loading = false;
}

void GoodsReceiptScreen::fillHeader(const ReceiptHeader& h)
{
    m_consignorEdit->setText(h.sahebNo);
    m_consignorNameEdit->setText(h.consignorName);
    m_dateEdit->setText(h.tarikh);
    m_weekdayLabel->setText(foundation::JalaliWeekdayName(h.tarikh));
    m_carNumberEdit->setText(h.carNo);
    m_receiptNumberEdit->setText(h.residNo);
    m_descriptionEdit->setText(h.description);
    m_fareEdit->writeIntVal(h.keraye);
    m_fareDateEdit->setText(h.kerayeDate);
    m_porterageEdit->writeIntVal(h.peyBari);
    m_handMoneyEdit->writeIntVal(h.dasti);
    m_originScaleEdit->writeRealVal(h.baskool);
    m_destinationScaleEdit->writeRealVal(h.endWeight);
    m_commissionEdit->setText(foundation::FloatText(h.commissionPercent));
    m_miscellaneousEdit->writeIntVal(h.motafarreghe);
    m_miscellaneousDateEdit->setText(h.motafaregheDate);
    m_miscellaneousDescriptionEdit->setText(h.miscellaneousDescription);
    m_partnerEdit->setText(h.purchasePartner);
    m_partnerNameEdit->setText(h.purchasePartnerName);
    const int method = m_methodBox->findText(h.revesh);
    m_methodBox->setCurrentIndex(method >= 0 ? method : 0);
    m_unloadingEdit->writeIntVal(h.takhlie);
    m_recurringDescriptionEdit->setText(h.recurringDescription);
    m_printCountLabel->setText(u" چاپ : "_s + QString::number(h.printCount));
    m_smsCountLabel->setText(u" پيامک : "_s + QString::number(h.smsCount));
    m_printableBox->setChecked(h.canPrint);
    m_commissionByHandBox->setChecked(h.commissionSetByHand);
    m_commissionEdit->setEnabled(h.commissionSetByHand);
    m_fareAccountEdit->setText(h.kerayehAcc);
    m_fareAccountNameEdit->setText(h.fareAccountName);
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
    m_cashSalesEdit->setText(shown ? amountText(r.totals.cashSales) : QString());
    m_creditSalesEdit->setText(shown ? amountText(r.totals.creditSales) : QString());
    m_paymentsEdit->setText(shown ? amountText(r.totals.payments) : QString());
    setRemainder(m_originRemainderLabel, shown ? r.originRemainder : ScaleRemainder{});
    setRemainder(m_destinationRemainderLabel, shown ? r.endRemainder : ScaleRemainder{});
    m_finishedPriceLabel->setText(r.finishedPrice);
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
    r.finishedPrice = m_finishedPriceLabel->text();
    r.settledAmount = m_bannerAmount->text();
    fillFigures(r);
}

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

void GoodsReceiptScreen::setCommission(double percent)
{
    m_commissionEdit->setText(foundation::FloatText(percent));
}

ReceiptHeader GoodsReceiptScreen::headerFromBoxes() const
{
    ReceiptHeader h;
    h.ladingNo = CurrentLadingNo().toLongLong();
    h.sahebNo = m_consignorEdit->text().trimmed();
    h.consignorName = m_consignorNameEdit->text();
    h.tarikh = m_dateEdit->text().trimmed();
    h.residNo =
        m_receiptNumberEdit->text().trimmed().isEmpty() ? u"0"_s : m_receiptNumberEdit->text().trimmed();
    h.carNo = m_carNumberEdit->text();
    h.keraye = m_fareEdit->readIntVal();
    h.kerayeDate = m_fareDateEdit->text().trimmed();
    h.peyBari = m_porterageEdit->readIntVal();
    h.takhlie = m_unloadingEdit->readIntVal();
    h.dasti = m_handMoneyEdit->readIntVal();
    h.baskool = m_originScaleEdit->readRealVal();
    h.endWeight = m_destinationScaleEdit->readRealVal();
    h.motafarreghe = m_miscellaneousEdit->readIntVal();
    h.motafaregheDate = m_miscellaneousDateEdit->text().trimmed();
    h.miscellaneousDescription = m_miscellaneousDescriptionEdit->text();
    h.commissionPercent = foundation::roundHalfEven(m_commissionEdit->readRealVal(), 1);
    h.commissionSetByHand = m_commissionByHandBox->isChecked();
    h.revesh = m_methodBox->currentText();
    h.purchasePartner = m_partnerEdit->text().trimmed();
    h.purchasePartnerName = m_partnerNameEdit->text();
    h.description = m_descriptionEdit->text();
    h.recurringDescription = m_recurringDescriptionEdit->text();
    h.kerayehAcc = m_fareAccountEdit->text().trimmed();
    h.fareAccountName = m_fareAccountNameEdit->text();
    h.canPrint = m_printableBox->isChecked();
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
    m_changed = false;
    if (RefreshStatusBar)
        RefreshStatusBar();
    return true;
}

bool GoodsReceiptScreen::saveBeforeLeaving(Leaving action)
{
    const qint64 n = CurrentLadingNo().toLongLong();
    const bool reloads = action == Leaving::Settlement || action == Leaving::Sale;
    if (!m_consignorEdit->text().trimmed().isEmpty() && !m_dateEdit->text().trimmed().isEmpty() &&
        firstRowHasItem()) {
        if (m_changed && !m_settled && m_receipt.isOpen(n)) {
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
        m_waybillNumberEdit->setFocus();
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
    m_closing = true;
    event->accept();
}

} // namespace trading::forms
