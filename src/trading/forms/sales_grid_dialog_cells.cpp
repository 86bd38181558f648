// What the sales grid's cells do as the user moves through them and types into them.
#include "trading/forms/sales_grid_dialog.h"

#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/forms/account_dialog.h"
#include "master/forms/account_list_dialog.h"
#include "master/forms/item_cell.h"
#include "master/items.h"
#include "trading/balance_colours.h"
#include "trading/forms/trade_screens.h"
#include "ui/agrid.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

// Column names are compared without regard to case, so "itemno" matches "ItemNo". Every column
// test in this file goes through this helper.
bool is(const QString& col, const char16_t* name)
{
    return col.compare(QStringView(name), Qt::CaseInsensitive) == 0;
}

} // namespace

// Copies one stored grid row into a SaleRow. SumFi, Payment and Kargari are rounded half-even to
// whole amounts, so 1234.5 becomes 1234 and 1235.5 becomes 1236, while weights and prices keep
// their fractions. An ItemNo of 0 reads as an empty item code.
SaleRow SalesGridDialog::rowAt(int row) const
{
    const ui::AGridModel* m = m_grid->model();
    SaleRow r;
    r.tarikh = m->GetText(row, u"Tarikh"_s).trimmed();
    r.accNo = m->GetText(row, u"AccNo"_s).trimmed();
    r.accOnvan = m->GetText(row, u"AccOnvan"_s);
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    r.itemNo = item != 0 ? QString::number(item) : QString();
    r.itemName = m->GetText(row, u"ItemName"_s);
    r.quantity = m->GetReal(row, u"Quantity"_s);
    r.jamWeight = m->GetReal(row, u"JamWeight"_s);
    r.weight = m->GetReal(row, u"Weight"_s);
    r.fi = m->GetReal(row, u"Fi"_s);
    r.sumFi = foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s));
    r.payment = foundation::roundHalfEven(m->GetReal(row, u"Payment"_s));
    r.kargari = foundation::roundHalfEven(m->GetReal(row, u"Kargari"_s));
    r.fno = m->GetReal(row, u"FNO"_s);
    r.fiBarNameh = m->GetReal(row, u"FiBarNameh"_s);
    r.ind = m->GetText(row, u"Ind"_s);
    r.fCityNo = int(m->GetInt(row, u"FCityNo"_s));
    r.type = m->GetText(row, u"Type"_s);
    r.radifRow = int(m->GetInt(row, u"RadifRow"_s));
    r.cityName = m->GetText(row, u"CityName"_s);
    return r;
}

// Several moves that arrive before the event loop runs collapse into one enterCell through
// m_entryPending. The zero-delay timer lets the grid settle its focus before the cell is read.
// Nothing is queued while loading, while the screen is closed, or while one of its own dialogs is
// open.
void SalesGridDialog::cellEntered()
{
    // One entry per move, handled once the move has finished.
    if (m_loading || !m_open || m_entryPending || m_inDialog)
        return;
    m_entryPending = true;
    QTimer::singleShot(0, this, [this] { RunCommand([this] { enterCell(); }); });
}

