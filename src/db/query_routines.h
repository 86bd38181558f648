#pragma once

#include "db/params.h"
#include "db/query.h"

#include <QString>

namespace db {

class Books;

// The free routines: one statement each, values bound to its placeholders.
// The scalar routines read the first column of the first row; an empty result or NULL reads as
// 0, "", 0.0 or false (a Max over an empty table is 0).
qint64 ExecSQL(const Books& books, const QString& sql, const Params& params = {});
AQuery OpenQuery(const Books& books, const QString& sql, const Params& params = {});
QVariant ScalarValue(const Books& books, const QString& sql, const Params& params = {});
qint64 ScalarInt(const Books& books, const QString& sql, const Params& params = {});
QString ScalarText(const Books& books, const QString& sql, const Params& params = {});
double ScalarFloat(const Books& books, const QString& sql, const Params& params = {});
bool ScalarBool(const Books& books, const QString& sql, const Params& params = {});

// Gathers the planner's statistics of the books where the engine wants it done (after a company
// was built, a year made or a backup restored); nothing on an engine that needs none.
void refreshStatistics(const Books& books);

// The ring of the books' connection.
int getAccessCode(const Books& books);
AccessMethod getLastAccess(const Books& books, int code);

} // namespace db
