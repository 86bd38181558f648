#include "db/postgres_backup.h"

#include "db/books.h"
#include "db/company_file_check.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/layout_stamp.h"
#include "db/postgres_engine.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// pg_dump and pg_restore of the installed server first, then whatever PATH finds.
QString tool(const QString& name)
{
    const QString found = QStandardPaths::findExecutable(
        name, {u"/usr/lib/postgresql/15/bin"_s, u"/usr/lib/postgresql/16/bin"_s});
    const QString any = found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
    if (any.isEmpty())
        throw Error(u"برنامه «"_s + name + u"» نصب نیست (بسته postgresql-client)."_s);
    return any;
}

// Runs a PostgreSQL tool against a server; its standard output on success.
QByteArray runTool(const ServerSettings& s, const QString& name, const QStringList& arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PGHOST"_s, s.host);
    env.insert(u"PGPORT"_s, QString::number(s.port));
    if (!s.user.isEmpty())
        env.insert(u"PGUSER"_s, s.user);
    if (!s.password.isEmpty())
        env.insert(u"PGPASSWORD"_s, s.password);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(tool(name), arguments);
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        throw Error(u"«"_s + name + u"» کار را تمام نکرد: "_s +
                    QString::fromUtf8(process.readAllStandardError()).trimmed());
    return process.readAllStandardOutput();
}

bool holdsCompany(const QStringList& tables)
{
    return tables.contains(QString(tables::Config).toLower()) &&
           tables.contains(QString(tables::SystemConfig).toLower());
}

// The restored database: a company of a layout this program opens (or can upgrade).
void requireRestorable(const PostgresEngine& engine, const QString& database, const QString& fileName)
{
    const Books books(Connection::openPostgres(engine.settings(), database));
    const QString year =
        ScalarText(books, u"SELECT CurrentMaliYear FROM pb_t_nn$SystemConfig LIMIT 1"_s).trimmed();
    const qint64 yearTables =
        ScalarInt(books, u"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name = ?"_s,
                  {QString(tables::Sanads + year).toLower()});
    if (!isValidYearSuffix(year) || yearTables != 1)
        throw Error(u"فايل «"_s + fileName + u"» اطلاعات دفتر کلواران نيست."_s);
    const QString stampText = ScalarText(books, u"SELECT Vrsn FROM ac_t_nn$Config LIMIT 1"_s);
    const std::optional<LayoutStamp> stamp = LayoutStamp::parse(stampText);
    if (!stamp)
        throw Error(unknownLayoutMessage(fileName, stampText));
    if (*stamp > programLayout())
        throw Error(newerLayoutMessage(fileName, stampText));
}

// The company is open elsewhere (another workstation, another program): its database cannot be
// put aside then, and the user is told why instead of the server's words. A program that just
// ended (closed or killed) leaves the server's list of sessions a moment later, so the list is
// asked again for a few seconds before the restore is refused.
void requireNoOtherSessions(const PostgresEngine& engine, const QString& database, const QString& dbName)
{
    qint64 others = 0;
    QDeadlineTimer patience(3000);
    for (;;) {
        others = engine.sessionCount(database);
        if (others == 0 || patience.hasExpired())
            break;
        QThread::msleep(100);
    }
    if (others == 0)
        return;
    throw Error(
        u"دفتر «%1» هنوز در %2 برنامه دیگر باز است؛ "_s.arg(dbName).arg(others) +
        u"پیش از بازیابی آن را در رایانه‌های دیگر ببندید. چیزی تغییر نکرد."_s);
}

} // namespace

QStringList archiveTables(const ServerSettings& server, const QString& file)
{
    const QString fileName = QFileInfo(file).fileName();
    if (!QFileInfo(file).isFile())
        throw Error(u"فايل «"_s + fileName + u"» پيدا نشد."_s);
    tool(u"pg_restore"_s); // a missing tool is said as such, not as a bad file
    QList<QByteArray> lines;
    try {
        lines = runTool(server, u"pg_restore"_s, {u"--list"_s, file}).split('\n');
    } catch (const Error& e) {
        // pg_dump's archives begin with "PGDMP": such a file is one, cut off or damaged.
        QFile archive(file);
        if (archive.open(QIODevice::ReadOnly) && archive.read(5) == "PGDMP")
            throw Error(u"فايل «"_s + fileName + u"» آسيب ديده است و قابل استفاده نيست: "_s + e.message());
        throw Error(u"فايل «"_s + fileName + u"» فايل پشتيبان اطلاعات نيست."_s);
    }
    QStringList tables;
    for (const QByteArray& line : lines) {
        // "215; 1259 16390 TABLE public ac_t_nn$config kelvaran"
        const QStringList words = QString::fromUtf8(line).split(u' ', Qt::SkipEmptyParts);
        const qsizetype at = words.indexOf(u"TABLE"_s);
        if (!line.startsWith(';') && at > 0 && at + 2 < words.size() && words.at(at + 1) == u"public"_s)
            tables.append(words.at(at + 2));
    }
    return tables;
}

