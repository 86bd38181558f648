#pragma once

#include "db/access_ring.h"

#include <QSqlDatabase>
#include <QString>

#include <memory>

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

    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    const QString& path() const { return m_path; }

    // A restore replaces the file under an open connection: close() lets go of the file (every
    // copy of the Books sharing this connection then fails its statements), reopen() opens the
    // file now at the path with the engine's settings again. Only the thread that opened the
    // connection may call them, and never inside a transaction. reopen() throws db::Error.
    void close();
    void reopen();
    bool isOpen() const;
    const Dialect& dialect() const { return *m_dialect; }
    AccessRing& accessRing() { return m_ring; }

    // Nesting depth of db::Transaction on this connection (0 outside any transaction).
    int transactionDepth() const { return m_transactionDepth; }
    void setTransactionDepth(int depth) { m_transactionDepth = depth; }

private:
    Connection(QString name, QString path, const Dialect* dialect);

    QString m_name;
    QString m_path;
    const Dialect* m_dialect;
    AccessRing m_ring;
    int m_transactionDepth = 0;
};

} // namespace db
