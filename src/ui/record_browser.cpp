/*
 * Builds each browsing query by wrapping the form's statement as derived table A and applying an
 * aggregate or a comparison to the key column. The statement's own positional values are bound
 * first and the key is appended last, so the key's "?" must be the final placeholder.
 */
#include "ui/record_browser.h"

#include "db/error.h"
#include "db/query_routines.h"

namespace ui {

using namespace Qt::StringLiterals;

RecordBrowser::RecordBrowser(db::Books books, QString sql, db::Params params, QString keyField, bool dateKey)
    : m_books(std::move(books)), m_sql(std::move(sql)), m_params(std::move(params)),
      m_key(std::move(keyField)), m_dateKey(dateKey)
{
    // The key field's name is pasted into SQL text rather than bound, so it is checked here; named
    // values are refused because the key is appended by position.
    if (!db::isValidName(m_key))
        throw db::Error(u"Invalid key field: "_s + m_key);
    if (!m_params.named().isEmpty())
        throw db::Error(u"A browsed statement takes positional values only."_s);
}

QVariant RecordBrowser::bound(const QString& key) const
{
    if (m_dateKey)
        return key;
    bool ok = false;
    // A number key binds as an integer so it compares numerically (" 12 " binds 12); text that
    // does not parse binds as given.
    const qint64 n = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(key);
}

db::Params RecordBrowser::withKey(const QString& key) const
{
    db::Params p = m_params;
    p.append(bound(key));
    return p;
}

std::optional<QString> RecordBrowser::scalarKey(const QString& aggregate, const QString& condition,
                                                const QString& key) const
{
    // Example: max, key No, condition " <" gives "select max(No) v from (…) A where No < ?".
    QString sql = u"select "_s + aggregate + u'(' + m_key + u") v from ("_s + m_sql + u") A"_s;
    if (!condition.isEmpty())
        sql += u" where "_s + m_key + condition + u" ?"_s;
    const QVariant v = db::ScalarValue(m_books, sql, condition.isEmpty() ? m_params : withKey(key));
    // Null means no row qualified, e.g. nothing before the smallest key.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QString RecordBrowser::proposedKey(const QString& today) const
{
    if (m_dateKey)
        return largest().value_or(today);
    const std::optional<QString> top = largest();
    // Largest key 41 proposes "42"; no records propose "1".
    return top ? QString::number(top->toLongLong() + 1) : u"1"_s;
}

std::optional<QString> RecordBrowser::largest() const
{
    return scalarKey(u"max"_s, {}, {});
}

std::optional<QString> RecordBrowser::smallest() const
{
    return scalarKey(u"min"_s, {}, {});
}

std::optional<QString> RecordBrowser::before(const QString& key) const
{
    return scalarKey(u"max"_s, u" <"_s, key);
}

std::optional<QString> RecordBrowser::after(const QString& key) const
{
    return scalarKey(u"min"_s, u" >"_s, key);
}

bool RecordBrowser::exists(const QString& key) const
{
    return db::ScalarInt(m_books, u"select count(*) from ("_s + m_sql + u") A where "_s + m_key + u" = ?"_s,
                         withKey(key)) > 0;
}

QString RecordBrowser::loadStatement(const QString& key) const
{
    // An empty key loads the whole statement, and open then binds only the statement's own values.
    if (key.trimmed().isEmpty())
        return m_sql;
    return u"select * from ("_s + m_sql + u") A where "_s + m_key + u" = ?"_s;
}

db::AQuery RecordBrowser::open(const QString& key, const QString& sql) const
{
    db::AQuery q(m_books);
    q.prepare(sql);
    q.bindAll(key.trimmed().isEmpty() ? m_params : withKey(key));
    q.open();
    return q;
}

} // namespace ui
