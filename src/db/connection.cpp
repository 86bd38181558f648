#include "db/connection.h"

#include "db/dialect.h"
#include "db/engine_fault.h"
#include "db/error.h"
#include "db/postgres_functions.h"
#include "db/server_settings.h"
#include "db/sql_functions.h"

#include <QAtomicInteger>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// How many idle prepared statements a server's connection keeps: the statements of a screen and
// of the start-up, not every text the session ever ran.
constexpr qsizetype KeptStatementLimit = 100;

// A statement whose columns are "*" is never kept: should another workstation add a column to
// the table meanwhile, the server refuses to run the kept statement with a changed result.
bool keepable(const QString& sql)
{
    QString rest = sql;
    rest.remove(u"count(*)"_s, Qt::CaseInsensitive);
    return !rest.contains(u'*');
}

QString nextConnectionName()
{
    static QAtomicInteger<quint64> counter;
    return u"kelvaran-db-"_s + QString::number(++counter);
}

void run(QSqlDatabase& db, const QString& sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql))
        throw Error::fromEngine(q.lastError(), sql);
}

// The server's settings of a session: our functions first, a lock waited for as long as the
// file engine waits, and notices kept off the error channel; in one round trip. Statements are
// kept prepared (see Connection::keepPrepared) but planned for each run's own values, as they
// were when each run prepared its statement afresh: a plan made once for any dates would read
// a day's lines and a year's alike.
void configureServer(QSqlDatabase& db)
{
    run(db, postgresSearchPath());
    run(db, u"SELECT set_config('lock_timeout', '5000', false), "
            u"set_config('client_min_messages', 'warning', false), "
            u"set_config('plan_cache_mode', 'force_custom_plan', false)"_s);
}

// The engine's settings and the SQL functions, on every open of a connection.
void configure(QSqlDatabase& db)
{
    if (db.driverName() == u"QPSQL"_s) {
        configureServer(db);
        return;
    }
    // A file that is not a database opens without complaint; the first statement finds out.
    run(db, u"PRAGMA foreign_keys = ON"_s);
    run(db, u"PRAGMA busy_timeout = 5000"_s);
    run(db, u"PRAGMA journal_mode = WAL"_s);
    run(db, u"PRAGMA synchronous = FULL"_s);

    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* native = *static_cast<sqlite3* const*>(handle.constData());
        if (native)
            registerSqlFunctions(native);
    }
}

} // namespace

Connection::Connection(QString name, QString path, const Dialect* dialect)
    : m_name(std::move(name)), m_path(std::move(path)), m_dialect(dialect)
{
}

std::shared_ptr<Connection> Connection::openSqlite(const QString& path, Mode mode)
{
    if (mode == Mode::OpenExisting && !QFileInfo(path).isFile())
        throw Error(u"فايل بانک اطلاعاتي پيدا نشد: "_s + path);

    std::shared_ptr<Connection> connection(
        new Connection(nextConnectionName(), path, &SqliteDialect::instance()));
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, connection->m_name);
    db.setDatabaseName(path);
    if (!db.open())
        throw Error::fromEngine(db.lastError());
    configure(db);
    return connection;
}

std::shared_ptr<Connection> Connection::openPostgres(const ServerSettings& server, const QString& database)
{
    std::shared_ptr<Connection> connection(
        new Connection(nextConnectionName(), database, &PostgresDialect::instance()));
    connection->m_server = true;
    connection->m_serverSettings = server;
    QSqlDatabase db = QSqlDatabase::addDatabase(u"QPSQL"_s, connection->m_name);
    if (!db.isValid())
        throw Error(u"راه‌انداز PostgreSQL برنامه نصب نیست (libqt6sql6-psql)."_s);
    db.setHostName(server.host);
    db.setPort(server.port);
    db.setUserName(server.user);
    db.setPassword(server.password);
    db.setDatabaseName(database);
    db.setConnectOptions(u"connect_timeout=10;application_name=kelvaran"_s);
    if (!db.open()) {
        const Error refused = Error::fromEngine(db.lastError());
        // Never reached: said as such (not as a store that was lost), and told apart from a
        // refused user or a missing database by its code.
        if (refused.code() == 0 || IsConnectionLost(refused.code()))
            throw Error::fromEngine(ServerNotReached, refused.engineText());
        throw refused;
    }
    configure(db);
    return connection;
}

std::function<std::shared_ptr<Connection>()> Connection::opener() const
{
    if (m_server)
        return [server = m_serverSettings, database = m_path] { return openPostgres(server, database); };
    return [path = m_path] { return openSqlite(path); };
}

void Connection::close()
{
    if (m_transactionDepth > 0)
        throw Error(u"Connection closed inside a transaction: "_s + m_path);
    forgetPrepared();
    QSqlDatabase db = database();
    if (db.isValid())
        db.close();
}

void Connection::drop()
{
    forgetPrepared();
    QSqlDatabase db = database();
    if (db.isValid())
        db.close();
    rolledBack(); // by the server, with the session
}

void Connection::reopen()
{
    QSqlDatabase db = database();
    if (!db.isValid())
        throw Error(u"Connection is gone: "_s + m_path);
    if (db.isOpen())
        return;
    if (!m_server && !QFileInfo(m_path).isFile())
        throw Error(u"فايل بانک اطلاعاتي پيدا نشد: "_s + m_path);
    if (!db.open())
        throw Error::fromEngine(db.lastError());
    try {
        configure(db);
    } catch (...) {
        db.close();
        throw;
    }
}

void Connection::noteRefused()
{
    if (m_server && m_transactionDepth > 0)
        m_refusedInTransaction = true;
}

void Connection::release(std::optional<QSqlQuery>& statement)
{
    if (statement && m_refusedInTransaction)
        m_kept.append(std::move(*statement));
    statement.reset();
}

void Connection::rolledBack()
{
    m_refusedInTransaction = false;
    m_kept.clear();
}

std::optional<Connection::KeptStatement> Connection::takePrepared(StatementUse use, const QString& sql)
{
    for (qsizetype i = m_idle.size() - 1; i >= 0; --i) {
        if (m_idle.at(i).use == use && m_idle.at(i).sql == sql)
            return m_idle.takeAt(i);
    }
    return std::nullopt;
}

void Connection::notePrepared(const QSqlQuery& statement)
{
    if (m_server)
        m_preparedNow.insert(statement.result());
}

void Connection::keepPrepared(KeptStatement statement)
{
    std::optional<QSqlQuery> unused;
    if (!statement.query || !m_preparedNow.contains(statement.query->result()) || !isOpen() ||
        !keepable(statement.executedSql)) {
        unused = std::move(statement.query);
    } else {
        statement.query->finish();
        m_idle.append(std::move(statement));
        if (m_idle.size() > KeptStatementLimit)
            unused = std::move(m_idle.takeFirst().query);
    }
    if (unused)
        m_preparedNow.remove(unused->result());
    release(unused);
}

void Connection::forgetPrepared()
{
    for (KeptStatement& statement : m_idle)
        release(statement.query);
    m_idle.clear();
    m_preparedNow.clear();
}

bool Connection::isOpen() const
{
    return database().isOpen();
}

Connection::~Connection()
{
    m_idle.clear();
    m_kept.clear();
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const
{
    return QSqlDatabase::database(m_name, false);
}

} // namespace db
