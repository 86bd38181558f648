#include "report/pdf_export.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace report {

bool renderPdf(const Report& report, const QString& path, QString* error, const PageProgress& progress)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    bool stopped = false;
    if (written) {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Kelvaran"));
        writer.setPageLayout(pageLayout(report));
        const PageProgress watch = [&](int page, int pageCount) {
            stopped = progress && !progress(page, pageCount);
            return !stopped;
        };
        written = paintReport(report, writer, watch);
    }
    // The writer has finished the file when it goes out of scope; only then is it complete.
    written = written && file.commit();
    if (!written && !stopped && error)
        *error = fileNotWrittenMessage(path);
    return written;
}

} // namespace report
