/*
 * Edits one sales invoice at a time: header boxes above a grid of lines, each selling an item out
 * of a chosen waybill, with store, browse, line and invoice removal, print and close. The screen
 * gathers what is typed through invoice() and lineAt and hands it to m_invoices, which loads,
 * stores, numbers and removes invoices. m_loading is raised whenever the screen fills itself, so
 * the edit handlers do not count those writes, while m_changed drives the question on close.
 * m_loadedSignature together with the hidden m_tmpInd remembers what was read, so store and
 * removal can tell when another workstation changed the invoice since.
 */
#include "trading/forms/sales_invoice_screen.h"

#include "accounting/journal.h"
#include "foundation/number_parse.h"
#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "master/forms/item_cell.h"
#include "master/items.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/forms/invoice_choice_dialog.h"
#include "trading/forms/waybill_picker.h"
#include "trading/sales.h"
#include "trading/waybill_choice.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

const QString Caption = u"فاكتور فروش"_s;

qint64 amountOf(const QLineEdit* box)
{
    return foundation::roundHalfEven(foundation::ParseNumber(box->text()).value);
}

QString amountText(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

} // namespace

SalesInvoiceScreen::SalesInvoiceScreen(db::Books books, TradingState state, bool showBalance, QWidget* parent)
    : ui::AForm(u"FCashSale"_s, parent, ui::FormContext{books, state.operatorNo}), m_invoices(books, state),
      m_state(std::move(state)), m_showBalanceOnInvoice(showBalance)
{
    setWindowTitle(Caption);
    buildGrid();
    layOut();
    // With printNow the report goes straight to a default QPrinter; otherwise a modal preview
    // opens.
    ShowReport = [this](const report::Report& r, bool printNow) {
        if (printNow) {
            QPrinter printer;
            report::printReport(r, printer);
            return;
        }
        report::ReportPreview preview(r, this);
        preview.exec();
    };
    ui::ConnectCommand(m_store, &QPushButton::clicked, this, &SalesInvoiceScreen::storePressed);
    ui::ConnectCommand(m_previous, &QPushButton::clicked, this, &SalesInvoiceScreen::previousInvoice);
    ui::ConnectCommand(m_next, &QPushButton::clicked, this, &SalesInvoiceScreen::nextInvoice);
    ui::ConnectCommand(m_removeLine, &QPushButton::clicked, this, &SalesInvoiceScreen::removeLine);
    ui::ConnectCommand(m_remove, &QPushButton::clicked, this, &SalesInvoiceScreen::removeInvoice);
    ui::ConnectCommand(m_print, &QPushButton::clicked, this, &SalesInvoiceScreen::print);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connectBoxes();
    // clearInvoice does not touch the number box, so the proposed number is filled in afterwards.
    clearInvoice();
    m_number->setText(m_invoices.proposedNumber());
}

void SalesInvoiceScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid2"_s);
    // FCityNo, PFi, Type and Payment are carried on each line as system columns, so writeLine and
    // lineAt round-trip every InvoiceLine field through the grid.
    m_grid->setColumns({
        ui::RowNumberColumn(u"Redif"_s),
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 50, 0, false, true, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 110),
        ui::NumberColumn(u"LadingNo"_s, u"شماره خريد"_s, 70, 0, false, false, false),
        ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 55, 0, true, true),
        ui::NumberColumn(u"JamWeight"_s, u"وزن با ظرف"_s, 70, 1, true, true),
        ui::NumberColumn(u"Weight"_s, u"وزن"_s, 70, 1, true, true),
        ui::NumberColumn(u"Fi"_s, u"في"_s, 70, 0, false, true),
        ui::NumberColumn(u"SumFi"_s, u"قيمت به ريال"_s, 100, 0, true, true),
        ui::SystemColumn(u"FCityNo"_s),
        ui::SystemColumn(u"PFi"_s),
        ui::SystemColumn(u"Type"_s),
        ui::SystemColumn(u"Payment"_s),
    });
    m_grid->setRows(9999);
}

