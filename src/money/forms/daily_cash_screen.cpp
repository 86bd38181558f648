/*
 * Edits one day's receipts and payments in a grid and stores them back as a whole. loadDate fills
 * the grid from DailyCash and keeps the rows as read in m_loadedRows; each save passes them along
 * so a day another workstation changed since is not saved over. Moving, printing, the statement
 * and closing each save first through saveOrTell/storeGrid, and stop when the save does not go
 * through. The balance box follows the row under the cursor through refreshMande. m_loading keeps
 * the date box and the cell handlers from reacting while loadDate writes into them.
 */
#include "money/forms/daily_cash_screen.h"

#include "accounting/journal.h"
#include "accounting/statement.h"
#include "accounting/statement_print.h"
#include "db/schema/table_names.h"
#include "foundation/date_text.h"
#include "foundation/jalali_calendar.h"
#include "master/forms/account_lookup.h"
#include "money/daily_cash_print.h"
#include "money/forms/repeated_descriptions_dialog.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/column_limits.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;

namespace {

// Rows of a day past this count are not put in the grid. Grid rows are numbered from 1, so the
// grid gets GridCapacity + 1 rows.
constexpr int GridCapacity = 3000;

// An editable cell of the grid; amounts start at 0 and are totalled under the grid.
ui::AGridColumn gridColumn(const QString& name, const QString& title, int width, bool editable,
                           bool amount = false)
{
    ui::AGridColumn c = ui::ScreenColumn(name, title, width, amount, amount);
    c.Editable = editable;
    if (amount)
        c.ColDef = u"0"_s;
    return c;
}

int choosePrintKindByMenu(QWidget* parent)
{
    QMenu menu(parent);
    QAction* line = menu.addAction(u"پرينت خط"_s);
    QAction* day = menu.addAction(u"پرينت کلي"_s);
    QAction* chosen = menu.exec(QCursor::pos());
    // exec returns null when the menu is dismissed, which gives 0, the "neither" of
    // choosePrintKind.
    return chosen == line ? 1 : chosen == day ? 2 : 0;
}

} // namespace

DailyCashScreen::DailyCashScreen(db::Books books, accounting::StatementContext context, QWidget* parent)
    : ui::AForm(u"FDP"_s, parent, ui::FormContext{books, context.operatorNo}), m_cash(books),
      m_context(std::move(context))
{
    setWindowTitle(u"دریافت پرداخت"_s);
    resize(1000, 550);

    m_date = new ui::AEdit(ui::AEdit::Style::Date, this);
    m_date->setObjectName(u"Tarikh"_s);
    m_date->setMaxLength(10);
    m_date->setFixedWidth(110);
    // Enter and focus-out on the date box are handled in eventFilter.
    m_date->installEventFilter(this);
    m_dateWords = new QLabel(this);
    m_dateWords->setObjectName(u"QrlTarikh"_s);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(u"تاريخ :"_s, this));
    top->addWidget(m_date);
    top->addWidget(m_dateWords, 1);

    buildGrid();

    m_mande = new QLineEdit(this);
    m_mande->setObjectName(u"Mande"_s);
    m_mande->setReadOnly(true);
    m_mande->setFocusPolicy(Qt::NoFocus);
    m_mande->setStyleSheet(u"QLineEdit { background-color: #202020; }"_s);
    auto* balance = new QHBoxLayout;
    balance->addWidget(new QLabel(u"مانده حساب:"_s, this));
    balance->addWidget(m_mande, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_grid, 1);
    layout->addLayout(balance);
    // buildButtons casts layout() to the QVBoxLayout created just above, so it must run after that
    // layout is set on the form.
    buildButtons();

    // The account lookup of a grid cell runs on two boxes nobody sees.
    m_lookupNo = new QLineEdit(this);
    m_lookupName = new QLineEdit(this);
    m_lookupNo->hide();
    m_lookupName->hide();
    m_lookup = new master::forms::AccountLookup(books, m_lookupNo, m_lookupName, this);
    m_lookup->setRefocusWhenNameEmpty(false);

    // Default hooks; they are public members and can be replaced after construction.
    reportSink = accounting::forms::defaultReportSink(this);
    choosePrintKind = choosePrintKindByMenu;
    chooseOutput = accounting::forms::askReportOutput;
    chooseDescription = [books](QWidget* p) { return RepeatedDescriptionsDialog::choose(books, p); };
    bindOwnKeys();

    // Connected before the first load; loadDate raises m_loading, so its own setText does not
    // start a second load.
    connect(m_date, &QLineEdit::textChanged, this, &DailyCashScreen::dateTextChanged);
    loadDate(m_context.today);
    // Today is loaded first, so the screen holds a day even when no later date has entries; then
    // it steps once to the next later date, if any.
    const QString next = m_cash.nextDate(m_context.today);
    if (!next.isEmpty())
        loadDate(next);
}

