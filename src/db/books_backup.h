#pragma once

#include "db/backup_kinds.h"

namespace db {

class Books;

// A checked backup of the open books into `target`, whichever engine holds them: the file
// engine's online copy (a company file), or the server's pg_dump archive of the company's
// database. Either is written under a temporary name, checked, then renamed into place. Throws
// db::Error with a Persian message; a file that was at `target` before is then still there.
BackupOutcome writeBooksBackup(const Books& books, const QString& target, const CopyProgress& progress = {});

} // namespace db
