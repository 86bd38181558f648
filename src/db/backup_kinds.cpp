/*
 * Names and writes the program's backups of a company. BackupSource decides how a backup is
 * written: as a company-file copy that reports progress as it goes, or as a server archive whose
 * progress is reported once, at the end. BackupPlaces builds every folder and file name from the
 * data folder and a working date laid out as YYYY/MM/DD. Each take… function picks a name and
 * writes the backup. The daily and new-year kinds keep a file that is already there, and the daily
 * kind also reports which older files it removed.
 */
#include "db/backup_kinds.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/postgres_backup.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>

#include <functional>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Only outcomes built here have written set; an outcome for a kept file leaves it false and bytes
// at zero.
BackupOutcome written(const QString& file, qint64 bytes)
{
    BackupOutcome outcome;
    outcome.written = true;
    outcome.file = file;
    outcome.bytes = bytes;
    return outcome;
}

void requireFolders(const BackupPlaces& places)
{
    if (!places.ensureFolders())
        throw Error(u"پوشه پشتيبان ساخته نشد: "_s + places.autoFolder());
}

// A backup of a name that must not be taken twice: one already there is kept.
BackupOutcome writeUnlessPresent(const QString& file, const std::function<BackupOutcome()>& write)
{
    // The callback runs only when no file of that name exists, so its folder creation and any
    // exception it throws happen only then.
    if (!QFileInfo::exists(file))
        return write();
    BackupOutcome kept;
    kept.file = file;
    return kept;
}

} // namespace

BackupSource::BackupSource(QString companyFile) : m_companyFile(std::move(companyFile)) {}

BackupSource::BackupSource(const PostgresEngine& server, QString dbName)
    : m_engine(&server), m_dbName(std::move(dbName))
{
}

// Server books keep their settings and database name; file books keep only the file path.
BackupSource::BackupSource(const Books& books)
{
    const Connection& connection = books.connection();
    if (connection.isServer()) {
        m_server = connection.serverSettings();
        m_database = connection.path();
    } else {
        m_companyFile = connection.path();
    }
}

qint64 BackupSource::write(const QString& target, const CopyProgress& progress) const
{
    // A source with neither an engine nor a database name is a company file; an engine source
    // takes priority over server settings.
    if (!m_engine && m_database.isEmpty())
        return writeBackup(m_companyFile, target, progress).bytes;
    // pg_dump tells nothing on the way: the progress is whole when the archive is.
    const qint64 bytes = m_engine ? writeServerBackup(*m_engine, m_dbName, target).bytes
                                  : writeServerDatabaseBackup(m_server, m_database, target).bytes;
    if (progress)
        progress(1, 1);
    return bytes;
}

BackupPlaces::BackupPlaces(QString dataFolder) : m_folder(std::move(dataFolder)) {}

QString BackupPlaces::localFolder() const
{
    return QDir(m_folder).filePath(u"BackUp"_s);
}

QString BackupPlaces::autoFolder() const
{
    return QDir(m_folder).filePath(u"AutoBack"_s);
}

bool BackupPlaces::ensureFolders() const
{
    return QDir().mkpath(localFolder()) && QDir().mkpath(autoFolder());
}

QString BackupPlaces::dayStamp(const QString& workingDate)
{
    // Takes characters 0–3, 5–6 and 8–9: "1403/06/12" gives "1403" + "06" + "12" = "14030612"; the
    // separators are dropped whatever they are.
    return workingDate.mid(0, 4) + workingDate.mid(5, 2) + workingDate.mid(8, 2);
}

QString BackupPlaces::localFile(const QString& workingDate) const
{
    return QDir(localFolder()).filePath(dayStamp(workingDate) + u".bak"_s);
}

QString BackupPlaces::dailyFile(const QString& workingDate) const
{
    return QDir(autoFolder()).filePath(dayStamp(workingDate) + u".abak"_s);
}