DailyCashScreen::~DailyCashScreen() = default;

void DailyCashScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    ui::AGridColumn radif = gridColumn(u"Radif"_s, u"رديف"_s, 40, false);
    radif.Radif = true;
    ui::AGridColumn accNo = gridColumn(u"AccNo"_s, u"کد حساب"_s, 75, true);
    accNo.Farsi = 0;
    ui::AGridColumn cashAccNo = gridColumn(u"CashAccNo"_s, u"حساب تنخواه"_s, 75, true);
    cashAccNo.Farsi = 0;
    ui::AGridColumn sharh = gridColumn(u"Sharh"_s, u"شرح"_s, 270, true);
    ui::LimitToColumn(sharh, db::tables::DPRoozaneh, u"Sharh"_s);
    m_grid->setColumns({radif, accNo, gridColumn(u"AccOnvan"_s, u"نام حساب"_s, 230, false), sharh,
                        gridColumn(u"Bes"_s, u"بستانکار       د"_s, 165, true, true),
                        gridColumn(u"Bed"_s, u"بدهکار         پ"_s, 165, true, true), cashAccNo,
                        gridColumn(u"CashAccOnvan"_s, u"عنوان تنخواه"_s, 190, false)});
    m_grid->setRows(GridCapacity + 1);
    // Runs before the cursor leaves a cell, so a typed account number gets its name filled in on
    // the way out; cellLeaving never changes ok.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString& text, int, bool& ok) {
        cellLeaving(row, col, text, ok);
    };
    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString& col) { cellEnter(row, col); });
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this,
            [this](int row, const QString&, const QString&, int) {
                // Only a move to another row recomputes the balance; moving between columns of the
                // same row does not touch the books.
                if (row != m_mandeRow)
                    refreshMande(row);
            });
}

void DailyCashScreen::buildButtons()
{
    const auto makeButton = [this](const QString& caption) { return ui::KeyButton(this, caption); };
    m_nextButton = makeButton(u"بعدي(F4)"_s);
    m_previousButton = makeButton(u"قبلي(F3)"_s);
    m_saveButton = makeButton(u"ذخيره(F2)"_s);
    m_deleteRowButton = makeButton(u"حذف سطر(F5)"_s);
    m_deleteDayButton = makeButton(u"حذف کل فرم"_s);
    m_exitButton = makeButton(u"خروج(Esc)"_s);
    m_printButton = makeButton(u"چاپ (F9) "_s);
    m_statementButton = makeButton(u"صورتحساب (F7)"_s);
    auto* row = new QHBoxLayout;
    for (QPushButton* b : {m_nextButton, m_previousButton, m_saveButton, m_deleteRowButton, m_deleteDayButton,
                           m_exitButton, m_printButton, m_statementButton})
        row->addWidget(b);
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    ui::ConnectCommand(m_nextButton, &QPushButton::clicked, this, &DailyCashScreen::goNext);
    ui::ConnectCommand(m_previousButton, &QPushButton::clicked, this, &DailyCashScreen::goPrevious);
    ui::ConnectCommand(m_saveButton, &QPushButton::clicked, this, &DailyCashScreen::saveAndReload);
    ui::ConnectCommand(m_deleteRowButton, &QPushButton::clicked, this, &DailyCashScreen::deleteRow);
    ui::ConnectCommand(m_deleteDayButton, &QPushButton::clicked, this, &DailyCashScreen::deleteDay);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &DailyCashScreen::print);
    ui::ConnectCommand(m_statementButton, &QPushButton::clicked, this, &DailyCashScreen::statement);
}

void DailyCashScreen::bindOwnKeys()
{
    ui::BindScreenKey(this, Qt::Key_F6, [this] { copyDescriptionAbove(); });
    ui::BindScreenKey(this, Qt::Key_F8, [this] { deleteDay(); });
    ui::BindScreenKey(this, Qt::Key_F12, &ui::StartCalculator);
    // The menu is rebuilt on each F1, deletes itself when closed, and popup does not block; its
    // actions are not connected to anything.
    ui::BindScreenKey(this, Qt::Key_F1, [this] {
        auto* menu = new QMenu(this);
        menu->setAttribute(Qt::WA_DeleteOnClose);
        for (const QString& text :
             {u"F1  راهنما"_s, u"F2  ذخيره و جديد"_s, u"F3  صفحه قبل"_s, u"F4  صفحه بعد"_s, u"F5  حذف رديف"_s,
              u"F6  تکرار شرح بالا"_s, u"F8 حذف كلي"_s, u"F12  ماشين حساب"_s})
            menu->addAction(text);
        menu->popup(QCursor::pos());
    });
}

