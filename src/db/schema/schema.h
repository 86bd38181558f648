#pragma once

#include "db/schema/table_def.h"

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

// A column's name as the declaration spells it ("itemname" → "ItemName"); the name itself when
// no table declares it.
QString columnAsDeclared(const QString& name);

// The declared width of a text column (what a box feeding it may hold); 0 for a column that is
// not text or not declared.
int textWidth(const QString& table, const QString& column);

} // namespace db::schema
