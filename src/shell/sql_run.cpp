/*
 * Thin wrappers over QSqlQuery. Run prepares a statement, binds the values by position and
 * executes it, and the Scalar helpers build on Run to read a single value. Every failure becomes
 * an SqlError that carries the engine's text and the statement. Transaction begins in its
 * constructor and rolls back in its destructor unless commit() succeeded.
 */
#include "shell/sql_run.h"

#include <QSqlError>

namespace shell::sql {

SqlError::SqlError(const QString& message, const QString& statement)
    : std::runtime_error(message.toStdString()), m_message(message), m_statement(statement)
{
}

QSqlQuery Run(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    QSqlQuery q(db);
    if (!q.prepare(text))
        throw SqlError(q.lastError().text(), text);
    // Values bind to the placeholders in order: values[0] goes to the first '?', values[1] to the
    // second.
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, values.at(i));
    if (!q.exec())
        throw SqlError(q.lastError().text(), text);
    return q;
}

QVariant Scalar(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    QSqlQuery q = Run(db, text, values);
    return q.next() ? q.value(0) : QVariant();
}

QString ScalarText(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    const QVariant v = Scalar(db, text, values);
    return v.isNull() ? QString() : v.toString();
}

qint64 ScalarInt(const QSqlDatabase& db, const QString& text, const QVariantList& values)
{
    // With no row, Scalar returns an invalid QVariant, which converts to 0.
    return Scalar(db, text, values).toLongLong();
}

Transaction::Transaction(QSqlDatabase db) : m_db(std::move(db))
{
    if (!m_db.transaction())
        throw SqlError(m_db.lastError().text(), QStringLiteral("begin"));
    // This is set only after begin succeeded, so a failed constructor never rolls back. A failed
    // commit leaves it set, so the destructor still rolls back.
    m_open = true;
}

Transaction::~Transaction()
{
    if (m_open)
        m_db.rollback();
}

void Transaction::commit()
{
    if (!m_db.commit())
        throw SqlError(m_db.lastError().text(), QStringLiteral("commit"));
    m_open = false;
}

} // namespace shell::sql
