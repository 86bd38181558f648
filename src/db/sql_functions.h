#pragma once

#include <QString>
#include <QVariant>

struct sqlite3;

namespace db {

// The SQL functions reports call, registered on every connection: AddComma(x) groups a number's
// digits by three with ","; RemoveComma(x) drops the commas again; round(x, n) also accepts a
// negative n (round(1250, -2) = 1300), which SQLite's own round ignores.
void registerSqlFunctions(sqlite3* handle);

// The same routines for the program's own use (and for the tests). NULL stays NULL.
QVariant AddComma(const QVariant& value);
QVariant RemoveComma(const QVariant& value);
double roundToDigits(double value, int digits); // half away from zero, digits may be negative

} // namespace db
