#include "db/books_backup.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/postgres_backup.h"

namespace db {

BackupOutcome writeBooksBackup(const Books& books, const QString& target, const CopyProgress& progress)
{
    const Connection& connection = books.connection();
    BackupOutcome outcome;
    outcome.written = true;
    outcome.file = target;
    if (!connection.isServer()) {
        outcome.bytes = writeBackup(connection.path(), target, progress).bytes;
        return outcome;
    }
    // pg_dump tells nothing on the way: the progress is whole when the archive is.
    outcome.bytes = writeServerDatabaseBackup(connection.serverSettings(), connection.path(), target).bytes;
    if (progress)
        progress(1, 1);
    return outcome;
}

} // namespace db
