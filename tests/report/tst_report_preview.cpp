/*
 * Tests for the report preview window, its PDF and spreadsheet export buttons and `printReport`.
 * Each test builds a sales report from `salesReport`, hands it to a `ReportPreview`, then drives
 * the preview through its actions and accessors. Page counts are checked against a separate
 * `ReportLayout` of the same report on the preview's printer. Written PDFs are inspected with the
 * external `pdfinfo` tool, and spreadsheets through their zip parts or the CSV text. A
 * `ScriptedPrompt` lives for each test and collects any messages the preview shows, so a test can
 * require silence or exactly one error.
 */
#include "report/forms/page_view.h"
#include "report/forms/report_preview.h"
#include "report/report_layout.h"
#include "support/scripted_prompt.h"

#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <quazip/quazipfile.h>

using namespace report;

namespace {

// Builds an A5 landscape report with one two-column table: a customer text column and an integer
// amount column that is summed into a totals row labelled by `totalsLabel`.
Report salesReport(int rows)
{
    Report r;
    r.companyName = QStringLiteral("شرکت کلواران");
    r.title = QStringLiteral("ليست فروش");
    r.pageSize = PageSize::A5;
    r.orientation = Orientation::Landscape;
    Table t;
    Column name;
    name.title = QStringLiteral("نام مشتري");
    Column amount;
    amount.title = QStringLiteral("مبلغ");
    amount.kind = CellKind::Integer;
    amount.summed = true;
    t.columns = {name, amount};
    // Row i carries amount i × 1500, so with 60 rows the last row is 90000 and the total is 1500 ×
    // (60 × 61 / 2) = 2745000, the figures the CSV test looks for.
    for (int i = 1; i <= rows; ++i)
        t.rows.append({QStringLiteral("مشتري %1").arg(i), qint64(i) * 1500});
    t.totalsLabel = QStringLiteral("جمع:");
    r.tables = {t};
    return r;
}

// Runs `pdfinfo` on the file and returns its standard output, waiting up to 60 seconds; if the
// tool cannot start, the output is empty.
QString pdfInfo(const QString& path)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int pdfPages(const QString& path)
{
    // Reads the number from the "Pages:" line; when `pdfinfo` printed nothing or no such line, the
    // result is -1, which fails the "> 1" checks.
    const auto match = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(pdfInfo(path));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

} // namespace

class TestReportPreview : public QObject {
    Q_OBJECT
private slots:
    // Registers the compiled-in resource set kelvaran once, before any preview is built.
    void initTestCase() { Q_INIT_RESOURCE(kelvaran); }

    // The two export actions must sit on the preview's own toolbar and carry these exact texts.
    void toolBarCarriesTheExportButtons()
    {
        ReportPreview preview(salesReport(5));
        QToolBar* toolBar = preview.toolBar();
        QVERIFY(toolBar);
        QVERIFY(toolBar->actions().contains(preview.pdfAction()));
        QVERIFY(toolBar->actions().contains(preview.spreadsheetAction()));
        QCOMPARE(preview.pdfAction()->text(), QStringLiteral("PDF"));
        QCOMPARE(preview.spreadsheetAction()->text(), QStringLiteral("اکسل"));
    }

