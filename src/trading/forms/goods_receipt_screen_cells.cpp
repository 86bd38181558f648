// What the receipt's boxes and goods cells do as the user moves through them.
#include "trading/forms/goods_receipt_screen.h"

#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "master/forms/account_lookup.h"
#include "master/forms/item_cell.h"
#include "master/forms/packaging_kinds_dialog.h"
#include "master/items.h"
#include "trading/forms/trade_screens.h"
#include "ui/acombobox.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/prompt.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

// A focus loss counts as leaving a box only when the user moves within the screen. Switching
// windows or opening a popup keeps the box's checks from running.
bool isLeaving(QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// Both the main Return key and the keypad Enter key count.
bool isEnter(QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

} // namespace

void GoodsReceiptScreen::connectBoxes()
{
    // This takes the edit boxes that exist when it runs, so it must follow the build. textEdited
    // fires only for typing, never for setText, so filling the screen does not mark it changed.
    for (ui::AEdit* e : findChildren<ui::AEdit*>()) {
        connect(e, &QLineEdit::textEdited, this, [this] { setChanged(); });
        e->installEventFilter(this);
    }
    connect(m_printableBox, &QCheckBox::clicked, this, [this] { setChanged(); });
    // The commission box can be edited only while the by-hand box is ticked.
    connect(m_commissionByHandBox, &QCheckBox::clicked, this, [this](bool on) {
        m_commissionEdit->setEnabled(on);
        setChanged();
    });
    connect(m_methodBox, &QComboBox::activated, this, [this] { setChanged(); });

    const db::Books& books = m_receipt.books();
    m_consignorLookup = new master::forms::AccountLookup(books, m_consignorEdit, m_consignorNameEdit, this);
    m_consignorLookup->setCreateQuestion(u"صاحب بار با اين  کد  وجود ندارد آيا مايل به  ايجاد آن هستيد؟"_s);
    m_consignorLookup->setQuickCreateGroup(u"50"_s);
    connect(m_consignorLookup, &master::forms::AccountLookup::accountChosen, this,
            [this](const QString& accNo) { RunCommand([&] { consignorChosen(accNo); }); });
    m_partnerLookup = new master::forms::AccountLookup(books, m_partnerEdit, m_partnerNameEdit, this);
    m_partnerLookup->setCreateQuestion(u"مشتري با اين کد وجود ندارد آيا مايل به ايجاد آن هستيد ؟"_s);
    m_partnerLookup->setRefocusWhenNameEmpty(false);
    m_fareAccountLookup =
        new master::forms::AccountLookup(books, m_fareAccountEdit, m_fareAccountNameEdit, this);
    m_fareAccountLookup->setCreateQuestion(u"صاحب بار با اين  کد  وجود ندارد آيا مايل به  ايجاد آن هستيد؟"_s);
    m_fareAccountLookup->setQuickCreateGroup(u"1"_s);
    for (auto* lookup : {m_consignorLookup, m_partnerLookup, m_fareAccountLookup})
        connect(lookup, &master::forms::AccountLookup::accountChosen, this, [this] {
            // The lookups also report choices while a receipt is being filled. The m_loading check
            // keeps loading from marking the receipt changed.
            if (!m_loading)
                setChanged();
        });

    m_grid->installEventFilter(this);
    // The grid stays in the cell when the check refuses or when RunCommand reports a failure.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString& text, int, bool& ok) {
        if (!RunCommand([&] { beforeLeavingCell(row, col, text, ok); }))
            ok = false;
    };
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this,
            [this](int row, const QString& col) { cellEntered(row, col); });
    connect(m_grid, &ui::AGrid::OnEditChange, this,
            [this](ui::AGrid*, int row, const QString& col, const QString&) { cellEdited(row, col); });
}

