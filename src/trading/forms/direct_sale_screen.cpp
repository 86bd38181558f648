/*
 * Lets the user enter one day's direct sales in a grid and keep them. DirectSale reads the day for
 * a date and stores it back. loadDate fills the grid with m_loading set, so the edit and position
 * handlers ignore its writes, and it records the date and rows as read in m_loadedDate and
 * m_loadedRows. Storing passes those rows along only while the typed date is still the loaded one,
 * which lets DirectSale notice a day another workstation changed. m_oldDate holds the date of the
 * last successful store and every edit or reload empties it, so F2 and closing skip the store when
 * nothing changed. Cell edits derive price, sum and average weight, and leaving a row's cell
 * requires an item and a waybill that holds it.
 */
#include "trading/forms/direct_sale_screen.h"

#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "master/accounts.h"
#include "master/forms/item_cell.h"
#include "master/items.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/forms/trade_screens.h"
#include "trading/forms/waybill_picker.h"
#include "trading/sales.h"
#include "trading/waybill_choice.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

DirectSaleScreen::DirectSaleScreen(db::Books books, TradingState state, QWidget* parent)
    : ui::AForm(u"FDirectSale"_s, parent, ui::FormContext{books, state.operatorNo}), m_sale(books, state),
      m_state(std::move(state))
{
    setWindowTitle(u"فروش مستقيم"_s);
    buildGrid();
    layOut();
    ShowReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, this);
        preview.exec();
    };
    ui::ConnectCommand(m_store, &QPushButton::clicked, this, &DirectSaleScreen::storePressed);
    ui::ConnectCommand(m_blankRow, &QPushButton::clicked, this, &DirectSaleScreen::blankRow);
    ui::ConnectCommand(m_removeDay, &QPushButton::clicked, this, &DirectSaleScreen::removeDay);
    ui::ConnectCommand(m_previousDay, &QPushButton::clicked, this, &DirectSaleScreen::previousDay);
    ui::ConnectCommand(m_nextDay, &QPushButton::clicked, this, &DirectSaleScreen::nextDay);
    ui::ConnectCommand(m_print, &QPushButton::clicked, this, &DirectSaleScreen::print);
    ui::ConnectCommand(m_printInvoice, &QPushButton::clicked, this, &DirectSaleScreen::printInvoice);
    // Checks are skipped while loading, so loadDate's own goToCell cannot be refused. A false
    // return from Guarded also forces ok false, which keeps the position in the cell.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString&, int, bool& ok) {
        if (!m_loading && !ui::Guarded([&] { beforeLeavingCell(row, col, ok); }))
            ok = false;
    };
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    // An empty box warns and text that IsDate rejects does nothing. A valid date reloads the grid
    // and discards unstored edits without asking.
    connect(m_date, &QLineEdit::returnPressed, this, [this] {
        ui::Guarded([this] {
            QString d = m_date->text().trimmed();
            if (d.isEmpty())
                ui::Prompt::current().showWarning(DirectSale::noDate(), 2);
            else if (foundation::IsDate(d))
                loadDate(d);
        });
    });
    connect(m_grid, &ui::AGrid::OnEditChange, this,
            [this](ui::AGrid*, int row, const QString& col, const QString&) { cellEdited(row, col); });
    WarnOnEnterInSettledRow(m_grid, m_sale.books());
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this, [this] { cellEntered(); });
    // The working date is loaded last, after every handler is connected, so the focus choice below
    // can see m_loadedRows.
    loadDate(m_state.workingDate);
    // The grid takes the keyboard on its first empty row; a day without sales starts on its date.
    if (m_loadedRows.isEmpty())
        m_date->setFocus();
    else
        m_grid->setFocus();
}

bool DirectSaleScreen::MayOpen()
{
    // An empty refusal means no conflicting trade screen is open.
    const QString refusal = TradeScreenRefusal(TradeScreen::DirectSale, OpenTradeScreensNow());
    if (refusal.isEmpty())
        return true;
    ui::Prompt::current().notice(refusal);
    return false;
}

void DirectSaleScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid2"_s);
    ui::AGridColumn buyer = ui::TextColumn(u"AccNo"_s, u"کد نسيه بر"_s, 65, true);
    buyer.Farsi = 0;
    m_grid->setColumns({
        ui::RowNumberColumn(u"Radif"_s),
        buyer,
        ui::TextColumn(u"AccOnvan"_s, u"نام نسيه بر"_s, 130),
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 50, 0, false, true, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 90),
        ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 55, 1, true, true),
        ui::NumberColumn(u"Weight"_s, u"وزن"_s, 70, 1, true, true),
        ui::NumberColumn(u"Fi"_s, u"في"_s, 70, 0, false, true),
        ui::NumberColumn(u"SumFi"_s, u"قيمت به ريال"_s, 100, 0, true, true),
        ui::TextColumn(u"SahebName"_s, u"صاحب بار"_s, 110),
        ui::NumberColumn(u"Payment"_s, u"پرداخت"_s, 90, 0, true, true),
        ui::NumberColumn(u"FNO"_s, u"م وزن"_s, 55, 1, false),
        ui::SystemColumn(u"FCityNo"_s),
        ui::SystemColumn(u"Type"_s),
        ui::SystemColumn(u"RadifRow"_s),
        ui::NumberColumn(u"LadingNo"_s, u"ش بارنامه"_s, 65, 0, false, false, false),
        ui::SystemColumn(u"ResidNo"_s),
        ui::SystemColumn(u"Kargari"_s),
        ui::SystemColumn(u"Ind"_s),
        ui::SystemColumn(u"FiBarnameh"_s),
    });
    m_grid->setRows(3000);
}

void DirectSaleScreen::layOut()
{
    m_date = new QLineEdit(this);
    m_date->setObjectName(u"Tarikh"_s);
    // Ten characters is the length of a date as LongJalaliDate and loadDate receive it.
    m_date->setMaxLength(10);
    m_dayLabel = new QLabel(this);
    m_balance = new QLabel(this);
    m_store = ui::KeyButton(this, u"ذخيره (F2)"_s);
    m_blankRow = ui::KeyButton(this, u"حذف سطر(F5)"_s);
    m_removeDay = new QPushButton(u"حذف کلی فرم"_s, this);
    m_previousDay = new QPushButton(u"روز قبلی بدون ذخیره"_s, this);
    m_nextDay = new QPushButton(u"روز بعدی بدون ذخیره"_s, this);
    for (QPushButton* b : {m_previousDay, m_nextDay})
        b->setToolTip(u"عدم ذخیره تغییرات"_s);
    m_print = ui::KeyButton(this, u"چاپ (F9)"_s);
    m_printInvoice = ui::KeyButton(this, u"چاپ فاکتور (F7)"_s);
    m_close = ui::KeyButton(this, u"خروج(Esc)"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"فروشهاي تاريخ :"_s, this));
    top->addWidget(m_date);
    top->addWidget(m_dayLabel, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b :
         {m_store, m_blankRow, m_removeDay, m_previousDay, m_nextDay, m_printInvoice, m_print, m_close})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_balance);
    layout->addLayout(buttons);
    resize(1000, 550);
}

void DirectSaleScreen::loadDate(const QString& date)
{
    // m_loading stays true for every programmatic write below, so cellEdited, cellEntered and
    // beforeLeavingCell ignore them.
    m_loading = true;
    m_date->setText(date);
    m_dayLabel->setText(foundation::LongJalaliDate(date));
    ui::AGridModel* m = m_grid->model();
    m->clear();
    const QList<DirectSaleRow> loaded = m_sale.load(date);
    for (int i = 0; i < loaded.size(); ++i)
        writeRow(i + 1, loaded[i]);
    // LastAffectedRow marks how far rows() reads: with 3 loaded rows it reads rows 1 to 3, and the
    // focus goes to row 4's AccNo cell.
    m->setLastAffectedRow(int(loaded.size()));
    m_loadedDate = date;
    m_loadedRows = loaded;
    // Emptying m_oldDate makes a freshly read day count as unstored, so F2 stores it even without
    // an edit.
    m_oldDate.clear();
    m_balance->clear();
    // The flag is cleared before goToCell, so that move goes through the normal position handling.
    m_loading = false;
    m_grid->goToCell(int(loaded.size()) + 1, u"AccNo"_s);
}

QString DirectSaleScreen::date() const
{
    return m_date->text().trimmed();
}

