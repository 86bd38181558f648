#pragma once

#include <QString>
#include <QStringList>

namespace shell {

// The folder that holds the catalog, the company databases, backups and exports.
// `--data-dir DIR` on the command line wins; otherwise the user's application-data folder.
class DataFolder {
public:
    static QString fromArguments(const QStringList& arguments);

    explicit DataFolder(QString path);
    const QString& path() const { return m_path; }
    QString catalogFile() const;  // DbBanks.sqlite
    QString companiesDir() const; // companies/
    QString companyFile(const QString& dbName) const;
    QString lockFile() const;
    QString serviceCodeFile() const; // digest of the installation's service code
    // Creates the folder and its companies/ subfolder; false when that is not possible.
    bool ensureExists() const;

private:
    QString m_path;
};

} // namespace shell
