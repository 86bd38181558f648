/*
 * Edits the opening balances of the fiscal year in a grid whose data rows start at 1, loading and
 * storing them through OpeningCapital for the date in m_date. showDate() sets that date and
 * reloads. Save, print and close all store through saveGrid(), which reads rows 1 to the model's
 * last affected row and emits balancesChanged on success. Entering an account cell runs the
 * account lookup, and leaving one refreshes the name and the balance line below the grid. m_inCell
 * stops the cell handlers from re-entering while a lookup or chooser is open, and m_loading
 * silences leave handling during load().
 */
#include "accounting/forms/opening_capital_screen.h"

#include "foundation/jalali_calendar.h"
#include "master/account_number.h"
#include "master/accounts.h"
#include "master/forms/account_lookup.h"
#include "report/xlsx_export.h"
#include "ui/aedit.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QCloseEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

namespace {

// At most this many stored rows are shown by load(); row 0 is never used for data, which is why
// setRows adds one.
constexpr int GridCapacity = 3000;
const QString AccNoCol = u"AccNo"_s;
const QString AccOnvanCol = u"AccOnvan"_s;
const QString SharhCol = u"Sharh"_s;

// Amount columns get both amount flags of ScreenColumn and a default text of "0"; other columns
// differ only in being editable or not.
ui::AGridColumn gridColumn(const QString& name, const QString& title, int width, bool editable,
                           bool amount = false)
{
    ui::AGridColumn c = ui::ScreenColumn(name, title, width, amount, amount);
    c.Editable = editable;
    if (amount)
        c.ColDef = u"0"_s;
    return c;
}

// A cancelled dialog returns an empty path, which exportAccounts treats as no export.
QString chooseSheetFileByDialog(QWidget* parent)
{
    return QFileDialog::getSaveFileName(parent, {}, u"Accounts.xlsx"_s, u"Excel (*.xlsx)"_s);
}

} // namespace

// m_capital is built first, as declared. The date is shown last because showDate loads the grid
// and the balance line, which need the grid, the lookup and the hooks to exist.
OpeningCapitalScreen::OpeningCapitalScreen(db::Books books, StatementContext context, QWidget* parent)
    : ui::AForm(u"TFSarmayeh"_s, parent, ui::FormContext{books, context.operatorNo}), m_capital(books),
      m_books(books), m_context(std::move(context))
{
    const QString title = u"ورود سرمايه اول دوره (مانده حسابها از سال قبل)"_s;
    setWindowTitle(title);
    setFixedSize(900, 600);

    auto* titleLine = new QLabel(title, this);
    titleLine->setAlignment(Qt::AlignCenter);
    QFont bold = titleLine->font();
    bold.setBold(true);
    titleLine->setFont(bold);
    m_dateBox = new ui::AEdit(ui::AEdit::Style::Date, this);
    m_dateBox->setObjectName(u"Tarikh"_s);
    m_dateBox->setReadOnly(true);
    // The date box stays hidden and read-only, holding the date text; the visible date is
    // m_dateWords in long form.
    m_dateBox->hide();
    m_dateWords = new QLabel(this);
    m_dateWords->setObjectName(u"QrlTarikh"_s);
    m_dateWords->setAlignment(Qt::AlignCenter);

    buildGrid();
    m_mande = new QLineEdit(this);
    m_mande->setObjectName(u"Mande"_s);
    m_mande->setReadOnly(true);
    m_mande->setFocusPolicy(Qt::NoFocus);
    auto* balance = new QHBoxLayout;
    balance->addWidget(new QLabel(u"مانده حساب:"_s, this));
    balance->addWidget(m_mande, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLine);
    layout->addWidget(m_dateWords);
    layout->addWidget(m_grid, 1);
    layout->addLayout(balance);
    buildButtons();

    m_lookupNo = new QLineEdit(this);
    m_lookupName = new QLineEdit(this);
    m_lookupNo->hide();
    m_lookupName->hide();
    m_lookup = new master::forms::AccountLookup(books, m_lookupNo, m_lookupName, this);
    m_lookup->setRefocusWhenNameEmpty(false);

    // Both hooks are public members, so they can be replaced after construction.
    reportSink = defaultReportSink(this);
    chooseSheetFile = chooseSheetFileByDialog;
    bindOwnKeys();
    showDate(OpeningCapital::dateOf(books.yearSuffix(), m_context.today));
}

OpeningCapitalScreen::~OpeningCapitalScreen() = default;

void OpeningCapitalScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    ui::AGridColumn radif = gridColumn(u"Radif"_s, u"رديف"_s, 45, false);
    radif.Radif = true;
    ui::AGridColumn accNo = gridColumn(AccNoCol, u"کد حساب"_s, 85, true);
    accNo.Farsi = 0;
    m_grid->setColumns({radif, accNo, gridColumn(AccOnvanCol, u"نام حساب"_s, 210, false),
                        gridColumn(SharhCol, u"شرح"_s, 190, true),
                        gridColumn(u"Bes"_s, u"بستانکار       د"_s, 160, true, true),
                        gridColumn(u"Bed"_s, u"بدهکار         پ"_s, 160, true, true)});
    m_grid->setRows(GridCapacity + 1);
    // The cell being left is passed with its text. The bool out-parameter is never set, so leaving
    // a cell never cancels the move.
    m_grid->OnBeforeChangePosition = [this](int row, const QString& col, const QString& text, int, bool&) {
        cellLeaving(row, col, text);
    };
    connect(m_grid, &ui::AGrid::OnAEnter, this,
            [this](ui::AGrid*, int row, const QString& col) { cellEnter(row, col); });
    // The balance line is redrawn only on a row change, tracked through m_mandeRow; moving within
    // one row does not redraw it.
    connect(m_grid, &ui::AGrid::OnAfterChangePosition, this,
            [this](int row, const QString&, const QString&, int) {
                if (row != m_mandeRow)
                    refreshMande(row);
            });
}

void OpeningCapitalScreen::buildButtons()
{
    m_saveButton = ui::KeyButton(this, u"ذخيره (F2)"_s);
    m_printButton = ui::KeyButton(this, u"پرینت (F9)"_s);
    m_removeAllButton = ui::KeyButton(this, u"حذف کلی فرم"_s);
    m_exitButton = ui::KeyButton(this, u"خروج (Esc)"_s);
    m_deleteRowButton = ui::KeyButton(this, u"حذف سطر (F5)"_s);
    m_exportButton = ui::KeyButton(this, u"BitBtn1"_s, u"BitBtn1"_s);
    m_exportButton->setToolTip(u"ارسال ليست حسابها به فايل اکسل"_s);
    auto* row = new QHBoxLayout;
    for (QPushButton* b :
         {m_saveButton, m_printButton, m_removeAllButton, m_exitButton, m_deleteRowButton, m_exportButton})
        row->addWidget(b);
    // layout() is the QVBoxLayout made in the constructor just before this call; buildButtons must
    // not run earlier.
    static_cast<QVBoxLayout*>(layout())->addLayout(row);
    ui::ConnectCommand(m_saveButton, &QPushButton::clicked, this, &OpeningCapitalScreen::saveAndReload);
    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &OpeningCapitalScreen::print);
    ui::ConnectCommand(m_removeAllButton, &QPushButton::clicked, this, &OpeningCapitalScreen::removeAll);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    ui::ConnectCommand(m_deleteRowButton, &QPushButton::clicked, this, &OpeningCapitalScreen::deleteRow);
    ui::ConnectCommand(m_exportButton, &QPushButton::clicked, this, &OpeningCapitalScreen::exportAccounts);
}

void OpeningCapitalScreen::bindOwnKeys()
{
    ui::BindScreenKey(this, Qt::Key_F6, [this] { copyDescriptionAbove(); });
    ui::BindScreenKey(this, Qt::Key_F12, &ui::StartCalculator);
}

void OpeningCapitalScreen::showDate(const QString& date)
{
    // m_date is set before load() because load and refreshMande both read it.
    m_date = date;
    m_dateBox->setText(date);
    m_dateWords->setText(foundation::LongJalaliDate(date));
    load();
    m_grid->setFocus();
}

void OpeningCapitalScreen::load()
{
    // cellLeaving returns early while this flag is on, so cells written during the fill are not
    // treated as edits.
    m_loading = true;
    const QList<CapitalRow> rows = m_capital.load(m_date);
    ui::AGridModel* model = m_grid->model();
    model->clear();
    // Stored row i goes to grid row i + 1; rows past GridCapacity are not shown.
    for (int i = 0; i < rows.size() && i < GridCapacity; ++i) {
        const CapitalRow& r = rows.at(i);
        model->SetText(i + 1, AccNoCol, r.accNo);
        model->SetText(i + 1, AccOnvanCol, r.accOnvan);
        model->SetText(i + 1, SharhCol, r.sharh);
        model->SetInt(i + 1, u"Bes"_s, r.bes);
        model->SetInt(i + 1, u"Bed"_s, r.bed);
    }
    model->SetSelectedJam();
    m_loading = false;
    // Row 1 is refreshed explicitly because m_mandeRow may already be 1, and the position handler
    // then skips the refresh.
    m_grid->goToCell(1, AccNoCol);
    refreshMande(1);
}

