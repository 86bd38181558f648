// The sales grid of a waybill: the window, loading, and the keys that store, close and delete.
#include "trading/forms/sales_grid_dialog.h"

#include "db/error.h"
#include "report/forms/report_preview.h"
#include "report/report.h"
#include "trading/balance_colours.h"
#include "trading/forms/stock_status_dialog.h"
#include "trading/forms/trade_screens.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/grid_layout_store.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QShortcut>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

// m_sales and m_receipt are declared before m_state, so both are built from the state before it is
// moved into m_state. The grid is built before loading, because loadGrid writes into the columns
// buildGrid creates.
SalesGridDialog::SalesGridDialog(db::Books books, TradingState state, qint64 ladingNo, QWidget* receiptScreen)
    : QDialog(receiptScreen), m_sales(books, state), m_receipt(books, state), m_state(std::move(state)),
      m_ladingNo(ladingNo)
{
    setObjectName(u"FForoosh"_s);
    setWindowTitle(u"فروش"_s);
    setModal(true);

    buildGrid();
    // The user's own layout of the grid (unhidden columns, widths) is kept.
    m_layouts = std::make_unique<ui::GridLayoutStore>(ui::FormContext{books, m_state.operatorNo});
    m_grid->setLayoutStore(m_layouts.get());
    m_grid->LoadCombo();

    m_balance = new QLabel(this);
    // The line draws on its own strip, so its colours read the same on any window colour.
    m_balance->setAutoFillBackground(true);
    QPalette strip = m_balance->palette();
    strip.setColor(QPalette::Window, BalanceColours::strip());
    strip.setColor(QPalette::WindowText, BalanceColours::plain());
    m_balance->setPalette(strip);
    m_balance->setMargin(2);
    m_average = new QLabel(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addWidget(m_balance);
    layout->addWidget(m_average);
    connectKeysAndCells();

    ShowReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, this);
        preview.exec();
    };

    // The receipt date is read once, when the dialog opens.
    m_receiptDate = m_sales.receiptDate(m_ladingNo);
    loadGrid();
}

void SalesGridDialog::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid2"_s);
    const auto hidden = [](ui::AGridColumn c) {
        c.Hidden = true;
        return c;
    };
    ui::AGridColumn date = ui::TextColumn(u"Tarikh"_s, u"تاريخ"_s, 80, true);
    date.Farsi = 0; // the grid's own date check would come before the counting message
    ui::AGridColumn buyer = ui::TextColumn(u"AccNo"_s, u"کد نسيه بر"_s, 65, true);
    buyer.Farsi = 0; // a code, a group to list, or "." for the whole list
    m_grid->setColumns({
        ui::RowNumberColumn(u"Redif"_s),
        date,
        buyer,
        ui::TextColumn(u"AccOnvan"_s, u"نام نسيه بر"_s, 130),
        ui::NumberColumn(u"ItemNo"_s, u"کد کالا"_s, 50, 0, false, true, false),
        ui::TextColumn(u"ItemName"_s, u"نام کالا"_s, 90),
        ui::NumberColumn(u"Quantity"_s, u"تعداد"_s, 55, 1, true, true),
        hidden(ui::NumberColumn(u"JamWeight"_s, u"وزن با ظرف"_s, 70, 1, true, true)),
        ui::NumberColumn(u"Weight"_s, u"وزن خالص"_s, 70, 1, true, true),
        ui::NumberColumn(u"Fi"_s, u"في"_s, 70, 0, false, true),
        ui::NumberColumn(u"SumFi"_s, u"قيمت به ريال"_s, 100, 0, true, true),
        ui::NumberColumn(u"Payment"_s, u"پرداخت"_s, 90, 0, true, true),
        ui::NumberColumn(u"Kargari"_s, u"کارگري"_s, 70, 0, true, true),
        ui::NumberColumn(u"FNO"_s, u"معدل وزن"_s, 60, 1, false),
        hidden(ui::NumberColumn(u"FiBarNameh"_s, u"في بارنامه"_s, 70, 0, false, true)),
        hidden(ui::TextColumn(u"Ind"_s, u"ش فاکتور"_s, 70, true)),
        hidden(ui::TextColumn(u"CityName"_s, u"مشتري شهرستان"_s, 110)),
        ui::SystemColumn(u"FCityNo"_s),
        ui::SystemColumn(u"Type"_s),
        ui::SystemColumn(u"RadifRow"_s),
    });
    m_grid->setRows(10000);
}

