/*
 * Wraps raw SQLite handles outside the Qt driver: SqliteFile owns one opened handle and runs
 * statements or reads a column of text from it. Free functions get the native handle behind a
 * QSqlDatabase, test a file's header, copy a database with the online backup, and remove or flush
 * database files and their companions.
 */
#include "db/sqlite_file.h"

#include "db/error.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

namespace db {

using namespace Qt::StringLiterals;

namespace {

QString engineMessage(sqlite3* db)
{
    // A null handle means the engine could not even allocate one.
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : u"out of memory"_s;
}

} // namespace

sqlite3* nativeHandle(const QSqlDatabase& database)
{
    if (!database.isValid() || !database.isOpen())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // The Qt SQLite driver hands over its handle as a QVariant holding a sqlite3*; any other type
    // gives nullptr.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

SqliteFile::SqliteFile(const QString& path, Access access) : m_path(path)
{
    const int flags =
        access == Access::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, flags, nullptr);
    // A failed open can still leave a handle that must be closed, so its message is read before
    // closing.
    if (rc != SQLITE_OK) {
        const QString message = engineMessage(m_db);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw Error(message);
    }
    sqlite3_extended_result_codes(m_db, 1);
    // Waits up to five seconds for another connection's lock before reporting busy.
    sqlite3_busy_timeout(m_db, 5000);
}

SqliteFile::~SqliteFile()
{
    close();
}

void SqliteFile::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void SqliteFile::exec(const QString& sql) const
{
    char* error = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
        const QString message = error ? QString::fromUtf8(error) : engineMessage(m_db);
        sqlite3_free(error);
        throw Error(message, sql);
    }
}

QStringList SqliteFile::column(const QString& sql) const
{
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // Only the first statement in sql is prepared and run.
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK)
        throw Error(engineMessage(m_db), sql);
    QStringList values;
    int rc;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        values.append(value ? QString::fromUtf8(value, sqlite3_column_bytes(statement, 0)) : QString());
    }
    // Finalized before the result code is checked, so the statement is freed on error as well.
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        throw Error(engineMessage(m_db), sql);
    return values;
}

QString SqliteFile::scalar(const QString& sql) const
{
    const QStringList values = column(sql);
    return values.isEmpty() ? QString() : values.first();
}

bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The 16 bytes include the trailing NUL; a short or unreadable file gives false.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

void copyDatabase(sqlite3* source, sqlite3* target, int pagesPerStep,
                  const std::function<void(int, int)>& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", source, "main");
    if (!backup)
        throw Error(engineMessage(target));
    int rc;
    do {
        rc = sqlite3_backup_step(backup, pagesPerStep);
        // Example: with 100 pages in total and 60 remaining, progress gets (40, 100).
        if (progress && (rc == SQLITE_OK || rc == SQLITE_DONE)) {
            const int total = sqlite3_backup_pagecount(backup);
            progress(total - sqlite3_backup_remaining(backup), total);
        }
        // A locked source or target is retried after 20 ms; any other code ends the loop.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
            sqlite3_sleep(20);
    } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
    // The backup is finished before any error is thrown.
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE)
        throw Error(QString::fromUtf8(sqlite3_errstr(rc)));
}

QStringList companionFiles(const QString& path)
{
    return {path + u"-wal"_s, path + u"-shm"_s, path + u"-journal"_s};
}

bool removeDatabaseFile(const QString& path)
{
    bool gone = !QFileInfo::exists(path) || QFile::remove(path);
    // The remove runs before "&& gone", so every companion is still tried after an earlier
    // failure.
    for (const QString& companion : companionFiles(path))
        gone = (!QFileInfo::exists(companion) || QFile::remove(companion)) && gone;
    return gone;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace db
