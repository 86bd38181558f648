#pragma once

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <initializer_list>

class QSqlQuery;

namespace db {

// Values for a statement's placeholders: positional ("?", in order) or named (":acc" → value).
//   ScalarInt(books, u"select count(*) from t where AccNo = ? and Tarikh <= ?"_s, {acc, date});
//   ExecSQL(books, sql, QVariantMap{{u":acc"_s, acc}});
// A QString always binds as text (an empty one as ''), a default QVariant() as NULL.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<QVariant> positional) : m_positional(positional) {}
    Params(const QVariantList& positional) : m_positional(positional) {}
    Params(const QVariantMap& named) : m_named(named) {}

    bool isEmpty() const { return m_positional.isEmpty() && m_named.isEmpty(); }
    const QVariantList& positional() const { return m_positional; }
    const QVariantMap& named() const { return m_named; }

    void setPositional(int position, const QVariant& value);
    void append(const QVariant& value) { m_positional.append(value); }
    void setNamed(const QString& name, const QVariant& value) { m_named.insert(placeholder(name), value); }
    void clear();

    void applyTo(QSqlQuery& query) const;
    // The value as it is handed to the engine (null QString → '').
    static QVariant forBinding(const QVariant& value);
    // ":name" for "name" or ":name".
    static QString placeholder(const QString& name);

private:
    QVariantList m_positional;
    QVariantMap m_named;
};

} // namespace db
