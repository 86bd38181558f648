#pragma once

#include "db/books.h"

#include <QList>
#include <QString>

namespace db {

class Engine;

// One row of the catalog: a company database and the name the user knows it by.
struct CatalogEntry {
    int idd = 0;
    QString dbName;
    QString displayName;

    // The list text: IDD + "- " + DbDisplayName.
    QString listText() const;
};

// What start() found and did, for the window to report.
struct CatalogStart {
    bool catalogCreated = false;      // there was no catalog: made now
    bool catalogRebuilt = false;      // the catalog could not be read: moved aside and made anew
    QString discardedCatalog;         // where the unreadable catalog was moved
    bool firstCompanyCreated = false; // no company existed: "Kelvaran1" was built
};

struct AddCompanyResult {
    bool ok = false;
    QString message; // the reason in Persian when not ok
    CatalogEntry entry;
};

// The catalog of company databases ("DbBanks") and the choice of a company, as a service the
// database-choice window drives. It keeps its own connection to the catalog for its lifetime.
//
//   db::Catalog catalog(engine, workingYear);
//   const db::CatalogStart s = catalog.start();        // first start, repair, the list
//   for (const auto& e : catalog.entries()) list.addItem(e.listText());
//   catalog.select(db::Catalog::entryNumber(list.currentText()));
//   const QString dbName = catalog.confirm();          // or catalog.selectedDbName() on cancel
class Catalog {
public:
    // `workingYear` is the first fiscal year of a company built here (empty: today's year).
    explicit Catalog(const Engine& engine, QString workingYear = {});

    // Makes sure the catalog and at least one company exist, then selects the first entry.
    // A missing catalog is created; an unreadable one is moved aside and created again (the
    // company databases are not touched: every one found is listed again). When no company
    // database exists, "Kelvaran1" (display name "1") is built with its first year.
    CatalogStart start();

    // The rows in catalog order.
    QList<CatalogEntry> entries() const;
    // The DBName of a row; empty when there is no such row.
    QString dbNameOf(int idd) const;
    // The number before the first "-" of a list text; 0 when there is none.
    static int entryNumber(const QString& listText);

    // The company the log-on will open: the first entry after start() and after a delete, then
    // the last one selected. Cancelling the window keeps it.
    const QString& selectedDbName() const { return m_selected; }
    void select(int idd);
    // Confirming: every display name is trimmed; returns the selected DBName.
    QString confirm();

    // Deletes a company: its database is removed first, and its catalog row only when that
    // worked (a failure throws db::Error and leaves both as they were). The next row then gets
    // the highest remaining number + 1.
    void remove(int idd);

    // A further company: a new database (company tables, its first year, the fixed rows) and
    // its catalog row. An empty name or one the catalog already has (case and blanks ignored) is
    // refused with a message.
    AddCompanyResult addCompany(const QString& displayName);
    // The display name of a company (the settings' business name becomes it).
    void setDisplayName(const QString& dbName, const QString& displayName);

    static QString firstDbName(); // "Kelvaran1"

private:
    const Books& books() const;
    void createCatalog();
    void buildCompany(const QString& dbName, const QString& businessName);
    int insertEntry(const QString& dbName, const QString& displayName);
    QString nextDbName() const;
    void selectFirst();

    const Engine& m_engine;
    QString m_workingYear;
    mutable Books m_books;
    QString m_selected;
};

} // namespace db
