/*
 * Creates, lists, opens, copies, drops and renames company databases on a PostgreSQL server; each
 * company lives in its own database, named after the catalog database plus "_" and the company
 * name. Catalogue changes run over a connection to the server's "postgres" database, opened afresh
 * for each call, because the server will not drop or rename a database from a session connected to
 * it. Changes that could be left half done go through side names. A company is built under
 * "__building" and renamed in only when complete, and dropped by first renaming it to
 * "__deleting". Two databases trade names in one transaction.
 */
#include "db/postgres_engine.h"

#include "db/query_routines.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/postgres_functions.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// The server's limit on a database name.
constexpr int MaxDatabaseName = 63;

// Runs one statement without parameters; any failure becomes an Error that carries the statement's
// text.
void run(const Connection& connection, const QString& sql)
{
    QSqlQuery q(connection.database());
    if (!q.exec(sql))
        throw Error::fromEngine(q.lastError(), sql);
}

// Binds the values to "?" placeholders by position and returns the first column of every row as
// text. The query is forward-only because the rows are read once.
QStringList column(const Connection& connection, const QString& sql, const QVariantList& values = {})
{
    QSqlQuery q(connection.database());
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error::fromEngine(q.lastError(), sql);
    for (qsizetype i = 0; i < values.size(); ++i)
        q.bindValue(int(i), values.at(i));
    if (!q.exec())
        throw Error::fromEngine(q.lastError(), sql);
    QStringList out;
    while (q.next())
        out.append(q.value(0).toString());
    return out;
}

// Backslash is escaped first, or the escapes added for % and _ would be doubled; "a_b%" becomes
// "a\_b\%", matching literally under LIKE's default backslash escape.
QString likeEscaped(const QString& text)
{
    QString out = text;
    out.replace(u'\\', u"\\\\"_s).replace(u'%', u"\\%"_s).replace(u'_', u"\\_"_s);
    return out;
}

} // namespace

PostgresEngine::PostgresEngine(ServerSettings settings) : m_settings(std::move(settings)) {}

const Dialect& PostgresEngine::dialect() const
{
    return PostgresDialect::instance();
}

std::shared_ptr<Connection> PostgresEngine::openServer() const
{
    return Connection::openPostgres(m_settings, u"postgres"_s);
}

bool PostgresEngine::databaseExists(const QString& database) const
{
    const auto server = openServer();
    return !column(*server, u"SELECT datname FROM pg_database WHERE datname = ?"_s, QVariantList{database})
                .isEmpty();
}

qint64 PostgresEngine::sessionCount(const QString& database) const
{
    const auto server = openServer();
    // count(*) always yields one row; the asking session is connected to "postgres", so it is not
    // counted against the database.
    return column(*server, u"SELECT count(*) FROM pg_stat_activity WHERE datname = ?"_s,
                  QVariantList{database})
        .value(0)
        .toLongLong();
}

QString PostgresEngine::companyDatabase(const QString& dbName) const
{
    // Catalog "books" and company "Shop1" give "books_Shop1".
    return m_settings.database + u'_' + dbName;
}

void PostgresEngine::requireName(const QString& dbName) const
{
    // Counts UTF-8 bytes, as the server's 63-byte limit does. It keeps 10 bytes spare, the length
    // of the "__building" and "__deleting" suffixes this class appends.
    if (!isValidDbName(dbName) || companyDatabase(dbName).toUtf8().size() + 10 > MaxDatabaseName)
        throw Error(u"نام دفتر نادرست است: "_s + dbName);
}

bool PostgresEngine::catalogExists() const
{
    return databaseExists(m_settings.database);
}

std::shared_ptr<Connection> PostgresEngine::openCatalog() const
{
    // Support statements run only when the catalog is first created here; an existing catalog is
    // opened as it is.
    if (!catalogExists()) {
        createEmptyDatabase(m_settings.database);
        const auto catalog = Connection::openPostgres(m_settings, m_settings.database);
        for (const QString& sql : postgresSupportStatements())
            run(*catalog, sql);
        return catalog;
    }
    return Connection::openPostgres(m_settings, m_settings.database);
}

QString PostgresEngine::discardCatalog() const
{
    if (!catalogExists())
        return {};
    // Moves an existing catalog aside under a timestamped name and returns that name, so the next
    // openCatalog builds a fresh one. It returns "" when there is no catalog.
    const QString aside =
        m_settings.database + u"_unreadable_"_s + QDateTime::currentDateTime().toString(u"yyyyMMddhhmmss"_s);
    renameDatabase(m_settings.database, aside);
    return aside;
}

QStringList PostgresEngine::companyNames() const
{
    const auto server = openServer();
    const QString prefix = m_settings.database + u'_';
    QStringList names;
    for (const QString& datname :
         column(*server, u"SELECT datname FROM pg_database WHERE datname LIKE ? ORDER BY lower(datname)"_s,
                QVariantList{QVariant(likeEscaped(prefix) + u"%"_s)})) {
        // The prefix is escaped, so its "_" matches only an underscore. Only the names
        // isValidDbName accepts after the prefix is cut off are listed, so other databases sharing
        // the prefix stay out of the list.
        const QString name = datname.mid(prefix.size());
        if (isValidDbName(name))
            names.append(name);
    }
    return names;
}