QList<CapitalRow> OpeningCapitalScreen::gridRows() const
{
    const ui::AGridModel* model = m_grid->model();
    QList<CapitalRow> rows;
    // Empty rows between filled ones come through as rows with an empty account number;
    // storesNothing and save decide what to do with them. The brace order must follow CapitalRow's
    // fields, where Bed comes before Bes.
    for (int r = 1; r <= model->LastAffectedRow(); ++r)
        rows.append({model->GetText(r, AccNoCol).trimmed(), model->GetText(r, AccOnvanCol),
                     model->GetText(r, SharhCol), model->GetInt(r, u"Bed"_s), model->GetInt(r, u"Bes"_s)});
    return rows;
}

void OpeningCapitalScreen::refreshMande(int row)
{
    m_mandeRow = row;
    // Rows of 0 or below query the balance of an empty account number.
    const QString accNo = row > 0 ? m_grid->model()->GetText(row, AccNoCol).trimmed() : QString();
    const BalanceLine line = m_capital.balance(accNo, m_date, m_context.today, m_context.currencyUnit);
    m_mande->setText(line.text);
    m_mande->setStyleSheet(u"QLineEdit { color: %1; }"_s.arg(line.colour.name()));
}

bool OpeningCapitalScreen::saveGrid()
{
    const QList<CapitalRow> rows = gridRows();
    // An empty question means no prompt is needed and the save goes ahead. Otherwise only Yes
    // proceeds, and No is the default answer.
    if (OpeningCapital::storesNothing(rows)) {
        // An empty grid would remove what is stored, the carried balances too: the user says so first.
        const QString question = m_capital.emptySaveQuestion(m_date);
        if (!question.isEmpty() &&
            ui::Prompt::current().ask(question, ui::Prompt::Buttons::YesNo, ui::Prompt::systemTitle(),
                                      ui::Prompt::Answer::No) != ui::Prompt::Answer::Yes)
            return false;
    }
    const CapitalSaveResult result = m_capital.save(m_date, rows);
    if (!result.saved) {
        // The no-date message is shown as a warning, and any other failure as a notice. A row
        // above 0 moves the cursor to the row that failed.
        if (result.message == OpeningCapital::noDateMessage())
            ui::ShowWarning(result.message, 1);
        else
            ui::Prompt::current().notice(result.message);
        if (result.row > 0)
            m_grid->goToCell(result.row, AccNoCol);
        return false;
    }
    // Emitted only after a successful store.
    emit balancesChanged();
    return true;
}

void OpeningCapitalScreen::saveAndReload()
{
    // A failure also shows the not-saved notice after whatever saveGrid showed, including when the
    // user declined the empty save.
    if (!saveGrid()) {
        ui::Prompt::current().notice(OpeningCapital::notSavedMessage());
        return;
    }
    ui::ShowWarning(OpeningCapital::savedMessage(), 1);
    // The reload shows the grid as it now stands in the store.
    load();
}

void OpeningCapitalScreen::print()
{
    // The report is built from the stored lines, so a failed save prints nothing.
    if (!saveGrid())
        return;
    const report::Report r = m_capital.printed(m_date, m_context.businessName, m_context.addressLine());
    // The sink always gets the preview, with the report title offered as the file name.
    reportSink(r, ReportOutput::Preview, r.title);
}

void OpeningCapitalScreen::removeAll()
{
    // Ok is the default answer; any other answer leaves everything as it was.
    if (ui::Prompt::current().ask(m_capital.removeAllQuestion(m_date), ui::Prompt::Buttons::OkCancel,
                                  ui::Prompt::systemTitle(),
                                  ui::Prompt::Answer::Ok) != ui::Prompt::Answer::Ok)
        return;
    m_capital.removeAll(m_date);
    emit balancesChanged();
    load();
}

