/*
 * Builds "select distinct … order by" queries that fill combo boxes and grid columns, and reads
 * each row's value as trimmed text. Both loaders check the field names first, then take the table
 * name from ListTableName, then walk the query from First to Eof. LoadComboList can also gather a
 * code for each item, kept at the same index as the item.
 */
#include "db/value_lists.h"

#include "db/books.h"
#include "db/error.h"
#include "db/field_buffer.h"
#include "db/query_routines.h"

namespace db {

using namespace Qt::StringLiterals;

namespace {

void checkNames(const QString& field, const QString& lookup)
{
    if (!isValidName(field) || (!lookup.isEmpty() && !isValidName(lookup)))
        throw Error(u"Invalid field name: "_s + field + u' ' + lookup);
}

} // namespace

QString ListTableName(const Books& books, const QString& table)
{
    // A name without "$" goes through YearTable; one with "$" goes through ResolveTableName.
    if (!table.contains(u'$'))
        return YearTable(books, table);
    return ResolveTableName(books, table);
}

ValueList LoadComboList(const Books& books, const QString& table, const QString& field, const QString& filter,
                        const QString& lookup)
{
    checkNames(field, lookup);
    // The field is aliased "fld", so every row can be read by that fixed name whatever the field
    // expression is.
    QString sql = u"select distinct "_s + field + u" fld"_s;
    if (!lookup.isEmpty())
        sql += u", "_s + lookup;
    sql += u" from "_s + ListTableName(books, table);
    QString condition = filter.trimmed();
    if (!condition.isEmpty()) {
        // The prefix test looks at the untrimmed filter. For example, "And Kind=1" becomes "where
        // 1=1 And Kind=1".
        if (filter.size() > 3 && (filter.startsWith(u" And"_s, Qt::CaseInsensitive) ||
                                  filter.startsWith(u"And"_s, Qt::CaseInsensitive)))
            condition = u"1=1 "_s + filter;
        sql += u" where "_s + condition;
    }
    sql += u" order by "_s + field;

    ValueList list;
    AQuery q = OpenQuery(books, sql);
    for (q.First(); !q.Eof(); q.Next()) {
        // Items and codes are appended in the same pass, so codes[i] belongs to items[i].
        list.items << q.AsString(u"fld"_s).trimmed();
        if (!lookup.isEmpty())
            list.codes << q.AsString(lookup).trimmed();
    }
    return list;
}

QStringList LoadColumnList(const Books& books, const QString& table, const QString& field,
                           const QString& clause)
{
    checkNames(field, {});
    QString sql = u"select distinct "_s + field + u" fld from "_s + ListTableName(books, table);
    // A clause that is not blank is appended as it stands, straight after the table name, so it
    // carries its own "where" or other keywords.
    if (!clause.trimmed().isEmpty())
        sql += u' ' + clause;
    sql += u" order by "_s + field;
    QStringList items;
    AQuery q = OpenQuery(books, sql);
    for (q.First(); !q.Eof(); q.Next())
        items << q.AsString(u"fld"_s).trimmed();
    return items;
}

} // namespace db
