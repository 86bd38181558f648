/*
 * Shows one account's statement in a grid, with the balance line under it and buttons to print,
 * jump to a line's source operation, exit, ask a new statement and export a spreadsheet. The
 * constructor builds the widgets and installs the default dialogs as replaceable function members.
 * It then calls showStatement, which gets the rows from the account's statement or from a given
 * Showing and reloads the grid, caption and balance box. m_request always holds the request on
 * display, and print, new statement and export work from it and from m_rows. Printing and export
 * first hand m_rows to the operator's work table.
 */
#include "accounting/forms/statement_screen.h"

#include "accounting/journal.h"
#include "accounting/statement_print.h"
#include "accounting/statement_row_source.h"
#include "accounting/statement_showing.h"
#include "report/forms/account_date_range_dialog.h"
#include "report/xlsx_export.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace accounting::forms {

using namespace Qt::StringLiterals;

StatementScreen::StatementScreen(db::Books books, StatementContext context, StatementRequest request,
                                 QWidget* parent, Showing showing)
    : ui::AForm(u"FSooratHesab"_s, parent, ui::FormContext{books, context.operatorNo}), m_books(books),
      m_context(std::move(context)), m_showing(std::move(showing))
{
    // The grid must exist before the layout adds it and before showStatement fills it.
    buildGrid();
    m_mande = new QLineEdit(this);
    m_mande->setObjectName(u"Mande"_s);
    m_mande->setReadOnly(true);
    m_mande->setFocusPolicy(Qt::NoFocus);
    auto* balance = new QHBoxLayout;
    balance->addWidget(new QLabel(u"مانده حساب:"_s, this));
    balance->addWidget(m_mande, 1);

    const auto makeButton = [this](const QString& caption) { return ui::KeyButton(this, caption); };
    m_printButton = makeButton(u"چـاپ (F9)"_s);
    m_sourceButton = makeButton(u" عمليات ورودی (F7)"_s);
    m_exitButton = makeButton(u"خروج (Esc)"_s);
    m_newButton = makeButton(u"صورتحساب جدید (F11)"_s);
    m_spreadsheetButton = makeButton(u"فایل اکسل (F2)"_s);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_printButton, m_sourceButton, m_exitButton, m_newButton, m_spreadsheetButton})
        buttons->addWidget(b);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(balance);
    layout->addLayout(buttons);
    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &StatementScreen::print);
    ui::ConnectCommand(m_sourceButton, &QPushButton::clicked, this, &StatementScreen::openSourceOfRow);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    ui::ConnectCommand(m_newButton, &QPushButton::clicked, this, &StatementScreen::newStatement);
    ui::ConnectCommand(m_spreadsheetButton, &QPushButton::clicked, this, &StatementScreen::exportSpreadsheet);

    // The defaults are set before the first showStatement. requestChanged is not set here, so that
    // first call reports nothing.
    reportSink = defaultReportSink(this);
    // The dialog works on a ReportParams copy, and r is written only on confirm, so a cancel
    // leaves the request as it was. The layout is never touched.
    askRequest = [this](StatementRequest& r) {
        foundation::ReportParams params;
        params.accNo = r.accNo;
        params.fromDate = r.fromDate;
        params.toDate = r.toDate;
        report::forms::AccountDateRangeDialog::Options options;
        options.offerSinceLastSettlement = true;
        options.sinceLastSettlement = r.sinceLastSettlement;
        // A local copy, so the request's flag changes only when the dialog is confirmed.
        bool since = r.sinceLastSettlement;
        if (!report::forms::AccountDateRangeDialog::ask(m_books, params, options, this, &since))
            return false;
        r.accNo = params.accNo;
        r.fromDate = params.fromDate;
        r.toDate = params.toDate;
        r.sinceLastSettlement = since;
        return true;
    };
    // The suggestion is the account number with .xlsx; the file dialog returns an empty string on
    // cancel, which exportSpreadsheet takes as no export.
    chooseSpreadsheetPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, u"فایل اکسل"_s, suggested, u"Excel (*.xlsx)"_s);
    };

    // As large as the screen allows.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize());
    // Runs last, because it writes into m_mande, the grid and the caption.
    showStatement(request);
}

QString StatementScreen::captionOf(const QString& accNo, const QString& name)
{
    return u"صورتحساب شماره حساب "_s + accNo + u" متعلق به:: "_s + name;
}

