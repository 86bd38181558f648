#pragma once

#include "ui/agrid_column.h"

// The column kinds of the trade screens' grids.
namespace trading::forms {

// The row number column "رديف".
ui::AGridColumn RowNumberColumn(const QString& name = QStringLiteral("Radif"));
// Text, right to left.
ui::AGridColumn TextColumn(const QString& name, const QString& title, int width, bool editable = false);
// A number grouped by thousands (or not, for codes), with its decimals and an optional footer total.
ui::AGridColumn NumberColumn(const QString& name, const QString& title, int width, int decimals, bool total,
                             bool editable = false, bool grouped = true);
// A date, read left to right.
ui::AGridColumn DateColumn(const QString& name, const QString& title, int width, bool editable = false);
// A column the program uses and the user never sees.
ui::AGridColumn SystemColumn(const QString& name);

} // namespace trading::forms
