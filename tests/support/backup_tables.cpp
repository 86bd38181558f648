/*
 * Lists a backup's tables, sorted. On a server, the archive's stored table names are mapped to
 * their declared spelling. Under SQLite, the file is opened read-only, names are read from
 * sqlite_master, and SQLite's own "sqlite_" tables are dropped.
 */
#include "support/backup_tables.h"

#include "db/postgres_backup.h"
#include "db/schema/schema.h"
#include "db/sqlite_file.h"
#include "support/temp_books.h"

#include <algorithm>

namespace testsupport {

using namespace Qt::StringLiterals;

QStringList backupTables(const QString& file)
{
    QStringList tables;
    if (testsUseServer()) {
        for (const QString& stored : db::archiveTables(testServer(), file))
            tables.append(db::schema::storedNameAsDeclared(stored));
    } else {
        const db::SqliteFile copy(file, db::SqliteFile::Access::ReadOnly);
        tables = copy.column(u"select name from sqlite_master where type = 'table'"_s);
        tables.removeIf([](const QString& name) { return name.startsWith(u"sqlite_"_s); });
    }
    std::sort(tables.begin(), tables.end());
    return tables;
}

} // namespace testsupport
