#pragma once

#include "db/engine.h"
#include "db/server_settings.h"

namespace db {

// The books on a PostgreSQL server: the catalog is the database named in the settings, and each
// company is a database of its own, "<catalog>_<DBName>" (see README: why databases and not
// schemas). A company is built under a name no list shows and renamed into place when complete;
// a removed company is renamed aside, then dropped.
class PostgresEngine final : public Engine {
public:
    explicit PostgresEngine(ServerSettings settings);

    const Dialect& dialect() const override;
    bool catalogExists() const override;
    std::shared_ptr<Connection> openCatalog() const override;
    QString discardCatalog() const override;
    QStringList companyNames() const override;
    bool companyExists(const QString& dbName) const override;
    std::shared_ptr<Connection> openCompany(const QString& dbName) const override;
    void createCompany(const QString& dbName, const std::function<void(const Books&)>& build) const override;
    void dropCompany(const QString& dbName, const std::function<void()>& whileDetached) const override;

    const ServerSettings& settings() const { return m_settings; }
    // The server's name of a company's database.
    QString companyDatabase(const QString& dbName) const;
    // A new company database copied from an existing one (which must have no connections):
    // quick, for the tests' fresh books.
    void copyCompany(const QString& fromDatabase, const QString& dbName) const;
    // Drops a database of this server, closing its other sessions first.
    void dropDatabase(const QString& database) const;
    // Renames a database; false when it has sessions or the name is taken.
    void renameDatabase(const QString& from, const QString& to) const;
    // `database` becomes `aside` and `replacement` becomes `database`, in one transaction: the
    // name holds the one or the other at every moment.
    void swapDatabase(const QString& database, const QString& aside, const QString& replacement) const;
    bool databaseExists(const QString& database) const;
    // The sessions open on `database` (other programs, other workstations).
    qint64 sessionCount(const QString& database) const;
    // An empty database (UTF-8, from template0), e.g. for pg_restore.
    void createEmptyDatabase(const QString& database) const;

private:
    // A session on the server's maintenance database, for creating, renaming and dropping.
    std::shared_ptr<Connection> openServer() const;
    void requireName(const QString& dbName) const;

    ServerSettings m_settings;
};

} // namespace db
