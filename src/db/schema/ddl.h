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

} // namespace db::schema