    void previewShowsEveryPageOnTheReportsPaper()
    {
        const Report report = salesReport(60);
        ReportPreview preview(report);
        // The printer already takes the report's paper and orientation at construction, before any
        // layout has run.
        QCOMPARE(preview.printer()->pageLayout().orientation(), QPageLayout::Landscape);
        QCOMPARE(preview.printer()->pageLayout().pageSize().id(), QPageSize::A5);
        // Lays out every page before counting them, so the count can be compared with an
        // independent `ReportLayout` of the same report and printer.
        preview.finishLayout();
        const int expected = ReportLayout(report, *preview.printer()).pageCount();
        QVERIFY(expected > 1);
        QCOMPARE(preview.pageCount(), expected);
        QCOMPARE(preview.pageView()->currentPage(), 0);
        QCOMPARE(preview.pageLabel()->text(), pageNumberText(1, expected));

        // Next and previous walk the pages and stop at either end.
        QVERIFY(!preview.previousAction()->isEnabled());
        // Pages are numbered from 1 in the label but from 0 in `currentPage`; each trigger of next
        // must move one page and keep the total in the label.
        for (int page = 2; page <= expected; ++page) {
            QVERIFY(preview.nextAction()->isEnabled());
            preview.nextAction()->trigger();
            QCOMPARE(preview.pageLabel()->text(), pageNumberText(page, expected));
        }
        QVERIFY(!preview.nextAction()->isEnabled());
        // From the last page, index expected - 1, one step back lands on index expected - 2.
        preview.previousAction()->trigger();
        QCOMPARE(preview.pageView()->currentPage(), expected - 2);

        // Zoom paints the page again at the new size.
        const QSize before = preview.pageView()->pageImage().size();
        // The image width is compared, so each zoom step must re-render the page at a new size;
        // zooming out twice after one zoom in must end below the starting width.
        preview.zoomInAction()->trigger();
        QVERIFY(preview.pageView()->pageImage().width() > before.width());
        preview.zoomOutAction()->trigger();
        preview.zoomOutAction()->trigger();
        QVERIFY(preview.pageView()->pageImage().width() < before.width());
    }

    // A long report: the window shows its first page after one turn of the event loop, while the
    // later pages are still being laid out; they come on later turns, counted right at the end.
    void firstPageShowsBeforeTheLayoutEnds()
    {
        // With 3000 rows, layout takes several event-loop turns, so the state between the first
        // page and the last can be observed.
        const Report report = salesReport(3000);
        ReportPreview preview(report);
        preview.show();
        // Before the event loop runs, no page is current (-1) and the label shows the waiting
        // text.
        QCOMPARE(preview.pageView()->currentPage(), -1);
        QCOMPARE(preview.pageLabel()->text(), QStringLiteral("در حال آماده کردن صفحات گزارش ..."));
        // A single turn of the event loop must be enough to lay out and show the first page.
        QCoreApplication::processEvents();
        QCOMPARE(preview.pageView()->currentPage(), 0);
        QVERIFY(!preview.layoutComplete());
        const int early = preview.pageCount();
        QVERIFY(early >= 1);
        QVERIFY(preview.pageLabel()->text().startsWith(pageNumberText(1, early)));
        // While layout is still running, the label shows the page count known so far followed by
        // an ellipsis.
        QVERIFY(preview.pageLabel()->text().endsWith(QStringLiteral("…")));
        const QImage& page = preview.pageView()->pageImage();
        QVERIFY(!page.isNull());
        // Something is drawn on the white sheet: the table's lines and texts.
        int dark = 0;
        // Samples every fourth pixel in each direction and counts those with grey value below 128;
        // more than 100 such samples means the table was actually painted.
        for (int y = 0; y < page.height(); y += 4)
            for (int x = 0; x < page.width(); x += 4)
                dark += qGray(page.pixel(x, y)) < 128 ? 1 : 0;
        QVERIFY(dark > 100);

        // Waits up to 20 seconds for the remaining pages; the final count must exceed the early
        // one and the label must drop the ellipsis.
        QTRY_VERIFY_WITH_TIMEOUT(preview.layoutComplete(), 20000);
        const int expected = ReportLayout(report, *preview.printer()).pageCount();
        QVERIFY(expected > early);
        QCOMPARE(preview.pageCount(), expected);
        QCOMPARE(preview.pageLabel()->text(), pageNumberText(1, expected));
        QCOMPARE(preview.pageView()->currentPage(), 0);
    }

