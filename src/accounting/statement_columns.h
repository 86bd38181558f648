#pragma once

#include "report/report.h"

namespace accounting {

// A report column as the statements and cash reports lay them out: texts from the right edge,
// numbers from the left so their units stand under each other.
report::Column reportColumn(const QString& title, report::CellKind kind, int width, bool summed = false);

} // namespace accounting
