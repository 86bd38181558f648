/*
 * Edits out-of-town invoices: header boxes, a goods grid, and a computed cost, profit or loss and
 * weight line, all read from and written to OutOfTownInvoices. loadInvoice fills the boxes and the
 * grid under m_loading, so the change handlers stay quiet; then recompute derives the computed
 * boxes from what is on screen. Grid edits go through cellEdited, and leaving a cell goes through
 * beforeLeavingCell, which insists on an item with an open waybill. store sends the typed invoice
 * with the signature read at load, so a change made elsewhere is detected. The move buttons store
 * first when a buyer is named.
 */
#include "trading/forms/out_of_town_screen.h"

#include "foundation/date_text.h"
#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "master/forms/item_cell.h"
#include "master/items.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/forms/out_of_town_search_dialog.h"
#include "trading/forms/trade_screens.h"
#include "trading/forms/waybill_picker.h"
#include "trading/waybill_choice.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCloseEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

namespace {

// Formats a whole amount with thousands separators for the read-only cost and result boxes.
QString grouped(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

} // namespace

OutOfTownScreen::OutOfTownScreen(db::Books books, TradingState state, QWidget* parent)
    : ui::AForm(u"FFCity"_s, parent, ui::FormContext{books, state.operatorNo}), m_invoices(books, state),
      m_state(std::move(state))
{
    setWindowTitle(u"فاکتور شهرستان"_s);
    // The order matters: layOut places the boxes and the grid built before it, connectCommands
    // needs every widget to exist, and loadInvoice needs the connections and ShowReport in place.
    buildBoxes();
    buildGrid();
    layOut();
    ShowReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, this);
        preview.exec();
    };
    connectCommands();
    // A new screen opens on the number that OutOfTownInvoices proposes.
    loadInvoice(m_invoices.proposedNumber());
}

bool OutOfTownScreen::MayOpen()
{
    return MayOpenTradeScreen(TradeScreen::OutOfTown);
}

void OutOfTownScreen::buildBoxes()
{
    const auto text = [this](const QString& name) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        return box;
    };
    // Amount boxes take comma-grouped numbers unless another style, such as Date, is given.
    const auto amount = [this](const QString& name, ui::EditStyle style = ui::EditStyle::CommaNumeric) {
        auto* box = new ui::AEdit(style, this);
        box->setObjectName(name);
        return box;
    };
    const auto readOnly = [&](const QString& name) {
        QLineEdit* box = text(name);
        box->setReadOnly(true);
        return box;
    };
    m_number = readOnly(u"FCityNo"_s);
    m_accNo = text(u"AccNo"_s);
    m_accOnvan = readOnly(u"AccOnvan"_s);
    m_carNo = text(u"CarNo"_s);
    m_tarikh = amount(u"Tarikh"_s, ui::EditStyle::Date);
    m_tozihat = text(u"Tozihat"_s);
    m_keraye = amount(u"Keraye"_s);
    m_makharej = amount(u"mekharej"_s);
    m_maye = readOnly(u"Maye"_s);
    m_safi = amount(u"Safi"_s);
    m_sood = readOnly(u"Sood"_s);
    m_weight = amount(u"Weight"_s);
    // The name box is read-only; storeBeforeMoving and closeEvent test it to tell whether a buyer
    // is named.
    m_lookup = new master::forms::AccountLookup(m_invoices.books(), m_accNo, m_accOnvan, this);
}

void OutOfTownScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_grid->setColumns({
        ui::RowNumberColumn(u"Radif"_s),
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 55, 0, false, true, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 110),
        ui::NumberColumn(u"LadingNo"_s, u"شماره رسيد"_s, 70, 0, false, false, false),
        ui::TextColumn(u"SahebName"_s, u"صاحب بار"_s, 130),
        ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 60, 1, true, true),
        ui::NumberColumn(u"Weight"_s, u"وزن"_s, 70, 1, true, true),
        ui::NumberColumn(u"Fi"_s, u"نرخ روز"_s, 80, 0, false, true),
        ui::NumberColumn(u"SumFi"_s, u"مبلغ"_s, 110, 0, true, true),
    });
    // 999 rows are laid out. LastAffectedRow marks how many of them belong to the invoice.
    m_grid->setRows(999);
}

