#pragma once

#include "db/schema/table_def.h"

#include <QStringList>

namespace db {
class Dialect;
}

// DDL generated from the declaration.
namespace db::schema {

// The stored name: a year table's declared name followed by the year suffix, else the name.
QString storedName(const Table& table, const QString& yearSuffix);
QString storedName(const View& view, const QString& yearSuffix);

// CREATE TABLE followed by the table's CREATE INDEX statements.
QStringList createTableStatements(const Table& table, const QString& yearSuffix, const Dialect& dialect);
QString createViewStatement(const View& view, const QString& yearSuffix);
QString createIndexStatement(const Table& table, const Index& index, const QString& yearSuffix);

// An index as declared now, for a database made before: DROP INDEX IF EXISTS, then CREATE INDEX
// (a year table's index for the year `yearSuffix`). Empty for an index that is not declared.
QStringList rebuildIndexStatements(const QString& indexName, const QString& yearSuffix);

// One fiscal year's indexes that statements, the till, the day's receipts and payments and the
// start-up checks seek by, for a database made before they were declared: the type index with the
// document, account and amounts, the document index with the type, sales by date, cheques by row
// number. Safe to run again (an upgrade step per year).
QStringList yearIndexUpgradeStatements(const QString& yearSuffix);

} // namespace db::schema
