#pragma once

#include "report/report.h"

#include <QUrl>

namespace report {

// The name the heading's picture is referred to by in the HTML; the document it is loaded into
// must carry the image under this name (see ReportLayout).
QUrl pictureResourceName();

// The report as right-to-left HTML for QTextDocument: heading, fields, tables with their header
// row in <thead> (repeated on every page), totals and padding rows, summary and closing lines.
// Page numbers are not part of it; the page painter draws them.
QString reportHtml(const Report& report);

} // namespace report