void OutOfTownScreen::layOut()
{
    m_weightLine = new QLabel(this);
    m_weightLine->setObjectName(u"Mande"_s);
    m_weightLine->setAutoFillBackground(true);
    m_store = ui::KeyButton(this, u"ذخيره(F2)"_s);
    m_previous = ui::KeyButton(this, u"قبلي(F3)"_s);
    m_next = ui::KeyButton(this, u"بعدي(F4)"_s);
    m_blankRow = ui::KeyButton(this, u"حذف سطر(F5)"_s);
    m_search = ui::KeyButton(this, u"جستجو (F6)"_s);
    m_remove = ui::KeyButton(this, u"حذف (F8)"_s);
    m_print = ui::KeyButton(this, u"پرينت (F9)"_s);
    m_receipt = ui::KeyButton(this, u"رسيد بار (F11)"_s);
    m_close = ui::KeyButton(this, u"خروج(Esc)"_s);

    auto* header = new QGridLayout;
    // Each label goes in an even column and its box in the next odd one, so col 1 uses grid
    // columns 2 and 3.
    const auto add = [&](int row, int col, const QString& label, QWidget* box) {
        header->addWidget(new QLabel(label, this), row, col * 2);
        header->addWidget(box, row, col * 2 + 1);
    };
    add(0, 0, u"شماره فاکتور:"_s, m_number);
    add(0, 1, u"کد مشتري:"_s, m_accNo);
    add(0, 2, u"نام :"_s, m_accOnvan);
    add(1, 0, u"شماره ماشين:"_s, m_carNo);
    add(1, 1, u"تاريخ:"_s, m_tarikh);
    add(1, 2, u"توضيحات:"_s, m_tozihat);
    add(2, 0, u"کرايه:"_s, m_keraye);
    add(2, 1, u"مخارج:"_s, m_makharej);
    add(2, 2, u"مايه بار:"_s, m_maye);
    add(3, 0, u"صافي شهرستان:"_s, m_safi);
    add(3, 1, u"سود/زيان:"_s, m_sood);
    add(3, 2, u"وزن شهرستان:"_s, m_weight);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {m_store, m_previous, m_next, m_blankRow, m_search, m_remove, m_print, m_receipt, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(header);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_weightLine);
    layout->addLayout(buttons);
    resize(800, 550);
}

void OutOfTownScreen::connectCommands()
{
    ui::ConnectCommand(m_store, &QPushButton::clicked, this, &OutOfTownScreen::storePressed);
    ui::ConnectCommand(m_previous, &QPushButton::clicked, this, &OutOfTownScreen::previousPressed);
    ui::ConnectCommand(m_next, &QPushButton::clicked, this, &OutOfTownScreen::nextPressed);
    ui::ConnectCommand(m_blankRow, &QPushButton::clicked, this, &OutOfTownScreen::blankRow);
    ui::ConnectCommand(m_search, &QPushButton::clicked, this, &OutOfTownScreen::searchPressed);
    ui::ConnectCommand(m_remove, &QPushButton::clicked, this, &OutOfTownScreen::removePressed);
    ui::ConnectCommand(m_print, &QPushButton::clicked, this, &OutOfTownScreen::printPressed);
    ui::ConnectCommand(m_receipt, &QPushButton::clicked, this, &OutOfTownScreen::receiptPressed);
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // The car notice appears only while the box still holds focus, and never while an invoice is
    // loading.
    connect(m_carNo, &QLineEdit::editingFinished, this, [this] {
        if (!m_loading && m_carNo->text().trimmed().isEmpty() && m_carNo->hasFocus())
            ui::Prompt::current().notice(OutOfTownInvoices::carRequired());
    });
    // Any change to freight, expenses, net or weight refreshes the computed boxes, except while
    // loadInvoice is writing them.
    for (ui::AEdit* box : {m_keraye, m_makharej, m_safi, m_weight})
        connect(box, &QLineEdit::textChanged, this, [this] {
            if (!m_loading)
                recompute();
        });
    connect(m_grid, &ui::AGrid::OnEditChange, this,
            [this](ui::AGrid*, int row, const QString& col, const QString&) { cellEdited(row, col); });
    // The grid asks before the cursor leaves a cell, and ok set to false keeps it there. A false
    // return from Guarded also keeps the cursor in place.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString&, int, bool& ok) {
        if (!m_loading && !ui::Guarded([&] { beforeLeavingCell(row, col, ok); }))
            ok = false;
    };
}

