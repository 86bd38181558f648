/*
 * Shows the cash box day by day for a fixed date range. The constructor builds the grid and the
 * buttons, loads the days from CashBox once, and fillGrid writes day i of m_days into grid row i +
 * 1. showDetails maps the focused grid row back to that day and sends its single-day till report
 * to reportSink; print sends the whole list. reportSink gets a default here and, being public, can
 * be replaced after construction, as CashCommands does.
 */
#include "money/forms/cash_by_day_screen.h"

#include "money/cash_reports.h"
#include "ui/agrid.h"
#include "ui/column_kinds.h"
#include "ui/command_guard.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace money::forms {

using namespace Qt::StringLiterals;
using ui::ScreenColumn;

CashByDayScreen::CashByDayScreen(db::Books books, accounting::StatementContext context,
                                 const QString& fromDate, const QString& toDate, QWidget* parent)
    : ui::AForm(u"FSandooghKol"_s, parent, ui::FormContext{books, context.operatorNo}), m_books(books),
      m_context(std::move(context)), m_fromDate(fromDate), m_toDate(toDate)
{
    setWindowTitle(u"گزارش کلي صندوق"_s);
    resize(840, 520);
    m_grid = new ui::AGrid(this);
    m_grid->setObjectName(u"AGrid1"_s);
    // The row-number column is marked Radif, so the grid numbers it itself; fillGrid never writes
    // it.
    ui::AGridColumn radif = ui::ScreenColumn(u"Radif"_s, u"رديف"_s, 50, false);
    radif.Radif = true;
    m_grid->setColumns({radif, ui::ScreenColumn(u"Tarikh"_s, u"تاريخ"_s, 75, false),
                        ui::ScreenColumn(u"Bed"_s, u"بدهکار"_s, 125, true, true),
                        ui::ScreenColumn(u"Bes"_s, u"بستانکار"_s, 125, true, true),
                        ui::ScreenColumn(u"DayMandeh"_s, u"مانده روز"_s, 125, true, true),
                        ui::ScreenColumn(u"DayMahiat"_s, u"ماهیت"_s, 50, false),
                        ui::ScreenColumn(u"KolMandeh"_s, u"مانده تا روز"_s, 125, true),
                        ui::ScreenColumn(u"KolMahiat"_s, u"ماهیت"_s, 50, false)});
    m_detailsButton = new QPushButton(u"مشاهده جزئيات (F6)"_s, this);
    m_printButton = new QPushButton(u"چاپ (F9)"_s, this);
    m_exitButton = new QPushButton(u"خروج (Esc)"_s, this);
    auto* buttons = new QHBoxLayout;
    // autoDefault is off so Enter in the grid presses no button. Tab focus only, so clicking a
    // button leaves focus on the grid row.
    for (QPushButton* b : {m_detailsButton, m_printButton, m_exitButton}) {
        b->setAutoDefault(false);
        b->setFocusPolicy(Qt::TabFocus);
        buttons->addWidget(b);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grid, 1);
    layout->addLayout(buttons);
    ui::ConnectCommand(m_detailsButton, &QPushButton::clicked, this, &CashByDayScreen::showDetails);
    ui::ConnectCommand(m_printButton, &QPushButton::clicked, this, &CashByDayScreen::print);
    connect(m_exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(m_grid, &ui::AGrid::OnAEscape, this, &QWidget::close);
    reportSink = accounting::forms::defaultReportSink(this);

    // The days are read once; entries posted while the screen is open are not shown.
    m_days = CashBox(m_books).days(fromDate, toDate);
    fillGrid();
}

void CashByDayScreen::fillGrid()
{
    ui::AGridModel* model = m_grid->model();
    model->clear();
    // Rows are counted from 1 here, so n days need n + 1 rows. showDetails relies on day i being
    // at row i + 1.
    model->setRows(int(m_days.size()) + 1);
    for (int i = 0; i < m_days.size(); ++i) {
        const CashDay& d = m_days.at(i);
        model->SetText(i + 1, u"Tarikh"_s, d.tarikh);
        model->SetInt(i + 1, u"Bed"_s, d.bed);
        model->SetInt(i + 1, u"Bes"_s, d.bes);
        // Both balances are written as magnitudes; their side is in the following ماهیت column.
        model->SetInt(i + 1, u"DayMandeh"_s, d.dayMandeh < 0 ? -d.dayMandeh : d.dayMandeh);
        model->SetText(i + 1, u"DayMahiat"_s, d.dayMahiat);
        model->SetInt(i + 1, u"KolMandeh"_s, d.kolMandeh < 0 ? -d.kolMandeh : d.kolMandeh);
        model->SetText(i + 1, u"KolMahiat"_s, d.kolMahiat);
    }
    model->SetSelectedJam();
    m_grid->goToRadif(1);
}

void CashByDayScreen::showDetails()
{
    // For example, focused row 3 shows m_days[2]. Row 0, or any row past the last day, does
    // nothing.
    const int row = m_grid->vFocusedRow();
    if (row < 1 || row > m_days.size())
        return;
    const QString day = m_days.at(row - 1).tarikh;
    // The same day is passed as both start and end, so the till report covers that one day.
    reportSink(tillReport(CashBox(m_books).till(day, day, m_context.today), day, day, m_context),
               accounting::forms::ReportOutput::Preview, day);
}

void CashByDayScreen::print()
{
    reportSink(cashDaysReport(m_days, m_fromDate, m_toDate, m_context),
               accounting::forms::ReportOutput::Preview, u"گزارش کلي صندوق"_s);
}

} // namespace money::forms
