/*
 * Forwards the shell's CompanyCatalog calls to db::Catalog and converts each catalog entry to the
 * shell's CatalogEntry. When a settings file was given, it also keeps the last opened company in
 * that INI file under the key lastCompany.
 */
#include "shell/catalog_adapter.h"

#include "db/catalog.h"
#include "db/error.h"

#include <QSettings>

namespace shell {

namespace {

CatalogEntry fromDb(const db::CatalogEntry& e)
{
    return {e.idd, e.dbName, e.displayName};
}

} // namespace

bool CatalogAdapter::prepare()
{
    return m_catalog.start().firstCompanyCreated;
}

QList<CatalogEntry> CatalogAdapter::entries()
{
    QList<CatalogEntry> list;
    for (const db::CatalogEntry& e : m_catalog.entries())
        list.append(fromDb(e));
    return list;
}

void CatalogAdapter::trimDisplayNames()
{
    m_catalog.confirm();
}

void CatalogAdapter::removeCompany(const QString& dbName)
{
    // Only the first entry with that database name is removed, by its IDD; an unknown name changes
    // nothing.
    for (const db::CatalogEntry& e : m_catalog.entries())
        if (e.dbName == dbName) {
            m_catalog.remove(e.idd);
            return;
        }
}

CatalogEntry CatalogAdapter::addCompany(const QString& displayName)
{
    const db::AddCompanyResult r = m_catalog.addCompany(displayName);
    if (!r.ok)
        throw db::Error(r.message);
    return fromDb(r.entry);
}

void CatalogAdapter::setDisplayName(const QString& dbName, const QString& displayName)
{
    m_catalog.setDisplayName(dbName, displayName);
}

QString CatalogAdapter::lastOpened()
{
    if (m_settingsFile.isEmpty())
        return {};
    return QSettings(m_settingsFile, QSettings::IniFormat).value(QStringLiteral("lastCompany")).toString();
}

void CatalogAdapter::rememberOpened(const QString& dbName)
{
    if (m_settingsFile.isEmpty())
        return;
    QSettings settings(m_settingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("lastCompany"), dbName);
}

} // namespace shell