void SalesInvoiceScreen::layOut()
{
    const auto box = [this](const QString& name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        return b;
    };
    m_number = box(u"Ind"_s);
    // Holds the number the shown invoice was read or stored under. readingOf compares the typed
    // number against it.
    m_tmpInd = box(u"TMPInd"_s);
    m_tmpInd->hide();
    m_date = box(u"Tarikh"_s);
    m_date->setMaxLength(10);
    m_accNo = box(u"AccNo"_s);
    m_accOnvan = box(u"AccOnvan"_s);
    m_cash = new QCheckBox(u"نقدي:"_s, this);
    m_cash->setObjectName(u"SaleKind"_s);
    m_payment = box(u"PayMent"_s);
    m_balance = new QLabel(this);
    m_balance->setObjectName(u"Mande"_s);
    m_cost = box(u"Cost"_s);
    m_costTitle = box(u"CostTitle"_s);
    m_dsc = box(u"Dsc"_s);
    m_lookup = new master::forms::AccountLookup(m_invoices.books(), m_accNo, m_accOnvan, this);
    m_store = ui::KeyButton(this, u"ذخيره (F2)"_s);
    m_previous = ui::KeyButton(this, u"قبلي (F3)"_s);
    m_next = ui::KeyButton(this, u"بعدي (F4)"_s);
    m_removeLine = ui::KeyButton(this, u"حذف سطر (F5)"_s);
    m_remove = ui::KeyButton(this, u"حذف (F8)"_s);
    m_print = ui::KeyButton(this, u"پرينت (F9)"_s);
    m_close = ui::KeyButton(this, u"خروج (Esc)"_s);

    auto* top = new QHBoxLayout;
    const auto labelled = [this](QHBoxLayout* row, const QString& label, QWidget* w) {
        row->addWidget(new QLabel(label, this));
        row->addWidget(w);
    };
    labelled(top, u"شماره:"_s, m_number);
    labelled(top, u"تاريخ:"_s, m_date);
    labelled(top, u"کد مشتري:"_s, m_accNo);
    labelled(top, u"نام مشتري:"_s, m_accOnvan);
    top->addWidget(m_cash);
    auto* lower = new QFormLayout;
    lower->addRow(u"وجه داده:"_s, m_payment);
    lower->addRow(u"مانده:"_s, m_balance);
    lower->addRow(u"هزينه متفرقه:"_s, m_cost);
    lower->addRow(u"عنوان هزينه متفرقه:"_s, m_costTitle);
    lower->addRow(u"توضيحات:"_s, m_dsc);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_store, m_previous, m_next, m_removeLine, m_remove, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(lower);
    layout->addLayout(buttons);
    resize(900, 600);
}

void SalesInvoiceScreen::connectBoxes()
{
    // textEdited fires only on user typing, not on setText, so filling the boxes does not mark a
    // change. m_accNo is not in this list; its changes arrive through the lookup's accountChosen.
    for (QLineEdit* b : {m_date, m_accOnvan, m_costTitle, m_dsc})
        connect(b, &QLineEdit::textEdited, this, [this] { changed(); });
    connect(m_cash, &QCheckBox::toggled, this, [this] { changed(); });
    connect(m_number, &QLineEdit::returnPressed, this,
            [this] { ui::Guarded([this] { loadInvoice(m_number->text().trimmed()); }); });
    connect(m_date, &QLineEdit::returnPressed, this, [this] {
        if (m_date->text().trimmed().isEmpty())
            ui::Prompt::current().showWarning(u"فروش بدون تاريخ امکان پذير نمي باشد!؟"_s, 2);
    });
    // The payment ticks the cash box exactly when it pays the whole invoice.
    connect(m_payment, &QLineEdit::textEdited, this, [this] {
        changed();
        // For example, a total of 500000 with a payment of 500000 ticks the box, while 499999
        // unticks it.
        m_cash->setChecked(SalesInvoices::total(invoice()) == amountOf(m_payment));
    });
    connect(m_cost, &QLineEdit::textEdited, this, [this] {
        changed();
        // When the cash box is ticked, followPayment rewrites the payment from the new total.
        followPayment();
    });
    connect(m_lookup, &master::forms::AccountLookup::accountChosen, this, [this] {
        ui::Guarded([this] {
            changed();
            showBalance();
            if (!m_accOnvan->text().isEmpty())
                m_grid->setFocus();
        });
    });
    // Nothing is checked while the screen fills itself. When Guarded reports a failure, the move
    // is refused as well.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString&, int, bool& ok) {
        if (!m_loading && !ui::Guarded([&] { beforeLeavingCell(row, col, ok); }))
            ok = false;
    };
    WarnOnEnterInSettledRow(m_grid, m_invoices.books());
    connect(m_grid, &ui::AGrid::OnEditChange, this,
            [this](ui::AGrid*, int row, const QString& col, const QString&) { cellEdited(row, col); });
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this, [this](int row, const QString& col) {
        // Only arrivals at the SumFi cell run the date check.
        if (!m_loading && col == u"SumFi")
            ui::Guarded([&] { amountEntered(row); });
    });
}