// Writes every column, so writing a default DirectSaleRow blanks the row completely, which is how
// blankRow uses it. An item number whose text does not parse is written as 0.
void DirectSaleScreen::writeRow(int row, const DirectSaleRow& r)
{
    ui::AGridModel* m = m_grid->model();
    m->SetText(row, u"AccNo"_s, r.accNo);
    m->SetText(row, u"AccOnvan"_s, r.accOnvan);
    m->SetInt(row, u"ItemNo"_s, r.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, r.itemName);
    m->SetReal(row, u"Quantity"_s, r.quantity);
    m->SetReal(row, u"Weight"_s, r.weight);
    m->SetReal(row, u"Fi"_s, r.fi);
    m->SetReal(row, u"SumFi"_s, double(r.sumFi));
    m->SetText(row, u"SahebName"_s, r.consignorName);
    m->SetReal(row, u"Payment"_s, double(r.payment));
    m->SetReal(row, u"FNO"_s, r.fno);
    m->SetInt(row, u"FCityNo"_s, r.fCityNo);
    m->SetText(row, u"Type"_s, r.type);
    m->SetInt(row, u"RadifRow"_s, r.radifRow);
    m->SetInt(row, u"LadingNo"_s, r.ladingNo);
    m->SetInt(row, u"ResidNo"_s, r.residNo);
    m->SetReal(row, u"Kargari"_s, double(r.kargari));
    m->SetText(row, u"Ind"_s, r.ind);
    m->SetReal(row, u"FiBarnameh"_s, r.fiBarNameh);
}

DirectSaleRow DirectSaleScreen::rowAt(int row) const
{
    const ui::AGridModel* m = m_grid->model();
    DirectSaleRow r;
    // Every row takes the date typed in the box, not the loaded date, so storing under a new date
    // moves the rows there.
    r.tarikh = date();
    r.accNo = m->GetText(row, u"AccNo"_s).trimmed();
    r.accOnvan = m->GetText(row, u"AccOnvan"_s);
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    // An item cell holding 0 becomes an empty item number, so hasItem() is false for it.
    r.itemNo = item != 0 ? QString::number(item) : QString();
    r.itemName = m->GetText(row, u"ItemName"_s);
    r.quantity = m->GetReal(row, u"Quantity"_s);
    r.weight = m->GetReal(row, u"Weight"_s);
    r.fi = m->GetReal(row, u"Fi"_s);
    // Money cells are rounded half-even to whole amounts on the way out of the grid.
    r.sumFi = foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s));
    r.consignorName = m->GetText(row, u"SahebName"_s);
    r.payment = foundation::roundHalfEven(m->GetReal(row, u"Payment"_s));
    r.fno = m->GetReal(row, u"FNO"_s);
    r.fCityNo = int(m->GetInt(row, u"FCityNo"_s));
    r.type = m->GetText(row, u"Type"_s);
    r.radifRow = int(m->GetInt(row, u"RadifRow"_s));
    r.ladingNo = m->GetInt(row, u"LadingNo"_s);
    r.residNo = m->GetInt(row, u"ResidNo"_s);
    r.kargari = foundation::roundHalfEven(m->GetReal(row, u"Kargari"_s));
    r.ind = m->GetText(row, u"Ind"_s);
    r.fiBarNameh = m->GetReal(row, u"FiBarnameh"_s);
    return r;
}

QList<DirectSaleRow> DirectSaleScreen::rows() const
{
    QList<DirectSaleRow> out;
    const int last = m_grid->model()->LastAffectedRow();
    // Reads every row up to LastAffectedRow, including blanked rows in between.
    for (int row = 1; row <= last; ++row)
        out.append(rowAt(row));
    return out;
}

void DirectSaleScreen::cellEdited(int row, const QString& col)
{
    if (m_loading)
        return;
    m_oldDate.clear();
    ui::AGridModel* m = m_grid->model();
    const double weight = m->GetReal(row, u"Weight"_s);
    // Editing the sum derives the unit price, for example a sum of 1,000,000 with weight 40 gives
    // a Fi of 25,000. With zero weight, Fi is left unchanged to avoid dividing by zero.
    if (col == u"SumFi" && weight != 0)
        m->SetReal(row, u"Fi"_s, double(foundation::roundHalfEven(m->GetReal(row, u"SumFi"_s) / weight)));
    // A Fi or weight edit recomputes the sum from the current Fi, so a weight edit also moves the
    // sum.
    if (col == u"Fi" || col == u"Weight")
        m->SetReal(row, u"SumFi"_s, double(Sales::sumFromFi(m->GetReal(row, u"Fi"_s), weight)));
    // The average weight is refreshed only while the quantity is nonzero.
    if ((col == u"Quantity" || col == u"Weight") && m->GetReal(row, u"Quantity"_s) != 0)
        m->SetReal(row, u"FNO"_s, Sales::averageWeight(weight, m->GetReal(row, u"Quantity"_s)));
    if (col == u"ItemNo") {
        // Another item: its waybill is chosen again on leaving the cell.
        m->SetText(row, u"ItemName"_s, master::Items(m_sale.books()).name(m->GetInt(row, u"ItemNo"_s)));
        // Emptying the waybill number lets beforeLeavingCell see 0 and open the waybill choice for
        // the new item.
        m->SetInt(row, u"LadingNo"_s, 0);
        m->SetText(row, u"SahebName"_s, QString());
        m->SetInt(row, u"ResidNo"_s, 0);
    }
    if (col == u"LadingNo")
        m->SetText(row, u"SahebName"_s,
                   WaybillChoice(m_sale.books()).consignorName(m->GetInt(row, u"LadingNo"_s)));
    if (col == u"AccNo")
        m->SetText(row, u"AccOnvan"_s,
                   master::Accounts(m_sale.books()).name(m->GetText(row, u"AccNo"_s).trimmed()));
}

