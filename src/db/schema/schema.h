#pragma once

#include "db/schema/table_def.h"

#include <QSet>

// The one declaration of the company database: the tables of a fiscal year, the tables the years
// share, the work tables of the reports, and the catalog of companies.
namespace db::schema {

// Fiscal-year tables in creation order (parents before the tables that refer to them).
const QList<Table>& yearTables();
// Views of a fiscal year (created after the year's tables).
const QList<View>& yearViews();
// Company tables: "ac_t_nn$…", "pb_t_nn$…" and the unprefixed work tables, in creation order.
const QList<Table>& companyTables();
// The catalog database's one table, `DBName`.
const Table& catalogTable();

// A declared table by its declared name, case ignored (year tables without suffix); nullptr when
// there is none.
const Table* findTable(const QString& name);
// A declared table by the name it is stored under, with or without a year's four digits
// ("ac_t_ny$sanads1403"); nullptr when there is none.
const Table* findStoredTable(const QString& stored);
// A stored table's or year view's name as the declaration spells it ("ac_t_ny$sanads1403" →
// "ac_t_ny$Sanads1403"; the server keeps names in lower case); the name itself when nothing
// declares it.
QString storedNameAsDeclared(const QString& stored);

// A column's name as the declaration spells it ("itemname" → "ItemName"); the name itself when
// no table declares it.
QString columnAsDeclared(const QString& name);

// The names, in lower case, of the columns declared caseless (the words the user types). A name
// means the same column kind wherever it is declared, so a statement's "c = ?" is caseless by the
// name alone.
const QSet<QString>& caselessColumns();

// The declared width of a text column (what a box feeding it may hold); 0 for a column that is
// not text or not declared.
int textWidth(const QString& table, const QString& column);

} // namespace db::schema
