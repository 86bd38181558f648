#include "report/pdf_export.h"

#include "report/report_layout.h"

#include <QPdfWriter>
#include <QSaveFile>

namespace report {

bool renderPdf(const Report& report, const QString& path, QString* error)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly);
    if (written) {
        QPdfWriter writer(&file);
        writer.setResolution(300);
        writer.setTitle(report.title);
        writer.setCreator(QStringLiteral("Kelvaran"));
        writer.setPageLayout(pageLayout(report));
        written = paintReport(report, writer);
    }
    // The writer has finished the file when it goes out of scope; only then is it complete.
    written = written && file.commit();
    if (!written && error)
        *error = fileNotWrittenMessage(path);
    return written;
}

} // namespace report