// Arriving at a line's amount: a sale dated before its waybill is told. The lines typed are not
// written anywhere another workstation would count them before the invoice is stored.
void SalesInvoiceScreen::amountEntered(int row)
{
    const qint64 ladingNo = m_grid->model()->GetInt(row, u"LadingNo"_s);
    const QString received = ladingNo != 0 ? WaybillChoice(m_invoices.books()).date(ladingNo) : QString();
    // The two dates are compared as trimmed text. With no waybill or no receipt date, nothing is
    // said.
    if (!received.isEmpty() && m_date->text().trimmed() < received)
        ui::Prompt::current().notice(SalesInvoices::saleBeforeReceipt(row));
}

void SalesInvoiceScreen::changed()
{
    if (!m_loading)
        m_changed = true;
}

// Leaves a blank header dated with the working date, an empty grid and no balance, and forgets the
// last reading. The number box keeps its text, so callers set it.
void SalesInvoiceScreen::clearInvoice()
{
    m_loading = true;
    InvoiceHeader empty;
    empty.tarikh = m_state.workingDate;
    showHeader(empty);
    m_tmpInd->clear();
    m_loadedSignature.clear();
    m_grid->model()->clear();
    m_balance->clear();
    setWindowTitle(Caption);
    m_changed = false;
    m_loading = false;
}

void SalesInvoiceScreen::showHeader(const InvoiceHeader& h)
{
    m_tmpInd->setText(h.tmpInd);
    m_date->setText(h.tarikh);
    m_accNo->setText(h.accNo);
    m_accOnvan->setText(h.accOnvan);
    m_cash->setChecked(h.cash);
    m_payment->setText(amountText(h.payment));
    m_cost->setText(amountText(h.cost));
    m_costTitle->setText(h.costTitle);
    m_dsc->setText(h.dsc);
}

// load runs even for an unknown number, but only an existing invoice fills the screen. Otherwise
// the screen stays blank under the typed number, ready for a new invoice.
void SalesInvoiceScreen::loadInvoice(const QString& ind)
{
    clearInvoice();
    m_loading = true;
    m_number->setText(ind);
    const SalesInvoice loaded = m_invoices.load(ind);
    if (m_invoices.exists(ind)) {
        m_loadedSignature = SalesInvoices::signature(loaded);
        showHeader(loaded.header);
        for (int i = 0; i < loaded.lines.size(); ++i) {
            writeLine(i + 1, loaded.lines[i]);
            markBelowCost(i + 1);
        }
        // invoice() reads rows only up to LastAffectedRow, so this must match the number of lines
        // written.
        m_grid->model()->setLastAffectedRow(int(loaded.lines.size()));
    }
    // Runs in both cases, so the title and balance follow the loaded customer, or clear when there
    // is none.
    showBalance();
    m_changed = false;
    m_loading = false;
}

void SalesInvoiceScreen::writeLine(int row, const InvoiceLine& l)
{
    ui::AGridModel* m = m_grid->model();
    m->SetInt(row, u"ItemNo"_s, l.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, l.itemName);
    m->SetInt(row, u"LadingNo"_s, l.ladingNo);
    m->SetReal(row, u"Quantity"_s, l.quantity);
    m->SetReal(row, u"JamWeight"_s, l.jamWeight);
    m->SetReal(row, u"Weight"_s, l.weight);
    m->SetReal(row, u"Fi"_s, l.fi);
    m->SetReal(row, u"SumFi"_s, double(l.sumFi));
    m->SetInt(row, u"FCityNo"_s, l.fCityNo);
    m->SetReal(row, u"PFi"_s, l.purchaseFi);
    m->SetText(row, u"Type"_s, l.type);
    m->SetReal(row, u"Payment"_s, double(l.payment));
}

