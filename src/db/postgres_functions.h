#pragma once

#include <QStringList>

namespace db {

// What a PostgreSQL database of the books holds besides the tables: the SQL functions the
// program registers on every SQLite connection (AddComma, RemoveComma, round(x, n) with a
// negative n and rounding half away from zero, PersianLetters), and the two catalog views the
// program's object lists read (sqlite_master, pragma_table_info). Safe to run again.
QStringList postgresSupportStatements();

// The search path every connection uses: our functions come before the server's own, so
// round(x) rounds half away from zero as it does under SQLite.
QString postgresSearchPath();

} // namespace db
