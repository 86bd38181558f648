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

enum class IfMissing { No, Yes };
// The table's CREATE INDEX statements; with IfMissing::Yes an index that exists is left alone.
QStringList createIndexStatements(const Table& table, const QString& yearSuffix, IfMissing ifMissing);
// ALTER TABLE … ADD COLUMN for a declared column an older layout lacks.
QString addColumnStatement(const Table& table, const Column& column, const QString& yearSuffix,
                           const Dialect& dialect);

} // namespace db::schema