QString BackupPlaces::newYearFile(const QString& workingDate, const QTime& now) const
{
    return QDir(autoFolder())
        .filePath(u"Year"_s + dayStamp(workingDate) + now.toString(u"HHmm"_s) + u".abak"_s);
}

QString BackupPlaces::yearDeletionFile(const QString& year, const QString& workingDate,
                                       const QTime& now) const
{
    return QDir(autoFolder())
        .filePath(u"DelYear"_s + year + u'_' + dayStamp(workingDate) + now.toString(u"HHmm"_s) + u".abak"_s);
}

QStringList BackupPlaces::dailyRotation(const QString& workingDate) const
{
    const int year = workingDate.left(4).toInt();
    const QString month = workingDate.mid(5, 2);
    const QString day = workingDate.mid(8, 2);
    QStringList files;
    // For "1403/06/12": months 01–05 and 07–12, each for 1402 and 1403, give 22 names such as
    // 14020112.abak and 14030112.abak. Month 06 is skipped, so 14020612.abak survives, and
    // 14030612.abak is the day's own file.
    for (int m = 1; m <= 12; ++m) {
        const QString mm = u"%1"_s.arg(m, 2, 10, QLatin1Char('0'));
        if (mm == month)
            continue;
        for (const int y : {year - 1, year})
            files.append(QDir(autoFolder()).filePath(QString::number(y) + mm + day + u".abak"_s));
    }
    return files;
}

QString BackupPlaces::chosenFile(const QString& chosenName)
{
    // The check ignores case: "Save.BAK" stays as it is, and "Save" becomes "Save.bak".
    return chosenName.endsWith(u".bak"_s, Qt::CaseInsensitive) ? chosenName : chosenName + u".bak"_s;
}

QString backupDoneText()
{
    return u"عمليات پشتيبان گيري با موفقيت انجام شد"_s;
}

BackupOutcome takeChosenBackup(const BackupSource& company, const QString& chosenName,
                               const CopyProgress& progress)
{
    const QString file = BackupPlaces::chosenFile(chosenName);
    return written(file, company.write(file, progress));
}

BackupOutcome takeLocalBackup(const BackupSource& company, const BackupPlaces& places,
                              const QString& workingDate, const CopyProgress& progress)
{
    const QString file = places.localFile(workingDate);
    return written(file, company.write(file, progress));
}

BackupOutcome takeDailyBackup(const BackupSource& company, const BackupPlaces& places,
                              const QString& workingDate, const CopyProgress& progress)
{
    QStringList removed;
    // Names that do not exist or cannot be deleted are skipped silently; only files actually
    // deleted are reported.
    for (const QString& old : places.dailyRotation(workingDate)) {
        if (QFileInfo::exists(old) && QFile::remove(old))
            removed.append(old);
    }
    const QString file = places.dailyFile(workingDate);
    // The rotation runs first, so it prunes old files even on a day whose backup already exists.
    BackupOutcome outcome =
        writeUnlessPresent(file, [&] { return written(file, company.write(file, progress)); });
    outcome.removed = removed;
    return outcome;
}

BackupOutcome takeNewYearBackup(const BackupSource& company, const BackupPlaces& places,
                                const QString& workingDate, const QTime& now, const CopyProgress& progress)
{
    const QString file = places.newYearFile(workingDate, now);
    return writeUnlessPresent(file, [&] {
        // Folders are made only when a write will happen; failing to make one throws before any
        // copy starts.
        requireFolders(places);
        return written(file, company.write(file, progress));
    });
}

BackupOutcome takeYearDeletionBackup(const BackupSource& company, const BackupPlaces& places,
                                     const QString& year, const QString& workingDate, const QTime& now,
                                     const CopyProgress& progress)
{
    // There is no presence check here, so a file with the same minute's name is replaced by
    // write().
    requireFolders(places);
    const QString file = places.yearDeletionFile(year, workingDate, now);
    return written(file, company.write(file, progress));
}

} // namespace db