void SalesGridDialog::enterCell()
{
    // The flag is cleared first so that a later move can queue again. The guards are repeated
    // because the state, including visibility, may have changed since the entry was queued.
    m_entryPending = false;
    if (m_loading || !m_open || m_inDialog || !isVisible())
        return;
    // A row below 1 means no data row has focus.
    const int row = m_grid->vFocusedRow();
    if (row < 1)
        return;
    const QString col = m_grid->focusedColumnName();
    ui::AGridModel* m = m_grid->model();
    // While m_loading is set, cellEntered, beforeLeavingCell and cellEdited all return early. The
    // defaults written below therefore do not count as user edits.
    m_loading = true;
    if (m->GetText(row, u"Tarikh"_s).trimmed().isEmpty())
        m->SetText(row, u"Tarikh"_s, m_state.workingDate);
    // A new row sells what the row above sold unless told otherwise.
    if (is(col, u"ItemNo") && m->GetInt(row, u"ItemNo"_s) == 0 && row > 1) {
        // The row above is found through Radif and vRow rather than as row - 1. A result of 0 or
        // less means there is none, and nothing is copied.
        const int above = m->vRow(m->Radif(row) - 1);
        if (above > 0 && m->GetInt(above, u"ItemNo"_s) != 0) {
            m->SetInt(row, u"ItemNo"_s, m->GetInt(above, u"ItemNo"_s));
            m->SetText(row, u"ItemName"_s, m->GetText(above, u"ItemName"_s));
        }
    }
    // Payment and invoice number belong to a credit sale.
    const bool credit = rowAt(row).isCredit();
    m->setEditable(row, u"Payment"_s, credit);
    m->setEditable(row, u"Ind"_s, credit);
    m_loading = false;

    // The item is still empty even after copying from the row above, so the picker opens, limited
    // to this waybill. m_inDialog keeps the cell handlers quiet while the picker moves focus. A
    // cancelled pick leaves the cell empty and m_swChange untouched.
    if (is(col, u"ItemNo") && m->GetInt(row, u"ItemNo"_s) == 0) {
        m_inDialog = true;
        master::forms::ItemCell cell(m_sales.books(), this);
        const master::forms::ItemCellValue v =
            cell.pick(master::ItemListFilter::ofWaybill(m_sales.books(), m_ladingNo));
        m_inDialog = false;
        if (!v.itemNo.isEmpty()) {
            m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
            m->SetText(row, u"ItemName"_s, v.itemName);
            m_swChange = true;
        }
    } else if (is(col, u"AccNo")) {
        // An account code other than empty or "0" is resolved again on arrival. This can open the
        // create form or the account list.
        const QString text = m->GetText(row, u"AccNo"_s).trimmed();
        if (!text.isEmpty() && text != u"0")
            resolveBuyer(row, text);
    }
    // Arriving at SumFi refreshes the cached pending average and tells listeners through
    // pendingChanged.
    if (is(col, u"SumFi")) {
        readOverTyping([&] { m_pendingAverage = m_sales.pendingAveragePriceText(m_ladingNo); });
        emit pendingChanged();
    }
    refreshBalanceLine(row);
    // The cached text wins when it is set; otherwise Sales is asked again on every entry.
    m_average->setText(m_pendingAverage.isEmpty() ? m_sales.pendingAveragePriceText(m_ladingNo)
                                                  : m_pendingAverage);
}

// Only a credit row shows the buyer's balance. For a cash row or row 0, an empty BalanceLine
// clears the label, and an invalid colour falls back to BalanceColours::plain().
void SalesGridDialog::refreshBalanceLine(int row)
{
    const bool credit = row > 0 && rowAt(row).isCredit();
    const accounting::BalanceLine line =
        credit ? m_sales.balanceLine(m_grid->model()->GetText(row, u"AccNo"_s)) : accounting::BalanceLine{};
    m_balance->setText(line.text);
    QPalette p = m_balance->palette();
    p.setColor(QPalette::WindowText, line.colour.isValid() ? line.colour : BalanceColours::plain());
    m_balance->setPalette(p);
}

// Writes the code with its looked-up name, makes Payment editable only for a non-empty code, and
// marks the sheet changed.
void SalesGridDialog::setBuyer(int row, const QString& accNo)
{
    ui::AGridModel* m = m_grid->model();
    m->SetText(row, u"AccNo"_s, accNo);
    m->SetText(row, u"AccOnvan"_s, master::Accounts(m_sales.books()).name(accNo));
    m->setEditable(row, u"Payment"_s, !accNo.isEmpty());
    m_swChange = true;
}

void SalesGridDialog::chooseBuyerFromList(int row, const QString& prefix)
{
    m_inDialog = true;
    const QString chosen = master::forms::AccountListDialog::choose(m_sales.books(), prefix, QString(), this);
    m_inDialog = false;
    // Only a six-character result is taken as an account code. Anything else, such as a cancelled
    // list, leaves the row as it was.
    if (chosen.size() == 6)
        setBuyer(row, chosen);
}