void SalesGridDialog::connectKeysAndCells()
{
    // Each key becomes a window-wide shortcut, so it fires from any child of the dialog, the
    // grid's cell editor included.
    const auto key = [this](int k, auto slot) {
        auto* shortcut = new QShortcut(QKeySequence(k), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, CommandOf(this, slot));
    };
    key(Qt::Key_F1, &SalesGridDialog::showKeyList);
    key(Qt::Key_F2, &SalesGridDialog::f2Pressed);
    key(Qt::Key_F5, &SalesGridDialog::blankRow);
    key(Qt::Key_F7, &SalesGridDialog::showStockStatus);
    key(Qt::Key_F8, &SalesGridDialog::removeAll);
    key(Qt::Key_F9, &SalesGridDialog::print);
    key(Qt::Key_F12, &ui::StartCalculator);
    connect(m_grid, &ui::AGrid::OnAEscape, this, &SalesGridDialog::escPressed);
    // The cursor stays in the cell when beforeLeavingCell refuses, and also when the command
    // running it fails (RunCommand returns false).
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString& text, int, bool& ok) {
        if (!RunCommand([&] { beforeLeavingCell(row, col, text, ok); }))
            ok = false;
    };
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this, [this] { cellEntered(); });
    connect(m_grid, &ui::AGrid::OnEditChange, this,
            [this](ui::AGrid*, int row, const QString& col, const QString&) { cellEdited(row, col); });
    // Events on the grid's cells pass through this dialog's eventFilter first.
    m_grid->viewport()->installEventFilter(this);
}

// The destructor is defined here rather than in the header, where GridLayoutStore is only
// declared, so the unique_ptr can destroy a complete type.
SalesGridDialog::~SalesGridDialog() = default;

void SalesGridDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Over the lower part of the receipt screen, as wide as it.
    if (QWidget* screen = parentWidget()) {
        const QRect area = screen->window()->geometry();
        // The height is half the receipt window's height, but never under 300: a window 900 tall
        // gives 450, one 500 tall gives 300.
        const int height = qMax(300, area.height() / 2);
        int top = area.bottom() - height;
        // When the receipt window reaches below the screen's usable area, the dialog is lifted to
        // end 30 pixels above that area's bottom.
        if (const QScreen* s = screen->screen(); s && area.bottom() > s->availableGeometry().bottom())
            top = s->availableGeometry().bottom() - height - 30;
        setGeometry(area.left(), top, area.width(), height);
    }
    // The error count and the average line are reset on every showing, not only on the first.
    m_errorCnt = 0;
    m_average->setText(m_sales.averagePriceText(m_ladingNo));
    // A jump row is used only when it lies within the grid's rows; 0 means none, and the cursor
    // then stays where loadGrid put it.
    if (m_jumpRow > 0 && m_jumpRow <= m_grid->model()->vCount())
        m_grid->goToRadif(m_jumpRow);
    // A closed waybill leaves its disabled grid without focus.
    if (m_open) {
        m_grid->setFocus();
        cellEntered();
    }
}

