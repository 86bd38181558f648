/*
 * Nests transactions on a connection by depth. The outermost Transaction issues the dialect's
 * begin statements and then COMMIT or ROLLBACK, and each inner one uses a savepoint named for its
 * depth. The connection's depth counter is raised only once the begin succeeds and is lowered on
 * commit or rollback, so commits must come innermost first.
 */
#include "db/transaction.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/engine_fault.h"
#include "db/error.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

using namespace Qt::StringLiterals;

namespace {

void run(Connection& connection, const QString& sql)
{
    QSqlQuery q(connection.database());
    if (!q.exec(sql)) {
        // Only a lost server connection is dropped; the error is rethrown either way.
        const Error refused = Error::fromEngine(q.lastError(), sql);
        // A server's dropped connection is opened again for the next transaction.
        if (connection.isServer() && IsConnectionLost(refused.code()))
            connection.drop();
        throw refused;
    }
}

QString savepoint(int depth)
{
    return u"kelvaran_sp"_s + QString::number(depth);
}

} // namespace

Transaction::Transaction(const Books& books) : Transaction(books.connection()) {}

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_depth(connection.transactionDepth() + 1)
{
    if (m_depth == 1) {
        if (m_connection.isServer() && !m_connection.isOpen())
            m_connection.reopen();
        // The first statement opens the transaction. If any later one fails, the transaction is
        // rolled back and the error rethrown, leaving the depth unchanged.
        const QStringList begin = m_connection.dialect().beginWrite();
        run(m_connection, begin.first());
        try {
            for (qsizetype i = 1; i < begin.size(); ++i)
                run(m_connection, begin.at(i));
        } catch (const Error&) {
            try {
                run(m_connection, u"ROLLBACK"_s);
            } catch (const Error&) {
                // The connection is gone; the server ended the transaction itself.
            }
            throw;
        }
    } else {
        run(m_connection, u"SAVEPOINT "_s + savepoint(m_depth));
    }
    m_connection.setTransactionDepth(m_depth);
}

Transaction::~Transaction()
{
    // A committed or rolled-back transaction leaves nothing to undo.
    if (!m_active)
        return;
    try {
        rollback();
    } catch (const Error&) {
        // Nothing more can be done here; the engine drops an unfinished transaction itself.
        m_connection.setTransactionDepth(m_depth - 1);
    }
}

void Transaction::commit()
{
    if (!m_active)
        throw Error(u"Transaction already finished"_s);
    // An inner transaction that is still open makes this outer commit throw.
    if (m_connection.transactionDepth() != m_depth)
        throw Error(u"Transaction finished out of order"_s);
    // A failed COMMIT leaves the transaction open; the destructor then rolls it back.
    run(m_connection, m_depth == 1 ? u"COMMIT"_s : u"RELEASE "_s + savepoint(m_depth));
    m_active = false;
    m_connection.setTransactionDepth(m_depth - 1);
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    // The transaction is marked finished and the depth lowered before any statement runs, so a
    // failing rollback is not retried. ROLLBACK TO keeps the savepoint, hence the RELEASE that
    // follows.
    m_active = false;
    m_connection.setTransactionDepth(m_depth - 1);
    if (m_depth == 1) {
        run(m_connection, u"ROLLBACK"_s);
    } else {
        run(m_connection, u"ROLLBACK TO "_s + savepoint(m_depth));
        run(m_connection, u"RELEASE "_s + savepoint(m_depth));
    }
    m_connection.rolledBack();
}

} // namespace db
