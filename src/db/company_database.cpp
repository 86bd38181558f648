/*
 * Builds a new company's tables and fixed rows, and opens an existing company on its current year.
 * buildCompany creates the company tables, the year tables and the seed chart, then writes three
 * settings rows, all in one transaction. insertSeedAccounts also works alone on a later year and
 * can run repeatedly. insertRow turns a list of seed values into one INSERT.
 */
#include "db/company_database.h"

#include "db/books.h"
#include "db/dialect.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/schema/seed_rows.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

#include <QCalendar>
#include <QDate>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Each column name is quoted by Dialect::quoteName and gets one "?" whose value is bound in the
// same order.
void insertRow(const Books& books, const QString& table, const QList<schema::SeedValue>& values)
{
    QStringList columns;
    QStringList marks;
    Params params;
    for (const schema::SeedValue& v : values) {
        columns.append(Dialect::quoteName(v.column));
        marks.append(u"?"_s);
        params.append(v.value);
    }
    ExecSQL(books,
            u"INSERT INTO "_s + Dialect::quoteName(table) + u" ("_s + columns.join(u", "_s) +
                u") VALUES ("_s + marks.join(u", "_s) + u')',
            params);
}

} // namespace

QString currentSolarYear()
{
    // Today's date read in the Jalali calendar, so the year is the solar hijri one.
    return QString::number(QDate::currentDate().year(QCalendar(QCalendar::System::Jalali)));
}

Books openCompanyBooks(const Engine& engine, const QString& dbName)
{
    Books books(engine.openCompany(dbName));
    // The suffix read from the company decides which year's tables this Books addresses.
    books.setYearSuffix(readCurrentYear(books));
    return books;
}

int insertSeedAccounts(const Books& books, const QString& year)
{
    // A second Books on the same connection, with suffix `year`, used only to name that year's
    // accounts table; the queries run through `books`.
    Books yearBooks(books.sharedConnection(), year);
    const QString accounts = yearBooks.yearTable(db::tables::Accounts);
    Transaction t(books);
    int added = 0;
    for (const schema::SeedAccount& a : schema::seedAccounts()) {
        // An existing account number is skipped, so a repeated call adds nothing.
        if (ScalarInt(books, u"SELECT count(*) FROM "_s + accounts + u" WHERE Accno = ?"_s, {a.accNo}) > 0)
            continue;
        ExecSQL(
            books,
            u"INSERT INTO "_s + accounts +
                u" (Accno, PAccno, AccOnvan, Tozihat, Necessary) VALUES (?, ?, ?, ?, 1)"_s,
            {a.accNo, a.parent.isEmpty() ? QVariant() : QVariant(a.parent), a.title, schema::seedRemark()});
        ++added;
    }
    // Every group row is a base row too, also a group the user added.
    ExecSQL(books, u"UPDATE "_s + accounts + u" SET Necessary = 1 WHERE length(Accno) = 2"_s);
    // Marks also the seed accounts skipped above because they already existed.
    for (const schema::SeedAccount& a : schema::seedAccounts())
        ExecSQL(books, u"UPDATE "_s + accounts + u" SET Necessary = 1 WHERE Accno = ?"_s, {a.accNo});
    t.commit();
    return added;
}

void buildCompany(const Books& books, const NewCompany& company)
{
    // Checked before the transaction starts, so an invalid year throws before any table is made.
    if (!isValidYearSuffix(company.year))
        throw Error(u"سال مالي نادرست است: "_s + company.year);
    const QString calendarYear = company.calendarYear.isEmpty() ? currentSolarYear() : company.calendarYear;

    Transaction t(books);
    createCompanyTables(books);
    createYearTables(books, company.year);
    insertSeedAccounts(books, company.year);
    insertRow(books, db::tables::Config, schema::configDefaults(company.businessName, calendarYear));
    insertRow(books, db::tables::SystemConfig,
              {{u"CurrentMaliYear"_s, company.year.toInt()},
               {u"WebUser"_s, QVariant()},
               {u"WebPass"_s, QVariant()}});
    insertRow(books, db::tables::MainConfig, {{u"SWInd"_s, 0}});
    t.commit();
}

} // namespace db
