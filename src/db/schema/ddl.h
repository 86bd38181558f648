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

// An index as declared now, for a database made before: DROP INDEX IF EXISTS, then CREATE INDEX
// (a year table's index for the year `yearSuffix`). Empty for an index that is not declared.
QStringList rebuildIndexStatements(const QString& indexName, const QString& yearSuffix,
                                   const Dialect& dialect);

// One fiscal year's indexes that statements, the till, the day's receipts and payments and the
// start-up checks seek by, for a database made before they were declared: the type index with the
// document, account and amounts, the document index with the type, sales by date, cheques by row
// number. Safe to run again (an upgrade step per year).
QStringList yearIndexUpgradeStatements(const QString& yearSuffix, const Dialect& dialect);

enum class IfMissing { No, Yes };
// One index's CREATE INDEX statement; with IfMissing::Yes an index that exists is left alone.
// The caseless columns of a caseless index are keyed as the engine compares them (lower(c)).
QString createIndexStatement(const Table& table, const Index& index, const QString& yearSuffix,
                             const Dialect& dialect, IfMissing ifMissing = IfMissing::No);
// The table's CREATE INDEX statements (a caseless index only where the engine needs one); with
// IfMissing::Yes an index that exists is left alone.
QStringList createIndexStatements(const Table& table, const QString& yearSuffix, const Dialect& dialect,
                                  IfMissing ifMissing);
// ALTER TABLE … ADD COLUMN for a declared column an older layout lacks.
QString addColumnStatement(const Table& table, const Column& column, const QString& yearSuffix,
                           const Dialect& dialect);

} // namespace db::schema
