#pragma once

#include "shell/company_catalog.h"

namespace db {
class Catalog;
}

namespace shell {

// The database layer's catalog behind the shell's CompanyCatalog.
class CatalogAdapter final : public CompanyCatalog {
public:
    // `settingsFile` keeps what this workstation remembers (the last company); none when empty.
    explicit CatalogAdapter(db::Catalog& catalog, QString settingsFile = {})
        : m_catalog(catalog), m_settingsFile(std::move(settingsFile))
    {
    }

    bool prepare() override;
    QList<CatalogEntry> entries() override;
    void trimDisplayNames() override;
    void removeCompany(const QString& dbName) override;
    CatalogEntry addCompany(const QString& displayName) override;
    void setDisplayName(const QString& dbName, const QString& displayName) override;
    QString lastOpened() override;
    void rememberOpened(const QString& dbName) override;

private:
    db::Catalog& m_catalog;
    QString m_settingsFile;
};

} // namespace shell