    void buttonsWriteTheChosenFiles()
    {
        QTemporaryDir dir;
        testsupport::ScriptedPrompt prompt;
        ReportPreview preview(salesReport(60));
        // The suggested file name has no extension; each export adds its own before offering it to
        // the chooser.
        preview.setSuggestedFileName(QStringLiteral("500012"));
        QStringList offered;
        QString answer;
        // Replaces the file dialog: the lambda records the suggested path and returns whatever
        // `answer` holds at the time of the call.
        preview.setPathChooser([&](const QString&, const QString& suggested, const QString&) {
            offered.append(suggested);
            return answer;
        });

        // A name typed without its type gets one.
        answer = dir.filePath(QStringLiteral("sales"));
        preview.pdfAction()->trigger();
        // The chooser answered "sales" with no extension, so the PDF must be written to
        // "sales.pdf".
        QVERIFY(QFileInfo(offered.last()).fileName() == QStringLiteral("500012.pdf"));
        QVERIFY(QFile::exists(answer + QStringLiteral(".pdf")));
        QVERIFY(pdfPages(answer + QStringLiteral(".pdf")) > 1);
        QVERIFY(pdfInfo(answer + QStringLiteral(".pdf")).contains(QStringLiteral("(A5)")));

        // The same extension-less answer now yields "sales.xlsx"; its first worksheet must be
        // marked right to left.
        preview.spreadsheetAction()->trigger();
        QCOMPARE(QFileInfo(offered.last()).fileName(), QStringLiteral("500012.xlsx"));
        QuaZipFile sheet(answer + QStringLiteral(".xlsx"), QStringLiteral("xl/worksheets/sheet1.xml"));
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QVERIFY(sheet.readAll().contains("rightToLeft=\"1\""));

        // An answer ending in ".csv" makes `saveSpreadsheet` write CSV instead of xlsx, with CRLF
        // line ends.
        answer = dir.filePath(QStringLiteral("sales.csv"));
        QVERIFY(preview.saveSpreadsheet());
        QFile csv(answer);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(csv.readAll());
        QVERIFY(text.contains(QStringLiteral("مشتري 60,90000\r\n")));
        QVERIFY(text.contains(QStringLiteral("جمع:,2745000\r\n")));
        // None of the exports may have shown a message.
        QVERIFY(prompt.messages().isEmpty());
    }

    void cancelledDialogWritesNothing()
    {
        QTemporaryDir dir;
        testsupport::ScriptedPrompt prompt;
        ReportPreview preview(salesReport(3));
        // An empty path from the chooser means cancel: both saves return false and show no
        // message.
        preview.setPathChooser([](const QString&, const QString&, const QString&) { return QString(); });
        QVERIFY(!preview.savePdf());
        QVERIFY(!preview.saveSpreadsheet());
        QVERIFY(prompt.messages().isEmpty());
    }

    void failedWriteIsToldToTheUser()
    {
        QTemporaryDir dir;
        testsupport::ScriptedPrompt prompt;
        ReportPreview preview(salesReport(3));
        // The folder does not exist, so writing fails; the preview must show one error that names
        // the full path.
        const QString path = dir.filePath(QStringLiteral("no-such-folder/sales.pdf"));
        preview.setPathChooser([&](const QString&, const QString&, const QString&) { return path; });
        QVERIFY(!preview.savePdf());
        QCOMPARE(prompt.messages().size(), 1);
        QCOMPARE(prompt.messages().first().kind, ui::Prompt::Kind::Error);
        QVERIFY(prompt.lastText().contains(path));
    }

    void printerGetsTheReportsPaper()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
        // Prints straight to a PDF printer, without a preview window.
        QVERIFY(printReport(salesReport(60), printer));
        const QString info = pdfInfo(printer.outputFileName());
        // A5 turned on its side: 210 × 148 mm.
        QVERIFY2(info.contains(
                     QRegularExpression(QStringLiteral("595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts \\(A5\\)"))),
                 qPrintable(info));
        QVERIFY(pdfPages(printer.outputFileName()) > 1);
    }
};

QTEST_MAIN(TestReportPreview)
#include "tst_report_preview.moc"