bool PostgresEngine::companyExists(const QString& dbName) const
{
    // An invalid name answers false without asking the server.
    return isValidDbName(dbName) && databaseExists(companyDatabase(dbName));
}

std::shared_ptr<Connection> PostgresEngine::openCompany(const QString& dbName) const
{
    requireName(dbName);
    if (!companyExists(dbName))
        throw Error(u"دفتر «"_s + dbName + u"» پيدا نشد."_s);
    return Connection::openPostgres(m_settings, companyDatabase(dbName));
}

void PostgresEngine::createCompany(const QString& dbName,
                                   const std::function<void(const Books&)>& build) const
{
    requireName(dbName);
    if (companyExists(dbName))
        throw Error(u"دفتر «"_s + dbName + u"» از قبل وجود دارد."_s);

    // Built under a name no list shows, and renamed into place only when complete.
    const QString building = companyDatabase(dbName) + u"__building"_s;
    // Drops any leftover from an earlier failed attempt, so the create cannot collide with it.
    dropDatabase(building);
    createEmptyDatabase(building);
    try {
        {
            // The inner block ends this connection before the rename, which the server refuses
            // while a session is on the database.
            const auto connection = Connection::openPostgres(m_settings, building);
            for (const QString& sql : postgresSupportStatements())
                run(*connection, sql);
            const Books books(connection);
            build(books);
            refreshStatistics(books);
        }
        renameDatabase(building, companyDatabase(dbName));
    } catch (...) {
        // A failure to drop is swallowed so that the original exception is the one that
        // propagates.
        try {
            dropDatabase(building);
        } catch (const Error&) {
            // The half-built database keeps a name no list shows; the next attempt drops it.
        }
        throw;
    }
}

void PostgresEngine::copyCompany(const QString& fromDatabase, const QString& dbName) const
{
    requireName(dbName);
    const auto server = openServer();
    // The server copies the source database as a template, which it allows only while no other
    // session is connected to the source. It refuses a target name that already exists.
    run(*server, u"CREATE DATABASE "_s + Dialect::quoteName(companyDatabase(dbName)) + u" TEMPLATE "_s +
                     Dialect::quoteName(fromDatabase) + u" STRATEGY FILE_COPY"_s);
}

void PostgresEngine::dropCompany(const QString& dbName, const std::function<void()>& whileDetached) const
{
    requireName(dbName);
    const QString database = companyDatabase(dbName);
    const QString aside = database + u"__deleting"_s;
    const bool present = databaseExists(database);
    if (present) {
        // A stale "__deleting" database is dropped first, or the rename would collide with it.
        // While whileDetached runs, the company no longer appears under its own name. If the
        // callback throws, the company is renamed back and nothing is lost.
        dropDatabase(aside);
        renameDatabase(database, aside);
    }
    try {
        whileDetached();
    } catch (...) {
        if (present)
            renameDatabase(aside, database);
        throw;
    }
    if (present)
        dropDatabase(aside);
}

void PostgresEngine::createEmptyDatabase(const QString& database) const
{
    // Text as the file engine has it, whatever the server's own locale: ordered and compared by
    // character code (a name list sorts as in the file, "<" and ">" on text agree), and lower()
    // and ILIKE fold Latin letters only, as the file's NOCASE and LIKE do. A prefix search
    // ("like '30%'") can then be answered from a plain index.
    const auto server = openServer();
    // template0 is required because the encoding and locale may differ from those of the server's
    // default template.
    run(*server, u"CREATE DATABASE "_s + Dialect::quoteName(database) +
                     u" ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0"_s);
}

void PostgresEngine::dropDatabase(const QString& database) const
{
    const auto server = openServer();
    // A missing database is no error, and FORCE ends any sessions still connected so the drop is
    // not refused.
    run(*server, u"DROP DATABASE IF EXISTS "_s + Dialect::quoteName(database) + u" WITH (FORCE)"_s);
}

void PostgresEngine::renameDatabase(const QString& from, const QString& to) const
{
    const auto server = openServer();
    run(*server, u"ALTER DATABASE "_s + Dialect::quoteName(from) + u" RENAME TO "_s + Dialect::quoteName(to));
}

void PostgresEngine::swapDatabase(const QString& database, const QString& aside,
                                  const QString& replacement) const
{
    // Renames are catalogue changes the server makes in a transaction: both happen, or neither.
    const auto server = openServer();
    // If either rename fails, both are undone; the ROLLBACK's own result is ignored so the
    // rename's error is the one thrown.
    run(*server, u"BEGIN"_s);
    try {
        run(*server, u"ALTER DATABASE "_s + Dialect::quoteName(database) + u" RENAME TO "_s +
                         Dialect::quoteName(aside));
        run(*server, u"ALTER DATABASE "_s + Dialect::quoteName(replacement) + u" RENAME TO "_s +
                         Dialect::quoteName(database));
        run(*server, u"COMMIT"_s);
    } catch (...) {
        QSqlQuery(server->database()).exec(u"ROLLBACK"_s);
        throw;
    }
}

} // namespace db
