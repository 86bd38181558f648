/*
 * Resolves the data folder from the command line or the user's application-data location. From
 * that folder it derives the paths of the catalog, the company databases, the lock file and the
 * service-code file.
 */
#include "shell/data_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace shell {

QString DataFolder::fromArguments(const QStringList& arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& a = arguments.at(i);
        if (a == u"--data-dir" && i + 1 < arguments.size())
            return QDir(arguments.at(i + 1)).absolutePath();
        // "--data-dir=" is eleven characters; a relative folder is made absolute against the
        // current directory.
        if (a.startsWith(u"--data-dir="))
            return QDir(a.mid(11)).absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

DataFolder::DataFolder(QString path) : m_path(std::move(path)) {}

QString DataFolder::catalogFile() const
{
    return QDir(m_path).filePath(QStringLiteral("DbBanks.sqlite"));
}

QString DataFolder::companiesDir() const
{
    return QDir(m_path).filePath(QStringLiteral("companies"));
}

QString DataFolder::companyFile(const QString& dbName) const
{
    // Example: dbName "Co1" gives companies/Co1.sqlite under the data folder.
    return QDir(companiesDir()).filePath(dbName + QStringLiteral(".sqlite"));
}

QString DataFolder::lockFile() const
{
    return QDir(m_path).filePath(QStringLiteral("kelvaran.lock"));
}

QString DataFolder::serviceCodeFile() const
{
    return QDir(m_path).filePath(QStringLiteral("service_code"));
}

bool DataFolder::ensureExists() const
{
    // The subfolder is attempted only when the folder itself could be made.
    return QDir().mkpath(m_path) && QDir().mkpath(companiesDir());
}

} // namespace shell
