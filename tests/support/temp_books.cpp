/*
 * Gives each test a fresh copy of a company's books. Each year's company is built once per test
 * program: as a file in a temporary folder, or as a database on the test Postgres server when
 * KELVARAN_TEST_POSTGRES is set. Every `TempBooks` then copies that template. `reopen` opens a
 * second connection to the same books, and `BookLock` uses it to hold a write transaction that the
 * test's own connection meets.
 */
#include "support/temp_books.h"

#include "db/company_database.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/query_routines.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>

#include <stdexcept>

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

// One built company per year for the whole test program; each TempBooks copies it.
QString templateFile(const QString& year)
{
    // Static, so the folder and the built templates outlive every TempBooks and are shared by all
    // of them.
    static QTemporaryDir folder;
    static QHash<QString, QString> built;
    const auto it = built.constFind(year);
    if (it != built.cend())
        return *it;
    const db::SqliteEngine engine(folder.path() + u"/"_s + year);
    engine.createCompany(u"Kelvaran1"_s, [&](const db::Books& b) { db::buildCompany(b, {year, {}, year}); });
    const QString path = engine.companyPath(u"Kelvaran1"_s);
    built.insert(year, path);
    return path;
}

// A name of this test program's own on the server: test programs run side by side there.
QString serverName(const QString& what)
{
    // For example "kt4711_y1403" for a template or "kt4711_3" for a TempBooks, with the pid
    // keeping parallel test programs apart.
    return u"kt"_s + QString::number(QCoreApplication::applicationPid()) + u'_' + what;
}

db::ServerSettings serverFor(const QString& catalog)
{
    db::ServerSettings settings = testServer();
    settings.database = catalog;
    return settings;
}

// The server's copy of templateFile: one built company database per year, copied per TempBooks.
QString templateDatabase(const QString& year)
{
    static QHash<QString, QString> built;
    const auto it = built.constFind(year);
    if (it != built.cend())
        return *it;
    const db::PostgresEngine engine(serverFor(serverName(u"y"_s + year)));
    engine.createCompany(u"Kelvaran1"_s, [&](const db::Books& b) { db::buildCompany(b, {year, {}, year}); });
    const QString name = engine.companyDatabase(u"Kelvaran1"_s);
    built.insert(year, name);
    return name;
}

} // namespace

db::ServerSettings testServer()
{
    db::ServerSettings settings;
    const QString server = qEnvironmentVariable("KELVARAN_TEST_POSTGRES");
    if (server.isEmpty())
        return settings;
    // "db.host:5433" gives host "db.host" and port 5433. A value starting with '/' is taken whole
    // as the host, with no port, as is one whose only colon is its first character.
    const qsizetype colon = server.lastIndexOf(u':');
    settings.host = colon > 0 && !server.startsWith(u'/') ? server.left(colon) : server;
    if (colon > 0 && !server.startsWith(u'/'))
        settings.port = server.mid(colon + 1).toInt();
    settings.user = qEnvironmentVariable("PGUSER", u"kelvaran"_s);
    settings.password = qEnvironmentVariable("PGPASSWORD");
    return settings;
}

bool testsUseServer()
{
    return testServer().isSet();
}

TempBooks::TempBooks(const QString& year)
{
    if (!m_dir.isValid())
        throw std::runtime_error("no temporary folder");
    // Made on the server path too: dataFolder and companyFile are still based on this engine's
    // folder.
    m_engine = std::make_unique<db::SqliteEngine>(m_dir.path());
    if (testsUseServer()) {
        // Atomic and static: every TempBooks in the program gets its own catalog name.
        static QAtomicInteger<int> counter;
        m_server = std::make_unique<db::PostgresEngine>(serverFor(serverName(QString::number(++counter))));
        m_server->copyCompany(templateDatabase(year), dbName());
        m_books = db::Books(m_server->openCompany(dbName()), year);
        return;
    }
    QDir().mkpath(m_engine->companiesFolder());
    if (!QFile::copy(templateFile(year), companyFile()))
        throw std::runtime_error("the company database could not be copied");
    m_books = db::Books(m_engine->openCompany(dbName()), year);
}

TempBooks::~TempBooks()
{
    // The test's connection is let go before its databases are dropped.
    m_books = db::Books();
    if (!m_server)
        return;
    try {
        for (const QString& name : m_server->companyNames())
            m_server->dropDatabase(m_server->companyDatabase(name));
        // The catalog named in the settings is this instance's own, from serverName, and is
        // dropped after the companies in it.
        m_server->dropDatabase(m_server->settings().database);
    } catch (const db::Error&) {
        // The test cluster is thrown away as a whole afterwards.
    }
}

const db::Engine& TempBooks::bookEngine() const
{
    if (m_server)
        return *m_server;
    return *m_engine;
}

QString TempBooks::dbName() const
{
    return u"Kelvaran1"_s;
}

QString TempBooks::companyFile() const
{
    return m_engine->companyPath(dbName());
}

db::Books TempBooks::reopen() const
{
    // A separate connection to the same company and year, standing in for another workstation.
    return db::Books(bookEngine().openCompany(dbName()), m_books.yearSuffix());
}

QStringList TempBooks::cliArguments() const
{
    QStringList arguments{u"--data-dir"_s, dataFolder()};
    if (m_server) {
        const db::ServerSettings& s = m_server->settings();
        // For example "kelvaran@localhost:5432/kt4711_3".
        arguments << u"--server"_s
                  << s.user + u'@' + s.host + u':' + QString::number(s.port) + u'/' + s.database;
    }
    return arguments;
}

BookLock::BookLock(const TempBooks& temp) : m_other(temp.reopen())
{
    // The write transaction is begun on the second connection, so the test's own connection finds
    // the books locked.
    const db::Dialect& dialect = m_other.connection().dialect();
    for (const QString& sql : dialect.beginWrite())
        db::ExecSQL(m_other, sql);
    // A short lock wait on the test's connection makes its store fail soon rather than wait for
    // the other connection.
    db::ExecSQL(temp.books(), dialect.lockWait(50));
}

BookLock::~BookLock()
{
    release();
}

void BookLock::release()
{
    // Rolling back ends the other connection's transaction and frees the books. m_held is cleared,
    // so a later call, such as the one in the destructor, sends nothing.
    if (m_held)
        db::ExecSQL(m_other, QStringLiteral("ROLLBACK"));
    m_held = false;
}

} // namespace testsupport
