#pragma once

#include "ui/agrid_column.h"

namespace accounting::forms {

// A column of the statement and cash screens' grids: text, or an amount grouped by thousands
// (with its footer total when asked). A width of 0 keeps the column hidden.
ui::AGridColumn screenColumn(const QString& name, const QString& title, int width, bool amount = false,
                             bool total = false);

} // namespace accounting::forms
