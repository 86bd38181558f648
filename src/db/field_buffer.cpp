/*
 * Turns a FieldBuffer of numbered column entries into INSERT and UPDATE statements whose values
 * always travel as bound parameters, with boundValue deciding for each entry whether NULL, a
 * number or text is bound. Table and column names are checked with isValidName and quoted by
 * Dialect before they enter the SQL text. InsertWithNextKey, InsertReturningMax and SaveRecord
 * each put their read and their write in one Transaction, so the max or count they read is
 * committed together with the write that depends on it. InsertRecord and SaveRecord first pass the
 * table literal through ResolveTableName, which may add the fiscal year through YearTable.
 */
#include "db/field_buffer.h"

#include "db/books.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/transaction.h"
#include "db/value_text.h"

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Throws before any SQL is built, so a name that fails isValidName never reaches the statement
// text.
QString checkedTable(const QString& table)
{
    if (!isValidName(table))
        throw Error(u"Invalid table name: "_s + table);
    return Dialect::quoteName(table);
}

// Quoted column names in entry order; skipEntry is 1-based, and the default 0 matches no entry, so
// every name is kept.
QStringList quotedNames(const FieldBuffer& fields, int skipEntry = 0)
{
    QStringList names;
    for (int i = 1; i <= fields.count(); ++i) {
        if (i != skipEntry)
            names.append(Dialect::quoteName(fields.entry(i).name));
    }
    return names;
}

// One "?" per bound value: a count of 3 gives "?, ?, ?", and a count of 0 gives an empty string.
QString placeholders(int count)
{
    QStringList marks;
    for (int i = 0; i < count; ++i)
        marks.append(u"?"_s);
    return marks.join(u", "_s);
}

} // namespace

int FieldBuffer::add(const QString& name, const QVariant& value, Quoting quoting)
{
    if (m_entries.size() >= MaxEntries)
        throw Error(u"Field buffer is full"_s);
    if (!isValidName(name))
        throw Error(u"Invalid column name: "_s + name);
    m_entries.append({name, value, quoting == Unquoted});
    // Entry numbers are the list position plus one, so the new size is the new entry's number: the
    // first add returns 1.
    return int(m_entries.size());
}

void FieldBuffer::setValue(int number, const QVariant& value)
{
    // Called only for its throw on an out-of-range number; the write below then uses the 0-based
    // index.
    entry(number); // range check
    m_entries[number - 1].value = value;
}

const FieldBuffer::Entry& FieldBuffer::entry(int number) const
{
    if (number < 1 || number > m_entries.size())
        throw Error(u"No field buffer entry "_s + QString::number(number));
    return m_entries.at(number - 1);
}

int FieldBuffer::indexOf(const QString& name) const
{
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        // The first match wins, so with duplicate names only the earlier entry's number is
        // returned.
        if (m_entries.at(i).name.compare(name, Qt::CaseInsensitive) == 0)
            return int(i + 1);
    }
    return 0;
}

QVariant FieldBuffer::boundValue(const Entry& e, bool emptyAsZero)
{
    // Text is excluded here so that the quoted and unquoted rules below decide it; a non-text
    // value that valueIsNull reports null binds NULL.
    if (valueIsNull(e.value) && e.value.typeId() != QMetaType::QString)
        return QVariant();
    if (e.value.typeId() != QMetaType::QString)
        return e.value;
    const QString text = e.value.toString();
    // Quoted text is bound as typed, without trimming; only the exact lowercase text "null"
    // becomes NULL.
    if (!e.unquoted)
        return text == u"null" ? QVariant() : QVariant(text);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return emptyAsZero ? QVariant(qint64(0)) : QVariant();
    // Unquoted text tries an integer, then a double, then falls back to the trimmed text: " 12 "
    // binds 12, "1.5" binds 1.5, and "a+b" binds "a+b".
    bool ok = false;
    const qint64 n = trimmed.toLongLong(&ok);
    if (ok)
        return n;
    const double d = trimmed.toDouble(&ok);
    if (ok)
        return d;
    return trimmed;
}

int InsertRow(const Books& books, const QString& table, const FieldBuffer& fields)
{
    Params values;
    for (const FieldBuffer::Entry& e : fields.entries())
        values.append(FieldBuffer::boundValue(e));
    ExecSQL(books,
            u"INSERT INTO "_s + checkedTable(table) + u" ("_s + quotedNames(fields).join(u", "_s) +
                u") VALUES ("_s + placeholders(fields.count()) + u')',
            values);
    return 0;
}

