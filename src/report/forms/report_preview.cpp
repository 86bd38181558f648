#include "report/forms/report_preview.h"

#include "report/csv_export.h"
#include "report/pdf_export.h"
#include "report/report_layout.h"
#include "report/xlsx_export.h"
#include "ui/prompt.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QToolBar>

namespace report {

PageProgress pageProgressDialog(QWidget* parent)
{
    // Shown only when the pages take longer than a moment; shared so the callback can be copied.
    auto dialog = std::make_shared<QProgressDialog>(QStringLiteral("در حال آماده کردن صفحات گزارش ..."),
                                                    QStringLiteral("انصراف"), 0, 1, parent);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(400);
    dialog->setAutoReset(false);
    return [dialog](int page, int pageCount) {
        dialog->setMaximum(pageCount);
        dialog->setLabelText(QStringLiteral("صفحه %1 از %2").arg(page).arg(pageCount));
        dialog->setValue(page);
        return !dialog->wasCanceled();
    };
}

bool printReport(const Report& report, QPrinter& printer)
{
    printer.setPageLayout(pageLayout(report));
    return paintReport(report, printer, pageProgressDialog(QApplication::activeWindow()));
}

ReportPreview::ReportPreview(Report report, QWidget* parent)
    : QPrintPreviewDialog(parent), m_report(std::move(report)), m_baseName(m_report.title)
{
    setWindowTitle(m_report.title);
    printer()->setPageLayout(pageLayout(m_report));
    // The preview paints on the printer's layout as the user may have turned it in the preview.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* target) {
        // A cancelled preview shows the pages painted so far.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        paintReport(m_report, *target, pageProgressDialog(this));
        QApplication::restoreOverrideCursor();
    });

    m_pdfAction = new QAction(QStringLiteral("PDF"), this);
    m_spreadsheetAction = new QAction(QStringLiteral("اکسل"), this);
    connect(m_pdfAction, &QAction::triggered, this, &ReportPreview::savePdf);
    connect(m_spreadsheetAction, &QAction::triggered, this, &ReportPreview::saveSpreadsheet);
    // Qt's preview dialog builds its tool bar and page view itself; they are found once, here.
    m_toolBar = findChild<QToolBar*>();
    m_pageView = findChild<QPrintPreviewWidget*>();
    if (m_toolBar) {
        m_toolBar->addSeparator();
        m_toolBar->addAction(m_pdfAction);
        m_toolBar->addAction(m_spreadsheetAction);
    } else {
        addAction(m_pdfAction);
        addAction(m_spreadsheetAction);
    }

    m_choosePath = [this](const QString& caption, const QString& suggested, const QString& filter) {
        return QFileDialog::getSaveFileName(this, caption, suggested, filter);
    };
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
    base.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral(" "));
    base = base.simplified();
    if (base.isEmpty())
        base = QStringLiteral("report");
    QString path = m_choosePath(caption, QDir::home().filePath(base + suffix), filter);
    if (!path.isEmpty() && QFileInfo(path).suffix().isEmpty())
        path += suffix;
    return path;
}

bool ReportPreview::savePdf()
{
    const QString path =
        choosePath(QStringLiteral("ذخيره PDF"), QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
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
    const bool csv = QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool written = csv ? exportCsv(m_report, path, &error) : exportXlsx(m_report, path, &error);
    QApplication::restoreOverrideCursor();
    if (!written) {
        ui::Prompt::current().error(error);
        return false;
    }
    return true;
}

} // namespace report