// Reverse of writeLine. An ItemNo of 0 becomes an empty code, SumFi and Payment are rounded
// half-even, and Type is trimmed.
InvoiceLine SalesInvoiceScreen::lineAt(int row) const
{
    const ui::AGridModel* m = m_grid->model();
    InvoiceLine l;
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    l.itemNo = item != 0 ? QString::number(item) : QString();
    l.itemName = m->GetText(row, u"ItemName"_s);
    l.ladingNo = m->GetInt(row, u"LadingNo"_s);
    l.quantity = m->GetReal(row, u"Quantity"_s);
    l.jamWeight = m->GetReal(row, u"JamWeight"_s);
    l.weight = m->GetReal(row, u"Weight"_s);
    l.fi = m->GetReal(row, u"Fi"_s);
    l.sumFi = foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s));
    l.fCityNo = int(m->GetInt(row, u"FCityNo"_s));
    l.purchaseFi = m->GetReal(row, u"PFi"_s);
    l.type = m->GetText(row, u"Type"_s).trimmed();
    l.payment = foundation::roundHalfEven(m->GetReal(row, u"Payment"_s));
    return l;
}

SalesInvoice SalesInvoiceScreen::invoice() const
{
    SalesInvoice inv;
    InvoiceHeader& h = inv.header;
    h.ind = m_number->text().trimmed();
    h.tmpInd = m_tmpInd->text().trimmed();
    h.tarikh = m_date->text().trimmed();
    h.accNo = m_accNo->text().trimmed();
    h.accOnvan = m_accOnvan->text();
    h.cash = m_cash->isChecked();
    h.payment = amountOf(m_payment);
    h.cost = amountOf(m_cost);
    h.costTitle = m_costTitle->text();
    h.dsc = m_dsc->text();
    // Every row up to the last one touched becomes a line, including blank rows inside that range.
    const int last = m_grid->model()->LastAffectedRow();
    for (int row = 1; row <= last; ++row)
        inv.lines.append(lineAt(row));
    return inv;
}

// The window title shows the customer's name when there is one. The balance is shown only for a
// six-character code, and is figured as of the invoice date together with the working date,
// manager flag and currency unit.
void SalesInvoiceScreen::showBalance()
{
    const QString customer = m_accNo->text().trimmed();
    const QString name = m_accOnvan->text();
    setWindowTitle(name.isEmpty() ? Caption : Caption + u" *** "_s + name);
    if (customer.size() != 6) {
        m_balance->clear();
        return;
    }
    const accounting::BalanceLine line =
        accounting::Journal(m_invoices.books())
            .balanceLine(customer, m_date->text().trimmed(),
                         {m_state.workingDate, m_state.managerFlag, m_state.currencyUnit});
    m_balance->setText(line.text);
    QPalette p = m_balance->palette();
    p.setColor(QPalette::WindowText, line.colour);
    m_balance->setPalette(p);
}

void SalesInvoiceScreen::markBelowCost(int row)
{
    m_grid->model()->SetExtraColor(row, lineAt(row).belowCost());
}

void SalesInvoiceScreen::followPayment()
{
    // While the invoice is marked cash, the payment always equals the current total.
    if (m_cash->isChecked())
        m_payment->setText(amountText(SalesInvoices::total(invoice())));
}

