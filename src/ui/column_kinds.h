#pragma once

#include "ui/agrid_column.h"

// The kinds of columns the screens' grids are made of.
namespace ui {

// The row number column "رديف".
AGridColumn RowNumberColumn(const QString& name = QStringLiteral("Radif"));
// Text, right to left.
AGridColumn TextColumn(const QString& name, const QString& title, int width, bool editable = false);
// A number grouped by thousands (or not, for codes), with its decimals and an optional footer total.
AGridColumn NumberColumn(const QString& name, const QString& title, int width, int decimals, bool total,
                             bool editable = false, bool grouped = true);
// A date, read left to right.
AGridColumn DateColumn(const QString& name, const QString& title, int width, bool editable = false);
// A column the program uses and the user never sees.
AGridColumn SystemColumn(const QString& name);
// A read-only column of a list, with its keyboard language and reading direction.
AGridColumn ListColumn(const QString& name, const QString& title, int width, int farsi = 3, bool hidden = false);
// A column of the statement and cash screens: text, or an amount grouped by thousands (with its
// footer total when asked). A width of 0 keeps the column hidden.
AGridColumn ScreenColumn(const QString& name, const QString& title, int width, bool amount = false,
                         bool total = false);

} // namespace ui
