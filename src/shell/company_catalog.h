#pragma once

#include <QList>
#include <QString>

namespace shell {

// One company of the catalog as the database-choice window lists it.
struct CatalogEntry {
    int number = 0; // IDD, shown before the name
    QString dbName;
    QString displayName;

    // "IDD- DisplayName"
    QString listText() const { return QString::number(number) + QStringLiteral("- ") + displayName; }
};

// What the shell needs of the company catalog. The database layer's catalog does the work;
// the start-up and the database-choice window only see this interface, so tests can script it.
class CompanyCatalog {
public:
    virtual ~CompanyCatalog() = default;

    // Makes sure the catalog and a first company exist; true when the first company was just made.
    virtual bool prepare() = 0;
    virtual QList<CatalogEntry> entries() = 0;
    virtual void trimDisplayNames() = 0;
    // Deletes the company's catalog row and its database; throws with the engine's text on failure.
    virtual void removeCompany(const QString& dbName) = 0;
    // A new company database with its seed rows, listed under `displayName`.
    virtual CatalogEntry addCompany(const QString& displayName) = 0;
    virtual void setDisplayName(const QString& dbName, const QString& displayName) = 0;

    // The company this workstation logged on to last (empty when none was kept); the choice
    // window selects it, so a restart does not land in another book.
    virtual QString lastOpened() { return {}; }
    virtual void rememberOpened(const QString& dbName) { Q_UNUSED(dbName); }
};

} // namespace shell
