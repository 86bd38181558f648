#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The shape of the company database, written once as data. DDL for a new year, a new company and
// the upgrade is generated from these descriptions (see db/schema/ddl.h), never written by hand.
namespace db::schema {

// The column types the books use, named after the server types they were first kept in; each
// engine maps them to its own (SqliteDialect: INTEGER, REAL, NUMERIC, TEXT).
enum class ColumnType { Int, BigInt, SmallInt, TinyInt, Bit, Float, Money, Varchar, NVarchar, Char };

// Whether a table belongs to one fiscal year (its name carries the year suffix) or to the company.
enum class Scope { Year, Company, Catalog };

enum class RefAction { NoAction, Cascade };

struct Column {
    QString name;
    ColumnType type = ColumnType::Int;
    int width = 0; // characters, for the text types
    bool notNull = false;
    bool identity = false; // numbered by the engine: 1, 2, 3 …
    QString defaultValue;  // SQL literal, empty for none
    // Words the user types (names, descriptions, car and cheque numbers): compared without regard
    // to the case of Latin letters on every engine (see db/caseless_text.h).
    bool caseless = false;

    bool isText() const
    {
        return type == ColumnType::Varchar || type == ColumnType::NVarchar || type == ColumnType::Char;
    }
};

struct ForeignKey {
    QStringList columns;
    QString refTable; // declared name; a year table gets the same suffix as the referring table
    QStringList refColumns;
    RefAction onUpdate = RefAction::NoAction;
    RefAction onDelete = RefAction::NoAction;
};

struct Index {
    QString name; // a year table's index gets the year suffix appended
    QStringList columns;
    bool unique = false;
    // Serves the caseless comparison of its (caseless) columns: lower(column) on an engine whose
    // own comparison heeds case.
    bool caseless = false;
};

struct Table {
    QString name; // declared name: "ac_t_ny$Sanads" (year tables without their suffix)
    Scope scope = Scope::Company;
    QList<Column> columns;
    QString primaryKeyName; // a year table's key name gets the year suffix appended
    QStringList primaryKey;
    QList<ForeignKey> foreignKeys;
    QList<Index> indexes;

    const Column* column(const QString& columnName) const;
    QStringList columnNames() const;
};

// A view of one fiscal year; every "%1" in `select` stands for the year suffix.
struct View {
    QString name;
    QString select;
};

// Short builders that keep the declaration readable.
enum ColumnFlag { Nullable = 0, NotNull = 1, Identity = 2, Caseless = 4 };

Column col(const QString& name, ColumnType type, int flags = Nullable);
Column text(const QString& name, int width, int flags = Nullable);  // varchar(width)
Column ntext(const QString& name, int width, int flags = Nullable); // nvarchar(width)
Column chars(const QString& name, int width, int flags = Nullable); // char(width)
ForeignKey cascadeUpdate(const QString& column, const QString& refTable, const QString& refColumn);
ForeignKey cascadeBoth(const QString& column, const QString& refTable, const QString& refColumn);
ForeignKey noAction(const QString& column, const QString& refTable, const QString& refColumn);

} // namespace db::schema