// Rows are 1-based. The item number is written as an integer, and the money fields are converted
// to double for the model.
void SalesGridDialog::writeRow(int row, const SaleRow& r)
{
    ui::AGridModel* m = m_grid->model();
    m->SetText(row, u"Tarikh"_s, r.tarikh);
    m->SetText(row, u"AccNo"_s, r.accNo);
    m->SetText(row, u"AccOnvan"_s, r.accOnvan);
    m->SetInt(row, u"ItemNo"_s, r.itemNo.toLongLong());
    m->SetText(row, u"ItemName"_s, r.itemName);
    m->SetReal(row, u"Quantity"_s, r.quantity);
    m->SetReal(row, u"JamWeight"_s, r.jamWeight);
    m->SetReal(row, u"Weight"_s, r.weight);
    m->SetReal(row, u"Fi"_s, r.fi);
    m->SetReal(row, u"SumFi"_s, double(r.sumFi));
    m->SetReal(row, u"Payment"_s, double(r.payment));
    m->SetReal(row, u"Kargari"_s, double(r.kargari));
    m->SetReal(row, u"FNO"_s, r.fno);
    m->SetReal(row, u"FiBarNameh"_s, r.fiBarNameh);
    m->SetText(row, u"Ind"_s, r.ind);
    m->SetText(row, u"CityName"_s, r.cityName);
    m->SetInt(row, u"FCityNo"_s, r.fCityNo);
    m->SetText(row, u"Type"_s, r.type);
    m->SetInt(row, u"RadifRow"_s, r.radifRow);
}

void SalesGridDialog::readOverTyping(const std::function<void()>& read)
{
    m_sales.readWithPending(m_ladingNo, rows(), read);
}

void SalesGridDialog::loadGrid()
{
    // m_loading stays true while the rows are written, for the handlers that check it during a
    // load.
    m_loading = true;
    m_open = m_sales.isOpen(m_ladingNo);
    ui::AGridModel* m = m_grid->model();
    m->clear();
    const QList<SaleRow> loaded = m_sales.load(m_ladingNo);
    // With three sales loaded, row ends at 4 and the cursor goes to model index 3: the date cell
    // of the empty fourth row.
    int row = 1;
    for (const SaleRow& r : loaded)
        writeRow(row++, r);
    // The rows as read are kept as the baseline that store and removeAll receive.
    m_loadedRows = loaded;
    m_pendingAverage.clear();
    m->SetSelectedJam();
    m_grid->setEnabled(m_open);
    if (m_open)
        m_grid->setCurrentIndex(m->index(row - 1, m->getColNo(u"Tarikh"_s)));
    // A fresh load counts as unchanged, even after the user chose to drop their edits.
    m_swChange = false;
    m_loading = false;
}

QList<SaleRow> SalesGridDialog::rows() const
{
    QList<SaleRow> out;
    const ui::AGridModel* m = m_grid->model();
    // Rows are taken in the grid's visible order through vRow, positions 1 to vCount.
    for (int p = 1; p <= m->vCount(); ++p)
        out.append(rowAt(m->vRow(p)));
    return out;
}

// The close button and Esc take the same path as Esc, so edits are never dropped without the
// question.
void SalesGridDialog::reject()
{
    escPressed();
}

// Only db::Error is turned into the notice; any other exception passes through.
void SalesGridDialog::closingKey(const std::function<void()>& key)
{
    // A failure of the closing keys other than the store's own is told in one sentence.
    try {
        key();
    } catch (const db::Error&) {
        ui::Prompt::current().notice(Sales::storeFailed());
    }
}

void SalesGridDialog::escPressed()
{
    closingKey([this] { escClose(); });
}

void SalesGridDialog::f2Pressed()
{
    closingKey([this] { f2Close(); });
}

void SalesGridDialog::escClose()
{
    // A closed waybill closes at once. On an open one, the answer No reloads the grid, which
    // clears m_swChange and so leads to closing without a store; Yes keeps the edits and stores
    // them.
    if (!m_open) {
        QDialog::reject();
        return;
    }
    const ui::Prompt::Answer a = ui::Prompt::current().ask(Sales::closeQuestion(), ui::Prompt::Buttons::YesNo,
                                                           ui::Prompt::systemTitle());
    if (a == ui::Prompt::Answer::No)
        loadGrid(); // the edits are dropped
    if (!m_swChange) {
        // With nothing changed, the settlement copy is still rebuilt before closing.
        m_sales.rebuildSettlementCopy(m_ladingNo);
        QDialog::reject();
        return;
    }
    finishStore(m_sales.store(m_ladingNo, rows(), SalesCloseKey::Esc, m_loadedRows));
}

