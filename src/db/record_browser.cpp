/*
 * Every question wraps the service's statement as the derived table A and asks for a max, min,
 * count or the matching rows, with the key bound last after the statement's own positional values.
 * The key name is spliced into the text, hence the isValidName check, and named values are refused
 * because the key is bound by position.
 */
#include "db/record_browser.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "db/row_source.h"

namespace db {

using namespace Qt::StringLiterals;

RecordBrowser::RecordBrowser(Books books, QString sql, Params params, QString keyField, bool dateKey)
    : m_books(std::move(books)), m_sql(std::move(sql)), m_params(std::move(params)),
      m_key(std::move(keyField)), m_dateKey(dateKey)
{
    if (!isValidName(m_key))
        throw Error(u"Invalid key field: "_s + m_key);
    if (!m_params.named().isEmpty())
        throw Error(u"A browsed statement takes positional values only."_s);
}

QVariant RecordBrowser::bound(const QString& key) const
{
    // A non-date key that parses as an integer after trimming binds as a number and compares
    // numerically: " 12 " binds 12, while "12a" stays text.
    if (m_dateKey)
        return key;
    bool ok = false;
    const qint64 n = key.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant(key);
}

Params RecordBrowser::withKey(const QString& key) const
{
    Params p = m_params;
    p.append(bound(key));
    return p;
}

std::optional<QString> RecordBrowser::scalarKey(const QString& aggregate, const QString& condition,
                                                const QString& key) const
{
    // With max, " <" and key 7 this reads select max(K) v from (sql) A where K < ?, bound with the
    // statement's values and then 7.
    QString sql = u"select "_s + aggregate + u'(' + m_key + u") v from ("_s + m_sql + u") A"_s;
    if (!condition.isEmpty())
        sql += u" where "_s + m_key + condition + u" ?"_s;
    const QVariant v = ScalarValue(m_books, sql, condition.isEmpty() ? m_params : withKey(key));
    // Max and min over no rows give null, which reads as no key.
    if (v.isNull())
        return std::nullopt;
    return v.toString();
}

QString RecordBrowser::proposedKey(const QString& today) const
{
    if (m_dateKey)
        return largest().value_or(today);
    const std::optional<QString> top = largest();
    // A largest key of 41 proposes "42", and no records propose "1"; a largest key that is not a
    // number converts to 0 and also proposes "1".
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
    return ScalarInt(m_books, u"select count(*) from ("_s + m_sql + u") A where "_s + m_key + u" = ?"_s,
                     withKey(key)) > 0;
}

std::optional<Record> RecordBrowser::record(const QString& key) const
{
    const bool all = key.trimmed().isEmpty();
    // A blank key runs the statement as given and returns its first row; an empty result then
    // fails seek(0) and gives nothing.
    const QString sql = all ? m_sql : u"select * from ("_s + m_sql + u") A where "_s + m_key + u" = ?"_s;
    QueryRows rows(m_books, sql, all ? m_params : withKey(key));
    if (!rows.seek(0))
        return std::nullopt;
    return rows.record();
}

} // namespace db
