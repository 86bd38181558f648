#pragma once

#include "report/report.h"

class QSqlQuery;

namespace report {

// Appends the rows the query has not yet delivered to `table`: each column takes the field
// named by its key, or the field at its own position when the key is empty. A key the query
// does not have gives empty cells.
void appendQueryRows(Table& table, QSqlQuery& query);

} // namespace report