void StatementScreen::buildGrid()
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    // Quantity, Weight, Bed and Bes get footer totals. Fi and Mandeh are amounts without totals.
    // The last five columns have width 0 and stay hidden.
    m_grid->setColumns(
        {ui::ScreenColumn(u"Ind"_s, u"فاکتور/ماشین"_s, 95), ui::ScreenColumn(u"LadingNo"_s, u"رسید"_s, 67),
         ui::ScreenColumn(u"Tarikh"_s, u"تاريخ"_s, 105), ui::ScreenColumn(u"Sharh"_s, u"شرح"_s, 260),
         ui::ScreenColumn(u"Quantity"_s, u"تعداد"_s, 75, true, true),
         ui::ScreenColumn(u"Weight"_s, u"وزن"_s, 75, true, true),
         ui::ScreenColumn(u"Fi"_s, u"فی"_s, 90, true),
         ui::ScreenColumn(u"Bed"_s, u"بدهکار"_s, 150, true, true),
         ui::ScreenColumn(u"Bes"_s, u"بستانکار"_s, 150, true, true),
         ui::ScreenColumn(u"Mandeh"_s, u"مانده"_s, 175, true), ui::ScreenColumn(u"Type"_s, u"وض"_s, 35),
         ui::ScreenColumn(u"Radif"_s, u"Radif"_s, 0), ui::ScreenColumn(u"SanadType"_s, u"SanadType"_s, 0),
         ui::ScreenColumn(u"Shakhes"_s, u"Shakhes"_s, 0), ui::ScreenColumn(u"RowInForm"_s, u"RowInForm"_s, 0),
         ui::ScreenColumn(u"Year"_s, u"Year"_s, 0)});
    // Escape in the grid closes the screen like the exit button.
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QWidget::close);
}

void StatementScreen::showStatement(const StatementRequest& request)
{
    m_request = request;
    // The wait cursor covers only the computation of the rows and is restored before the grid is
    // filled.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    StatementShowing shown;
    if (m_showing) {
        // With a given showing, its printout is moved out first and kept for print(); the rest
        // becomes the shown rows and balance.
        PrintedShowing given = m_showing(request);
        m_printed = std::move(given.printed);
        shown = std::move(given);
    } else {
        shown = accounting::showStatement(m_books, m_context, request);
    }
    QApplication::restoreOverrideCursor();
    // The rows are moved out of shown, which is discarded afterwards.
    m_rows = std::move(shown.rows);
    setWindowTitle(captionOf(request.accNo, shown.accName));
    m_mande->setText(shown.balanceLine);
    fillGrid();
    // Only set after construction, so it reports later requests, such as those from F11, and not
    // the first one.
    if (requestChanged)
        requestChanged(request);
}

void StatementScreen::fillGrid()
{
    // The grid reads the rows it draws from the screen's rows (a year's statement has hundreds,
    // a screen shows a few dozen); the footer totals are added up from the rows themselves.
    m_grid->InitialForUseQuery(std::make_unique<StatementRowSource>(m_rows), false);
    if (!m_rows.isEmpty())
        m_grid->goToRadif(int(m_rows.size())); // the cursor on the last row
}

int StatementScreen::currentIndex() const
{
    // The focused row counts from 1: row 1 gives index 0, and 0 or anything past the last row
    // gives -1.
    const int row = m_grid->vFocusedRow();
    return row >= 1 && row <= m_rows.size() ? row - 1 : -1;
}

void StatementScreen::keepRowsInWorkTable()
{
    Statement(m_books, m_context).storeScreenRows(m_rows);
}

void StatementScreen::print()
{
    // The rows reach the work table before the printout is built.
    keepRowsInWorkTable();
    StatementPrint print(m_books, m_context);
    // With a given showing, the printout is the one kept with it and is not rebuilt from the
    // request.
    if (m_showing) {
        reportSink(print.graphicalReport(m_printed), ReportOutput::Preview, m_request.accNo);
        return;
    }
    StatementRequest request = m_request;
    // The screen is the detailed statement; its printout too, unless it was asked by days.
    if (request.layout == StatementLayout::Plain)
        request.layout = StatementLayout::Detailed;
    reportSink(print.graphicalReport(print.build(request)), ReportOutput::Preview, request.accNo);
}

void StatementScreen::openSourceOfRow()
{
    const int index = currentIndex();
    // With no focused line, F7 does nothing.
    if (index < 0)
        return;
    // The row's source is found using the books' current year; a non-empty refusal is shown
    // instead of opening anything.
    const StatementSource source = sourceOf(m_rows.at(index), Statement(m_books, m_context).year());
    if (!source.refusal.isEmpty()) {
        ui::Prompt::current().notice(source.refusal);
        return;
    }
    // Rows without a source kind, or a screen without openSource, open nothing; openSource's
    // result is not used here.
    if (source.kind != StatementSource::Kind::None && openSource)
        openSource(source);
}

void StatementScreen::newStatement()
{
    // A copy, so a cancelled dialog or a refused account leaves the displayed request and rows
    // unchanged.
    StatementRequest request = m_request;
    if (askRequest && askRequest(request) && !Statement(m_books, m_context).refuses(request.accNo))
        showStatement(request);
    m_grid->setFocus(); // the lines take the keyboard again, shown anew or not
}

void StatementScreen::exportSpreadsheet()
{
    const QString path =
        chooseSpreadsheetPath ? chooseSpreadsheetPath(m_request.accNo + u".xlsx"_s) : QString();
    // No path-chooser or a cancelled one means no export and nothing stored.
    if (path.isEmpty())
        return;
    // The rows reach the work table only once a file has been chosen.
    keepRowsInWorkTable();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // The window caption titles the sheet; on failure exportXlsx fills error, which is shown to
    // the operator.
    const bool written = report::exportXlsx(statementSpreadsheet(m_rows, windowTitle()), path, &error);
    QApplication::restoreOverrideCursor();
    if (!written)
        ui::Prompt::current().error(error);
}

} // namespace accounting::forms
