/*
 * Sends backups and restores either to the data folder's company files or to a PostgreSQL server,
 * depending on whether a server was given. The data folder, and so the backup places, always come
 * from the file engine. On a server, restore wraps the caller's stage callback so that each named
 * stage also advances the progress callback.
 */
#include "db/company_backup_engine.h"

#include "db/engine.h"
#include "db/postgres_backup.h"

#include <QStringList>

namespace db {

using namespace Qt::StringLiterals;

BackupEngine::BackupEngine(const SqliteEngine& files) : m_files(&files) {}

BackupEngine::BackupEngine(const SqliteEngine& files, const PostgresEngine* server)
    : m_files(&files), m_server(server)
{
}

const QString& BackupEngine::dataFolder() const
{
    return m_files->dataFolder();
}

BackupSource BackupEngine::source(const QString& dbName) const
{
    // With a server, the source is the server database of that name; otherwise it is the path of
    // the company file.
    if (m_server)
        return BackupSource(*m_server, dbName);
    return BackupSource(m_files->companyPath(dbName));
}

RestoreOutcome BackupEngine::restore(const QString& dbName, const QString& backupFile,
                                     const RestoreOptions& options) const
{
    if (!m_server)
        return restoreCompany(*m_files, dbName, backupFile, options);
    static const QStringList stages = {u"checked"_s, u"copied"_s, u"aside"_s, u"swapped"_s, u"upgraded"_s};
    RestoreOptions staged = options;
    staged.stage = [&options](const QString& stage) {
        if (options.progress)
            options.progress(int(stages.indexOf(stage)) + 1, int(stages.size()));
        if (options.stage)
            options.stage(stage);
    };
    return restoreServerCompany(*m_server, dbName, backupFile, staged);
}

} // namespace db