void OutOfTownScreen::loadInvoice(int number)
{
    // m_loading silences the text, edit and leave handlers while the boxes are written. It is
    // cleared before recompute, so the totals are worked out once at the end.
    m_loading = true;
    const OutOfTownInvoice inv = m_invoices.load(number);
    // A number not yet in the books gets an empty signature, and store then numbers it as New.
    m_storedOnScreen = m_invoices.exists(number);
    m_loadedSignature = m_storedOnScreen ? OutOfTownInvoices::signature(inv) : QString();
    const OutOfTownHeader& h = inv.header;
    m_number->setText(QString::number(number));
    m_accNo->setText(h.accNo);
    m_accOnvan->setText(h.accOnvan);
    m_carNo->setText(h.carNo);
    // A blank stored date is shown as the working date instead.
    m_tarikh->setText(h.tarikh.trimmed().isEmpty() ? m_state.workingDate : h.tarikh);
    m_tozihat->setText(h.tozihat);
    m_keraye->writeIntVal(h.keraye);
    m_makharej->writeIntVal(h.makharej);
    m_safi->writeIntVal(h.safi);
    m_weight->writeRealVal(h.weight);
    ui::AGridModel* m = m_grid->model();
    m->clear();
    for (int i = 0; i < inv.rows.size(); ++i)
        writeRow(i + 1, inv.rows[i]);
    // Only the loaded rows count as the invoice; rows() reads nothing beyond them.
    m->setLastAffectedRow(int(inv.rows.size()));
    m_loading = false;
    recompute();
    // The cursor goes to the first free row; with three loaded rows that is row 4.
    m_grid->goToCell(int(inv.rows.size()) + 1, u"ItemNo"_s);
}

int OutOfTownScreen::number() const
{
    // A blank or non-numeric box gives 0.
    return m_number->text().trimmed().toInt();
}

void OutOfTownScreen::writeRow(int row, const OutOfTownRow& r)
{
    ui::AGridModel* m = m_grid->model();
    m->SetInt(row, u"ItemNo"_s, r.code());
    m->SetText(row, u"ItemName"_s, r.itemName);
    m->SetInt(row, u"LadingNo"_s, r.ladingNo);
    m->SetText(row, u"SahebName"_s, r.consignorName);
    m->SetReal(row, u"Quantity"_s, r.quantity);
    m->SetReal(row, u"Weight"_s, r.weight);
    m->SetReal(row, u"Fi"_s, r.fi);
    m->SetReal(row, u"SumFi"_s, double(r.sumFi));
}

OutOfTownRow OutOfTownScreen::rowAt(int row) const
{
    const ui::AGridModel* m = m_grid->model();
    OutOfTownRow r;
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    // Item 0 in the grid means no item and is read back as an empty item code.
    r.itemNo = item != 0 ? QString::number(item) : QString();
    r.itemName = m->GetText(row, u"ItemName"_s);
    r.ladingNo = m->GetInt(row, u"LadingNo"_s);
    r.consignorName = m->GetText(row, u"SahebName"_s);
    r.quantity = m->GetReal(row, u"Quantity"_s);
    r.weight = m->GetReal(row, u"Weight"_s);
    r.fi = m->GetReal(row, u"Fi"_s);
    r.sumFi = foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s));
    return r;
}

QList<OutOfTownRow> OutOfTownScreen::rows() const
{
    QList<OutOfTownRow> out;
    const int last = m_grid->model()->LastAffectedRow();
    // Every row from 1 to LastAffectedRow is read, blank rows inside that range included.
    for (int row = 1; row <= last; ++row)
        out.append(rowAt(row));
    return out;
}