bool DailyCashScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_date) {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                // An empty date is told and the Enter is swallowed, so the focus stays in the date
                // box.
                if (m_date->text().trimmed().isEmpty()) {
                    ui::Prompt::current().notice(DailyCash::noDateMessage());
                    return true;
                }
                // The date is judged here, before the grid takes the focus: judged on the way out,
                // its message would come while the grid's cell editor is being given the focus,
                // and the grid frees an editor that loses it.
                if (!m_date->Validate())
                    return true;
                // Enter on a valid date puts the cursor below the last written row of the day.
                focusFirstEmptyRow();
                return true;
            }
        } else if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // Leaving an empty date box by switching windows or opening a popup does not complain;
            // any other exit does.
            if (m_date->text().trimmed().isEmpty() && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason) {
                // Deferred to the event loop so the notice and the refocus come after the focus
                // change has finished.
                QTimer::singleShot(0, this, [this] {
                    ui::Prompt::current().notice(DailyCash::noDateMessage());
                    m_date->setFocus();
                });
            }
        }
    }
    // Every other event, and every other watched object, goes to the base form.
    return ui::AForm::eventFilter(watched, event);
}

void DailyCashScreen::dateTextChanged(const QString& text)
{
    // The date box is being written by loadDate itself.
    if (m_loading)
        return;
    // A whole date in the box loads at once; unsaved edits of the former date are dropped.
    QString date = text;
    // A date loads only when it is exactly 10 characters, IsDate accepts it without changing it,
    // and it is not the date already shown; a 9-character partial date loads nothing.
    if (text.size() == 10 && foundation::IsDate(date) && date == text && date != m_loadedDate)
        loadDate(date);
}

void DailyCashScreen::showDate(const QString& date)
{
    loadDate(date);
    focusFirstEmptyRow();
}

void DailyCashScreen::loadDate(const QString& date)
{
    // While raised, dateTextChanged and cellLeaving ignore the text written below.
    m_loading = true;
    m_date->setText(date);
    m_dateWords->setText(foundation::LongJalaliDate(date));
    const QList<DailyCashRow> rows = m_cash.load(date);
    ui::AGridModel* model = m_grid->model();
    model->clear();
    // Rows past GridCapacity are not shown but stay in m_loadedRows, which holds everything the
    // books returned.
    for (int i = 0; i < rows.size() && i < GridCapacity; ++i) {
        const DailyCashRow& r = rows.at(i);
        model->SetText(i + 1, u"AccNo"_s, r.accNo);
        model->SetText(i + 1, u"AccOnvan"_s, r.accOnvan);
        model->SetText(i + 1, u"Sharh"_s, r.sharh);
        model->SetInt(i + 1, u"Bes"_s, r.bes);
        model->SetInt(i + 1, u"Bed"_s, r.bed);
        model->SetText(i + 1, u"CashAccNo"_s, r.cashAccNo);
        model->SetText(i + 1, u"CashAccOnvan"_s, r.cashAccOnvan);
    }
    model->SetSelectedJam();
    m_loadedDate = date;
    m_loadedRows = rows;
    m_loading = false;
    // The cursor waits on the first row; the focus stays where the user is (the date box).
    if (m_grid->isAncestorOf(QApplication::focusWidget()) || m_grid->hasFocus())
        m_grid->goToCell(1, u"AccNo"_s);
    // Row 1's account is shown in the balance box, or an empty account on an empty day.
    refreshMande(1);
}

QList<DailyCashRow> DailyCashScreen::gridRows() const
{
    const ui::AGridModel* model = m_grid->model();
    QList<DailyCashRow> rows;
    // Blank rows between written ones are included, so list index r-1 is always grid row r; an
    // untouched grid gives an empty list.
    for (int r = 1; r <= model->LastAffectedRow(); ++r) {
        DailyCashRow row;
        row.accNo = model->GetText(r, u"AccNo"_s).trimmed();
        row.accOnvan = model->GetText(r, u"AccOnvan"_s);
        row.sharh = model->GetText(r, u"Sharh"_s);
        row.bes = model->GetInt(r, u"Bes"_s);
        row.bed = model->GetInt(r, u"Bed"_s);
        row.cashAccNo = model->GetText(r, u"CashAccNo"_s).trimmed();
        row.cashAccOnvan = model->GetText(r, u"CashAccOnvan"_s);
        rows.append(row);
    }
    return rows;
}

