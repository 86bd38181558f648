#pragma once

#include "db/backup_kinds.h"
#include "db/company_restore.h"

#include <QString>

namespace db {

class PostgresEngine;
class SqliteEngine;

// Where the desktop program's backups come from and restores go to: the company files of the data
// folder, or the company databases of a PostgreSQL server when the books are on one. The backups
// are files either way, in the data folder's BackUp/ and AutoBack/ or where the user chose; on a
// server they are pg_dump archives, held to the same checks and swapped in the same way as files.
class BackupEngine {
public:
    // The files of the data folder. Not explicit: a file engine is a backup engine.
    BackupEngine(const SqliteEngine& files); // NOLINT(google-explicit-constructor)
    // `server` keeps the books when set; the data folder of `files` still holds the backups.
    BackupEngine(const SqliteEngine& files, const PostgresEngine* server);

    const QString& dataFolder() const;
    BackupPlaces places() const { return BackupPlaces(dataFolder()); }

    // The company `dbName` as the source of a backup.
    BackupSource source(const QString& dbName) const;
    // Replaces company `dbName` with the backup `backupFile` (checked first; the previous company
    // kept aside; swapped only when whole). On a server the stages also move `options.progress`,
    // as pg_restore tells nothing while it works. Throws db::Error with a Persian message.
    RestoreOutcome restore(const QString& dbName, const QString& backupFile,
                           const RestoreOptions& options) const;

private:
    const SqliteEngine* m_files;
    const PostgresEngine* m_server = nullptr;
};

} // namespace db
