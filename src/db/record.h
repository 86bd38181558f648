#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace db {

// One row as plain values: its field names in order with their values. Names are matched without
// regard to case, as the query layer matches them. What a service hands to a screen instead of an
// open query.
class Record {
public:
    void append(const QString& name, const QVariant& value);

    int count() const { return int(m_names.size()); }
    bool isEmpty() const { return m_names.isEmpty(); }
    const QStringList& names() const { return m_names; }
    QString name(int i) const { return m_names.at(i); }
    QVariant value(int i) const { return m_values.at(i); }

    int indexOf(const QString& name) const; // -1 when there is no such field
    bool contains(const QString& name) const { return indexOf(name) >= 0; }
    // The value of a field; null when the record has no such field.
    QVariant value(const QString& name) const;
    bool isNull(const QString& name) const { return value(name).isNull(); }
    QString text(const QString& name) const { return value(name).toString(); }
    qint64 integer(const QString& name) const { return value(name).toLongLong(); }

private:
    QStringList m_names;
    QVariantList m_values;
};

} // namespace db
