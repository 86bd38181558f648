/*
 * Creates and drops the declared company and fiscal-year tables and views, and reads which fiscal
 * years exist. Each creating or dropping routine opens a Transaction and commits it at its end, so
 * the statements passed to execAll run as one unit; createTable is called inside the larger
 * routines and nests its transaction in theirs. A year is a suffix checked by isValidYearSuffix,
 * and the tables present are found by listing sqlite_master. existingYears takes the year list
 * from the journal tables' names, and yearExists, oldestYear and yearHasJournalLines build on it.
 */
#include "db/fiscal_years.h"

#include "db/books.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/query_routines.h"
#include "db/schema/ddl.h"
#include "db/schema/schema.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace db {

using namespace Qt::StringLiterals;

namespace {

void execAll(const Books& books, const QStringList& statements)
{
    for (const QString& sql : statements)
        ExecSQL(books, sql);
}

void requireYear(const QString& year)
{
    // Throws a Persian message that quotes the rejected text.
    if (!isValidYearSuffix(year))
        throw Error(u"سال مالي نادرست است: "_s + year);
}

QStringList objectNames(const Books& books, const QString& type)
{
    // Lists the objects of one type, sorted by name, with the type bound as a parameter.
    AQuery q = OpenQuery(books, u"SELECT name FROM sqlite_master WHERE type = ? ORDER BY name"_s, {type});
    QStringList names;
    for (; !q.Eof(); q.Next())
        names.append(q.AsString(u"name"_s));
    return names;
}

} // namespace

void createTable(const Books& books, const schema::Table& table, const QString& yearSuffix)
{
    // Company tables take no suffix, so only a year table needs a valid year.
    if (table.scope == schema::Scope::Year)
        requireYear(yearSuffix);
    Transaction t(books);
    execAll(books, schema::createTableStatements(table, yearSuffix, books.connection().dialect()));
    t.commit();
}

void rebuildTable(const Books& books, const QString& declaredName)
{
    const schema::Table* table = schema::findTable(declaredName);
    // Only company tables can be rebuilt; an unknown name or a year table throws before anything
    // is dropped.
    if (!table || table->scope != schema::Scope::Company)
        throw Error(u"Not a company table: "_s + declaredName);
    Transaction t(books);
    // IF EXISTS lets a rebuild also create a table that was never made.
    execAll(books, {u"DROP TABLE IF EXISTS "_s + Dialect::quoteName(table->name)});
    createTable(books, *table);
    t.commit();
}

void createCompanyTables(const Books& books)
{
    Transaction t(books);
    for (const schema::Table& table : schema::companyTables())
        createTable(books, table);
    t.commit();
}

void createYearTables(const Books& books, const QString& year)
{
    requireYear(year);
    Transaction t(books);
    for (const schema::Table& table : schema::yearTables())
        createTable(books, table, year);
    for (const schema::View& view : schema::yearViews())
        execAll(books, {schema::createViewStatement(view, year)});
    t.commit();
}

void DropTableInYear(const Books& books, const QString& year)
{
    requireYear(year);
    Transaction t(books);
    // Views are dropped first because they read the tables dropped next; only views actually
    // present are dropped, so a partly created year can still be removed.
    const QStringList views = objectNames(books, u"view"_s);
    for (const schema::View& view : schema::yearViews()) {
        const QString name = schema::storedName(view, year);
        if (views.contains(name, Qt::CaseInsensitive))
            execAll(books, {u"DROP VIEW "_s + Dialect::quoteName(name)});
    }
    // The declaration lists parents first; dropping backwards never leaves a row whose parent is
    // gone, so the engine's key checks stay quiet.
    QStringList tables = objectNames(books, u"table"_s);
    const QList<schema::Table>& declared = schema::yearTables();
    for (auto it = declared.crbegin(); it != declared.crend(); ++it) {
        const QString name = schema::storedName(*it, year);
        // Case ignored: a server keeps the names in lower case.
        const auto before = tables.size();
        // Removing the matched name decides whether to drop it and also leaves, at the end, only
        // the names that are not in the declaration.
        tables.removeIf(
            [&](const QString& stored) { return stored.compare(name, Qt::CaseInsensitive) == 0; });
        if (tables.size() < before)
            execAll(books, {u"DROP TABLE "_s + Dialect::quoteName(name)});
    }
    // Undeclared leftovers are dropped only when they start with ac_t_ny$ or pb_t_ny$ (case
    // ignored) and end in this year's suffix.
    for (const QString& name : tables) {
        const bool yearObject = name.startsWith(u"ac_t_ny$"_s, Qt::CaseInsensitive) ||
                                name.startsWith(u"pb_t_ny$"_s, Qt::CaseInsensitive);
        if (yearObject && name.endsWith(year))
            execAll(books, {u"DROP TABLE "_s + Dialect::quoteName(name)});
    }
    t.commit();
}

