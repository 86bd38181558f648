/*
 * Names and values sit in two parallel lists that only append fills, always together, so position
 * i of one always matches position i of the other.
 */
#include "db/record.h"

namespace db {

void Record::append(const QString& name, const QVariant& value)
{
    m_names.append(name);
    m_values.append(value);
}

int Record::indexOf(const QString& name) const
{
    // The scan is linear, and with duplicate names the first one wins.
    for (int i = 0; i < m_names.size(); ++i)
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant Record::value(const QString& name) const
{
    const int i = indexOf(name);
    return i < 0 ? QVariant() : m_values.at(i);
}

} // namespace db
