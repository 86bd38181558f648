/*
 * Implements the lookups on a Table and the builders that let the schema declarations write each
 * column or foreign key as one short call. col turns a bit set of ColumnFlag values into a Column,
 * and the three text builders set a width on top of it. The key builders each make a single-column
 * key and differ only in their update and delete actions.
 */
#include "db/schema/table_def.h"

namespace db::schema {

const Column* Table::column(const QString& columnName) const
{
    for (const Column& c : columns) {
        // Names match without regard to case, so column("accno") finds "Accno".
        if (c.name.compare(columnName, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList Table::columnNames() const
{
    QStringList names;
    names.reserve(columns.size());
    for (const Column& c : columns)
        names.append(c.name);
    return names;
}

Column col(const QString& name, ColumnType type, int flags)
{
    Column c;
    c.name = name;
    c.type = type;
    // An identity column is NOT NULL even without the NotNull flag: col(name, Int, Identity) sets
    // both notNull and identity.
    c.notNull = (flags & NotNull) != 0 || (flags & Identity) != 0;
    c.identity = (flags & Identity) != 0;
    c.caseless = (flags & Caseless) != 0;
    return c;
}

Column text(const QString& name, int width, int flags)
{
    Column c = col(name, ColumnType::Varchar, flags);
    c.width = width;
    return c;
}

Column ntext(const QString& name, int width, int flags)
{
    Column c = col(name, ColumnType::NVarchar, flags);
    c.width = width;
    return c;
}

Column chars(const QString& name, int width, int flags)
{
    Column c = col(name, ColumnType::Char, flags);
    c.width = width;
    return c;
}

ForeignKey cascadeUpdate(const QString& column, const QString& refTable, const QString& refColumn)
{
    return {{column}, refTable, {refColumn}, RefAction::Cascade, RefAction::NoAction};
}

ForeignKey cascadeBoth(const QString& column, const QString& refTable, const QString& refColumn)
{
    return {{column}, refTable, {refColumn}, RefAction::Cascade, RefAction::Cascade};
}

ForeignKey noAction(const QString& column, const QString& refTable, const QString& refColumn)
{
    return {{column}, refTable, {refColumn}, RefAction::NoAction, RefAction::NoAction};
}

} // namespace db::schema