qint64 InsertWithNextKey(const Books& books, const QString& table, const FieldBuffer& fields, int keyEntry)
{
    // The key entry is looked up before the transaction opens, so a bad keyEntry throws before
    // anything is read.
    const QString key = Dialect::quoteName(fields.entry(keyEntry).name);
    const QString name = checkedTable(table);
    Transaction t(books);
    // The max() runs inside the same transaction as the INSERT, so the read and the new row commit
    // together; an empty table yields NULL.
    const QVariant largest = ScalarValue(books, u"SELECT max("_s + key + u") FROM "_s + name);
    const bool empty = valueIsNull(largest);
    // If the largest key is 41, next is 42; in an empty table next is 1, and the other empty
    // unquoted entries then bind 0 instead of NULL.
    const qint64 next = empty ? 1 : valueInteger(largest) + 1;
    Params values;
    for (int i = 1; i <= fields.count(); ++i)
        values.append(i == keyEntry ? QVariant(next) : FieldBuffer::boundValue(fields.entry(i), empty));
    ExecSQL(books,
            u"INSERT INTO "_s + name + u" ("_s + quotedNames(fields).join(u", "_s) + u") VALUES ("_s +
                placeholders(fields.count()) + u')',
            values);
    t.commit();
    return next;
}

qint64 InsertReturningMax(const Books& books, const QString& table, const FieldBuffer& fields,
                          const QString& column)
{
    if (!isValidName(column))
        throw Error(u"Invalid column name: "_s + column);
    Transaction t(books);
    InsertRow(books, table, fields);
    // The row's value is taken as the column's largest value right after the insert, inside the
    // same transaction.
    const qint64 largest =
        ScalarInt(books, u"SELECT max("_s + Dialect::quoteName(column) + u") FROM "_s + checkedTable(table));
    t.commit();
    return largest;
}

qint64 UpdateRow(const Books& books, const QString& table, const FieldBuffer& fields, int keyEntry)
{
    const FieldBuffer::Entry& key = fields.entry(keyEntry);
    QStringList assignments;
    Params values;
    for (int i = 1; i <= fields.count(); ++i) {
        if (i == keyEntry)
            continue;
        assignments.append(Dialect::quoteName(fields.entry(i).name) + u" = ?"_s);
        values.append(FieldBuffer::boundValue(fields.entry(i)));
    }
    // The key is bound last because its "?" sits in the WHERE clause, after all the SET
    // placeholders.
    values.append(FieldBuffer::boundValue(key));
    // When the buffer holds only the key, there is nothing to set, so no statement runs and 0 rows
    // are reported.
    if (assignments.isEmpty())
        return 0;
    return ExecSQL(books,
                   u"UPDATE "_s + checkedTable(table) + u" SET "_s + assignments.join(u", "_s) +
                       u" WHERE "_s + Dialect::quoteName(key.name) + u" = ?"_s,
                   values);
}

QString ResolveTableName(const Books& books, const QString& literal)
{
    if (!isValidName(literal))
        throw Error(u"Invalid table name: "_s + literal);
    // Checks the character at index 6: in "ac_t_ny$Foroosh" it is 'y', so the literal is a year
    // table; "ac_t_nn$Config" has 'n' there and is returned unchanged.
    const bool yearTable = literal.size() >= 7 && literal.at(6).toLower() == u'y';
    // Searches for "_" from position 8 on; any underscore past the prefix keeps the literal as
    // given.
    const bool underscoreAfterPrefix = literal.indexOf(u'_', 8) >= 0;
    // A name that already carries its year is not suffixed a second time.
    const bool hasYear = literal.size() > 8 && isValidYearSuffix(literal.right(4));
    if (!yearTable || underscoreAfterPrefix || hasYear)
        return literal;
    return YearTable(books, literal);
}

qint64 InsertRecord(const Books& books, const QString& tableLiteral, const FieldBuffer& fields,
                    const QString& maxColumn)
{
    const QString table = ResolveTableName(books, tableLiteral);
    if (!maxColumn.isEmpty())
        return InsertReturningMax(books, table, fields, maxColumn);
    return InsertRow(books, table, fields);
}

int SaveRecord(const Books& books, const QString& tableLiteral, const FieldBuffer& fields, int keyEntry)
{
    const QString table = ResolveTableName(books, tableLiteral);
    const FieldBuffer::Entry& key = fields.entry(keyEntry);
    Transaction t(books);
    // The count and the write that follows share one transaction, so the choice between UPDATE and
    // INSERT is made and applied together.
    const qint64 existing = ScalarInt(books,
                                      u"SELECT count(*) FROM "_s + checkedTable(table) + u" WHERE "_s +
                                          Dialect::quoteName(key.name) + u" = ?"_s,
                                      {FieldBuffer::boundValue(key)});
    if (existing > 0)
        UpdateRow(books, table, fields, keyEntry);
    else
        InsertRow(books, table, fields);
    t.commit();
    return existing > 0 ? 1 : 0;
}

} // namespace db