int DailyCashScreen::currentRow() const
{
    return m_grid->vFocusedRow();
}

bool DailyCashScreen::blankRow(int row) const
{
    const QList<DailyCashRow> rows = gridRows();
    // Row numbers outside 1 … last written count as blank.
    return row < 1 || row > rows.size() || rows.at(row - 1).isBlank();
}

void DailyCashScreen::focusFirstEmptyRow()
{
    const QList<DailyCashRow> rows = gridRows();
    // Starts just after the last written row and steps back over trailing blank rows: rows 1–3
    // written with row 3 blank gives 4, then 3, and it stops because row 2 is not blank.
    int row = int(rows.size()) + 1;
    while (row > 1 && rows.at(row - 2).isBlank())
        --row;
    m_grid->setFocus();
    // Clamped so that a full grid puts the cursor on its last usable row.
    m_grid->goToCell(qMin(row, GridCapacity), u"AccNo"_s);
}

void DailyCashScreen::refreshMande(int row)
{
    // Recorded so the cursor-move handler can skip repeating the same row.
    m_mandeRow = row;
    // Row 0 or below gives an empty account number.
    const QString accNo = row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s).trimmed() : QString();
    // The balance is computed as of the loaded date, not as of today.
    const accounting::BalanceLine line =
        accounting::Journal(m_cash.books()).balanceLine(accNo, m_loadedDate, m_context.balanceLineContext());
    m_mande->setText(line.text);
    QPalette palette = m_mande->palette();
    palette.setColor(QPalette::Text, line.colour);
    m_mande->setPalette(palette);
    // The style sheet keeps the dark background set in the constructor and adds the line's colour.
    m_mande->setStyleSheet(u"QLineEdit { background-color: #202020; color: %1; }"_s.arg(line.colour.name()));
}

bool DailyCashScreen::saveGrid()
{
    return storeGrid() == GridSave::Saved;
}

DailyCashScreen::GridSave DailyCashScreen::storeGrid()
{
    // The rows as loaded go along with the typed ones so the save can tell whether the day changed
    // elsewhere.
    const DailyCashSaveResult result = m_cash.save(m_loadedDate, gridRows(), m_loadedRows);
    if (result.changedElsewhere) {
        // The user chooses whether to read the day again; reading it drops what was typed.
        ui::OfferToReadAgain(result.message.text, [&] { showDate(m_loadedDate); });
        return GridSave::ChangedElsewhere;
    }
    ui::ShowMessage(result.message);
    if (!result.saved) {
        // A refusal that names a row puts the cursor on that row's account cell.
        if (result.row > 0)
            m_grid->goToCell(result.row, u"AccNo"_s);
        return GridSave::Refused;
    }
    // What the books hold now; a save that had nothing to add keeps the day as it was read.
    if (result.day)
        m_loadedRows = *result.day;
    emit cashChanged();
    return GridSave::Saved;
}

bool DailyCashScreen::saveOrTell()
{
    const GridSave saved = storeGrid();
    // A change elsewhere was already told by storeGrid, so only a refusal gets this notice.
    if (saved == GridSave::Refused)
        ui::Prompt::current().notice(DailyCash::notSavedMessage());
    return saved == GridSave::Saved;
}

void DailyCashScreen::saveAndReload()
{
    if (!saveOrTell())
        return;
    ui::ShowWarning(DailyCash::savedMessage(), 1);
    // Reading the day back shows the rows as the books hold them after the save.
    loadDate(m_loadedDate);
    focusFirstEmptyRow();
}

void DailyCashScreen::goNext()
{
    if (!saveOrTell())
        return;
    const QString next = m_cash.nextDate(m_loadedDate);
    // With no later date holding entries, the screen goes to today.
    showDate(next.isEmpty() ? m_context.today : next);
}

void DailyCashScreen::goPrevious()
{
    if (!saveOrTell())
        return;
    const QString previous = m_cash.previousDate(m_loadedDate);
    // With no earlier date, the same date is loaded again.
    showDate(previous.isEmpty() ? m_loadedDate : previous);
}

