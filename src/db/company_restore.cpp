#include "db/company_restore.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/sqlite_file.h"
#include "foundation/jalali_calendar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace db {

using namespace Qt::StringLiterals;

namespace {

void report(const RestoreOptions& options, const QString& stage)
{
    // The stage callback is optional; without it no progress is reported.
    if (options.stage)
        options.stage(stage);
}

QString asideName(const SqliteEngine& engine, const QString& dbName, const QDateTime& now)
{
    const QDate day = now.date();
    // The date is Jalali with its slashes removed, so the name holds no folder separators.
    const QString date = foundation::GregorianToJalali(day.year(), day.month(), day.day()).remove(u'/');
    const QString base = dbName + u".before-restore-"_s + date + u'-' + now.toString(u"HHmm"_s);
    QString path = QDir(engine.companiesFolder()).filePath(base + u".sqlite"_s);
    // The first free name wins: when base.sqlite exists, base-2.sqlite is tried, then
    // base-3.sqlite, and so on.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = QDir(engine.companiesFolder()).filePath(base + u'-' + QString::number(n) + u".sqlite"_s);
    return path;
}

// The company's file as one file on its own (its log folded in), or a refusal when another program
// still has it open: leaving the log mode needs the database to itself.
void foldLog(const QString& path, const QString& dbName)
{
    const SqliteFile file(path, SqliteFile::Access::ReadWriteCreate);
    file.exec(u"PRAGMA busy_timeout = 1000"_s);
    QString mode;
    try {
        // Leaving WAL mode fails while another connection holds the file; a thrown Error is
        // swallowed so that mode stays empty and the check below refuses.
        mode = file.scalar(u"PRAGMA journal_mode = DELETE"_s);
    } catch (const Error&) {
    }
    if (mode.compare(u"delete"_s, Qt::CaseInsensitive) != 0)
        throw Error(u"دفتر «"_s + dbName +
                    u"» در برنامه ديگري باز است؛ آن را ببنديد و دوباره بازيابي کنيد."_s);
}

// Keeps the company's current file under `aside`: a second name for the same file when the file
// system allows, else a copy. The company's own name is not touched.
void keepAside(const QString& path, const QString& aside)
{
    // A hard link is tried first, with a copy as fallback; the throw comes only when both fail.
    if (::link(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0 &&
        !QFile::copy(path, aside))
        throw Error(u"فايل فعلي دفتر کنار گذاشته نشد: "_s + aside);
    // The folder is synced so that the new name itself survives a crash.
    syncFolder(QFileInfo(aside).absolutePath());
}

UpgradeResult openAndUpgrade(const QString& path, const QString& workingDate)
{
    Books books(Connection::openSqlite(path));
    // The current year is set on the Books before the upgrade runs.
    books.setYearSuffix(readCurrentYear(books));
    return upgradeCompany(books, {workingDate, false});
}

void putBack(const QString& aside, const QString& target)
{
    // Companion files beside the target belong to the restored file and must not be paired with
    // the file put back.
    for (const QString& companion : companionFiles(target))
        QFile::remove(companion);
    // An empty aside means the company had no file before, so the restored one is simply removed.
    if (aside.isEmpty())
        removeDatabaseFile(target);
    else
        replaceFile(aside, target);
}

} // namespace

QString restoreDoneText()
{
    return u"عمليات بازيابي با موفقيت انجام شد"_s;
}

RestoreOutcome restoreCompany(const SqliteEngine& engine, const QString& dbName, const QString& backupFile,
                              const RestoreOptions& options)
{
    if (!Engine::isValidDbName(dbName))
        throw Error(u"هيچ دفتري انتخاب نشد."_s);
    RestoreOutcome outcome;
    outcome.backup = checkCompanyFile(backupFile, CheckDepth::Full);
    if (!outcome.backup.ok())
        throw Error(outcome.backup.message);
    report(options, u"checked"_s);

    if (!QDir().mkpath(engine.companiesFolder()))
        throw Error(u"پوشه دفترها ساخته نشد: "_s + engine.companiesFolder());
    const QString target = engine.companyPath(dbName);
    const QString restoring = target + u".restoring"_s;
    copyDatabaseFile(backupFile, restoring, options.progress);
    report(options, u"copied"_s);

    try {
        // Releasing comes before foldLog, which needs the database to itself.
        if (options.releaseCompany)
            options.releaseCompany();
        if (QFileInfo::exists(target)) {
            foldLog(target, dbName);
            outcome.keptAside =
                asideName(engine, dbName, options.now.isValid() ? options.now : QDateTime::currentDateTime());
            keepAside(target, outcome.keptAside);
        }
        report(options, u"aside"_s);
        replaceFile(restoring, target);
    } catch (...) {
        removeDatabaseFile(restoring);
        if (!outcome.keptAside.isEmpty())
            QFile::remove(outcome.keptAside);
        throw;
    }
    report(options, u"swapped"_s);

    try {
        outcome.upgrade = openAndUpgrade(target, options.workingDate);
    } catch (const Error& e) {
        // Only db::Error leads to putBack; the engine's message is kept after the Persian prefix.
        putBack(outcome.keptAside, target);
        throw Error(u"بازيابي انجام نشد و اطلاعات قبلي دفتر برگردانده شد: "_s + e.message());
    }
    report(options, u"upgraded"_s);
    return outcome;
}

} // namespace db