bool GoodsReceiptScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        // Back in the grid from elsewhere on the screen: the cell is entered again.
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                cellEntered(m_grid->vFocusedRow(), m_grid->focusedColumnName());
        }
        return ui::AForm::eventFilter(watched, event);
    }
    // Only boxes in this screen's window are handled, and nothing is handled while a receipt
    // loads.
    if (auto* box = qobject_cast<ui::AEdit*>(watched); box && box->window() == window() && !m_loading) {
        // Enter in the hand-money or destination-scale box jumps into the goods grid and consumes
        // the key.
        if (isEnter(event) && (box == m_handMoneyEdit || box == m_destinationScaleEdit) && !m_settled) {
            m_grid->setFocus(Qt::TabFocusReason);
            return true;
        }
        // Enter in the recurring description opens the packaging kinds, and the key is consumed
        // even when nothing is chosen. The receipt is marked changed only when the text really
        // differs.
        if (isEnter(event) && box == m_recurringDescriptionEdit && !m_settled) {
            const QString chosen = master::forms::PackagingKindsDialog::choose(m_receipt.books(), this);
            if (!chosen.isEmpty() && chosen != m_recurringDescriptionEdit->text()) {
                m_recurringDescriptionEdit->setText(chosen);
                setChanged();
            }
            return true;
        }
        // Entering either date box copies the receipt date into the fare date while the fare date
        // is empty.
        if (event->type() == QEvent::FocusIn && (box == m_fareDateEdit || box == m_miscellaneousDateEdit) &&
            m_fareDateEdit->text().trimmed().isEmpty())
            m_fareDateEdit->setText(m_dateEdit->text());
        if (isLeaving(event))
            QTimer::singleShot(0, this, [this, box] { RunCommand([&] { boxLeft(box); }); });
    }
    return ui::AForm::eventFilter(watched, event);
}

void GoodsReceiptScreen::boxLeft(QWidget* box)
{
    if (m_loading || m_settled || m_closing)
        return;
    if (box == m_dateEdit) {
        // A receipt needs a date, so an empty date sends the focus back. A filled one updates the
        // weekday name shown beside it.
        if (m_dateEdit->text().trimmed().isEmpty()) {
            ui::Prompt::current().notice(u"رسيد بدون تاريخ امکان پذير نمي باشد."_s);
            m_dateEdit->setFocus();
            return;
        }
        m_weekdayLabel->setText(foundation::JalaliWeekdayName(m_dateEdit->text()));
        return;
    }
    for (ui::AEdit* amount :
         {m_fareEdit, m_porterageEdit, m_commissionEdit, m_miscellaneousEdit, m_handMoneyEdit}) {
        // An amount box left empty gets 0, and the focus goes back to it, so the figures never
        // hold blank text.
        if (box == amount && amount->text().trimmed().isEmpty()) {
            ui::Prompt::current().notice(u"اطلاعات را به صورت عدد وارد نماييد"_s);
            amount->setText(u"0"_s);
            amount->setFocus();
            return;
        }
    }
    // Of these amounts only the fare feeds the finished price.
    if (box == m_fareEdit)
        refreshFinishedPrice();
}

void GoodsReceiptScreen::consignorChosen(const QString& accNo)
{
    if (m_loading || m_settled)
        return;
    // The receipt decides the default from the consignor, the receipt number and the by-hand tick.
    // No value means the commission stays as it is.
    const std::optional<double> commission = m_receipt.commissionDefault(
        CurrentLadingNo().toLongLong(), accNo.trimmed(), m_commissionByHandBox->isChecked());
    if (commission)
        setCommission(*commission);
}

void GoodsReceiptScreen::cellEntered(int, const QString&)
{
    // Several moves may report one entry (the focus and the cursor): the cell is handled once,
    // after the move has finished.
    if (m_loading || m_settled || m_cellEntryPending)
        return;
    m_cellEntryPending = true;
    QTimer::singleShot(0, this, [this] { RunCommand([this] { enterCell(); }); });
}

void GoodsReceiptScreen::enterCell()
{
    // The flag is cleared first, so the next move can schedule an entry even when this one returns
    // early.
    m_cellEntryPending = false;
    if (m_loading || m_settled || m_closing || !isVisible())
        return;
    // Focus may have left the grid by the time this deferred call runs, and only the item column
    // of a real row is handled.
    const bool inGrid = m_grid->hasFocus() || m_grid->isAncestorOf(QApplication::focusWidget());
    const int row = m_grid->vFocusedRow();
    if (!inGrid || row < 1 || m_grid->focusedColumnName().compare(u"ItemNo"_s, Qt::CaseInsensitive) != 0)
        return;
    ui::AGridModel* m = m_grid->model();
    const qint64 code = m->GetInt(row, u"ItemNo"_s);
    // A known code refreshes the item name and the remainders over the typed goods. An empty cell
    // opens the item picker, and cancelling it leaves the row untouched.
    if (code != 0) {
        m->SetText(row, u"ItemName"_s, master::Items(m_receipt.books()).name(code));
        refreshWorkingCopy();
        return;
    }
    master::forms::ItemCell cell(m_receipt.books(), this);
    const master::forms::ItemCellValue v = cell.pick();
    if (v.itemNo.isEmpty())
        return;
    m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, v.itemName);
    setChanged();
}