void SalesInvoiceScreen::cellEdited(int row, const QString& col)
{
    if (m_loading)
        return;
    changed();
    ui::AGridModel* m = m_grid->model();
    // The last touched row grows to cover this one, so invoice() includes it.
    m->setLastAffectedRow(qMax(row, m->LastAffectedRow()));
    const double weight = m->GetReal(row, u"Weight"_s);
    if (col == u"SumFi" && weight != 0)
        m->SetReal(row, u"Fi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s) / weight)));
    if (col == u"Fi" || col == u"Weight")
        m->SetReal(row, u"SumFi"_s, double(Sales::sumFromFi(m->GetReal(row, u"Fi"_s), weight)));
    if (col == u"SumFi" || col == u"Fi" || col == u"Weight")
        followPayment();
    if (col == u"ItemNo") {
        // Another item: its waybill is chosen again on leaving the cell.
        m->SetText(row, u"ItemName"_s, master::Items(m_invoices.books()).name(m->GetInt(row, u"ItemNo"_s)));
        // Clearing the waybill makes beforeLeavingCell ask for one again.
        m->SetInt(row, u"LadingNo"_s, 0);
    }
}

// A line with an item cannot be left until it names an open waybill holding it; an empty item
// cell on a line with figures opens the item list, the most sold first.
void SalesInvoiceScreen::beforeLeavingCell(int row, const QString& col, bool& ok)
{
    if (row <= 0)
        return;
    ui::AGridModel* m = m_grid->model();
    const InvoiceLine l = lineAt(row);
    // An item cell that is empty on a line with figures opens the picker. Cancelling it keeps the
    // cursor in the cell.
    if (col == u"ItemNo" && !l.hasItem() && l.isFilled()) {
        master::forms::ItemCell cell(m_invoices.books(), this);
        const master::forms::ItemCellValue v =
            cell.pick(master::ItemListFilter::bySoldWeight(m_invoices.books()));
        if (v.itemNo.isEmpty()) {
            ok = false;
            return;
        }
        m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
        m->SetText(row, u"ItemName"_s, v.itemName);
        m->SetInt(row, u"LadingNo"_s, 0);
        changed();
    }
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    const qint64 ladingNo = m->GetInt(row, u"LadingNo"_s);
    if (item == 0)
        return;
    const WaybillChoice waybills(m_invoices.books());
    // A line without a waybill gets one picked among those open for the item at the invoice date.
    // Cancelling refuses the move, and a pick widens the last touched row.
    if (ladingNo == 0) {
        const std::optional<PickedWaybill> picked =
            PickOpenWaybill(m_invoices.books(), m_state, item, m_date->text().trimmed(), this);
        if (!picked) {
            ok = false;
            return;
        }
        m->SetInt(row, u"LadingNo"_s, picked->ladingNo);
        m->setLastAffectedRow(qMax(row, m->LastAffectedRow()));
        changed();
    } else if (!waybills.holdsItem(ladingNo, item)) {
        // A waybill that no longer holds the item refuses the move without a message.
        ok = false;
    } else if (col == u"Weight" && waybills.remainingWeight(ladingNo, item) < l.weight) {
        ui::Prompt::current().notice(u"بيشتر از موجودي انبار"_s); // told, not refused
    }
    // The below-cost colouring is refreshed on every leave that is not refused.
    markBelowCost(row);
}

bool SalesInvoiceScreen::store()
{
    return storeTyped().ok;
}

// The typed invoice goes to the store together with the signature it was read under, if any. If it
// was changed elsewhere, the user is offered a re-read and nothing else happens; a failure shows
// its message. Writes made after a successful store happen under m_loading, so they do not count
// as edits.
InvoiceStoreResult SalesInvoiceScreen::storeTyped()
{
    const SalesInvoice typed = invoice();
    const InvoiceStoreResult result = m_invoices.store(typed, readingOf(typed.header.ind));
    if (result.changedElsewhere) {
        readAgainAfterChangeElsewhere(false);
        return result;
    }
    if (!result.ok) {
        ui::ShowMessage(result.message);
        return result;
    }
    // With no filled line, storing removes the invoice, so the screen is cleared and a fresh
    // number is proposed.
    if (std::none_of(typed.lines.begin(), typed.lines.end(),
                     [](const InvoiceLine& l) { return l.isFilled(); })) {
        // No lines: the invoice was deleted.
        clearInvoice();
        m_number->setText(m_invoices.proposedNumber());
    } else {
        // Another workstation may have stored a new invoice under the number shown meanwhile.
        if (result.renumbered)
            ui::Prompt::current().notice(
                NumberTakenMessage(u"فاکتور"_s, typed.header.ind.toLongLong(), result.ind.toLongLong()));
        m_loading = true;
        m_number->setText(result.ind);
        m_tmpInd->setText(result.ind);
        m_payment->setText(amountText(result.payment));
        m_loading = false;
        // The new signature is what the next store or removal will be compared against.
        m_loadedSignature = result.signature;
    }
    m_changed = false;
    if (RefreshStatusBar)
        RefreshStatusBar();
    return result;
}

std::optional<QString> SalesInvoiceScreen::readingOf(const QString& ind) const
{
    // A number typed over the one read names another invoice: there is no reading of it.
    if (m_loadedSignature.isEmpty() || ind.trimmed() != m_tmpInd->text().trimmed())
        return std::nullopt;
    return m_loadedSignature;
}

void SalesInvoiceScreen::readAgainAfterChangeElsewhere(bool deleting)
{
    const QString ind = m_number->text().trimmed();
    // The deleting flag picks the wording of the question. Agreeing reloads the number shown.
    ui::OfferToReadAgain(SalesInvoices::changedElsewhereQuestion(ind, deleting), [&] { loadInvoice(ind); });
}

void SalesInvoiceScreen::storePressed()
{
    if (store())
        ui::Prompt::current().showWarning(SalesInvoices::stored(), 2);
}

void SalesInvoiceScreen::previousInvoice()
{
    // When there is no previous or next invoice, the screen stays as it is.
    if (const std::optional<QString> n = m_invoices.previousNumber(m_number->text().trimmed()))
        loadInvoice(*n);
}

void SalesInvoiceScreen::nextInvoice()
{
    if (const std::optional<QString> n = m_invoices.nextNumber(m_number->text().trimmed()))
        loadInvoice(*n);
}

void SalesInvoiceScreen::removeLine()
{
    // A row of 0 or below, or any answer but Yes, leaves the lines untouched.
    const int row = m_grid->vFocusedRow();
    if (row <= 0 || ui::Prompt::current().ask(u"آيا مايل به حذف رديف هستيد"_s, ui::Prompt::Buttons::YesNo,
                                              ui::Prompt::systemTitle()) != ui::Prompt::Answer::Yes)
        return;
    // The lines below move up.
    ui::AGridModel* m = m_grid->model();
    const int last = m->LastAffectedRow();
    // For example, with last = 5, removing row 2 copies row 3 into 2, 4 into 3 and 5 into 4, then
    // blanks row 5 and sets last to 4. For a row past the last one, nothing moves.
    for (int r = row; r < last; ++r)
        writeLine(r, lineAt(r + 1));
    if (row <= last) {
        writeLine(last, InvoiceLine());
        m->setLastAffectedRow(last - 1);
    }
    changed();
    followPayment();
}

void SalesInvoiceScreen::removeInvoice()
{
    const QString ind = m_number->text().trimmed();
    // Checked before asking, so the user is not asked about an invoice that cannot go. The removal
    // itself can still be refused below.
    const master::UserMessage refusal = m_invoices.removalRefusal(ind);
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
    } else if (ui::Prompt::current().ask(SalesInvoices::removeQuestion(), ui::Prompt::Buttons::YesNo,
                                         ui::Prompt::systemTitle()) == ui::Prompt::Answer::Yes) {
        // The reading is passed along so that a removal of an invoice changed since it was read is
        // caught.
        const DocumentRemoval removal = m_invoices.remove(ind, readingOf(ind));
        if (removal == DocumentRemoval::ChangedElsewhere) {
            readAgainAfterChangeElsewhere(true);
            return;
        }
        if (removal == DocumentRemoval::Refused) {
            // A line's waybill settled elsewhere since the check above keeps the invoice.
            if (const master::UserMessage why = m_invoices.removalRefusal(ind); !why.isEmpty())
                ui::ShowMessage(why);
            return;
        }
        clearInvoice();
        m_number->setText(m_invoices.proposedNumber());
    }
    // Reached after a refusal, a No answer or a completed removal, but not after the two early
    // returns above.
    if (RefreshStatusBar)
        RefreshStatusBar();
}

