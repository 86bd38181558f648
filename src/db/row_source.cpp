/*
 * RowSource's defaults give no sums and hand out field positions by remembering each name asked
 * for, so valueAt still reads by name. QueryRows opens its statement in the constructor, holding
 * every row before the first seek, and maps records and positions straight onto AQuery. Its sums
 * come from a second statement over the same text and values. RecordRows reads in-memory records
 * and takes its fields from the first one.
 */
#include "db/row_source.h"

namespace db {

using namespace Qt::StringLiterals;

std::optional<RowSource::Sums> RowSource::sums(const QStringList&) const
{
    return std::nullopt;
}

int RowSource::fieldPosition(const QString& name) const
{
    // Only fields the source has get a position, and a name asked for again, in any case, keeps
    // its first position.
    if (!hasField(name))
        return -1;
    for (int i = 0; i < m_positionNames.size(); ++i) {
        if (m_positionNames.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    m_positionNames.append(name);
    return int(m_positionNames.size()) - 1;
}

QVariant RowSource::valueAt(int position) const
{
    if (position < 0 || position >= m_positionNames.size())
        return {};
    return value(m_positionNames.at(position));
}

QueryRows::QueryRows(const Books& books, QString sql, Params params)
    : m_books(books), m_sql(std::move(sql)), m_params(std::move(params)), m_query(books)
{
    m_query.prepare(m_sql);
    m_query.bindAll(m_params);
    m_query.open();
}

int QueryRows::recordCount() const
{
    return m_query.RecordCount();
}

// Records here count from 0 and AQuery's from 1, so seek(0) sets RecNo 1.
bool QueryRows::seek(int record)
{
    if (record < 0 || record >= m_query.RecordCount())
        return false;
    m_query.setRecNo(record + 1);
    return true;
}

bool QueryRows::hasField(const QString& name) const
{
    return m_query.fieldIndex(name) >= 0;
}

QVariant QueryRows::value(const QString& name) const
{
    // The check comes first because AQuery::value throws for an unknown name, while this interface
    // reads such a field as null.
    return hasField(name) ? m_query.value(name) : QVariant();
}

int QueryRows::fieldPosition(const QString& name) const
{
    return m_query.fieldIndex(name);
}

QVariant QueryRows::valueAt(int position) const
{
    return m_query.fieldValue(position);
}

std::optional<RowSource::Sums> QueryRows::sums(const QStringList& fields) const
{
    QStringList terms;
    QStringList summed;
    for (const QString& name : fields) {
        // Each name is spliced into the statement, so any name failing the name check or not a
        // column of the rows is skipped.
        if (!isValidName(name) || !hasField(name))
            continue;
        // For Bed this adds sum(Bed) sumBed, which is read back below by that alias.
        terms << u"sum("_s + name + u") sum"_s + name;
        summed << name;
    }
    if (summed.isEmpty())
        return std::nullopt;
    AQuery aggregate(m_books);
    // The ordering is cut off so that the derived table Z holds none, and the list's own values
    // are bound again.
    aggregate.prepare(u"select count(*) cnt, "_s + terms.join(u", "_s) + u" from ("_s +
                      SplitAtOrderBy(m_sql).body + u") Z"_s);
    aggregate.bindAll(m_params);
    aggregate.open();
    Sums result;
    result.count = int(aggregate.AsInteger(u"cnt"_s));
    for (const QString& name : std::as_const(summed))
        result.byField.insert(name.toLower(), aggregate.AsFloat(u"sum"_s + name));
    return result;
}

Record QueryRows::record() const
{
    Record r;
    for (int i = 0; i < m_query.FieldCount(); ++i)
        r.append(m_query.FieldName(i), m_query.fieldValue(i));
    return r;
}

RecordRows::RecordRows(QList<Record> records) : m_records(std::move(records)) {}

bool RecordRows::seek(int record)
{
    if (record < 0 || record >= m_records.size())
        return false;
    m_current = record;
    return true;
}

bool RecordRows::hasField(const QString& name) const
{
    // Fields are taken from the first record only, and an empty list has none.
    return !m_records.isEmpty() && m_records.first().contains(name);
}

QVariant RecordRows::value(const QString& name) const
{
    if (m_current >= m_records.size())
        return {};
    return m_records.at(m_current).value(name);
}

SplitStatement SplitAtOrderBy(const QString& sql)
{
    // The search runs on an upper-case copy and takes the last match: "select a from t order by a"
    // splits into the body "select a from t" and the ordering " order by a".
    const qsizetype at = sql.toUpper().lastIndexOf(u" ORDER BY"_s);
    if (at < 0)
        return {sql, {}};
    return {sql.left(at), sql.mid(at)};
}

} // namespace db
