/*
 * Lets tests read and change a company's backups, and what a restore kept aside, on either engine,
 * chosen by whether temp has a server. Under SQLite the backup file is opened directly. On a
 * server, the archive is first restored as a company of its own named "ProbeN", and that company
 * is opened or changed. changeBackup then writes the changed probe back over the file and drops
 * the probe database. keptAside and storedCompany likewise pick between the companies folder or
 * file and queries on the server.
 */
#include "support/backup_probe.h"

#include "db/connection.h"
#include "db/postgres_backup.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "support/company_snapshot.h"
#include "support/temp_books.h"

#include <QAtomicInteger>
#include <QDir>
#include <QFile>

namespace testsupport {

using namespace Qt::StringLiterals;

namespace {

// The archive restored on the server as a company of its own; its name.
QString restoredProbe(const db::PostgresEngine& server, const QString& file)
{
    // The static atomic counter gives each restore in the process its own name (Probe1, Probe2,
    // …), so restores never collide.
    static QAtomicInteger<int> counter;
    const QString probe = u"Probe"_s + QString::number(++counter);
    db::restoreServerCompany(server, probe, file, {});
    return probe;
}

} // namespace

db::Books openBackup(const TempBooks& temp, const QString& file)
{
    const db::PostgresEngine* server = temp.server();
    if (!server)
        return db::Books(db::Connection::openSqlite(file));
    return db::Books(server->openCompany(restoredProbe(*server, file)));
}

void changeBackup(const TempBooks& temp, const QString& file, const QStringList& statements)
{
    const db::PostgresEngine* server = temp.server();
    // Under SQLite, probe stays empty and the statements run on the file itself.
    const QString probe = server ? restoredProbe(*server, file) : QString();
    {
        // This scope closes the books before the probe is written back to the file and dropped.
        const db::Books books(server ? server->openCompany(probe) : db::Connection::openSqlite(file));
        for (const QString& sql : statements)
            db::ExecSQL(books, sql);
    }
    if (server) {
        db::writeServerBackup(*server, probe, file);
        server->dropDatabase(server->companyDatabase(probe));
    }
}

QStringList companyDatabases(const TempBooks& temp)
{
    QStringList names;
    // starts_with matches the company's own database and every database whose name extends it,
    // sorted by name.
    db::AQuery q = db::OpenQuery(
        temp.reopen(), u"select datname from pg_database where starts_with(datname, ?) order by datname"_s,
        {temp.server()->companyDatabase(temp.dbName())});
    for (; !q.Eof(); q.Next())
        names.append(q.AsString(u"datname"_s));
    return names;
}

QStringList keptAside(const TempBooks& temp)
{
    if (!temp.server())
        return QDir(temp.engine().companiesFolder()).entryList({temp.dbName() + u".before-restore-*"_s});
    return companyDatabases(temp).filter(u"_before_restore_"_s);
}

db::Books openKeptAside(const TempBooks& temp, const QString& name)
{
    if (const db::PostgresEngine* server = temp.server())
        return db::Books(db::Connection::openPostgres(server->settings(), name));
    return db::Books(db::Connection::openSqlite(QDir(temp.engine().companiesFolder()).filePath(name)));
}

QStringList storedCompany(const TempBooks& temp)
{
    if (temp.server())
        return companySnapshot(temp.reopen());
    // Under SQLite, the connection is closed so the file's bytes can be read whole. It is reopened
    // only if it was open before. The bytes come back as one base64 string, so two snapshots are
    // equal only when the files are identical.
    db::Connection& connection = temp.books().connection();
    const bool wasOpen = connection.isOpen();
    connection.close();
    QFile file(temp.companyFile());
    const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    if (wasOpen)
        connection.reopen();
    return {QString::fromLatin1(bytes.toBase64())};
}

} // namespace testsupport