// A row with an item cannot be left until it names an open waybill holding it; an empty item
// cell opens the item list of the open waybills' goods.
void DirectSaleScreen::beforeLeavingCell(int row, const QString& col, bool& ok)
{
    ui::AGridModel* m = m_grid->model();
    const DirectSaleRow r = rowAt(row);
    // This applies only to the item column: an item-less row carrying an amount or sum must get an
    // item. Cancelling the list, which returns an empty number, keeps the focus in the cell.
    if (col == u"ItemNo" && !r.hasItem() && (r.hasAmount() || r.sumFi != 0)) {
        master::forms::ItemCell cell(m_sale.books(), this);
        const master::forms::ItemCellValue v =
            cell.pick(master::ItemListFilter::ofOpenWaybills(m_sale.books()));
        if (v.itemNo.isEmpty()) {
            ok = false;
            return;
        }
        m->SetInt(row, u"ItemNo"_s, v.itemNo.toLongLong());
        m->SetText(row, u"ItemName"_s, v.itemName);
        m->SetInt(row, u"LadingNo"_s, 0);
        m_oldDate.clear();
    }
    // The values are read again because the item list may just have written them.
    const qint64 item = m->GetInt(row, u"ItemNo"_s);
    const qint64 ladingNo = m->GetInt(row, u"LadingNo"_s);
    // A row without an item passes, whatever column is being left.
    if (item == 0)
        return;
    // This waybill check runs on leaving any column of the row, not only the item column.
    if (ladingNo == 0) {
        const std::optional<PickedWaybill> picked =
            PickOpenWaybill(m_sale.books(), m_state, item, date(), this);
        if (!picked) {
            ok = false;
            return;
        }
        m->SetInt(row, u"LadingNo"_s, picked->ladingNo);
        m->SetText(row, u"SahebName"_s, picked->consignorName);
        m->SetInt(row, u"ResidNo"_s, WaybillChoice(m_sale.books()).receiptNumber(picked->ladingNo));
        // The row becomes part of what rows() reads, even when it lies past the last row that was
        // read.
        m->setLastAffectedRow(qMax(row, m->LastAffectedRow()));
        m_oldDate.clear();
    } else if (!WaybillChoice(m_sale.books()).holdsItem(ladingNo, item)) {
        ok = false;
    }
}

void DirectSaleScreen::cellEntered()
{
    if (m_loading)
        return;
    ui::Guarded([this] {
        // A row number of 0 or less means no row has the focus, so the balance line is emptied.
        const int row = m_grid->vFocusedRow();
        m_balance->setText(row > 0 ? m_sale.balanceText(m_grid->model()->GetText(row, u"AccNo"_s), false)
                                   : QString());
    });
}

DirectSaleStoreResult DirectSaleScreen::storeDay()
{
    // Rows moved to another date by typing it replace that date as before.
    const bool sameDate = date() == m_loadedDate;
    // The loaded rows serve as the expected state only when the day being stored is the one that
    // was read; under a new date there is nothing to compare against.
    const DirectSaleStoreResult result =
        m_sale.store(date(), rows(), sameDate ? std::optional(m_loadedRows) : std::nullopt);
    if (result.changedElsewhere) {
        // The reload reads the typed date, replacing the grid with what the other workstation
        // stored.
        ui::OfferToReadAgain(result.message.text, [&] { loadDate(date()); });
    } else if (result.day) {
        m_loadedDate = date();
        // After a store the stored rows become the new expected state, so the next store compares
        // against them.
        m_loadedRows = *result.day;
    }
    return result;
}