void GoodsReceiptScreen::beforeLeavingCell(int row, const QString& col, const QString& text, bool& ok)
{
    // m_checkingCell blocks re-entry while the warning and picker dialogs move the focus and the
    // grid asks again.
    if (m_settled || m_checkingCell || col.compare(u"ItemNo"_s, Qt::CaseInsensitive) != 0)
        return;
    ui::AGridModel* m = m_grid->model();
    QString code = text.trimmed();
    if (code.isEmpty()) {
        // A row that holds nothing else may be left empty; one with figures needs its item.
        ok = m->GetReal(row, u"Quantity"_s) == 0 && m->GetReal(row, u"Weight"_s) == 0 &&
             m->GetReal(row, u"SumFi"_s) == 0;
        return;
    }
    m_checkingCell = true;
    master::forms::ItemCell cell(m_receipt.books(), this);
    // Walks the grid in shown order (positions 1..vCount mapped through vRow), skipping this row
    // and code 0. For example, typing 12 in one row while another already holds 12 counts as
    // taken.
    const auto takenElsewhere = [&](qint64 c) {
        for (int p = 1; p <= m->vCount(); ++p) {
            const int other = m->vRow(p);
            if (other != row && c != 0 && m->GetInt(other, u"ItemNo"_s) == c)
                return true;
        }
        return false;
    };
    // The warning and the picker repeat until the code is unique or the picker is cancelled, which
    // leaves an empty code.
    while (takenElsewhere(code.toLongLong())) {
        ui::ShowWarning(u"اين کالا قبلا وارد شده است"_s, 2);
        code = cell.pick().itemNo;
        if (code.isEmpty())
            break;
    }
    master::forms::ItemCellValue v;
    // A nonzero code is resolved directly. Text that reads as 0 opens the list only when
    // ItemListAnswer returns 1, otherwise the result stays empty.
    if (code.toLongLong() != 0)
        v = cell.resolve(code);
    else if (!code.isEmpty() && cell.ItemListAnswer() == 1)
        v = cell.pick();
    m_checkingCell = false;
    // With no item chosen the cursor stays in the cell.
    if (v.itemNo.isEmpty()) {
        ok = false;
        return;
    }
    if (m->GetInt(row, u"ItemNo"_s) != v.itemNo.toLongLong())
        m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, v.itemName);
    setChanged();
}

void GoodsReceiptScreen::cellEdited(int row, const QString& col)
{
    if (m_loading)
        return;
    setChanged();
    ui::AGridModel* m = m_grid->model();
    const double weight = m->GetReal(row, u"Weight"_s);
    if (col.compare(u"SumFi"_s, Qt::CaseInsensitive) == 0) {
        // Editing the total derives the unit price, skipped at weight 0. For example, a total of
        // 1000 over weight 3 gives 333.33, which rounds to 333.
        if (weight != 0)
            m->SetReal(row, u"Fi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s) / weight)));
    } else if (col.compare(u"Fi"_s, Qt::CaseInsensitive) == 0 ||
               col.compare(u"Weight"_s, Qt::CaseInsensitive) == 0) {
        // Editing the price or the weight derives the total instead. For example, price 333 at
        // weight 3 gives 999, so the two directions need not return the first total.
        m->SetReal(row, u"SumFi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"Fi"_s) * weight)));
    }
    refreshFinishedPrice();
}

void GoodsReceiptScreen::refreshFinishedPrice()
{
    // Built from the goods as typed and the fare box read as an integer, so the figure follows
    // unsaved edits.
    m_finishedPriceLabel->setText(GoodsReceipt::finishedPrice(goodsFromGrid(), m_fareEdit->readIntVal()));
}

void GoodsReceiptScreen::refreshWorkingCopy()
{
    const qint64 n = CurrentLadingNo().toLongLong();
    // The remainders are worked out with the unsaved rows on screen, not only the stored ones.
    fillRemaining(m_receipt.remainingOfTyped(n, goodsFromGrid()));
}

} // namespace trading::forms