void OpeningCapitalScreen::deleteRow()
{
    const int row = m_grid->vFocusedRow();
    if (row <= 0 || !ui::Prompt::current().confirm(OpeningCapital::deleteRowQuestion()))
        return;
    m_grid->model()->DeleteGridRow(row);
    m_grid->model()->SetSelectedJam();
    // The cursor stays on the same row number, clamped to the last affected row and to at least 1.
    // Example: deleting row 5 when the model then reports 4 as its last row puts the cursor on row
    // 4; if it reports 0, the cursor goes to row 1.
    m_grid->goToCell(qMax(1, qMin(row, m_grid->model()->LastAffectedRow())), AccNoCol);
    refreshMande(m_grid->vFocusedRow());
}

void OpeningCapitalScreen::exportAccounts()
{
    // With no chooser set, nothing is exported.
    const QString path = chooseSheetFile ? chooseSheetFile(this) : QString();
    if (path.isEmpty())
        return;
    QString error;
    // On failure the export's own error text is shown.
    if (!report::exportXlsxRows(m_capital.accountsSheet(), u"Sheet1"_s, path, &error))
        ui::Prompt::current().error(error);
}

void OpeningCapitalScreen::copyDescriptionAbove()
{
    const int row = m_grid->vFocusedRow();
    // Row 1 has no row above, so F6 does nothing there.
    if (row > 1)
        m_grid->model()->SetText(row, SharhCol, m_grid->model()->GetText(row - 1, SharhCol));
}

QString OpeningCapitalScreen::lookupAccount(const QString& text, bool& cancelled)
{
    // While the lookup runs, cell handlers fired by its window return early.
    m_inCell = true;
    m_lookupNo->setText(text);
    m_lookupName->clear();
    m_lookup->run();
    m_inCell = false;
    const QString chosen = m_lookupNo->text().trimmed();
    // Only a well-formed number that exists in the books after the lookup is returned.
    if (master::IsAccountNumber(chosen) && master::Accounts(m_books).exists(chosen))
        return chosen;
    // Six characters of no account whose creation was refused: the cell is emptied.
    cancelled = text.size() == master::AccNoLen;
    return {};
}

void OpeningCapitalScreen::putAccount(int row, const QString& accNo)
{
    ui::AGridModel* model = m_grid->model();
    model->SetText(row, AccNoCol, accNo);
    // An empty number clears the name; otherwise the name is read from the books.
    model->SetText(row, AccOnvanCol, accNo.isEmpty() ? QString() : master::Accounts(m_books).name(accNo));
}

void OpeningCapitalScreen::cellEnter(int row, const QString& col)
{
    // Events for row 0 and events raised during a lookup or chooser are ignored.
    if (m_inCell || row <= 0)
        return;
    const QString text = m_grid->model()->GetText(row, col).trimmed();
    if (col == AccNoCol) {
        bool cancelled = false;
        const QString accNo = lookupAccount(text, cancelled);
        // An empty result that is not cancelled leaves the typed text in the cell. A cancelled one
        // clears both the number and the name.
        if (!accNo.isEmpty() || cancelled)
            putAccount(row, accNo);
        refreshMande(row);
    } else if (col == SharhCol && text.isEmpty() && chooseDescription) {
        m_inCell = true;
        const QString chosen = chooseDescription(this);
        m_inCell = false;
        if (!chosen.isEmpty())
            m_grid->model()->SetText(row, SharhCol, chosen);
    }
}

void OpeningCapitalScreen::cellLeaving(int row, const QString& col, const QString& text)
{
    if (m_inCell || m_loading || row <= 0 || col != AccNoCol)
        return;
    const QString accNo = text.trimmed();
    const QString name = accNo.isEmpty() ? QString() : master::Accounts(m_books).name(accNo);
    // The name is written only when it differs from what the cell shows.
    if (m_grid->model()->GetText(row, AccOnvanCol) != name)
        m_grid->model()->SetText(row, AccOnvanCol, name);
    // Refreshed even when the row is unchanged, since the after-change handler skips same-row
    // moves.
    refreshMande(row);
}

void OpeningCapitalScreen::closeEvent(QCloseEvent* event)
{
    // No closes without saving. Yes followed by a failed save keeps the screen open.
    // balancesChanged is emitted on every close that goes ahead, saved or not.
    if (ui::Prompt::current().ask(u"آيا اطلاعات جديد ذخيره گردد؟"_s, ui::Prompt::Buttons::YesNo,
                                  ui::Prompt::systemTitle()) == ui::Prompt::Answer::Yes &&
        !saveGrid()) {
        event->ignore();
        return;
    }
    emit balancesChanged();
    ui::AForm::closeEvent(event);
}

} // namespace accounting::forms
