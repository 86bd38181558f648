#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace db {

class Books;
class Connection;
class Dialect;

// Where the databases live and how they are made, opened and removed: the catalog of companies
// and one database per company. SqliteEngine keeps them as files in the data folder; a server
// engine would keep them as databases of a server.
class Engine {
public:
    virtual ~Engine() = default;

    virtual const Dialect& dialect() const = 0;

    virtual bool catalogExists() const = 0;
    // Opens the catalog, creating an empty one when there is none. Throws db::Error with the
    // engine's text when it exists but cannot be read.
    virtual std::shared_ptr<Connection> openCatalog() const = 0;
    // Moves an unreadable catalog out of the way (it is kept, not deleted); returns where it went.
    virtual QString discardCatalog() const = 0;

    // The company databases that exist, by name, sorted.
    virtual QStringList companyNames() const = 0;
    virtual bool companyExists(const QString& dbName) const = 0;
    // Throws db::Error when the company does not exist or cannot be read.
    virtual std::shared_ptr<Connection> openCompany(const QString& dbName) const = 0;
    // Makes a new company database: `build` fills the empty database; the company appears under
    // its name only when `build` succeeded, never half-built. Throws when the name is taken.
    virtual void createCompany(const QString& dbName,
                               const std::function<void(const Books&)>& build) const = 0;
    // Removes a company database. It is first taken away from its name, then `whileDetached` runs
    // (the catalog update); if that throws, the database is put back unchanged and the error
    // passes on. No connection to the company may be open.
    virtual void dropCompany(const QString& dbName, const std::function<void()>& whileDetached) const = 0;

    // A company database name: letters, digits, "_" and "-", at most 100 characters.
    static bool isValidDbName(const QString& dbName);
};

class SqliteEngine final : public Engine {
public:
    // `dataFolder` holds DbBanks.sqlite and companies/<DBName>.sqlite.
    explicit SqliteEngine(QString dataFolder);

    const Dialect& dialect() const override;
    bool catalogExists() const override;
    std::shared_ptr<Connection> openCatalog() const override;
    QString discardCatalog() const override;
    QStringList companyNames() const override;
    bool companyExists(const QString& dbName) const override;
    std::shared_ptr<Connection> openCompany(const QString& dbName) const override;
    void createCompany(const QString& dbName, const std::function<void(const Books&)>& build) const override;
    void dropCompany(const QString& dbName, const std::function<void()>& whileDetached) const override;

    const QString& dataFolder() const { return m_folder; }
    QString catalogPath() const;
    QString companiesFolder() const;
    QString companyPath(const QString& dbName) const;

private:
    QString m_folder;
};

} // namespace db