void SalesInvoiceScreen::print()
{
    // Printing stores first. Once the store succeeds, the screen closes whether or not a copy was
    // chosen; m_changed is cleared first so that close does not ask again.
    const InvoiceStoreResult stored = storeTyped();
    if (!stored.ok) {
        // An invoice changed elsewhere has had its question: it is not incomplete.
        if (!stored.changedElsewhere)
            ui::Prompt::current().notice(SalesInvoices::printRefused());
        return;
    }
    InvoiceChoiceDialog dialog(m_invoices, m_number->text().trimmed(), this);
    dialog.exec();
    if (const std::optional<InvoiceChoiceDialog::Choice> c = dialog.choice())
        ShowReport(m_invoices.print(c->ind, m_showBalanceOnInvoice),
                   c->output == InvoiceChoiceDialog::Output::Print);
    m_changed = false;
    close();
}

void SalesInvoiceScreen::closeEvent(QCloseEvent* event)
{
    // An unchanged invoice closes without a question.
    if (!m_changed) {
        event->accept();
        return;
    }
    const ui::Prompt::Answer answer = ui::Prompt::current().ask(
        SalesInvoices::closeQuestion(), ui::Prompt::Buttons::YesNoCancel, ui::Prompt::systemTitle());
    if (answer == ui::Prompt::Answer::Cancel) {
        event->ignore();
        return;
    }
    if (answer == ui::Prompt::Answer::Yes) {
        // Yes closes only if the store succeeds. A failed store keeps the screen open with its
        // edits.
        if (!store()) {
            event->ignore();
            return;
        }
    } else {
        // The pending copy returns to the stored invoice.
        m_invoices.discardEdits(m_number->text().trimmed());
    }
    event->accept();
}

} // namespace trading::forms