ServerBackup checkServerBackup(const PostgresEngine& engine, const QString& file)
{
    const QStringList tables = archiveTables(engine.settings(), file);
    if (!holdsCompany(tables))
        throw Error(u"فايل «"_s + QFileInfo(file).fileName() + u"» اطلاعات دفتر کلواران نيست."_s);
    return {file, QFileInfo(file).size(), int(tables.size())};
}

ServerBackup writeServerBackup(const PostgresEngine& engine, const QString& dbName, const QString& target)
{
    if (!engine.companyExists(dbName))
        throw Error(u"دفتر «"_s + dbName + u"» پيدا نشد."_s);
    return writeServerDatabaseBackup(engine.settings(), engine.companyDatabase(dbName), target);
}

ServerBackup writeServerDatabaseBackup(const ServerSettings& server, const QString& database,
                                       const QString& target)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(folder))
        throw Error(u"پوشه «"_s + folder + u"» ساخته نشد؛ پشتيبان نوشته نشد."_s);
    const QString temporary = target + u".writing"_s;
    QFile::remove(temporary);
    try {
        // One snapshot of the whole database, while the workstations go on storing.
        runTool(server, u"pg_dump"_s,
                {u"--format=custom"_s, u"--no-owner"_s, u"--file="_s + temporary, database});
        const QStringList tables = archiveTables(server, temporary);
        if (!holdsCompany(tables))
            throw Error(u"پشتیبان نوشته شده اطلاعات دفتر را ندارد."_s);
        replaceFile(temporary, target);
        return {target, QFileInfo(target).size(), int(tables.size())};
    } catch (...) {
        QFile::remove(temporary);
        throw;
    }
}

RestoreOutcome restoreServerCompany(const PostgresEngine& engine, const QString& dbName,
                                    const QString& backupFile, const RestoreOptions& options)
{
    const auto stage = [&](const QString& s) {
        if (options.stage)
            options.stage(s);
    };
    const QString fileName = QFileInfo(backupFile).fileName();
    RestoreOutcome outcome;
    checkServerBackup(engine, backupFile);
    stage(u"checked"_s);

    const QString database = engine.companyDatabase(dbName);
    const QString restoring = database + u"__restoring"_s;
    engine.dropDatabase(restoring);
    engine.createEmptyDatabase(restoring);
    try {
        try {
            runTool(engine.settings(), u"pg_restore"_s,
                    {u"--exit-on-error"_s, u"--no-owner"_s, u"--no-privileges"_s, u"--dbname="_s + restoring,
                     backupFile});
        } catch (const Error& e) {
            // Its list was read, its data was not: a damaged or cut-off archive.
            throw Error(u"فايل «"_s + fileName + u"» آسيب ديده است و قابل استفاده نيست: "_s + e.message());
        }
        requireRestorable(engine, restoring, fileName);
    } catch (...) {
        engine.dropDatabase(restoring);
        throw;
    }
    stage(u"copied"_s);

    if (options.releaseCompany)
        options.releaseCompany();
    const QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
    const bool present = engine.databaseExists(database);
    try {
        if (present) {
            // Two restores within one second would meet under one name: the later one numbers on.
            const QString aside = database + u"_before_restore_"_s + now.toString(u"yyyyMMdd_hhmmss"_s);
            outcome.keptAside = aside;
            for (int n = 2; engine.databaseExists(outcome.keptAside); ++n)
                outcome.keptAside = aside + u'_' + QString::number(n);
            requireNoOtherSessions(engine, database, dbName);
            engine.swapDatabase(database, outcome.keptAside, restoring);
        } else {
            engine.renameDatabase(restoring, database);
        }
    } catch (...) {
        engine.dropDatabase(restoring);
        throw;
    }
    stage(u"aside"_s);
    stage(u"swapped"_s);
    try {
        Books books(engine.openCompany(dbName));
        books.setYearSuffix(readCurrentYear(books));
        outcome.upgrade = upgradeCompany(books, {options.workingDate, false});
        refreshStatistics(books); // an archive holds the rows, not the planner's statistics
    } catch (...) {
        // The previous company goes back under its name, in one step; the restored one is dropped.
        if (present)
            engine.swapDatabase(database, restoring, outcome.keptAside);
        else
            engine.renameDatabase(database, restoring);
        engine.dropDatabase(restoring);
        throw;
    }
    stage(u"upgraded"_s);
    return outcome;
}

} // namespace db
