#include "db/dialect.h"

#include "db/caseless_text.h"
#include "db/schema/schema.h"
#include "db/sql_rewrite.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Quoted names in lower case, the way the server folds the unquoted ones: a name the schema
// quotes ("ac_t_ny$Sanads1403") and the same name a service writes plainly reach one table.
// String literals pass unchanged.
QString foldQuotedNames(const QString& sql)
{
    QString out;
    out.reserve(sql.size());
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql.at(i);
        if (c != u'\'' && c != u'"') {
            out += c;
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n) {
            if (sql.at(end) == c) {
                if (end + 1 < n && sql.at(end + 1) == c) {
                    end += 2;
                    continue;
                }
                ++end;
                break;
            }
            ++end;
        }
        const QStringView quoted = QStringView(sql).mid(i, end - i);
        out += c == u'"' ? quoted.toString().toLower() : quoted.toString();
        i = end;
    }
    return out;
}

// The server wants a name for every derived table ("from (select …) X"); the file engine does
// not. A nameless one gets "AS kelvaran_subN".
QString nameDerivedTables(const QString& sql)
{
    static const QStringList notAnAlias = {u"where"_s,   u"group"_s,  u"order"_s,     u"union"_s, u"limit"_s,
                                           u"inner"_s,   u"left"_s,   u"right"_s,     u"join"_s,  u"on"_s,
                                           u"having"_s,  u"except"_s, u"intersect"_s, u"cross"_s, u"full"_s,
                                           u"natural"_s, u"offset"_s};
    QString out;
    QList<bool> derived; // per open parenthesis: does it open a derived table?
    QString lastWord;
    int named = 0;
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c == u'\'' || c == u'"') {
            const qsizetype end = SqlQuotedEnd(sql, i, sql.at(i));
            out += QStringView(sql).mid(i, end - i);
            lastWord.clear();
            i = end;
            continue;
        }
        if (SqlWordChar(c)) {
            qsizetype end = i;
            while (end < n && SqlWordChar(sql.at(end)))
                ++end;
            lastWord = sql.mid(i, end - i).toLower();
            out += QStringView(sql).mid(i, end - i);
            i = end;
            continue;
        }
        if (c == u'(') {
            qsizetype next = i + 1;
            while (next < n && sql.at(next).isSpace())
                ++next;
            const bool select = QStringView(sql).mid(next, 6).compare(u"select", Qt::CaseInsensitive) == 0;
            derived.append(select && (lastWord == u"from"_s || lastWord == u"join"_s));
        } else if (c == u')' && !derived.isEmpty()) {
            const bool wasDerived = derived.takeLast();
            out += c;
            ++i;
            if (wasDerived) {
                qsizetype next = i;
                while (next < n && sql.at(next).isSpace())
                    ++next;
                qsizetype end = next;
                while (end < n && SqlWordChar(sql.at(end)))
                    ++end;
                const QString word = sql.mid(next, end - next).toLower();
                const bool aliased = !word.isEmpty() && !notAnAlias.contains(word);
                if (!aliased)
                    out += u" AS kelvaran_sub"_s + QString::number(++named);
            }
            lastWord.clear();
            continue;
        }
        if (!c.isSpace())
            lastWord.clear();
        out += c;
        ++i;
    }
    return out;
}

// "insert or ignore into …" → "insert into … ON CONFLICT DO NOTHING".
QString insertOrIgnore(const QString& sql)
{
    static const QRegularExpression head(uR"re(^(\s*)insert\s+or\s+ignore\s+into\b)re"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = head.match(sql);
    if (!m.hasMatch())
        return sql;
    QString out = sql;
    out.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + u"insert into"_s);
    while (out.endsWith(u';') || (!out.isEmpty() && out.back().isSpace()))
        out.chop(1);
    return out + u" ON CONFLICT DO NOTHING"_s;
}