void SalesGridDialog::f2Close()
{
    // Unlike Esc, F2 with nothing changed closes without rebuilding the settlement copy.
    if (!m_open || !m_swChange) {
        QDialog::reject();
        return;
    }
    const QList<SaleRow> all = Sales::filledRows(rows());
    // Only the first filled row is checked for an amount; when it has none, the dialog stays open
    // with the notice.
    if (all.isEmpty() || !all.first().hasAmount()) {
        if (!all.isEmpty()) {
            ui::Prompt::current().notice(Sales::incompleteMessage());
            return;
        }
        // Every row was blanked: storing the empty grid removes the waybill's sales.
    }
    finishStore(m_sales.store(m_ladingNo, all, SalesCloseKey::F2, m_loadedRows));
}

void SalesGridDialog::readAgainAfterChangeElsewhere(bool deleting)
{
    // The grid keeps what was typed unless the user asks for the other workstation's sales.
    ui::OfferToReadAgain(Sales::changedElsewhereQuestion(m_ladingNo, deleting), [&] { loadGrid(); });
}

void SalesGridDialog::finishStore(const SalesStoreResult& result)
{
    // A change made elsewhere takes precedence: the reload is offered and the dialog stays open.
    // Any other failure shows its message and keeps the edits.
    if (result.changedElsewhere) {
        readAgainAfterChangeElsewhere(false);
        return;
    }
    if (!result.ok) {
        ui::ShowMessage(result.message);
        return;
    }
    m_swChange = false;
    m_stored = true;
    QDialog::accept();
}

void SalesGridDialog::blankRow()
{
    // A focused row below 1 means no row is focused.
    const int row = m_grid->vFocusedRow();
    if (!m_open || row < 1)
        return;
    ui::AGridModel* m = m_grid->model();
    // Rows with a non-zero FCityNo are refused.
    if (m->GetInt(row, u"FCityNo"_s) != 0) {
        ui::Prompt::current().notice(Sales::cityRowRefusal());
        return;
    }
    if (!ui::Prompt::current().confirm(Sales::rowDeleteQuestion(), ui::Prompt::systemTitle()))
        return;
    m_loading = true;
    // Every column except the row-number column is blanked under m_loading. The totals are
    // recomputed afterwards, and the row counts as a change to store.
    for (const ui::AGridColumn& c : m->columns()) {
        if (!c.Radif)
            m->SetText(row, c.Name, QString());
    }
    m_loading = false;
    m->SetSelectedJam();
    m_swChange = true;
}

void SalesGridDialog::removeAll()
{
    if (!m_open)
        return;
    if (ui::Prompt::current().ask(Sales::removeAllQuestion(), ui::Prompt::Buttons::OkCancel,
                                  ui::Prompt::systemTitle()) != ui::Prompt::Answer::Ok)
        return;
    // A false result is treated as a change made elsewhere, and the reload question is asked in
    // its deleting form.
    if (!m_sales.removeAll(m_ladingNo, m_loadedRows)) {
        readAgainAfterChangeElsewhere(true);
        return;
    }
    // After a successful removal the grid is emptied and the dialog accepts, with stored() true.
    m_grid->model()->clear();
    m_swChange = false;
    m_stored = true;
    QDialog::accept();
}

void SalesGridDialog::print()
{
    // ShowReport may have been emptied (tests), so it is checked before the report is built.
    if (ShowReport)
        ShowReport(m_sales.printReport(m_ladingNo));
}

void SalesGridDialog::showStockStatus()
{
    // The stock status is shown modally for the same receipt object and lading number.
    StockStatusDialog status(m_receipt, m_ladingNo, this);
    status.exec();
}

void SalesGridDialog::showKeyList()
{
    ShowKeyList(this, {u"F2  ذخيره و خروج"_s, u"F5  حذف رديف"_s, u"F7  وضعيت رسيد"_s, u"F8  حذف كلي"_s,
                       u"F9  چاپ فروشهاي بارنامه"_s, u"F12  ماشين حساب"_s, u"Esc  خروج"_s});
}

} // namespace trading::forms
