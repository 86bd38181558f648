/*
 * A dialog lists the issued cheques that are not passed yet; marks are made in the grid only and
 * written out when the dialog closes. fill loads IssuedCheques::unpassed into grid records, each
 * shown as unpassed with an empty pass date, and totals their amounts. toggle flips a row's Status
 * and PassDate text in the model, and showCurrent refreshes the bank balance and due-day totals on
 * each cursor move. done sends every close through storeMarked, which gathers the rows marked
 * passed into one markPassed call and keeps the dialog open if that fails.
 */
#include "money/forms/unpassed_cheques_dialog.h"

#include "db/row_source.h"
#include "foundation/number_text.h"
#include "money/forms/issued_cheque_screen.h"
#include "ui/agrid.h"
#include "ui/agrid_model.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/screen_parts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;

namespace {

const QString StatusColumn = u"Status"_s;
// Named once because fill, toggle and storeMarked all read or write these two columns by the same
// names.
const QString PassDateColumn = u"PassDate"_s;

QString grouped(qint64 amount)
{
    // Amounts are first written as plain digits and then grouped, for the total label and the day
    // table.
    return foundation::GroupThousands(QString::number(amount));
}

} // namespace

UnpassedChequesDialog::UnpassedChequesDialog(db::Books books, QString today, QWidget* parent)
    : QDialog(parent), m_cheques(std::move(books)), m_today(std::move(today)), m_grid(new ui::AGrid(this)),
      m_total(new QLabel(this)), m_bankBalance(new QLabel(this)), m_dayTitle(new QLabel(this)),
      m_dayTotals(new QTableWidget(3, 2, this))
{
    setObjectName(u"TFCheckUnPass"_s);
    setWindowTitle(u" چکهاي پاس نشده"_s);
    setLayoutDirection(Qt::RightToLeft);
    // Radif is the cheque's stored row number; storeMarked reads it back to tell markPassed which
    // cheque was marked.
    ui::AGridColumn radif = ui::NumberColumn(u"Radif"_s, u"رديف"_s, 50, 0, false, false, false);
    m_grid->setColumns(
        {radif, ui::TextColumn(u"CheckNo"_s, u"شماره چک"_s, 90),
         ui::TextColumn(u"CustName"_s, u"نام گيرنده چک"_s, 170),
         ui::TextColumn(u"BankName"_s, u"نام بانک"_s, 140), ui::DateColumn(u"CheckDate"_s, u"تاريخ چک"_s, 90),
         ui::NumberColumn(u"Amount"_s, u"مبلغ چک"_s, 120, 0, true), ui::TextColumn(u"Sharh"_s, u"شرح"_s, 160),
         ui::TextColumn(StatusColumn, u"وضعيت"_s, 80), ui::SystemColumn(PassDateColumn),
         ui::SystemColumn(u"AccBank"_s)});
    m_dayTotals->horizontalHeader()->hide();
    m_dayTotals->verticalHeader()->hide();
    m_dayTotals->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_dayTotals->setFocusPolicy(Qt::NoFocus);
    // Three rows and two columns: the bank's total, a separator line and the all-banks total,
    // read-only and never focused.
    m_dayTotals->setMaximumHeight(100);
    m_print = ui::KeyButton(this, u"BtnPrint"_s, u"پرينت (F9)"_s);
    m_exit = ui::KeyButton(this, u"BtnExit"_s, u"خروج (Esc)"_s);

    auto* side = new QVBoxLayout;
    side->addWidget(m_dayTitle);
    side->addWidget(m_dayTotals);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_total);
    bottom->addWidget(m_bankBalance, 1);
    bottom->addLayout(side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_print);
    buttons->addWidget(m_exit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);
    layout->addLayout(buttons);

    connect(m_grid, &ui::AGrid::OnASpace, this, [this](ui::AGrid*, int row) { toggle(row); });
    // Choosing a row toggles it just as Space does; the second handler closes with reject, which
    // still passes through done and so stores the marks.
    ui::OnChoice(
        m_grid, this, [this](int row) { toggle(row); }, [this] { reject(); });
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this,
            [this](int row, const QString&, const QString&, int) { showCurrent(row); });
    // Printing happens only when a printList handler has been set; without one the button does
    // nothing.
    ui::ConnectCommand(m_print, &QPushButton::clicked, this, [this] {
        if (printList)
            printList();
    });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    ui::BindFunctionKeys(this);
    fill();
    resize(960, 520);
}

