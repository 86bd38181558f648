#pragma once

#include "report/report.h"
#include "report/report_layout.h"

#include <QDialog>
#include <QPrinter>
#include <QTimer>

#include <functional>
#include <memory>

class QAction;
class QLabel;
class QToolBar;

namespace report {

class PageView;

// A progress window with a cancel button for painting a long report's pages, shown once the work
// takes more than a moment.
PageProgress pageProgressDialog(QWidget* parent);

// Sends the report to `printer` on the report's own paper size and orientation.
bool printReport(const Report& report, QPrinter& printer);

// The preview of a report: one page at a time on its paper, with print, "PDF" and "اکسل" (xlsx,
// or csv when that type is chosen), zoom, the previous and next page and "صفحه n از m". The
// report is laid out a piece at a time while the window is open: the first page shows as soon as
// it is laid out, later pages as they come, and a page is painted only when it is shown. Until
// every page is counted the count reads "صفحه n از m …".
class ReportPreview final : public QDialog {
    Q_OBJECT
public:
    // Asks for the file to write (caption, suggested path, file-type filter); empty: cancelled.
    using PathChooser = std::function<QString(const QString&, const QString&, const QString&)>;

    explicit ReportPreview(Report report, QWidget* parent = nullptr);
    ~ReportPreview() override;

    // The file name (without folder and type) offered in the save dialogs; the title by default.
    void setSuggestedFileName(const QString& baseName);
    // Replaces the save dialog, e.g. in tests.
    void setPathChooser(PathChooser chooser);

    // The printer the pages are laid out for (the report's paper).
    QPrinter* printer() { return &m_printer; }
    QToolBar* toolBar() const { return m_toolBar; }
    PageView* pageView() const { return m_pageView; }
    QLabel* pageLabel() const { return m_pageLabel; }
    QAction* printAction() const { return m_printAction; }
    QAction* pdfAction() const { return m_pdfAction; }
    QAction* spreadsheetAction() const { return m_spreadsheetAction; }
    QAction* zoomInAction() const { return m_zoomInAction; }
    QAction* zoomOutAction() const { return m_zoomOutAction; }
    QAction* previousAction() const { return m_previousAction; }
    QAction* nextAction() const { return m_nextAction; }

    // Pages laid out so far, and whether that is all of them.
    int pageCount() const;
    bool layoutComplete() const;
    // Lays out what is left at once (for a caller that needs every page now).
    void finishLayout();

    // Write the report to the file the path chooser gives; false when cancelled or failed (a
    // failure is told to the user).
    bool savePdf();
    bool saveSpreadsheet();
    // Prints on a printer the user chooses; the preview closes with Accepted once it has printed.
    void print();

private:
    void buildToolBar();
    void layOutStep();
    void goToPage(int page);
    void updatePageState();
    QString choosePath(const QString& caption, const QString& suffix, const QString& filter) const;

    Report m_report;
    QString m_baseName;
    PathChooser m_choosePath;
    QPrinter m_printer;
    std::unique_ptr<ReportLayout> m_layout;
    QTimer m_layoutTimer;
    PageView* m_pageView = nullptr;
    QToolBar* m_toolBar = nullptr;
    QLabel* m_pageLabel = nullptr;
    QAction* m_printAction = nullptr;
    QAction* m_pdfAction = nullptr;
    QAction* m_spreadsheetAction = nullptr;
    QAction* m_zoomInAction = nullptr;
    QAction* m_zoomOutAction = nullptr;
    QAction* m_previousAction = nullptr;
    QAction* m_nextAction = nullptr;
};

} // namespace report
