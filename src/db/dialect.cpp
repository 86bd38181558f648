/*
 * Supplies the SQLite pieces of generated SQL: column types, identity columns, case-insensitive
 * collation, row limits, the write lock wait and the identity reset.
 */
#include "db/dialect.h"

#include "db/sql_rewrite.h"

namespace db {

using namespace Qt::StringLiterals;

QString Dialect::quoteName(const QString& name)
{
    // Embedded double quotes are doubled, so a"b becomes "a""b".
    QString quoted = name;
    quoted.replace(u'"', u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString SqliteDialect::typeName(schema::ColumnType type, int) const
{
    using enum schema::ColumnType;
    // The width is ignored: every integer kind, Bit included, is INTEGER, and every text kind is
    // TEXT.
    switch (type) {
    case Int:
    case BigInt:
    case SmallInt:
    case TinyInt:
    case Bit:
        return u"INTEGER"_s;
    case Float:
        return u"REAL"_s;
    case Money:
        return u"NUMERIC"_s;
    case Varchar:
    case NVarchar:
    case Char:
        return u"TEXT"_s;
    }
    // Reached only by a value outside the listed cases.
    return u"TEXT"_s;
}

QString SqliteDialect::identityDefinition(const schema::Column&) const
{
    // AUTOINCREMENT: like an identity, a number once used is never handed out again.
    return u"INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL"_s;
}

QString SqliteDialect::textCollation() const
{
    return u" COLLATE NOCASE"_s;
}

QString SqliteDialect::limit(int rows) const
{
    return u" LIMIT "_s + QString::number(rows);
}

QString SqliteDialect::rewrite(const QString& sql) const
{
    return SqlDialectRewrite(sql);
}

QStringList SqliteDialect::beginWrite() const
{
    return {u"BEGIN IMMEDIATE"_s};
}

QString SqliteDialect::lockWait(int milliseconds) const
{
    return u"PRAGMA busy_timeout = "_s + QString::number(milliseconds);
}

QString SqliteDialect::resetIdentity(const QString& table, const QString& column) const
{
    // An empty table resets seq to 0 through coalesce. The name inside the WHERE literal is not
    // quoted the way quoteName quotes it.
    return u"UPDATE sqlite_sequence SET seq = (SELECT coalesce(max("_s + quoteName(column) +
           u"), 0) FROM "_s + quoteName(table) + u") WHERE name = '"_s + table + u'\'';
}

const SqliteDialect& SqliteDialect::instance()
{
    // A function-local static gives one shared instance for the whole program.
    static const SqliteDialect dialect;
    return dialect;
}

} // namespace db