void UnpassedChequesDialog::fill()
{
    QList<db::Record> records;
    qint64 total = 0;
    for (const IssuedCheque& c : m_cheques.unpassed()) {
        db::Record r;
        r.append(u"Radif"_s, c.radif);
        r.append(u"CheckNo"_s, c.checkNo);
        r.append(u"CustName"_s, c.custName);
        r.append(u"BankName"_s, c.bankName);
        r.append(u"CheckDate"_s, c.checkDate);
        r.append(u"Amount"_s, c.amount);
        r.append(u"Sharh"_s, c.sharh);
        r.append(StatusColumn, IssuedChequeScreen::unpassedText());
        // Every row starts unpassed with no pass date, because fill rebuilds the grid from the
        // store and drops any earlier marks.
        r.append(PassDateColumn, QString());
        r.append(u"AccBank"_s, c.accBank);
        records.append(r);
        // The total covers every listed cheque, marked or not; for example, cheques of 500 and
        // 1200 show 1700.
        total += c.amount;
    }
    ui::ShowRows(m_grid, std::make_unique<db::RecordRows>(records));
    m_total->setText(u"مجموع چکها: "_s + grouped(total));
    m_grid->setFocus();
    // The side panel follows whatever row the grid focuses after loading; showCurrent clears it
    // when that row is 0 or less.
    showCurrent(m_grid->vFocusedRow());
}

void UnpassedChequesDialog::toggle(int row)
{
    if (row <= 0)
        return;
    ui::AGridModel* model = m_grid->model();
    // The status text alone decides the state: a passed row goes back to unpassed and loses its
    // date, and any other row becomes passed on m_today.
    const bool passed = model->GetText(row, StatusColumn) == IssuedChequeScreen::passedText();
    model->SetText(row, StatusColumn,
                   passed ? IssuedChequeScreen::unpassedText() : IssuedChequeScreen::passedText());
    model->SetText(row, PassDateColumn, passed ? QString() : m_today);
}

void UnpassedChequesDialog::showCurrent(int row)
{
    // With no data row focused, all three side parts are emptied instead of showing stale figures.
    if (row <= 0) {
        m_bankBalance->clear();
        m_dayTitle->clear();
        m_dayTotals->clearContents();
        return;
    }
    const ui::AGridModel* model = m_grid->model();
    const QString accBank = model->GetText(row, u"AccBank"_s);
    const QString bankName = model->GetText(row, u"BankName"_s);
    const QString due = model->GetText(row, u"CheckDate"_s);
    // The balance is the bank account's whole-year Bed minus Bes from the journal, so marks not
    // yet stored do not change it.
    m_bankBalance->setText(IssuedCheques::bankBalanceText(bankName, m_cheques.accountBalance(accBank)));
    // The day totals are read from stored unpassed cheques, so rows marked in the grid but not yet
    // stored still count in them.
    const DueDayTotals totals = m_cheques.dueDayTotals(due, accBank);
    m_dayTitle->setText(u"وضعيت مجموع چکهاي روز "_s + due + u": "_s);
    const QList<std::pair<QString, QString>> cells = {{bankName, grouped(totals.bank)},
                                                      {u"----------"_s, u"----------"_s},
                                                      {u"جمع کل: "_s, grouped(totals.all)}};
    for (int i = 0; i < cells.size(); ++i) {
        m_dayTotals->setItem(i, 0, new QTableWidgetItem(cells[i].first));
        m_dayTotals->setItem(i, 1, new QTableWidgetItem(cells[i].second));
    }
}

bool UnpassedChequesDialog::storeMarked()
{
    const ui::AGridModel* model = m_grid->model();
    QList<std::pair<int, QString>> passes;
    // Positions from 1 to vCount are mapped to model rows through vRow, and the passes are
    // collected in that order.
    for (int position = 1; position <= model->vCount(); ++position) {
        const int row = model->vRow(position);
        if (model->GetText(row, StatusColumn) == IssuedChequeScreen::passedText())
            passes.append({int(model->GetInt(row, u"Radif"_s)), model->GetText(row, PassDateColumn)});
    }
    // With nothing marked there is nothing to write, and the dialog may close.
    if (passes.isEmpty())
        return true;
    ChequeSaveResult result;
    // When Guarded reports failure, the dialog stays open and the marks stay in the grid.
    if (!ui::Guarded([&] { result = m_cheques.markPassed(passes); }))
        return false;
    // markPassed is all or none, so a refusal, such as a cheque deleted or passed at another
    // workstation, leaves every mark unstored; its message is shown and the close is cancelled.
    if (!result.saved()) {
        ui::ShowMessage(result.message);
        return false;
    }
    emit chequesChanged();
    // Stored cheques no longer come back from unpassed, so the refill drops them and clears the
    // remaining marks.
    fill(); // a list that stays open shows what is still unpassed
    return true;
}

void UnpassedChequesDialog::done(int result)
{
    // Every close path comes through here; when storing fails QDialog::done is skipped, and the
    // dialog stays open.
    if (storeMarked())
        QDialog::done(result);
}

} // namespace money::forms
