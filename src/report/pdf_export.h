#pragma once

#include "report/report.h"

namespace report {

// Prints the report into a PDF file on its own page size and orientation. The file is replaced
// only when all of it was written. On failure returns false and, when `error` is given, the
// message for the user.
bool renderPdf(const Report& report, const QString& path, QString* error = nullptr);

} // namespace report
