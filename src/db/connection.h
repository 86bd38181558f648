#pragma once

#include "db/access_ring.h"
#include "db/server_settings.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSqlError;

namespace db {

class Dialect;

// One open database: a QSqlDatabase of its own (unique connection name), the change-flag ring and
// the transaction depth of that connection. Every open gets the engine's settings and the SQL
// functions. A connection belongs to the thread that opened it; a worker opens its own.
class Connection {
public:
    enum class Mode { OpenExisting, CreateIfMissing };

    // Opens the SQLite file at `path`. Throws db::Error with the engine's text when the file is
    // missing (OpenExisting) or is not a readable database.
    static std::shared_ptr<Connection> openSqlite(const QString& path, Mode mode = Mode::OpenExisting);
    // Opens the database `database` of a PostgreSQL server. Throws db::Error when the server
    // cannot be reached or the database does not exist.
    static std::shared_ptr<Connection> openPostgres(const ServerSettings& server, const QString& database);

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    // The file of a SQLite database; the database's name on a server.
    const QString& path() const { return m_path; }
    bool isServer() const { return m_server; }
    // Opens another connection to the same database with the same settings, on the thread that
    // calls it: how a worker thread gets a connection of its own. Throws as the opens above do.
    std::function<std::shared_ptr<Connection>()> opener() const;
    // The server a server's connection was opened on (its backups are taken there); not set on
    // the file engine.
    const ServerSettings& serverSettings() const { return m_serverSettings; }

    // A restore replaces the file under an open connection: close() lets go of the file (every
    // copy of the Books sharing this connection then fails its statements), reopen() opens the
    // file now at the path with the engine's settings again. Only the thread that opened the
    // connection may call them, and never inside a transaction. reopen() throws db::Error.
    void close();
    void reopen();
    // A server connection found broken: closed at once, even inside a transaction (the server
    // has already rolled that back), so the next statement outside one opens it again.
    void drop();
    bool isOpen() const;
    const Dialect& dialect() const { return *m_dialect; }
    AccessRing& accessRing() { return m_ring; }

    // Nesting depth of db::Transaction on this connection (0 outside any transaction).
    int transactionDepth() const { return m_transactionDepth; }
    void setTransactionDepth(int depth) { m_transactionDepth = depth; }

    // After a refused statement a server refuses everything else of the transaction until it is
    // rolled back, the freeing of a prepared statement too. A statement let go of then is kept
    // here (release) and freed when the transaction, or its savepoint, is rolled back
    // (rolledBack).
    void noteRefused();
    void release(std::optional<QSqlQuery>& statement);
    void rolledBack();

    // A server prepares a statement in a round trip of its own and frees it in another. The
    // statements of a server's connection are therefore kept prepared after use (the most recent
    // ones) and taken again for the same text: a statement run again costs one round trip.
    // Who reads a statement: AQuery (its text may get a RETURNING) or PreparedStatement.
    enum class StatementUse { Query, Positional };
    struct KeptStatement {
        StatementUse use;
        QString sql; // as its reader was given it
        QString executedSql;
        QString returningIdentity;
        std::optional<QSqlQuery> query;
    };
    // The idle statement kept for `sql`, if there is one; it is the caller's until kept again.
    std::optional<KeptStatement> takePrepared(StatementUse use, const QString& sql);
    // A statement just prepared on this connection as it is open now.
    void notePrepared(const QSqlQuery& statement);
    // Gives a statement back to be run again; one prepared before the connection was last opened
    // (the server forgot it then), or any on the file engine, is let go of instead.
    void keepPrepared(KeptStatement statement);
    // Lets go of every kept statement: the connection closes, or a table may have changed.
    void forgetPrepared();

private:
    Connection(QString name, QString path, const Dialect* dialect);

    QString m_name;
    QString m_path;
    const Dialect* m_dialect;
    AccessRing m_ring;
    int m_transactionDepth = 0;
    bool m_refusedInTransaction = false;
    QList<QSqlQuery> m_kept;         // statements to free once the refused transaction is rolled back
    QList<KeptStatement> m_idle;     // prepared statements to use again, the most recently used last
    QSet<const void*> m_preparedNow; // statements prepared since the connection was last opened
    bool m_server = false;
    ServerSettings m_serverSettings; // of a server connection
};

} // namespace db
