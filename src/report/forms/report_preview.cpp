/*
 * Previews a report in a dialog while laying it out a piece at a time. The constructor builds a
 * stepwise ReportLayout for the dialog's printer, and a zero-interval timer drives layOutStep.
 * Each turn lays out rows within a time limit, shows page 0 once it exists, and refreshes the view
 * when the count is final. Page actions go through goToPage, and every change of layout or page
 * ends in updatePageState, which rewrites the label and enables or disables the previous and next
 * actions. Printing and export work from the report data under a wait cursor, and printing and PDF
 * can be cancelled through pageProgressDialog's callback.
 */
#include "report/forms/report_preview.h"

#include "report/csv_export.h"
#include "report/forms/page_view.h"
#include "report/pdf_export.h"
#include "report/report_layout.h"
#include "report/xlsx_export.h"
#include "ui/prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QScreen>
#include <QToolBar>
#include <QVBoxLayout>

namespace report {

namespace {

const QString kPreparing = QStringLiteral("در حال آماده کردن صفحات گزارش ...");

// Rows laid out between two looks at the clock, and how long one turn of the event loop may lay
// out before the window gets its events again.
constexpr int kRowsPerStep = 100;
constexpr qint64 kTurnMs = 20;
constexpr double kZoomStep = 1.25;

} // namespace

// Returns a callback that sets the dialog's maximum to the page count and its value to the page,
// and answers whether painting should go on: false once the user has pressed cancel.
PageProgress pageProgressDialog(QWidget* parent)
{
    // Shown only when the pages take longer than a moment; shared so the callback can be copied.
    auto dialog = std::make_shared<QProgressDialog>(kPreparing, QStringLiteral("انصراف"), 0, 1, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(400);
    // With auto reset off, reaching the last page does not reset the dialog.
    dialog->setAutoReset(false);
    return [dialog](int page, int pageCount) {
        dialog->setMaximum(pageCount);
        dialog->setLabelText(QStringLiteral("صفحه %1 از %2").arg(page).arg(pageCount));
        dialog->setValue(page);
        return !dialog->wasCanceled();
    };
}

// The printer takes the report's own page layout before painting; the progress dialog is parented
// to the active window, which may be none, and the result is paintReport's.
bool printReport(const Report& report, QPrinter& printer)
{
    printer.setPageLayout(pageLayout(report));
    return paintReport(report, printer, pageProgressDialog(QApplication::activeWindow()));
}

ReportPreview::ReportPreview(Report report, QWidget* parent)
    : QDialog(parent), m_report(std::move(report)), m_baseName(m_report.title)
{
    setWindowTitle(m_report.title);
    // The printer must carry the report's page layout before the ReportLayout below is built on
    // it, since the pages are laid out for this printer.
    m_printer.setPageLayout(pageLayout(m_report));
    m_pageView = new PageView(this);
    buildToolBar();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    layout->addWidget(m_pageView, 1);
    // Takes 80% of the primary screen's available area; with no primary screen the dialog keeps
    // its default size.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        resize(screen->availableSize() * 0.8);

    // updatePageState below reads m_layout, so the layout has to exist before it is called.
    m_layout = std::make_unique<ReportLayout>(m_report, m_printer, ReportLayout::Pace::Stepwise);
    m_pageView->setReportLayout(m_layout.get(), m_printer.pageLayout(), m_printer.resolution());
    // The rest of the layout goes on while the window takes its events.
    m_layoutTimer.setInterval(0);
    connect(&m_layoutTimer, &QTimer::timeout, this, &ReportPreview::layOutStep);
    m_layoutTimer.start();
    // With no page shown yet the label reads the preparing text and both page actions are
    // disabled, since page is -1.
    updatePageState();

    m_choosePath = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::buildToolBar()
{
    m_toolBar = new QToolBar(this);
    // Each action gets its text, an optional shortcut and a slot (member function or lambda)
    // connected to triggered, and is returned to be kept in its member.
    const auto add = [this](const QString& text, const QKeySequence& key, auto slot) {
        QAction* action = m_toolBar->addAction(text);
        action->setShortcut(key);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_printAction = add(QStringLiteral("چاپ"), QKeySequence::Print, &ReportPreview::print);
    m_pdfAction = add(QStringLiteral("PDF"), {}, &ReportPreview::savePdf);
    m_spreadsheetAction = add(QStringLiteral("اکسل"), {}, &ReportPreview::saveSpreadsheet);
    m_toolBar->addSeparator();
    // Zoom multiplies or divides by 1.25, so one zoom in followed by one zoom out returns to the
    // same zoom, up to rounding.
    m_zoomInAction = add(QStringLiteral("بزرگنمايي"), QKeySequence::ZoomIn,
                         [this] { m_pageView->setZoom(m_pageView->zoom() * kZoomStep); });
    m_zoomOutAction = add(QStringLiteral("کوچکنمايي"), QKeySequence::ZoomOut,
                          [this] { m_pageView->setZoom(m_pageView->zoom() / kZoomStep); });
    m_toolBar->addSeparator();
    // The step is passed to showPage unchecked; updatePageState keeps each action disabled where
    // its step would leave the laid-out pages.
    m_previousAction = add(QStringLiteral("صفحه قبل"), QKeySequence(Qt::Key_PageUp),
                           [this] { goToPage(m_pageView->currentPage() - 1); });
    m_pageLabel = new QLabel(this);
    m_pageLabel->setContentsMargins(8, 0, 8, 0);
    m_toolBar->addWidget(m_pageLabel);
    m_nextAction = add(QStringLiteral("صفحه بعد"), QKeySequence(Qt::Key_PageDown),
                       [this] { goToPage(m_pageView->currentPage() + 1); });
}

int ReportPreview::pageCount() const
{
    return m_layout->pageCount();
}

bool ReportPreview::layoutComplete() const
{
    return m_layout->isComplete();
}

// The first turn lays out the first page whatever it takes (the table's rows are measured for
// its column widths first), then shows it; later turns lay out for a moment each.
void ReportPreview::layOutStep()
{
    QElapsedTimer turn;
    turn.start();
    const bool first = m_layout->pageCount() == 0;
    while (!m_layout->isComplete()) {
        m_layout->layOutMore(kRowsPerStep);
        // On the first turn, 100 rows are laid out at a time until one page exists, however long
        // that takes. Later turns stop once 20 ms have passed, but the clock is read only after
        // each 100-row step, so a turn can run one step past the limit.
        if (first ? m_layout->pageCount() > 0 : turn.elapsed() >= kTurnMs)
            break;
    }
    if (m_layout->isComplete()) {
        m_layoutTimer.stop();
        // The pages shown so far get their numbers now that the count is known.
        m_pageView->refresh();
    }
    // The first page is shown on the turn that laid it out; when layout completes with no page at
    // all, showPage(0) is still called.
    if (m_pageView->currentPage() < 0)
        m_pageView->showPage(0);
    updatePageState();
}

void ReportPreview::finishLayout()
{
    // Runs turns back to back without returning to the event loop; the last one stops the timer
    // and refreshes the view, just as a timer turn would.
    while (!m_layout->isComplete())
        layOutStep();
}

void ReportPreview::goToPage(int page)
{
    m_pageView->showPage(page);
    updatePageState();
}

void ReportPreview::updatePageState()
{
    const int page = m_pageView->currentPage();
    const int count = m_layout->pageCount();
    QString text = kPreparing;
    if (page >= 0) {
        // pageNumberText gets the 1-based number: page index 0 of 7 pages is passed as 1 and 7.
        text = pageNumberText(page + 1, count);
        if (!m_layout->isComplete())
            text += QStringLiteral(" …"); // still counting
    }
    m_pageLabel->setText(text);
    m_previousAction->setEnabled(page > 0);
    // Next is enabled only when a later page is already laid out: at page 2 with count 3, page + 1
    // is not below 3, so next stays off until more pages are counted.
    m_nextAction->setEnabled(page >= 0 && page + 1 < count);
}

void ReportPreview::print()
{
    // The dialog edits m_printer itself, so the printer and paper the user chose stay for the next
    // print.
    QPrintDialog dialog(&m_printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Printed on the printer's paper as the user left it in the print dialog.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // paintReport gets the report data, not the preview's layout.
    const bool printed = paintReport(m_report, m_printer, pageProgressDialog(this));
    QApplication::restoreOverrideCursor();
    if (printed)
        accept();
}

void ReportPreview::setSuggestedFileName(const QString& baseName)
{
    m_baseName = baseName;
}

void ReportPreview::setPathChooser(PathChooser chooser)
{
    m_choosePath = std::move(chooser);
}

QString ReportPreview::choosePath(const QString& caption, const QString& suffix, const QString& filter) const
{
    QString base = m_baseName;
    // Characters in this set become spaces and whitespace runs collapse, so "Sales 1402/05"
    // becomes "Sales 1402 05"; an empty result falls back to "report". The suggestion is placed in
    // the home folder.
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    base = base.simplified();
    if (base.isEmpty())
        base = QStringLiteral("report");
    QString path = m_choosePath(caption, QDir::home().filePath(base + suffix), filter);
    // A name typed without a type gets the suffix, so "april" becomes "april.pdf"; a name with any
    // suffix, even a different one, is kept as typed.
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

bool ReportPreview::savePdf()
{
    const QString path =
        choosePath(QStringLiteral("ذخيره PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    // An empty path means the chooser was cancelled, and nothing is written.
    if (path.isEmpty())
        return false;
    QString error;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = renderPdf(m_report, path, &error, pageProgressDialog(this));
    QApplication::restoreOverrideCursor();
    // Stopped by the user: nothing was written and there is nothing to tell.
    if (!written && !error.isEmpty())
        ui::Prompt::current().error(error);
    return written;
}

bool ReportPreview::saveSpreadsheet()
{
    const QString path = choosePath(QStringLiteral("ذخيره اکسل"), QStringLiteral(".xlsx"),
                                    QStringLiteral("اکسل (*.xlsx);;CSV (*.csv)"));
    if (path.isEmpty())
        return false;
    QString error;
    // The format follows the chosen name's suffix, ignoring case: "a.CSV" writes CSV, and anything
    // else, including the ".xlsx" added by choosePath, writes xlsx.
    const bool csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = csv ? exportCsv(m_report, path, &error) : exportXlsx(m_report, path, &error);
    QApplication::restoreOverrideCursor();
    // Every failure is shown here, since these exporters take no progress callback that could stop
    // them without an error.
    if (!written) {
        ui::Prompt::current().error(error);
        return false;
    }
    return true;
}

} // namespace report