OutOfTownHeader OutOfTownScreen::header() const
{
    OutOfTownHeader h;
    h.number = number();
    h.accNo = m_accNo->text().trimmed();
    h.accOnvan = m_accOnvan->text();
    h.carNo = m_carNo->text().trimmed();
    h.tarikh = m_tarikh->text().trimmed();
    h.tozihat = m_tozihat->text();
    h.keraye = m_keraye->readIntVal();
    h.makharej = m_makharej->readIntVal();
    h.safi = m_safi->readIntVal();
    h.weight = m_weight->readRealVal();
    return h;
}

OutOfTownInvoice OutOfTownScreen::invoice() const
{
    return {header(), rows()};
}

void OutOfTownScreen::recompute()
{
    const QList<OutOfTownRow> current = rows();
    const OutOfTownHeader h = header();
    const OutOfTownFigures f = OutOfTownInvoices::figures(current, h);
    m_maye->setText(grouped(f.cost));
    // The colour tells a loss from a profit: the loss is shown as a positive number in red.
    m_sood->setText(grouped(qAbs(f.result)));
    m_sood->setStyleSheet(f.result < 0 ? u"color: red;"_s : u"color: black;"_s);
    // The weight line compares the header weight with the rows' weights.
    const WeightLine line = OutOfTownInvoices::weightLine(h.weight, current);
    m_weightLine->setText(line.text);
    // Short shows red, Over shows yellow on navy, and any other kind keeps the default style.
    m_weightLine->setStyleSheet(line.kind == WeightLine::Kind::Short  ? u"color: red;"_s
                                : line.kind == WeightLine::Kind::Over ? u"color: yellow; background: navy;"_s
                                                                      : QString());
}

void OutOfTownScreen::cellEdited(int row, const QString& col)
{
    if (m_loading)
        return;
    ui::AGridModel* m = m_grid->model();
    // The weight is read after the edit has landed, so an edited weight is already the new value
    // here.
    const double weight = m->GetReal(row, u"Weight"_s);
    // Editing the weight or the day price recomputes the amount from them. Editing the amount
    // works the price back, and fiFromSum also receives the old price.
    if (col == u"Weight" || col == u"Fi")
        m->SetReal(row, u"SumFi"_s, double(OutOfTownInvoices::sumFromFi(m->GetReal(row, u"Fi"_s), weight)));
    if (col == u"SumFi")
        m->SetReal(row, u"Fi"_s,
                   OutOfTownInvoices::fiFromSum(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s)),
                                                weight, m->GetReal(row, u"Fi"_s)));
    if (col == u"ItemNo") {
        // Another item: its waybill is chosen again on leaving the cell.
        m->SetText(row, u"ItemName"_s, master::Items(m_invoices.books()).name(m->GetInt(row, u"ItemNo"_s)));
        m->SetInt(row, u"LadingNo"_s, 0);
        m->SetText(row, u"SahebName"_s, QString());
    }
    // Every edit refreshes the totals, including edits to columns not handled above.
    recompute();
}

bool OutOfTownScreen::chooseItem(int row)
{
    // The picker offers only items of open waybills. An empty code means nothing was picked; the
    // row stays as it was and the cursor stays put.
    master::forms::ItemCell cell(m_invoices.books(), this);
    const master::forms::ItemCellValue v =
        cell.pick(master::ItemListFilter::ofOpenWaybills(m_invoices.books()));
    if (v.itemNo.isEmpty())
        return false;
    ui::AGridModel* m = m_grid->model();
    m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, v.itemName);
    m->SetInt(row, u"LadingNo"_s, 0);
    m->SetText(row, u"SahebName"_s, QString());
    // Picking on a row below the invoice extends it: picking on row 5 while 3 rows are in use
    // makes LastAffectedRow 5.
    m->setLastAffectedRow(qMax(row, m->LastAffectedRow()));
    return true;
}

