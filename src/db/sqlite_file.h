#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct sqlite3;
class QSqlDatabase;

namespace db {

// The engine's own handle of an open QSqlDatabase; nullptr for another driver or a closed one.
sqlite3* nativeHandle(const QSqlDatabase& database);

// A database file opened straight through the engine, without the program's settings: backups
// being written or checked, files the user picked. A read-only one is never written to.
class SqliteFile {
public:
    enum class Access { ReadOnly, ReadWriteCreate };

    // Throws db::Error when the engine cannot open the path at all.
    SqliteFile(const QString& path, Access access);
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return m_db; }
    const QString& path() const { return m_path; }

    // Runs statements without results; throws db::Error with the engine's text.
    void exec(const QString& sql) const;
    // The first column of every row as text; throws db::Error with the engine's text.
    QStringList column(const QString& sql) const;
    // The first column of the first row ("" when there is none).
    QString scalar(const QString& sql) const;
    // Closes now (a file must be closed before it is renamed); the destructor then does nothing.
    void close();

private:
    sqlite3* m_db = nullptr;
    QString m_path;
};

// True when the file begins with the engine's header ("SQLite format 3").
bool hasSqliteHeader(const QString& path);

// Copies the database of `source` into `target` with the engine's online backup, `pagesPerStep`
// pages at a time, calling `progress(pagesDone, pagesTotal)` after each step. The caller keeps a
// read transaction open on `source` when the copy must be one moment of a database in use.
void copyDatabase(sqlite3* source, sqlite3* target, int pagesPerStep,
                  const std::function<void(int, int)>& progress);

// The companion files the engine keeps beside a database ("-wal", "-shm", "-journal").
QStringList companionFiles(const QString& path);
// Removes a database file and its companions; true when none of them is left.
bool removeDatabaseFile(const QString& path);
// Flushes a folder's entries (a rename in it) to the disk.
void syncFolder(const QString& folder);

} // namespace db
