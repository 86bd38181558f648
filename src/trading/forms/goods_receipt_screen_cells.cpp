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

bool isLeaving(QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return false;
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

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
    for (ui::AEdit* e : findChildren<ui::AEdit*>()) {
        connect(e, &QLineEdit::textEdited, this, [this] { setChanged(); });
        e->installEventFilter(this);
    }
    connect(m_canPrint, &QCheckBox::clicked, this, [this] { setChanged(); });
    connect(m_canChangeDarsad, &QCheckBox::clicked, this, [this](bool on) {
        m_darsad->setEnabled(on);
        setChanged();
    });
    connect(m_revesh, &QComboBox::activated, this, [this] { setChanged(); });

    const db::Books& books = m_receipt.books();
    m_sahebLookup = new master::forms::AccountLookup(books, m_sahebNo, m_sahebName, this);
    m_sahebLookup->setCreateQuestion(u"صاحب بار با اين  کد  وجود ندارد آيا مايل به  ايجاد آن هستيد؟"_s);
    m_sahebLookup->setQuickCreateGroup(u"50"_s);
    connect(m_sahebLookup, &master::forms::AccountLookup::accountChosen, this,
            [this](const QString& accNo) { RunCommand([&] { consignorChosen(accNo); }); });
    m_sharikLookup = new master::forms::AccountLookup(books, m_sharikNo, m_sharikName, this);
    m_sharikLookup->setCreateQuestion(u"مشتري با اين کد وجود ندارد آيا مايل به ايجاد آن هستيد ؟"_s);
    m_sharikLookup->setRefocusWhenNameEmpty(false);
    m_kerayehLookup = new master::forms::AccountLookup(books, m_kerayehAcc, m_kerayehOnvan, this);
    m_kerayehLookup->setCreateQuestion(u"صاحب بار با اين  کد  وجود ندارد آيا مايل به  ايجاد آن هستيد؟"_s);
    m_kerayehLookup->setQuickCreateGroup(u"1"_s);
    for (auto* lookup : {m_sahebLookup, m_sharikLookup, m_kerayehLookup})
        connect(lookup, &master::forms::AccountLookup::accountChosen, this, [this] {
            if (!m_loading)
                setChanged();
        });

    m_grid->installEventFilter(this);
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
    if (auto* box = qobject_cast<ui::AEdit*>(watched); box && box->window() == window() && !m_loading) {
        if (isEnter(event) && (box == m_dasti || box == m_endWeight) && !m_settled) {
            m_grid->setFocus(Qt::TabFocusReason);
            return true;
        }
        if (isEnter(event) && box == m_boneh && !m_settled) {
            const QString chosen = master::forms::PackagingKindsDialog::choose(m_receipt.books(), this);
            if (!chosen.isEmpty() && chosen != m_boneh->text()) {
                m_boneh->setText(chosen);
                setChanged();
            }
            return true;
        }
        if (event->type() == QEvent::FocusIn && (box == m_kerayeDate || box == m_motafaregheDate) &&
            m_kerayeDate->text().trimmed().isEmpty())
            m_kerayeDate->setText(m_tarikh->text());
        if (isLeaving(event))
            QTimer::singleShot(0, this, [this, box] { RunCommand([&] { boxLeft(box); }); });
    }
    return ui::AForm::eventFilter(watched, event);
}

void GoodsReceiptScreen::boxLeft(QWidget* box)
{
    if (m_loading || m_settled || m_closing)
        return;
    if (box == m_tarikh) {
        if (m_tarikh->text().trimmed().isEmpty()) {
            ui::Prompt::current().notice(u"رسيد بدون تاريخ امکان پذير نمي باشد."_s);
            m_tarikh->setFocus();
            return;
        }
        m_weekday->setText(foundation::JalaliWeekdayName(m_tarikh->text()));
        return;
    }
    for (ui::AEdit* amount : {m_keraye, m_peybari, m_darsad, m_motafarreghe, m_dasti}) {
        if (box == amount && amount->text().trimmed().isEmpty()) {
            ui::Prompt::current().notice(u"اطلاعات را به صورت عدد وارد نماييد"_s);
            amount->setText(u"0"_s);
            amount->setFocus();
            return;
        }
    }
    if (box == m_keraye)
        refreshFinishedPrice();
}

void GoodsReceiptScreen::consignorChosen(const QString& accNo)
{
    if (m_loading || m_settled)
        return;
    const std::optional<double> commission = m_receipt.commissionDefault(
        CurrentLadingNo().toLongLong(), accNo.trimmed(), m_canChangeDarsad->isChecked());
    if (commission)
        setCommission(*commission);
}

void GoodsReceiptScreen::cellEntered(int, const QString&)
{
    // Several moves may report one entry (the focus and the cursor): the cell is handled once,
    // after the move has finished.
    if (m_loading || m_settled || property("cellEntryPending").toBool())
        return;
    setProperty("cellEntryPending", true);
    QTimer::singleShot(0, this, [this] { RunCommand([this] { enterCell(); }); });
}

void GoodsReceiptScreen::enterCell()
{
    setProperty("cellEntryPending", false);
    if (m_loading || m_settled || m_closing || !isVisible())
        return;
    const bool inGrid = m_grid->hasFocus() || m_grid->isAncestorOf(QApplication::focusWidget());
    const int row = m_grid->vFocusedRow();
    if (!inGrid || row < 1 || m_grid->focusedColumnName().compare(u"ItemNo"_s, Qt::CaseInsensitive) != 0)
        return;
    ui::AGridModel* m = m_grid->model();
    const qint64 code = m->GetInt(row, u"ItemNo"_s);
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
    const auto takenElsewhere = [&](qint64 c) {
        for (int p = 1; p <= m->vCount(); ++p) {
            const int other = m->vRow(p);
            if (other != row && c != 0 && m->GetInt(other, u"ItemNo"_s) == c)
                return true;
        }
        return false;
    };
    while (takenElsewhere(code.toLongLong())) {
        ui::ShowWarning(u"اين کالا قبلا وارد شده است"_s, 2);
        code = cell.pick().itemNo;
        if (code.isEmpty())
            break;
    }
    master::forms::ItemCellValue v;
    if (code.toLongLong() != 0)
        v = cell.resolve(code);
    else if (!code.isEmpty() && cell.ItemListAnswer() == 1)
        v = cell.pick();
    m_checkingCell = false;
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
        if (weight != 0)
            m->SetReal(row, u"Fi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s) / weight)));
    } else if (col.compare(u"Fi"_s, Qt::CaseInsensitive) == 0 ||
               col.compare(u"Weight"_s, Qt::CaseInsensitive) == 0) {
        m->SetReal(row, u"SumFi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"Fi"_s) * weight)));
    }
    refreshFinishedPrice();
}

void GoodsReceiptScreen::refreshFinishedPrice()
{
    m_finishedPrice->setText(GoodsReceipt::finishedPrice(goodsFromGrid(), m_keraye->readIntVal()));
}

void GoodsReceiptScreen::refreshWorkingCopy()
{
    const qint64 n = CurrentLadingNo().toLongLong();
    m_receipt.writeWorkingCopy(n, goodsFromGrid());
    fillRemaining(m_receipt.remainingGoods(n, u"KheridTmp"_s, u"Foroosh"_s));
}

} // namespace trading::forms
