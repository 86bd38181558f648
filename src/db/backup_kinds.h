#pragma once

#include "db/company_backup.h"
#include "db/server_settings.h"

#include <QString>
#include <QStringList>

class QTime;

namespace db {

class Books;
class PostgresEngine;

// The company a backup is taken of: a company file of the file engine, or a company database on a
// PostgreSQL server (written as a pg_dump archive). Either way the backup goes to a temporary
// name, is checked, and only then takes its own name. Every backup the program takes goes
// through here.
class BackupSource {
public:
    // A company file. Not explicit: a file name stands for the company it holds.
    BackupSource(QString companyFile); // NOLINT(google-explicit-constructor)
    BackupSource(const PostgresEngine& server, QString dbName);
    // The company the open books are of, whichever engine holds them.
    explicit BackupSource(const Books& books);

    // Writes the backup to `target`, replacing a file of that name only when the new one is
    // sound; returns its size in bytes. Throws db::Error with a Persian message.
    qint64 write(const QString& target, const CopyProgress& progress = {}) const;

private:
    QString m_companyFile;
    const PostgresEngine* m_engine = nullptr; // with m_dbName: a company of the engine's catalog
    QString m_dbName;
    ServerSettings m_server; // with m_database: the server database the open books are in
    QString m_database;
};

// Where the program puts the backups it takes by itself: BackUp/ and AutoBack/ in the data folder,
// files named by the working date ("1403/06/12" → "14030612").
class BackupPlaces {
public:
    explicit BackupPlaces(QString dataFolder);

    QString localFolder() const; // BackUp/
    QString autoFolder() const;  // AutoBack/
    // Creates both folders; false when one of them cannot be made.
    bool ensureFolders() const;

    static QString dayStamp(const QString& workingDate); // "14030612"
    QString localFile(const QString& workingDate) const; // BackUp/14030612.bak
    QString dailyFile(const QString& workingDate) const; // AutoBack/14030612.abak
    // AutoBack/Year140306120930.abak: the backup before a new fiscal year.
    QString newYearFile(const QString& workingDate, const QTime& now) const;
    // AutoBack/DelYear1402_140401100805.abak: the backup before fiscal year 1402 is deleted.
    QString yearDeletionFile(const QString& year, const QString& workingDate, const QTime& now) const;
    // The daily backups that go before the backup of `workingDate`: the same day of every other
    // month of this year and of the year before. The same day and month of last year stays.
    QStringList dailyRotation(const QString& workingDate) const;
    // The name the user chose in the save dialog, with ".bak" unless it ends with it.
    static QString chosenFile(const QString& chosenName);

private:
    QString m_folder;
};

struct BackupOutcome {
    bool written = false; // false: a backup of that name was already there
    QString file;
    qint64 bytes = 0;
    QStringList removed; // older daily backups removed by the rotation
};

// "عمليات پشتيبان گيري با موفقيت انجام شد"
QString backupDoneText();

// The kinds of backup of a company. Each throws db::Error with a Persian message when the
// backup cannot be written; a file already there is then kept.
//
// Into a file the user chose; one of that name is replaced.
BackupOutcome takeChosenBackup(const BackupSource& company, const QString& chosenName,
                               const CopyProgress& progress = {});
// Into BackUp/ under the working date; the day's earlier one is replaced.
BackupOutcome takeLocalBackup(const BackupSource& company, const BackupPlaces& places,
                              const QString& workingDate, const CopyProgress& progress = {});
// After a log-on: the rotation, then AutoBack/ under the working date unless the day has one.
BackupOutcome takeDailyBackup(const BackupSource& company, const BackupPlaces& places,
                              const QString& workingDate, const CopyProgress& progress = {});
// Before a new fiscal year is made: AutoBack/Year… unless that file exists.
BackupOutcome takeNewYearBackup(const BackupSource& company, const BackupPlaces& places,
                                const QString& workingDate, const QTime& now,
                                const CopyProgress& progress = {});
// Before fiscal year `year` is deleted: AutoBack/DelYear….
BackupOutcome takeYearDeletionBackup(const BackupSource& company, const BackupPlaces& places,
                                     const QString& year, const QString& workingDate, const QTime& now,
                                     const CopyProgress& progress = {});

} // namespace db