QStringList existingYears(const Books& books)
{
    const QString journal = db::tables::Sanads;
    QStringList years;
    for (const QString& name : objectNames(books, u"table"_s)) {
        // A name counts when it starts with the journal name, ignoring case, is exactly four
        // characters longer, and ends in a valid year; those four characters are the year.
        if (name.size() == journal.size() + 4 && name.startsWith(journal, Qt::CaseInsensitive) &&
            isValidYearSuffix(name.right(4)))
            years.append(name.right(4));
    }
    // A plain string sort gives oldest first, because every accepted year has four digits.
    years.sort();
    return years;
}

bool yearExists(const Books& books, const QString& year)
{
    return existingYears(books).contains(year);
}

QString oldestYear(const Books& books)
{
    const QStringList years = existingYears(books);
    return years.isEmpty() ? QString() : years.first();
}

bool yearHasJournalLines(const Books& books, const QString& year)
{
    requireYear(year);
    if (!yearExists(books, year))
        return false;
    // A Books on the same connection, set to the year asked for, supplies that year's stored
    // journal name; the query itself still runs through books.
    const Books yearBooks(books.sharedConnection(), year);
    // LIMIT 1 in the subquery stops at the first row, so the count is 0 or 1 however large the
    // table is.
    return ScalarInt(books, u"SELECT count(*) FROM (SELECT 1 FROM "_s + yearBooks.yearTable(tables::Sanads) +
                                u" LIMIT 1)"_s) > 0;
}

void copyChartOfAccounts(const Books& books, const QString& fromYear, const QString& toYear)
{
    const QString from = Books(books.sharedConnection(), fromYear).yearTable(tables::Accounts);
    const QString to = Books(books.sharedConnection(), toYear).yearTable(tables::Accounts);
    const QString columns =
        u"Accno, PAccno, AccOnvan, Tozihat, Pic, Necessary, MobileNo, Commission, MelliCode"_s;
    // A group's parent is checked when the row goes in: groups before accounts.
    const QStringList passes = {u"length(trim(Accno)) = 0"_s, u"length(trim(Accno)) = 2"_s,
                                u"length(trim(Accno)) NOT IN (0, 2)"_s};
    Transaction t(books);
    // Three passes by the trimmed length of Accno: blank numbers first, then two-character
    // numbers, then every other length, each pass inserted in Accno order.
    for (const QString& where : passes)
        ExecSQL(books, u"INSERT INTO "_s + to + u" ("_s + columns + u") SELECT "_s + columns + u" FROM "_s +
                           from + u" WHERE "_s + where + u" ORDER BY Accno"_s);
    t.commit();
}

void setDefaultYear(const Books& books, const QString& year)
{
    requireYear(year);
    // Has no WHERE clause, so it sets every row of the config table; the year is stored as an
    // integer.
    ExecSQL(books, u"UPDATE "_s + tables::SystemConfig + u" SET CurrentMaliYear = ?"_s, {year.toInt()});
}

QString readCurrentYear(const Books& books)
{
    // Trimmed before the check, so spaces around the stored value are tolerated.
    const QString year =
        ScalarText(books, u"SELECT CurrentMaliYear FROM "_s + db::tables::SystemConfig).trimmed();
    if (!isValidYearSuffix(year))
        throw Error(u"سال مالي جاري اين دفتر مشخص نيست."_s);
    return year;
}

} // namespace db
