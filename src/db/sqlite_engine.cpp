/*
 * Keeps SQLite books as files under one data folder: a catalog file, and a companies folder with
 * one .sqlite file per company. Company names are checked before any path is built from them.
 * Creation and removal move a database together with its -wal and -shm files. A new company is
 * built under a .building name and renamed into place, and a dropped one is set aside as .deleting
 * until its callback finishes.
 */
#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/sqlite_file.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// SQLite keeps a database in up to three files; they move and go together.
const QStringList& companionSuffixes()
{
    static const QStringList suffixes = {QString(), u"-wal"_s, u"-shm"_s};
    return suffixes;
}

void removeDatabaseFiles(const QString& path)
{
    removeDatabaseFile(path);
}

// Renames a database with its companion files; on failure every file is put back and false is
// returned.
bool moveDatabaseFiles(const QString& from, const QString& to)
{
    // The destination is cleared first so that each rename has a free name.
    removeDatabaseFiles(to);
    QStringList moved;
    // The main file goes first, and a companion that does not exist is skipped. On a failed
    // rename, only the files already moved are renamed back.
    for (const QString& s : companionSuffixes()) {
        if (!QFileInfo::exists(from + s))
            continue;
        if (!QFile::rename(from + s, to + s)) {
            for (const QString& back : moved)
                QFile::rename(to + back, from + back);
            return false;
        }
        moved.append(s);
    }
    return true;
}

} // namespace

bool Engine::isValidDbName(const QString& dbName)
{
    // Allows 1 to 100 ASCII letters, digits, "_" or "-". A name can carry no separator or dot, so
    // it always maps to one file in the companies folder.
    static const QRegularExpression plain(u"^[A-Za-z0-9_-]{1,100}$"_s);
    return plain.match(dbName).hasMatch();
}

SqliteEngine::SqliteEngine(QString dataFolder) : m_folder(std::move(dataFolder)) {}

const Dialect& SqliteEngine::dialect() const
{
    return SqliteDialect::instance();
}

QString SqliteEngine::catalogPath() const
{
    return QDir(m_folder).filePath(u"DbBanks.sqlite"_s);
}

QString SqliteEngine::companiesFolder() const
{
    return QDir(m_folder).filePath(u"companies"_s);
}

QString SqliteEngine::companyPath(const QString& dbName) const
{
    return QDir(companiesFolder()).filePath(dbName + u".sqlite"_s);
}

bool SqliteEngine::catalogExists() const
{
    return QFileInfo(catalogPath()).isFile();
}

std::shared_ptr<Connection> SqliteEngine::openCatalog() const
{
    // The data folder is made first, because opening with CreateIfMissing creates the file but not
    // its folder.
    if (!QDir().mkpath(m_folder))
        throw Error(u"پوشه اطلاعات ساخته نشد: "_s + m_folder);
    return Connection::openSqlite(catalogPath(), Connection::Mode::CreateIfMissing);
}

QString SqliteEngine::discardCatalog() const
{
    if (!QFileInfo::exists(catalogPath()))
        return {};
    // A time to the millisecond names the set-aside copy, and its path is returned; an empty
    // string is returned when there was no catalog.
    const QString aside = QDir(m_folder).filePath(
        u"DbBanks.unreadable-"_s + QDateTime::currentDateTime().toString(u"yyyyMMdd-hhmmss-zzz"_s) +
        u".sqlite"_s);
    if (!moveDatabaseFiles(catalogPath(), aside))
        throw Error(u"فايل فهرست دفترها قابل جابجايي نيست: "_s + catalogPath());
    return aside;
}

QStringList SqliteEngine::companyNames() const
{
    QStringList names;
    const QFileInfoList files =
        QDir(companiesFolder()).entryInfoList({u"*.sqlite"_s}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files) {
        // completeBaseName drops only the last suffix, so "a.sqlite" gives "a". Files whose
        // remaining name fails the name check are left out, and the list is sorted ignoring case.
        const QString name = f.completeBaseName();
        if (isValidDbName(name))
            names.append(name);
    }
    return names;
}

// Also false for an invalid name, without touching the disk.
bool SqliteEngine::companyExists(const QString& dbName) const
{
    return isValidDbName(dbName) && QFileInfo(companyPath(dbName)).isFile();
}

std::shared_ptr<Connection> SqliteEngine::openCompany(const QString& dbName) const
{
    if (!isValidDbName(dbName))
        throw Error(u"نام دفتر نادرست است: "_s + dbName);
    if (!companyExists(dbName))
        throw Error(u"دفتر «"_s + dbName + u"» پيدا نشد."_s);
    return Connection::openSqlite(companyPath(dbName), Connection::Mode::OpenExisting);
}

void SqliteEngine::createCompany(const QString& dbName, const std::function<void(const Books&)>& build) const
{
    if (!isValidDbName(dbName))
        throw Error(u"نام دفتر نادرست است: "_s + dbName);
    if (QFileInfo::exists(companyPath(dbName)))
        throw Error(u"دفتر «"_s + dbName + u"» از قبل وجود دارد."_s);
    if (!QDir().mkpath(companiesFolder()))
        throw Error(u"پوشه دفترها ساخته نشد: "_s + companiesFolder());

    // Built under a name no list shows, and renamed into place only when complete.
    const QString building = companyPath(dbName) + u".building"_s;
    removeDatabaseFiles(building);
    // On any failure, in the build or in the rename, the half-made files are removed and the
    // exception is rethrown.
    try {
        {
            std::shared_ptr<Connection> connection =
                Connection::openSqlite(building, Connection::Mode::CreateIfMissing);
            build(Books(connection));
        } // closing the last connection folds the write-ahead log into the file
        if (!moveDatabaseFiles(building, companyPath(dbName)))
            throw Error(u"فايل دفتر «"_s + dbName + u"» در جاي خود قرار نگرفت."_s);
    } catch (...) {
        removeDatabaseFiles(building);
        throw;
    }
}

void SqliteEngine::dropCompany(const QString& dbName, const std::function<void()>& whileDetached) const
{
    if (!isValidDbName(dbName))
        throw Error(u"نام دفتر نادرست است: "_s + dbName);
    const QString path = companyPath(dbName);
    const QString aside = path + u".deleting"_s;
    // The callback runs even when the file is already missing. If it throws, the set-aside files
    // are renamed back and the exception is rethrown; they are deleted only after it returns.
    const bool present = QFileInfo::exists(path);
    if (present && !moveDatabaseFiles(path, aside))
        throw Error(u"فايل دفتر «"_s + dbName + u"» حذف نشد: "_s + path);
    try {
        whileDetached();
    } catch (...) {
        if (present)
            moveDatabaseFiles(aside, path);
        throw;
    }
    if (present)
        removeDatabaseFiles(aside);
}

} // namespace db