bool DirectSaleScreen::store()
{
    const DirectSaleStoreResult result = storeDay();
    if (!result.ok) {
        // A day changed elsewhere has already been reported by OfferToReadAgain, so no second
        // message is shown.
        if (!result.changedElsewhere)
            ui::ShowMessage(result.message);
        return false;
    }
    // The next F2 or close sees the date unchanged and skips storing, until an edit or reload
    // empties m_oldDate again.
    m_oldDate = date();
    if (RefreshStatusBar)
        RefreshStatusBar();
    return true;
}

void DirectSaleScreen::storePressed()
{
    // Returns silently when the day is unchanged since its last store.
    if (date() == m_oldDate)
        return;
    if (store())
        ui::Prompt::current().showWarning(DirectSale::stored(), 2);
}

void DirectSaleScreen::blankRow()
{
    const int row = m_grid->vFocusedRow();
    // The question comes before the settled check, so a refusal follows a Yes.
    if (row <= 0 || ui::Prompt::current().ask(DirectSale::rowDeleteQuestion(), ui::Prompt::Buttons::YesNo,
                                              ui::Prompt::systemTitle()) != ui::Prompt::Answer::Yes)
        return;
    const qint64 ladingNo = m_grid->model()->GetInt(row, u"LadingNo"_s);
    // A row taken from a waybill that is no longer open cannot be blanked.
    if (ladingNo != 0 && !WaybillChoice(m_sale.books()).isOpen(ladingNo)) {
        ui::Prompt::current().notice(DirectSale::settledRow());
        return;
    }
    // The row is blanked rather than removed, so the rows below keep their positions.
    writeRow(row, DirectSaleRow());
    m_oldDate.clear();
}

void DirectSaleScreen::removeDay()
{
    // The refusal is checked before asking the question, and again after a failed removal, because
    // a waybill may have been settled in between.
    const master::UserMessage refusal = m_sale.removeDayRefusal(date());
    if (!refusal.isEmpty()) {
        ui::ShowMessage(refusal);
        return;
    }
    if (ui::Prompt::current().ask(DirectSale::removeDayQuestion(), ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle()) != ui::Prompt::Answer::Yes)
        return;
    if (!m_sale.removeDay(date(), date() == m_loadedDate ? std::optional(m_loadedRows) : std::nullopt)) {
        // A waybill of the day settled meanwhile keeps the day; else another workstation stored it.
        const master::UserMessage settled = m_sale.removeDayRefusal(date());
        if (!settled.isEmpty()) {
            ui::ShowMessage(settled);
            return;
        }
        ui::OfferToReadAgain(DirectSale::changedElsewhereQuestion(true), [&] { loadDate(date()); });
        return;
    }
    // Reading the day again shows its now empty grid and resets the stored state.
    loadDate(date());
    if (RefreshStatusBar)
        RefreshStatusBar();
}

void DirectSaleScreen::previousDay()
{
    // Moves without storing, so unstored edits of the current day are lost.
    if (const std::optional<QString> d = m_sale.previousDate(date()))
        loadDate(*d);
}

void DirectSaleScreen::nextDay()
{
    if (const std::optional<QString> d = m_sale.nextDate(date()))
        loadDate(*d);
}

void DirectSaleScreen::print()
{
    if (date() == m_oldDate || !store())
        return;
    // The day list is read from the books after the store, so the preview shows the stored day.
    ShowReport(m_sale.dayList(date()));
}

void DirectSaleScreen::printInvoice()
{
    const int row = m_grid->vFocusedRow();
    // The buyer is taken from the focused row before storing. An empty buyer or "0" gets no
    // statement.
    const QString buyer = row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s).trimmed() : QString();
    // The day is stored whether or not it changed: the statement shows what is stored.
    if (!store())
        return;
    if (!buyer.isEmpty() && buyer != u"0" && ShowBuyerStatement)
        ShowBuyerStatement(buyer, date());
}

void DirectSaleScreen::closeEvent(QCloseEvent* event)
{
    const ui::Prompt::Answer answer = ui::Prompt::current().ask(
        Sales::closeQuestion(), ui::Prompt::Buttons::YesNo, ui::Prompt::systemTitle());
    // No closes without storing, and Yes on a day unchanged since its last store closes at once.
    if (answer != ui::Prompt::Answer::Yes || date() == m_oldDate) {
        event->accept();
        return;
    }
    const DirectSaleStoreResult result = storeDay();
    if (result.ok) {
        event->accept();
        return;
    }
    // A refused store keeps the window with the day as typed, to be corrected; leaving it unstored
    // is the No of the closing question.
    if (!result.changedElsewhere)
        ui::ShowMessage(result.message);
    // The window stays open with the day as typed.
    event->ignore();
}

} // namespace trading::forms
