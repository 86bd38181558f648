#pragma once

#include <QString>

class QLineEdit;

namespace ui {

struct AGridColumn;

// A box or grid column takes no more characters than the text column it is stored in, so the
// user is stopped while typing instead of by the database at the save.
void LimitToColumn(QLineEdit* box, const QString& table, const QString& column);
void LimitToColumn(AGridColumn& gridColumn, const QString& table, const QString& column);

} // namespace ui
