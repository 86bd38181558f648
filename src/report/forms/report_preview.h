#pragma once

#include "report/report.h"
#include "report/report_layout.h"

#include <QPrintPreviewDialog>

#include <functional>

class QPrintPreviewWidget;
class QPrinter;
class QToolBar;

namespace report {

// A progress window with a cancel button for painting a long report's pages, shown once the work
// takes more than a moment.
PageProgress pageProgressDialog(QWidget* parent);

// Sends the report to `printer` on the report's own paper size and orientation.
bool printReport(const Report& report, QPrinter& printer);

// The preview of a report: the print preview with its print button, plus "PDF" and "اکسل"
// (xlsx, or csv when that type is chosen) that write the report to a file the user picks.
class ReportPreview final : public QPrintPreviewDialog {
    Q_OBJECT
public:
    // Asks for the file to write (caption, suggested path, file-type filter); empty: cancelled.
    using PathChooser = std::function<QString(const QString&, const QString&, const QString&)>;

    explicit ReportPreview(Report report, QWidget* parent = nullptr);

    // The file name (without folder and type) offered in the save dialogs; the title by default.
    void setSuggestedFileName(const QString& baseName);
    // Replaces the save dialog, e.g. in tests.
    void setPathChooser(PathChooser chooser);

    QAction* pdfAction() const { return m_pdfAction; }
    QAction* spreadsheetAction() const { return m_spreadsheetAction; }
    // The preview's tool bar (carrying the two actions above) and its page view.
    QToolBar* toolBar() const { return m_toolBar; }
    QPrintPreviewWidget* pageView() const { return m_pageView; }

    // Write the report to the file the path chooser gives; false when cancelled or failed (a
    // failure is told to the user).
    bool savePdf();
    bool saveSpreadsheet();

private:
    QString choosePath(const QString& caption, const QString& suffix, const QString& filter) const;

    Report m_report;
    QString m_baseName;
    PathChooser m_choosePath;
    QAction* m_pdfAction = nullptr;
    QAction* m_spreadsheetAction = nullptr;
    QToolBar* m_toolBar = nullptr;
    QPrintPreviewWidget* m_pageView = nullptr;
};

} // namespace report