// Opens the account form in AddFromList mode for group "30". An empty result means nothing was
// created and the row is left alone.
void SalesGridDialog::quickCreateBuyer(int row)
{
    m_inDialog = true;
    const QString created = master::forms::AccountDialog::openForGroup(
        m_sales.books(), master::AccountMode::AddFromList, u"30"_s, this);
    m_inDialog = false;
    if (!created.isEmpty())
        setBuyer(row, created);
}

// Returns false only when the user agreed to create an unknown six-character account and the form
// produced none, which keeps the cursor in the cell. Empty or "0" clears the name. A known code
// fills the name. If the creation is declined, both cells are cleared but the move is allowed. Any
// other text opens the list: "12" opens it filtered by "12", and "." opens it unfiltered.
bool SalesGridDialog::resolveBuyer(int row, const QString& text)
{
    const master::Accounts accounts(m_sales.books());
    ui::AGridModel* m = m_grid->model();
    if (text.isEmpty() || text == u"0") {
        m->SetText(row, u"AccOnvan"_s, QString());
        return true;
    }
    if (text.size() == 6 && accounts.exists(text)) {
        m->SetText(row, u"AccOnvan"_s, accounts.name(text));
        return true;
    }
    if (text.size() == 6) {
        m_inDialog = true;
        const bool create =
            ui::Prompt::current().ask(u"نام حساب با اين کد وجود ندارد  آيا مايل به ايجاد آن هستيد ؟"_s,
                                      ui::Prompt::Buttons::OkCancel,
                                      ui::Prompt::systemTitle()) == ui::Prompt::Answer::Ok;
        QString created;
        if (create)
            created = master::forms::AccountDialog::openForGroup(
                m_sales.books(), master::AccountMode::QuickAdd, text.left(2), this);
        m_inDialog = false;
        if (created.isEmpty()) {
            m->SetText(row, u"AccNo"_s, QString());
            m->SetText(row, u"AccOnvan"_s, QString());
            return !create;
        }
        setBuyer(row, created);
        return true;
    }
    chooseBuyerFromList(row, text == u"." ? QString() : text);
    return true;
}

// Setting ok to false keeps the cursor in the cell. Leaving ok alone lets the move go ahead.
void SalesGridDialog::beforeLeavingCell(int row, const QString& col, const QString& text, bool& ok)
{
    if (m_loading || !m_open || m_inDialog || row < 1)
        return;
    ui::AGridModel* m = m_grid->model();
    if (is(col, u"Tarikh") && !text.trimmed().isEmpty()) {
        // checkDate may hand back a reformatted date, which replaces the typed text. When the
        // check fails, the message is shown and the move is refused.
        const SaleDateCheck check = m_sales.checkDate(m_ladingNo, text, m_errorCnt);
        if (!check.ok) {
            ui::ShowMessage(check.message);
            ok = false;
            return;
        }
        if (check.date != text)
            m->SetText(row, u"Tarikh"_s, check.date);
    } else if (is(col, u"Quantity")) {
        // Selling more than the waybill holds only warns; the move still goes ahead.
        if (m_sales.quantityExceeds(m_ladingNo, m->GetText(row, u"ItemNo"_s), m->GetReal(row, u"Quantity"_s)))
            ui::Prompt::current().notice(Sales::quantityWarning(), Sales::quantityWarningTitle());
    } else if (is(col, u"ItemNo") && !text.trimmed().isEmpty()) {
        const QString code = text.trimmed();
        // An item on this waybill just gets its name filled in. Otherwise the user is told, then
        // the picker's result, even an empty one, replaces the cell, and the move is allowed only
        // when something was picked.
        if (m_sales.itemOnReceipt(m_ladingNo, code)) {
            m->SetText(row, u"ItemName"_s, master::Items(m_sales.books()).name(code.toLongLong()));
            return;
        }
        ui::Prompt::current().notice(Sales::itemNotOnReceipt());
        m_inDialog = true;
        master::forms::ItemCell cell(m_sales.books(), this);
        const master::forms::ItemCellValue v =
            cell.pick(master::ItemListFilter::ofWaybill(m_sales.books(), m_ladingNo));
        m_inDialog = false;
        m->SetText(row, u"ItemNo"_s, v.itemNo);
        m->SetText(row, u"ItemName"_s, v.itemName);
        m_swChange = true;
        ok = !v.itemNo.isEmpty();
    } else if (is(col, u"AccNo")) {
        ok = resolveBuyer(row, text.trimmed());
    } else if (is(col, u"JamWeight") && m->GetInt(row, u"ItemNo"_s) != 0) {
        // The net weight is the gross weight minus one container per piece. For example, a
        // JamWeight of 105.5 with 3 pieces in containers of 1.5 gives a Weight of 101. cellEdited
        // is then run as though Weight were typed, so SumFi and FNO follow. A container weight of
        // 0 leaves Weight alone.
        const double container = m_sales.containerWeight(m_ladingNo, m->GetText(row, u"ItemNo"_s));
        if (container != 0) {
            m->SetReal(row, u"Weight"_s,
                       m->GetReal(row, u"JamWeight"_s) - container * m->GetReal(row, u"Quantity"_s));
            cellEdited(row, u"Weight"_s);
        }
    }
}

