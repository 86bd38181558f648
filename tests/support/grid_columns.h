#pragma once

#include "ui/agrid_column.h"

namespace testsupport {

// A grid column for tests: titled with its name, 90 pixels wide, sorted by value when numeric.
ui::AGridColumn gridColumn(const QString& name, ui::BoxStyleType style = ui::EditNormal,
                           bool editable = true);

} // namespace testsupport
