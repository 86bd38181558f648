#pragma once

#include "report/report.h"
#include "report/report_layout.h"

namespace report {

// Prints the report into a PDF file on its own page size and orientation. The file is replaced
// only when all of it was written. On failure returns false and, when `error` is given, the
// message for the user; when `progress` stopped the work, false with `error` left empty.
bool renderPdf(const Report& report, const QString& path, QString* error = nullptr,
               const PageProgress& progress = {});

} // namespace report
