#include "support/company_snapshot.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/query_routines.h"

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

// Reads only the field called "name", so every query passed here must return a column of that
// name.
QStringList column(const db::Books& books, const QString& sql)
{
    db::AQuery q = db::OpenQuery(books, sql);
    QStringList values;
    for (; !q.Eof(); q.Next())
        values.append(q.AsString(u"name"_s));
    return values;
}

QStringList tableNames(const db::Books& books)
{
    return column(books, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'sqlite_sequence' "
                         u"ORDER BY lower(name)"_s);
}

} // namespace

QStringList layoutSnapshot(const db::Books& books)
{
    QStringList lines;
    for (const QString& table : tableNames(books)) {
        QStringList columns = column(books, u"SELECT name FROM pragma_table_info('"_s + table + u"')"_s);
        columns.sort(Qt::CaseInsensitive);
        lines.append(table.toLower() + u": "_s + columns.join(u' ').toLower());
    }
    for (const QString& index :
         column(books, u"SELECT name FROM sqlite_master WHERE type IN ('index', 'view') AND name NOT LIKE "
                       u"'sqlite_autoindex%' ORDER BY lower(name)"_s))
        lines.append(u"object "_s + index.toLower());
    return lines;
}

QStringList companySnapshot(const db::Books& books)
{
    QStringList rows;
    for (const QString& table : tableNames(books)) {
        db::AQuery q = db::OpenQuery(books, u"SELECT * FROM \""_s + table + u"\""_s);
        for (; !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells.append(q.Fields(i));
            rows.append(table + u" | "_s + cells.join(u" | "_s));
        }
    }
    rows.sort();
    return layoutSnapshot(books) + rows;
}

QString indexColumns(const db::Books& books, const QString& index)
{
    if (!books.connection().isServer())
        return db::ScalarText(books, u"select group_concat(name, ',') from pragma_index_info(?)"_s, {index});
    // "CREATE INDEX … USING btree (accno, sanadno, bed, bes)"
    const QString definition =
        db::ScalarText(books, u"select pg_get_indexdef(to_regclass(lower(?)))"_s, {index});
    const qsizetype open = definition.lastIndexOf(u'(');
    // For "CREATE INDEX … USING btree (accno, sanadno, bed, bes)", the text between the last '('
    // and the last ')' is "accno, sanadno, bed, bes". Dropping the spaces gives
    // "accno,sanadno,bed,bes", the same shape SQLite's group_concat(name, ',') returns.
    return definition.mid(open + 1, definition.lastIndexOf(u')') - open - 1).remove(u' ');
}

QStringList companySnapshot(const QString& path)
{
    return companySnapshot(db::Books(db::Connection::openSqlite(path)));
}

} // namespace testsupport
