/*
 * Each routine runs one statement through a short-lived AQuery on the books' connection, with the
 * given values bound. The Scalar routines all go through ScalarValue, which opens the statement
 * and takes its first cell, then convert that cell with the value_text helpers.
 */
#include "db/query_routines.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/value_text.h"

namespace db {

qint64 ExecSQL(const Books& books, const QString& sql, const Params& params)
{
    AQuery q(books);
    q.prepare(sql);
    q.bindAll(params);
    return q.ExecSQL();
}

void refreshStatistics(const Books& books)
{
    // The dialect gives an empty text for an engine that needs no statistics pass, and then
    // nothing runs.
    const QString sql = books.connection().dialect().refreshStatistics();
    if (!sql.isEmpty())
        ExecSQL(books, sql);
}

AQuery OpenQuery(const Books& books, const QString& sql, const Params& params)
{
    AQuery q(books);
    q.prepare(sql);
    q.bindAll(params);
    q.open();
    // The query is moved out to the caller, since copying is deleted; it comes back open and
    // already holding every row.
    return q;
}

QVariant ScalarValue(const Books& books, const QString& sql, const Params& params)
{
    AQuery q = OpenQuery(books, sql, params);
    // No row, or a statement without columns, gives a null variant, which the converters turn into
    // the empty values the header lists.
    if (q.Eof() || q.FieldCount() == 0)
        return QVariant();
    return q.fieldValue(0);
}

qint64 ScalarInt(const Books& books, const QString& sql, const Params& params)
{
    return valueInteger(ScalarValue(books, sql, params));
}

QString ScalarText(const Books& books, const QString& sql, const Params& params)
{
    return valueText(ScalarValue(books, sql, params));
}

double ScalarFloat(const Books& books, const QString& sql, const Params& params)
{
    return valueFloat(ScalarValue(books, sql, params));
}

bool ScalarBool(const Books& books, const QString& sql, const Params& params)
{
    return valueBool(ScalarValue(books, sql, params));
}

int getAccessCode(const Books& books)
{
    return books.connection().accessRing().getAccessCode();
}

AccessMethod getLastAccess(const Books& books, int code)
{
    return books.connection().accessRing().getLastAccess(code);
}

} // namespace db
