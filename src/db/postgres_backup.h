#pragma once

#include "db/company_restore.h"

#include <QString>

namespace db {

class PostgresEngine;
struct ServerSettings;

// Backup and restore of a company on a PostgreSQL server, with pg_dump and pg_restore in their
// custom format (pg_dump -Fc), held to the same rules as the file engine's: a backup is written
// under a temporary name, checked (an archive pg_restore reads, holding a company's tables) and
// only then renamed into place; a restore checks the archive first, restores it into a database
// of its own, checks that, and only then swaps it in by renaming, keeping the previous company
// as "<database>_before_restore_<date>_<time>". Any failure leaves the company as it was. Both
// throw db::Error with a Persian message.
struct ServerBackup {
    QString file;
    qint64 bytes = 0;
    int tables = 0; // the company tables the archive holds
};

ServerBackup writeServerBackup(const PostgresEngine& engine, const QString& dbName, const QString& target);
// The same of the server's database `database` (a company's, as its connection names it).
ServerBackup writeServerDatabaseBackup(const ServerSettings& server, const QString& database,
                                       const QString& target);
RestoreOutcome restoreServerCompany(const PostgresEngine& engine, const QString& dbName,
                                    const QString& backupFile, const RestoreOptions& options);

// The tables an archive holds, by name (lower case); throws db::Error when it is not one.
QStringList archiveTables(const ServerSettings& server, const QString& file);
// An archive of a company's books, or db::Error with a Persian message.
ServerBackup checkServerBackup(const PostgresEngine& engine, const QString& file);

} // namespace db
