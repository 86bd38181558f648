#include "db/params.h"

#include <QSqlQuery>

namespace db {

using namespace Qt::StringLiterals;

QVariant Params::forBinding(const QVariant& value)
{
    // QtSql binds a null QString as NULL; here text is text, so a NOT NULL text column accepts an
    // empty box the way it always did.
    if (value.typeId() == QMetaType::QString && value.toString().isNull())
        return QVariant(QString(u""_s));
    if (value.typeId() == QMetaType::Bool)
        return QVariant(value.toBool() ? 1 : 0);
    return value;
}

QString Params::placeholder(const QString& name)
{
    return name.startsWith(u':') ? name : u':' + name;
}

void Params::setPositional(int position, const QVariant& value)
{
    while (m_positional.size() <= position)
        m_positional.append(QVariant());
    m_positional[position] = value;
}

void Params::clear()
{
    m_positional.clear();
    m_named.clear();
}

void Params::applyTo(QSqlQuery& query) const
{
    for (qsizetype i = 0; i < m_positional.size(); ++i)
        query.bindValue(int(i), forBinding(m_positional.at(i)));
    for (auto it = m_named.cbegin(); it != m_named.cend(); ++it)
        query.bindValue(placeholder(it.key()), forBinding(it.value()));
}

} // namespace db
