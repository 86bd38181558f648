/*
 * Base window for the sales report grids. The constructor lays a grid over a button bar and wires
 * print, an optional spreadsheet export, opening the goods receipt of a row, and closing.
 * Subclasses set the columns, load rows through showRows, and supply printedList, plus
 * spreadsheetRows where a spreadsheet exists. The std::function members are replaceable hooks:
 * showReport and chooseSpreadsheetPath get defaults here, while openReceipt has none and is
 * skipped until the owner sets it.
 */
#include "trading/forms/sales_grid_window.h"

#include "report/forms/report_preview.h"
#include "report/xlsx_export.h"
#include "ui/agrid.h"
#include "ui/command_guard.h"
#include "ui/prompt.h"
#include "ui/screen_parts.h"

#include <QApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace trading::forms {

using namespace Qt::StringLiterals;

SalesGridWindow::SalesGridWindow(const QString& formName, db::Books books, TradingState state,
                                 bool withSpreadsheet, QWidget* parent)
    : ui::AForm(formName, parent, ui::FormContext{books, state.operatorNo}), m_books(std::move(books)),
      m_state(std::move(state))
{
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    m_printButton = ui::KeyButton(this, u"BitBtn1"_s, u"پرينت (F9)"_s);
    // Without a spreadsheet the button stays nullptr, which is why the layout loop and the
    // connection below check for it.
    if (withSpreadsheet)
        m_spreadsheetButton = ui::KeyButton(this, u"BitBtn4"_s, u"فایل اکسل (F2)"_s);
    m_receiptButton = ui::KeyButton(this, u"BitBtn3"_s, u"مشاهده عمليات  (F7)"_s);
    auto* exit = ui::KeyButton(this, u"BitBtn2"_s, u"خروج (Esc)"_s);
    auto* bar = new QHBoxLayout;
    for (QPushButton* b : {m_printButton, m_spreadsheetButton, m_receiptButton, exit}) {
        if (b)
            bar->addWidget(b);
    }
    bar->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bar);
    resize(1000, 550);

    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &SalesGridWindow::print);
    if (m_spreadsheetButton)
        ui::ConnectCommand(m_spreadsheetButton, &QPushButton::clicked, this,
                           &SalesGridWindow::exportSpreadsheet);
    ui::ConnectCommand(m_receiptButton, &QPushButton::clicked, this, &SalesGridWindow::openReceiptOfRow);
    connect(exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QWidget::close);
    connect(m_grid, &ui::AGrid::OnADblClick, this, [this](ui::AGrid*, ui::tMouseActionType action, int row) {
        // A double click on an empty area does nothing; only an existing row opens its waybill's
        // receipt.
        if (action == ui::ExistRow)
            ui::Guarded([this, row] { openReceiptOf(ladingNoAt(row)); });
    });

    showReport = [this](const report::Report& r) {
        report::ReportPreview preview(r, this);
        preview.exec();
    };
    chooseSpreadsheetPath = [this](const QString& suggested) {
        return QFileDialog::getSaveFileName(this, u"فایل اکسل"_s, suggested, u"Excel (*.xlsx)"_s);
    };
}

void SalesGridWindow::setColumns(const QList<ui::AGridColumn>& columns)
{
    m_grid->setColumns(columns);
}

void SalesGridWindow::showRows(std::unique_ptr<db::RowSource> rows, const QString& caption)
{
    setWindowTitle(caption);
    // A wait cursor is shown while the query fills the grid and removed straight after.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_grid->InitialForUseQuery(std::move(rows), false);
    QApplication::restoreOverrideCursor();
}

QList<report::ExportRow> SalesGridWindow::spreadsheetRows() const
{
    // The default gives no rows; windows that export a spreadsheet override it.
    return {};
}

void SalesGridWindow::print()
{
    showReport(printedList());
}

void SalesGridWindow::exportSpreadsheet()
{
    // A missing hook or an empty path, as when the file dialog is cancelled, ends here without
    // writing. "Sheet1.xlsx" is only the suggested name.
    const QString path = chooseSpreadsheetPath ? chooseSpreadsheetPath(u"Sheet1.xlsx"_s) : QString();
    if (path.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool written = report::exportXlsxRows(spreadsheetRows(), u"Sheet1"_s, path, &error);
    QApplication::restoreOverrideCursor();
    // The error text comes from exportXlsxRows when it fails.
    if (!written)
        ui::Prompt::current().error(error);
}

qint64 SalesGridWindow::ladingNoAt(int row) const
{
    // A row of 0 or below gives 0, the same value as a row without a waybill, and openReceiptOf
    // ignores it.
    return row > 0 ? m_grid->model()->GetInt(row, u"LadingNo"_s) : 0;
}

qint64 SalesGridWindow::currentLadingNo() const
{
    return ladingNoAt(m_grid->vFocusedRow());
}

void SalesGridWindow::openReceiptOfRow()
{
    openReceiptOf(currentLadingNo());
}

void SalesGridWindow::openReceiptOf(qint64 ladingNo)
{
    // Nothing opens without a waybill or before the owner has set openReceipt.
    if (ladingNo != 0 && openReceipt)
        openReceipt(ladingNo);
}

} // namespace trading::forms
