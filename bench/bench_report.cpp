// Builds a 2,000-row report (a sales list with totals) and writes it to PDF, xlsx and csv,
// printing how long each step takes (wall and processor time), how long the preview waits for its
// first page and how many pages the PDF has.
#include "report/csv_export.h"
#include "report/forms/page_view.h"
#include "report/forms/report_preview.h"
#include "report/pdf_export.h"
#include "report/report.h"
#include "report/report_font.h"
#include "report/report_layout.h"
#include "report/xlsx_export.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextStream>

#include <ctime>

using namespace report;

static Report salesList(int rows)
{
    Report r;
    r.companyName = QStringLiteral("شرکت کلواران");
    r.address = addressLine(QStringLiteral("ميدان بار، غرفه 12"), QStringLiteral("021-5555"));
    r.title = QStringLiteral("ليست فروشهاي بارنامه شماره 1024");
    r.rangeCaption = QStringLiteral("تا تاريخ: 1403/06/15");
    r.orientation = Orientation::Landscape;
    Table t;
    const auto add = [&t](const QString& title, CellKind kind, bool summed, int width) {
        Column c;
        c.title = title;
        c.kind = kind;
        c.summed = summed;
        c.width = width;
        c.decimals = kind == CellKind::Decimal ? 1 : 0;
        t.columns.append(c);
    };
    add(QStringLiteral("تاريخ"), CellKind::Text, false, 2);
    add(QStringLiteral("کد نسيه بر"), CellKind::Text, false, 2);
    add(QStringLiteral("نام نسيه بر"), CellKind::Text, false, 4);
    add(QStringLiteral("نام کالا"), CellKind::Text, false, 3);
    add(QStringLiteral("تعداد"), CellKind::Integer, true, 2);
    add(QStringLiteral("وزن"), CellKind::Decimal, true, 2);
    add(QStringLiteral("في"), CellKind::Integer, false, 2);
    add(QStringLiteral("قيمت"), CellKind::Integer, true, 3);
    for (int i = 0; i < rows; ++i) {
        const double weight = 100 + (i % 37) * 12.5;
        const qint64 price = 8000 + (i % 11) * 500;
        t.rows.append({QStringLiteral("1403/06/%1").arg(1 + i % 15, 2, 10, QLatin1Char('0')),
                       QStringLiteral("30%1").arg(1000 + i % 500, 4, 10, QLatin1Char('0')),
                       QStringLiteral("مشتري شماره %1").arg(i % 500), QStringLiteral("سيب درختي"), 10 + i % 7,
                       weight, price, double(qRound64(weight * double(price)))});
    }
    t.totalsLabel = QStringLiteral("جمع:");
    r.tables = {t};
    return r;
}

// Milliseconds of this process's processor time: the figure that matters on a shared machine.
static long cpuMs()
{
    return long(double(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(fonts); // the program prints in the bundled font
    QTextStream out(stdout);
    out << "screen font: " << reportFontFamily() << ", printed in: " << printFontFamily() << "\n";

    QTemporaryDir dir;
    QElapsedTimer timer;
    timer.start();
    const Report report = salesList(2000);
    out << "build 2000 rows: " << timer.elapsed() << " ms\n";

    // What the preview waits for before its first page: the layout and one page painted.
    timer.restart();
    long cpu = cpuMs();
    int pages = 0;
    {
        QPdfWriter probe(dir.filePath(QStringLiteral("probe.pdf")));
        probe.setResolution(300);
        probe.setPageLayout(pageLayout(report));
        ReportLayout layout(report, probe);
        pages = layout.pageCount();
        QPainter painter(&probe);
        layout.paintPage(painter, 0);
    }
    out << "lay out and first page: " << timer.elapsed() << " ms (" << cpuMs() - cpu << " ms cpu), " << pages
        << " pages\n";

    // The preview: its first page on screen after one turn of the event loop, then every page laid out.
    timer.restart();
    cpu = cpuMs();
    {
        ReportPreview preview(report);
        preview.show();
        QCoreApplication::processEvents();
        out << "preview, first page shown: " << timer.elapsed() << " ms (" << cpuMs() - cpu << " ms cpu), "
            << (preview.pageView()->currentPage() == 0 ? "shown" : "NOT SHOWN") << "\n";
        preview.finishLayout();
        out << "preview, all " << preview.pageCount() << " pages laid out: " << timer.elapsed() << " ms ("
            << cpuMs() - cpu << " ms cpu)\n";
    }

    timer.restart();
    cpu = cpuMs();
    // A path given on the command line keeps the PDF for a look at it.
    const QString pdf =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : dir.filePath(QStringLiteral("sales.pdf"));
    const bool pdfWritten = renderPdf(report, pdf);
    out << "pdf: " << timer.elapsed() << " ms (" << cpuMs() - cpu << " ms cpu), "
        << QFileInfo(pdf).size() / 1024 << " KiB" << (pdfWritten ? "" : " FAILED") << "\n";

    timer.restart();
    const bool xlsxWritten = exportXlsx(report, dir.filePath(QStringLiteral("sales.xlsx")));
    out << "xlsx: " << timer.elapsed() << " ms" << (xlsxWritten ? "" : " FAILED") << "\n";

    timer.restart();
    const bool csvWritten = exportCsv(report, dir.filePath(QStringLiteral("sales.csv")));
    out << "csv: " << timer.elapsed() << " ms" << (csvWritten ? "" : " FAILED") << "\n";
    return pdfWritten && xlsxWritten && csvWritten ? 0 : 1;
}