void DailyCashScreen::deleteRow()
{
    const int row = currentRow();
    // Nothing is done without a current row and an Ok; the books change only at the next save.
    if (row <= 0 || ui::Prompt::current().ask(DailyCash::deleteRowQuestion(), ui::Prompt::Buttons::OkCancel,
                                              {}, ui::Prompt::Answer::Ok) != ui::Prompt::Answer::Ok)
        return;
    m_grid->model()->DeleteGridRow(row);
    m_grid->model()->SetSelectedJam();
    // The cursor stays on the same row number, clamped to the rows left: deleting row 5 of 5
    // leaves it on row 4, and an emptied grid leaves it on row 1.
    m_grid->goToCell(qMax(1, qMin(row, m_grid->model()->LastAffectedRow())), u"AccNo"_s);
    refreshMande(currentRow());
}

void DailyCashScreen::deleteDay()
{
    if (ui::Prompt::current().ask(DailyCash::deleteDayQuestion(), ui::Prompt::Buttons::OkCancel, {},
                                  ui::Prompt::Answer::Ok) != ui::Prompt::Answer::Ok)
        return;
    // The day is deleted from the books at once, checked against the rows as loaded; false means
    // it changed elsewhere since.
    if (!m_cash.deleteDay(m_loadedDate, m_loadedRows)) {
        ui::OfferToReadAgain(DailyCash::changedElsewhereQuestion(true), [&] { showDate(m_loadedDate); });
        return;
    }
    emit cashChanged();
    // Reloading shows the day as the books now hold it; unsaved edits in the grid are dropped.
    showDate(m_loadedDate);
}

void DailyCashScreen::copyDescriptionAbove()
{
    const int row = currentRow();
    // Row 1 has no row above, so nothing is copied there.
    if (row > 1)
        m_grid->model()->SetText(row, u"Sharh"_s, m_grid->model()->GetText(row - 1, u"Sharh"_s));
}

void DailyCashScreen::print()
{
    // The row is read before saving, and that row is the one printed.
    const int row = currentRow();
    if (!saveOrTell())
        return;
    const int kind = choosePrintKind ? choosePrintKind(this) : 0;
    report::Report r;
    // Kind 1 prints the current row's voucher from the grid; kind 2 prints the whole day as read
    // again from the books.
    if (kind == 1) {
        const QList<DailyCashRow> rows = gridRows();
        // A cursor below the last written row prints nothing.
        if (row < 1 || row > rows.size())
            return;
        const Voucher voucher = makeVoucher(m_cash.books(), rows.at(row - 1), m_loadedDate, m_context);
        if (voucher.isEmpty())
            return;
        r = voucherReport(voucher, m_context);
    } else if (kind == 2) {
        r = dayListReport(m_loadedDate, m_cash.load(m_loadedDate), m_context);
    } else {
        return;
    }
    const std::optional<accounting::forms::ReportOutput> output = chooseOutput(this);
    // A dismissed output dialog prints nothing.
    if (output)
        reportSink(r, *output, r.title);
}

void DailyCashScreen::statement()
{
    const int row = currentRow();
    if (!saveOrTell())
        return;
    const QString accNo = row > 0 ? m_grid->model()->GetText(row, u"AccNo"_s).trimmed() : QString();
    // A row without an account, or an account that Statement refuses, opens nothing.
    if (accNo.isEmpty() || accounting::Statement(m_cash.books(), m_context).refuses(accNo))
        return;
    accounting::StatementRequest request;
    request.accNo = accNo;
    // The statement is detailed, covers the period since the last settlement, and always goes to
    // the preview.
    request.sinceLastSettlement = true;
    request.layout = accounting::StatementLayout::Detailed;
    accounting::StatementPrint print(m_cash.books(), m_context);
    reportSink(print.graphicalReport(print.build(request)), accounting::forms::ReportOutput::Preview, accNo);
}

void DailyCashScreen::closeEvent(QCloseEvent* event)
{
    // The question is asked on every close. Any answer but Yes closes without saving; a Yes whose
    // save does not go through keeps the window open with the grid as typed.
    if (ui::Prompt::current().ask(DailyCash::saveOnCloseQuestion(), ui::Prompt::Buttons::YesNo) ==
            ui::Prompt::Answer::Yes &&
        !saveGrid()) {
        event->ignore();
        return;
    }
    // Every close that goes ahead emits cashChanged, even one without a save.
    emit cashChanged();
    ui::AForm::closeEvent(event);
}

} // namespace money::forms
