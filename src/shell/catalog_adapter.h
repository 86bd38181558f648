#pragma once

#include "shell/company_catalog.h"

namespace db {
class Catalog;
}

namespace shell {

// The database layer's catalog behind the shell's CompanyCatalog.
class CatalogAdapter final : public CompanyCatalog {
public:
    explicit CatalogAdapter(db::Catalog& catalog) : m_catalog(catalog) {}

    bool prepare() override;
    QList<CatalogEntry> entries() override;
    void trimDisplayNames() override;
    void removeCompany(const QString& dbName) override;
    CatalogEntry addCompany(const QString& displayName) override;
    void setDisplayName(const QString& dbName, const QString& displayName) override;

private:
    db::Catalog& m_catalog;
};

} // namespace shell