bool OutOfTownScreen::chooseWaybill(int row)
{
    ui::AGridModel* m = m_grid->model();
    // The waybill picker gets the row's item and the invoice date. When nothing is picked, false
    // keeps the cursor in the cell.
    const std::optional<PickedWaybill> picked = PickOpenWaybill(
        m_invoices.books(), m_state, m->GetInt(row, u"ItemNo"_s), m_tarikh->text().trimmed(), this);
    if (!picked)
        return false;
    m->SetInt(row, u"LadingNo"_s, picked->ladingNo);
    m->SetText(row, u"SahebName"_s, picked->consignorName);
    return true;
}

// A row cannot be left until it names an item of an open waybill; an untouched row may be.
void OutOfTownScreen::beforeLeavingCell(int row, const QString& col, bool& ok)
{
    const OutOfTownRow r = rowAt(row);
    // A row with nothing in it may be left from any column but ItemNo. From ItemNo it may be left
    // only when it lies below the invoice.
    if (!r.isFilled() && col != u"ItemNo")
        return;
    if (col == u"ItemNo" && !r.hasItem()) {
        if (!r.isFilled() && row > m_grid->model()->LastAffectedRow())
            return; // leaving an empty row below the invoice
        if (!chooseItem(row)) {
            ok = false;
            return;
        }
    }
    const qint64 item = m_grid->model()->GetInt(row, u"ItemNo"_s);
    const qint64 ladingNo = m_grid->model()->GetInt(row, u"LadingNo"_s);
    // When the row has an item but no waybill, a waybill is asked for. A waybill that does not
    // hold the item is refused. A row with neither an item nor a waybill is refused by the last
    // branch.
    if (item != 0 && ladingNo == 0) {
        ok = chooseWaybill(row);
    } else if (item != 0 && !WaybillChoice(m_invoices.books()).holdsItem(ladingNo, item)) {
        ok = false;
    } else if (ladingNo == 0) {
        ok = false;
    }
    // The totals refresh even when the move is refused.
    recompute();
}

bool OutOfTownScreen::store()
{
    // The whole screen is sent. An invoice already in the books goes as Stored with the signature
    // read at load, so the books can tell whether it changed elsewhere.
    const OutOfTownInvoice typed = invoice();
    const OutOfTownStoreResult result = m_invoices.store(
        typed, m_storedOnScreen ? DocumentNumbering::Stored : DocumentNumbering::New, m_loadedSignature);
    // A change made elsewhere offers a reread and counts as not stored, so the moves and the
    // printing stop.
    if (result.changedElsewhere) {
        readAgainAfterChangeElsewhere(false);
        return false;
    }
    if (!result.ok) {
        ui::ShowMessage(result.message);
        return false;
    }
    m_storedOnScreen = true;
    // The new signature is the base for the next store or removal.
    m_loadedSignature = result.signature;
    // When the typed number was taken, the books stored the invoice under another one. The box is
    // updated under m_loading, and the user is told both numbers.
    if (result.renumbered) {
        m_loading = true;
        m_number->setText(QString::number(result.number));
        m_loading = false;
        ui::Prompt::current().notice(NumberTakenMessage(u"فاکتور"_s, typed.header.number, result.number));
    }
    if (RefreshStatusBar)
        RefreshStatusBar();
    recompute();
    return true;
}

void OutOfTownScreen::readAgainAfterChangeElsewhere(bool deleting)
{
    // Answering yes reloads the number shown in the box.
    ui::OfferToReadAgain(OutOfTownInvoices::changedElsewhereQuestion(number(), deleting),
                         [&] { loadInvoice(number()); });
}

// The moves store first when a buyer is named; a refused store stops the move.
bool OutOfTownScreen::storeBeforeMoving()
{
    // With no buyer name, the move goes ahead without storing anything.
    return m_accOnvan->text().trimmed().isEmpty() || store();
}

void OutOfTownScreen::storePressed()
{
    // After a store, a fresh proposed number is loaded.
    if (storeBeforeMoving())
        loadInvoice(m_invoices.proposedNumber());
}

void OutOfTownScreen::previousPressed()
{
    if (!storeBeforeMoving())
        return;
    // When there is no previous number, the screen stays on the current invoice.
    if (const std::optional<int> previous = m_invoices.previousNumber(number()))
        loadInvoice(*previous);
}