// The file engine's refusing trigger, "create trigger T before update [of C] on X begin select
// raise(abort, 'text'); end", as a trigger function of the server raising the same text; and
// "drop trigger T", which the server wants with its table.
QString triggers(const QString& sql)
{
    static const QRegularExpression create(
        uR"re(^\s*create\s+(?:temp\s+|temporary\s+)?trigger\s+(\w+)\s+(before|after)\s+(insert|update|delete)(\s+of\s+[\w\s,]+?)?\s+on\s+("?[\w$]+"?)(?:\s+when\s+(.+?))?\s+begin\s+select\s+raise\s*\(\s*abort\s*,\s*'((?:[^']|'')*)'\s*\)\s*;\s*end\s*;?\s*$)re"_s,
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression drop(uR"re(^\s*drop\s+trigger\s+(if\s+exists\s+)?(\w+)\s*;?\s*$)re"_s,
                                         QRegularExpression::CaseInsensitiveOption);
    if (const QRegularExpressionMatch m = create.match(sql); m.hasMatch()) {
        const QString name = m.captured(1).toLower();
        const QString when = m.captured(6).isEmpty() ? QString() : u" WHEN ("_s + m.captured(6) + u')';
        return u"DO $kelvaran$ BEGIN CREATE FUNCTION "_s + name +
               u"_refuses() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN RAISE EXCEPTION USING MESSAGE = '"_s +
               m.captured(7) + u"', ERRCODE = 'P0001'; END $f$; CREATE TRIGGER "_s + name + u' ' +
               m.captured(2) + u' ' + m.captured(3) + m.captured(4) + u" ON "_s + m.captured(5) +
               u" FOR EACH ROW"_s + when + u" EXECUTE FUNCTION "_s + name + u"_refuses(); END $kelvaran$"_s;
    }
    if (const QRegularExpressionMatch m = drop.match(sql); m.hasMatch()) {
        return u"DO $kelvaran$ DECLARE t record; BEGIN FOR t IN SELECT tgname, relname FROM pg_trigger JOIN "
               u"pg_class ON pg_class.oid = tgrelid WHERE tgname = '"_s +
               m.captured(2).toLower() +
               u"' LOOP EXECUTE format('DROP TRIGGER %I ON %I', t.tgname, t.relname); END LOOP; END $kelvaran$"_s;
    }
    return sql;
}

// The text with the inside of every literal and quoted name blanked out ('…' → '   '): a pattern
// matched on it finds only the statement's own words, at the same places as in the text.
QString maskedLiterals(const QString& sql)
{
    QString masked = sql;
    for (qsizetype i = 0; i < sql.size();) {
        if (sql.at(i) != u'\'' && sql.at(i) != u'"') {
            ++i;
            continue;
        }
        const qsizetype end = SqlQuotedEnd(sql, i, sql.at(i));
        for (qsizetype j = i + 1; j < end - 1; ++j)
            masked[j] = u' ';
        i = end;
    }
    return masked;
}

// The file engine's null-safe comparison "a is b" / "a is not b" as the server writes it; "is
// null", "is not null", "is true" and the like stay.
QString nullSafeComparisons(const QString& sql)
{
    static const QRegularExpression is(
        uR"re(\bis(\s+not)?\s+(?!(?:not|null|true|false|unknown|distinct|of|document|normalized)\b))re"_s,
        QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    const QString masked = maskedLiterals(sql);
    QList<QRegularExpressionMatch> found;
    for (QRegularExpressionMatchIterator it = is.globalMatch(masked); it.hasNext();)
        found.append(it.next());
    for (auto m = found.crbegin(); m != found.crend(); ++m) {
        const QString comparison =
            m->capturedLength(1) > 0 ? u"IS DISTINCT FROM "_s : u"IS NOT DISTINCT FROM "_s;
        out.replace(m->capturedStart(), m->capturedLength(), comparison);
    }
    return out;
}

// The file engine's numbered placeholders ("?1", "?2", in any order, a number used again) as the
// server's "$1", "$2". The driver would number every "?" by its place and read "?2" as "$2"
// followed by "2". A plain "?" beside numbered ones takes the number after the largest so far,
// as the file engine counts it. A statement of plain "?" only is left to the driver.
QString numberedPlaceholders(const QString& sql)
{
    static const QRegularExpression numbered(u"\\?[0-9]"_s);
    static const QRegularExpression placeholder(u"\\?([0-9]*)"_s);
    if (!sql.contains(numbered))
        return sql;
    QList<std::pair<QRegularExpressionMatch, int>> found;
    int largest = 0;
    for (QRegularExpressionMatchIterator it = placeholder.globalMatch(maskedLiterals(sql)); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int number = m.capturedLength(1) > 0 ? m.captured(1).toInt() : largest + 1;
        largest = std::max(largest, number);
        found.append({m, number});
    }
    QString out = sql;
    for (auto f = found.crbegin(); f != found.crend(); ++f)
        out.replace(f->first.capturedStart(), f->first.capturedLength(), u'$' + QString::number(f->second));
    return out;
}

} // namespace

QString PostgresDialect::typeName(schema::ColumnType type, int) const
{
    using enum schema::ColumnType;
    switch (type) {
    case Int:
    case BigInt:
    case SmallInt:
    case TinyInt:
    case Bit:
        // 64-bit throughout: the books never had a narrower integer in practice.
        return u"bigint"_s;
    case Float:
        return u"double precision"_s;
    case Money:
        return u"numeric(19, 4)"_s;
    case Varchar:
    case NVarchar:
    case Char: // never blank-padded: a stored text reads back as typed; the width is a CHECK
        return u"text"_s;
    }
    return u"text"_s;
}

QString PostgresDialect::widthCheckName(const QString& column, int width) const
{
    // The server's refusal quotes this name: "… violates check constraint "length(itemname) <= 250"".
    return u"length("_s + column + u") <= "_s + QString::number(width);
}

QString PostgresDialect::identityDefinition(const schema::Column&) const
{
    return u"bigint GENERATED BY DEFAULT AS IDENTITY NOT NULL"_s;
}

QString PostgresDialect::limit(int rows) const
{
    return u" LIMIT "_s + QString::number(rows);
}

QString PostgresDialect::caselessIndexKey(const QString& quotedColumn) const
{
    return u"lower("_s + quotedColumn + u')';
}

QString PostgresDialect::rewrite(const QString& sql) const
{
    // "group by +x": the file engine's way to keep an index out of a plan; the server has no
    // unary plus for text.
    static const QRegularExpression unaryPlus(uR"re(\b(by\s+|,\s*)\+(?=[A-Za-z_]))re"_s,
                                              QRegularExpression::CaseInsensitiveOption);
    QString out = caselessTextComparisons(
        nullSafeComparisons(numberedPlaceholders(nameDerivedTables(foldQuotedNames(SqlDialectRewrite(sql))))),
        schema::caselessColumns());
    out.replace(unaryPlus, u"\\1"_s);
    return triggers(insertOrIgnore(out));
}

QStringList PostgresDialect::beginWrite() const
{
    // Read committed sees every store committed before the lock was granted; the lock (one per
    // company database) lets one writer in at a time, as the file engine does.
    return {u"BEGIN ISOLATION LEVEL READ COMMITTED"_s,
            u"SELECT pg_advisory_xact_lock(hashtext(current_database()))"_s};
}

QString PostgresDialect::lockWait(int milliseconds) const
{
    return u"SET lock_timeout = "_s + QString::number(milliseconds);
}

QString PostgresDialect::resetIdentity(const QString& table, const QString& column) const
{
    return u"SELECT setval(pg_get_serial_sequence('"_s + table.toLower() + u"', '"_s + column.toLower() +
           u"'), coalesce(max("_s + column + u"), 0) + 1, false) FROM "_s + table;
}

const PostgresDialect& PostgresDialect::instance()
{
    static const PostgresDialect dialect;
    return dialect;
}

} // namespace db
