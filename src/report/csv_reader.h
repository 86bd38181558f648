#pragma once

#include "report/sheet_table.h"

#include <optional>

namespace report {

// Reads a comma-separated file as one sheet: UTF-8 with or without a byte-order mark (a file
// that is no valid UTF-8 is read as Windows Arabic, code page 1256, as Persian Windows saves it),
// fields in double quotes with "" for a quote and line breaks inside, the separator "," or, when
// the first line has none, ";" or a tab. Every cell is text as written. On failure returns
// nothing and, when `error` is given, a message for the user.
std::optional<SheetTable> readCsv(const QString& path, QString* error = nullptr);

// The same for a text already decoded.
SheetTable csvTable(const QString& text);

} // namespace report