void OutOfTownScreen::nextPressed()
{
    if (storeBeforeMoving())
        loadInvoice(m_invoices.nextNumber(number()));
}

void OutOfTownScreen::blankRow()
{
    // A row of 0 or less means no row has focus, so nothing is asked.
    const int row = m_grid->vFocusedRow();
    if (row <= 0 ||
        ui::Prompt::current().ask(OutOfTownInvoices::rowDeleteQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle()) != ui::Prompt::Answer::Yes)
        return;
    const qint64 ladingNo = m_grid->model()->GetInt(row, u"LadingNo"_s);
    // A row tied to a waybill that is no longer open cannot be blanked.
    if (ladingNo != 0 && !WaybillChoice(m_invoices.books()).isOpen(ladingNo)) {
        ui::Prompt::current().showWarning(WaybillChoice::settledWaybill(ladingNo), 2);
        return;
    }
    m_loading = true;
    // The row is overwritten with an empty row, not removed. The rows below keep their numbers,
    // and LastAffectedRow is unchanged.
    writeRow(row, OutOfTownRow());
    m_loading = false;
    m_grid->setFocus();
    recompute();
}

void OutOfTownScreen::searchPressed()
{
    OutOfTownSearchDialog dialog(m_invoices, this);
    // Only a positive number from an accepted dialog loads an invoice.
    if (dialog.exec() == QDialog::Accepted && dialog.chosenNumber() > 0)
        loadInvoice(dialog.chosenNumber());
}

void OutOfTownScreen::removePressed()
{
    if (ui::Prompt::current().ask(OutOfTownInvoices::removeQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle()) != ui::Prompt::Answer::Yes)
        return;
    // The refusal is checked before removing, so its reason can be shown.
    const master::UserMessage refusal = m_invoices.removalRefusal(number());
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    const DocumentRemoval removal =
        m_invoices.remove(number(), m_storedOnScreen ? std::optional(m_loadedSignature) : std::nullopt);
    if (removal == DocumentRemoval::ChangedElsewhere) {
        readAgainAfterChangeElsewhere(true);
        return;
    }
    if (removal == DocumentRemoval::Refused) {
        // A row's waybill settled elsewhere since the check above keeps the invoice.
        if (const master::UserMessage why = m_invoices.removalRefusal(number()); !why.isEmpty())
            ui::ShowMessage(why);
        return;
    }
    // The number is loaded again, so the screen shows what the books now hold for it.
    loadInvoice(number());
    if (RefreshStatusBar)
        RefreshStatusBar();
}

void OutOfTownScreen::printPressed()
{
    // The truck sheet is shown only after a successful store, so it matches the books.
    if (store())
        ShowReport(m_invoices.truckSheet(number()));
}

void OutOfTownScreen::receiptPressed()
{
    const int row = m_grid->vFocusedRow();
    // Without a focused row, a lading number or an OpenReceipt handler, nothing happens.
    const qint64 ladingNo = row > 0 ? m_grid->model()->GetInt(row, u"LadingNo"_s) : 0;
    if (ladingNo != 0 && OpenReceipt)
        OpenReceipt(ladingNo);
}

void OutOfTownScreen::closeEvent(QCloseEvent* event)
{
    // Any answer but Yes closes the screen without storing.
    const ui::Prompt::Answer answer = ui::Prompt::current().ask(
        u"آيا اطلاعات جديد ذخيره گردد؟"_s, ui::Prompt::Buttons::YesNo, ui::Prompt::systemTitle());
    if (answer != ui::Prompt::Answer::Yes) {
        event->accept();
        return;
    }
    // Yes with no buyer named keeps the screen open.
    if (m_accOnvan->text().trimmed().isEmpty()) {
        ui::Prompt::current().notice(OutOfTownInvoices::noBuyer());
        event->ignore();
        return;
    }
    bool stored = false;
    // store runs under Guarded. stored stays false unless store returned true, and in that case
    // the window stays open.
    ui::Guarded([&] { stored = store(); });
    if (stored)
        event->accept();
    else
        event->ignore();
}

} // namespace trading::forms