// Keeps a row's figures consistent. An edited SumFi sets Fi from it, an edited Fi or Weight sets
// SumFi, and Weight or Quantity sets FNO, the average weight per piece. A zero weight skips
// deriving Fi, and a zero quantity skips FNO, so neither divides by zero.
void SalesGridDialog::cellEdited(int row, const QString& col)
{
    if (m_loading)
        return;
    m_swChange = true;
    ui::AGridModel* m = m_grid->model();
    const double weight = m->GetReal(row, u"Weight"_s);
    const double quantity = m->GetReal(row, u"Quantity"_s);
    if (is(col, u"SumFi")) {
        if (weight != 0)
            m->SetReal(row, u"Fi"_s,
                       Sales::fiFromSum(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s)), weight));
    } else if (is(col, u"Fi")) {
        m->SetReal(row, u"SumFi"_s, double(Sales::sumFromFi(m->GetReal(row, u"Fi"_s), weight)));
    } else if (is(col, u"Weight")) {
        m->SetReal(row, u"SumFi"_s, double(Sales::sumFromFi(m->GetReal(row, u"Fi"_s), weight)));
        if (quantity != 0)
            m->SetReal(row, u"FNO"_s, Sales::averageWeight(weight, quantity));
    } else if (is(col, u"Quantity")) {
        if (quantity != 0)
            m->SetReal(row, u"FNO"_s, Sales::averageWeight(weight, quantity));
    }
    // Runs after every edit handled here, whichever column changed.
    m->SetSelectedJam();
}

bool SalesGridDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The cell editors are made in the grid's viewport: Space and "+" of the buyer cell are ours.
    if (watched == m_grid->viewport() && event->type() == QEvent::ChildAdded) {
        // Cell editors are created later as children of the viewport, so each new one gets this
        // filter when it appears. Returning false still lets the grid see the event.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()))
            child->installEventFilter(this);
        return false;
    }
    // Space opens the account list with no prefix, and "+" opens the quick-create form. Both
    // consume the key so it is not typed into the cell. This applies only while AccNo has focus
    // and a row is focused.
    if (event->type() == QEvent::KeyPress && m_open && qobject_cast<QLineEdit*>(watched) &&
        is(m_grid->focusedColumnName(), u"AccNo")) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int row = m_grid->vFocusedRow();
        if (key->key() == Qt::Key_Space && row > 0) {
            chooseBuyerFromList(row, QString());
            return true;
        }
        if (key->key() == Qt::Key_Plus && row > 0) {
            quickCreateBuyer(row);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace trading::forms
