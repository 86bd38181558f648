#include "db/company_backup.h"

#include "db/error.h"
#include "db/sqlite_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Pages per step of the online backup: small enough for a progress bar and for writers of the
// company to get a turn, large enough not to slow the copy (about 4 MB at the default page size).
constexpr int pagesPerStep = 1000;

QString failedText(const QString& reason)
{
    return u"پشتيبان گيري انجام نشد: "_s + reason;
}

} // namespace

void copyDatabaseFile(const QString& source, const QString& target, const CopyProgress& progress)
{
    removeDatabaseFile(target);
    try {
        const SqliteFile from(source, SqliteFile::Access::ReadOnly);
        // A read transaction held through every step makes the copy one moment of the source;
        // writers of other connections go on in the write-ahead log meanwhile.
        from.exec(u"BEGIN; SELECT count(*) FROM sqlite_master;"_s);
        SqliteFile to(target, SqliteFile::Access::ReadWriteCreate);
        copyDatabase(from.handle(), to.handle(), pagesPerStep, progress);
        // The copy is one file on its own: no write-ahead log beside it.
        to.exec(u"PRAGMA journal_mode = DELETE"_s);
        to.close();
        from.exec(u"COMMIT"_s);
    } catch (...) {
        removeDatabaseFile(target);
        throw;
    }
}

void replaceFile(const QString& source, const QString& target)
{
    if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) != 0)
        throw Error(u"فايل «"_s + QFileInfo(target).fileName() + u"» جايگزين نشد: "_s +
                    QString::fromLocal8Bit(std::strerror(errno)));
    syncFolder(QFileInfo(target).absolutePath());
}

CompanyFileCheck writeBackup(const QString& source, const QString& target, const CopyProgress& progress)
{
    const QFileInfo targetInfo(target);
    if (!QDir().mkpath(targetInfo.absolutePath()))
        throw Error(failedText(u"پوشه «"_s + targetInfo.absolutePath() + u"» ساخته نشد."_s));
    const QString writing = target + u".part"_s;
    try {
        copyDatabaseFile(source, writing, progress);
    } catch (const Error& e) {
        throw Error(failedText(e.message()));
    }
    const CompanyFileCheck check = checkCompanyFile(writing, CheckDepth::Full);
    if (!check.ok()) {
        removeDatabaseFile(writing);
        throw Error(failedText(check.message));
    }
    try {
        replaceFile(writing, target);
    } catch (const Error& e) {
        removeDatabaseFile(writing);
        throw Error(failedText(e.message()));
    }
    return check;
}

} // namespace db
