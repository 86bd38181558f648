#include "db/query.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/sql_rewrite.h"
#include "db/value_text.h"

#include <QSqlError>
#include <QSqlField>

#include <algorithm>

namespace db {

using namespace Qt::StringLiterals;

AQuery::AQuery(const Books& books) : AQuery(books.sharedConnection()) {}

AQuery::AQuery(std::shared_ptr<Connection> connection) : m_connection(std::move(connection))
{
    if (!m_connection)
        throw Error(u"هيچ دفتري باز نيست."_s);
}

AQuery::~AQuery()
{
    // The statement goes before the connection it was prepared on.
    m_query.reset();
}

AQuery::AQuery(AQuery&&) noexcept = default;
AQuery& AQuery::operator=(AQuery&&) noexcept = default;

void AQuery::Add(const QString& sql)
{
    close();
    m_sql = sql;
    m_params.clear();
}

void AQuery::bind(const QString& name, const QVariant& value)
{
    m_params.setNamed(name, value);
}

void AQuery::bind(int position, const QVariant& value)
{
    m_params.setPositional(position, value);
}

void AQuery::addBind(const QVariant& value)
{
    m_params.append(value);
}

void AQuery::bindAll(const Params& params)
{
    for (qsizetype i = 0; i < params.positional().size(); ++i)
        m_params.setPositional(int(i), params.positional().at(i));
    for (auto it = params.named().cbegin(); it != params.named().cend(); ++it)
        m_params.setNamed(it.key(), it.value());
}

void AQuery::clearBinds()
{
    m_params.clear();
}

void AQuery::Assign(const AQuery& other)
{
    Add(other.m_sql);
    m_params = other.m_params;
}

QSqlQuery& AQuery::prepared()
{
    if (m_query && m_preparedFor == m_sql)
        return *m_query;
    m_query.reset();
    m_executedSql = SqlDialectRewrite(m_sql);
    QSqlQuery q(m_connection->database());
    q.setForwardOnly(true);
    if (!q.prepare(m_executedSql))
        throw Error::fromEngine(q.lastError(), m_executedSql);
    m_query = std::move(q);
    m_preparedFor = m_sql;
    return *m_query;
}

void AQuery::runPrepared()
{
    QSqlQuery& q = prepared();
    m_params.applyTo(q);
    if (!q.exec()) {
        Error refused = Error::fromEngine(q.lastError(), m_executedSql);
        q.finish();
        throw refused;
    }
}

void AQuery::open()
{
    close();
    runPrepared();
    QSqlQuery& q = *m_query;
    m_record = q.record();
    for (int i = 0; i < m_record.count(); ++i)
        m_fieldIndex.insert(m_record.fieldName(i).toLower(), i);
    const int columns = m_record.count();
    while (q.next()) {
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.append(q.value(i));
        m_rows.append(std::move(row));
    }
    q.finish();
    m_active = true;
    m_pos = 0;
    m_atBof = true;
    m_connection->accessRing().noteSelect();
}

void AQuery::SetActive(bool active)
{
    if (active)
        open();
    else
        close();
}

void AQuery::close()
{
    m_active = false;
    m_record.clear();
    m_fieldIndex.clear();
    m_rows.clear();
    m_pos = 0;
    m_atBof = true;
}

qint64 AQuery::ExecSQL()
{
    close();
    runPrepared();
    QSqlQuery& q = *m_query;
    m_rowsAffected = q.numRowsAffected();
    m_lastInsertId = q.lastInsertId();
    q.finish();
    m_connection->accessRing().noteStatement(m_executedSql);
    return m_rowsAffected;
}

void AQuery::setRecNo(int recNo)
{
    if (recNo >= 1 && recNo <= m_rows.size())
        m_pos = recNo - 1;
}

void AQuery::Next()
{
    if (m_pos < m_rows.size())
        ++m_pos;
    m_atBof = false;
}

void AQuery::Prior()
{
    if (m_pos > 0) {
        --m_pos;
        m_atBof = false;
    } else {
        m_atBof = true;
    }
}

void AQuery::MoveBy(int distance)
{
    const qsizetype target = std::clamp<qsizetype>(qsizetype(m_pos) + distance, 0, m_rows.size());
    m_atBof = distance < 0 && m_pos + distance < 0;
    m_pos = int(target);
}

int AQuery::fieldIndex(const QString& field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

const QVariant* AQuery::current(const QString& field) const
{
    if (!m_active)
        return nullptr;
    const int i = fieldIndex(field);
    if (i < 0)
        throw Error(u"Field not found: "_s + field, m_executedSql);
    if (m_pos >= m_rows.size())
        return nullptr;
    return &m_rows.at(m_pos).at(i);
}

QVariant AQuery::value(const QString& field) const
{
    const QVariant* v = current(field);
    return v ? *v : QVariant();
}

bool AQuery::isNull(const QString& field) const
{
    return valueIsNull(value(field));
}

QString AQuery::AsString(const QString& field) const
{
    return valueText(value(field));
}

qint64 AQuery::AsInteger(const QString& field) const
{
    bool ok = true;
    const qint64 n = valueInteger(value(field), &ok);
    if (!ok)
        throw Error(u"«"_s + AsString(field) + u"» عدد صحيح نيست ("_s + field + u')', m_executedSql);
    return n;
}

double AQuery::AsFloat(const QString& field) const
{
    bool ok = true;
    const double d = valueFloat(value(field), &ok);
    if (!ok)
        throw Error(u"«"_s + AsString(field) + u"» عدد نيست ("_s + field + u')', m_executedSql);
    return d;
}

qint64 AQuery::AsCurrency(const QString& field) const
{
    return AsInteger(field);
}

bool AQuery::AsBoolean(const QString& field) const
{
    return valueBool(value(field));
}

QDateTime AQuery::AsDateTime(const QString& field) const
{
    const QVariant v = value(field);
    if (valueIsNull(v))
        return {};
    return v.toDateTime();
}

void AQuery::setValue(const QString& field, const QVariant& v)
{
    if (!m_active || m_pos >= m_rows.size())
        return;
    const int i = fieldIndex(field);
    if (i < 0)
        throw Error(u"Field not found: "_s + field, m_executedSql);
    m_rows[m_pos][i] = v;
}

QVariant AQuery::fieldValue(int i) const
{
    if (!m_active || m_pos >= m_rows.size() || i < 0 || i >= m_record.count())
        return {};
    return m_rows.at(m_pos).at(i);
}

QString AQuery::Fields(int i) const
{
    return valueText(fieldValue(i));
}

void AQuery::setField(int i, const QString& text)
{
    if (i >= 0 && i < m_record.count())
        setValue(m_record.fieldName(i), text);
}

QMetaType AQuery::DataType(int i) const
{
    return m_record.field(i).metaType();
}

int AQuery::FieldSize(int i) const
{
    return m_record.field(i).length();
}

QStringList AQuery::GetTableNames() const
{
    return m_connection->database().tables(QSql::Tables);
}

int AQuery::getAccessCode()
{
    return m_connection->accessRing().getAccessCode();
}

AccessMethod AQuery::getLastAccess(int code) const
{
    return m_connection->accessRing().getLastAccess(code);
}

} // namespace db
