/*
 * Keeps the list of company databases in the catalog's DBName table and tracks which company the
 * log-on will open. start() creates the catalog or rebuilds an unreadable one, and builds the
 * first company when no database name begins with "Kelvaran". It then selects the first row, as
 * remove() does afterwards. Every query goes through books(), which opens the catalog connection
 * on first use and keeps it in m_books; createCatalog() and the repair in start() reset m_books so
 * that the next call opens it afresh. New companies take their database name from nextDbName() and
 * get their row from insertEntry(), whose IDD is the number listText() shows.
 */
#include "db/catalog.h"

#include "db/dialect.h"

#include "db/company_database.h"
#include "db/connection.h"
#include "db/engine.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/schema/schema.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Blank runs collapse to one space and case is folded, so "  My  Shop" and "my shop" both become
// "my shop" and addCompany treats them as the same name.
QString normalName(const QString& name)
{
    return name.simplified().toCaseFolded();
}

// The business name a company database carries, or empty when it cannot be read.
QString businessNameOf(const Engine& engine, const QString& dbName)
{
    // Any db::Error while opening the company or reading its Config row yields empty text, so
    // createCatalog falls back to another display name instead of failing.
    try {
        const Books company(engine.openCompany(dbName));
        return ScalarText(company, u"SELECT T1 FROM "_s + db::tables::Config).trimmed();
    } catch (const Error&) {
        return {};
    }
}

} // namespace

// Example: idd 3 with display name "Shop" gives "3- Shop", which entryNumber turns back into 3.
QString CatalogEntry::listText() const
{
    return QString::number(idd) + u"- "_s + displayName;
}

Catalog::Catalog(const Engine& engine, QString workingYear)
    : m_engine(engine), m_workingYear(std::move(workingYear))
{
    if (m_workingYear.isEmpty())
        m_workingYear = currentSolarYear();
}

QString Catalog::firstDbName()
{
    return u"Kelvaran1"_s;
}

const Books& Catalog::books() const
{
    // The const method may assign here because m_books is mutable; the handle then stays open
    // until createCatalog or the repair in start() drops it.
    if (!m_books.isOpen())
        m_books = Books(m_engine.openCatalog());
    return m_books;
}

CatalogStart Catalog::start()
{
    CatalogStart result;
    if (!m_engine.catalogExists()) {
        createCatalog();
        result.catalogCreated = true;
    } else {
        try {
            // A probe only: the count is discarded, and a catalog whose DBName table cannot be
            // read falls into the rebuild below.
            ScalarInt(books(), u"SELECT count(*) FROM DBName"_s);
        } catch (const Error&) {
            // The handle on the unreadable catalog is dropped before discardCatalog moves that
            // catalog aside.
            m_books = Books();
            result.discardedCatalog = m_engine.discardCatalog();
            createCatalog();
            result.catalogRebuilt = true;
        }
    }

    bool anyCompany = false;
    // The test is a case-insensitive name prefix, so a database called "kelvaran7" also counts,
    // and then no first company is built.
    for (const QString& name : m_engine.companyNames())
        anyCompany = anyCompany || name.startsWith(u"Kelvaran"_s, Qt::CaseInsensitive);
    if (!anyCompany) {
        buildCompany(firstDbName(), QString());
        // The row is added only when the catalog does not already list Kelvaran1, so a row left
        // behind for that name is not doubled.
        if (ScalarInt(books(), u"SELECT count(*) FROM DBName WHERE DBName = ?"_s, {firstDbName()}) == 0)
            insertEntry(firstDbName(), u"1"_s);
        result.firstCompanyCreated = true;
    }
    selectFirst();
    return result;
}

void Catalog::createCatalog()
{
    // Drops any open handle so that books() opens the catalog just created.
    m_books = Books();
    const Books& catalog = books();
    // The table and every row appear together or not at all.
    Transaction t(catalog);
    createTable(catalog, schema::catalogTable());
    // Every company database already in the folder is listed, "Kelvaran1" first, under the
    // business name it carries.
    QStringList names = m_engine.companyNames();
    // removeAll counts what it removed; only when Kelvaran1 was present is it put back at the
    // front, so it is inserted before the others.
    if (names.removeAll(firstDbName()) > 0)
        names.prepend(firstDbName());
    for (const QString& name : names) {
        QString display = businessNameOf(m_engine, name);
        // Fallback: Kelvaran1 shows as "1", and any other database shows under its own name.
        if (display.isEmpty())
            display = name == firstDbName() ? u"1"_s : name;
        insertEntry(name, display);
    }
    t.commit();
}

void Catalog::buildCompany(const QString& dbName, const QString& businessName)
{
    const NewCompany company{m_workingYear, businessName, {}};
    // The engine hands the new database's Books to the callback, which runs the free
    // db::buildCompany; `company` is captured by reference.
    m_engine.createCompany(dbName, [&](const Books& b) { db::buildCompany(b, company); });
}

int Catalog::insertEntry(const QString& dbName, const QString& displayName)
{
    AQuery q(books());
    q.prepare(u"INSERT INTO DBName (DBName, DbDisplayName) VALUES (?, ?)"_s);
    q.addBind(dbName);
    q.addBind(displayName);
    q.ExecSQL();
    // The new row's IDD, taken from the last insert id.
    return int(q.lastInsertId().toLongLong());
}

QList<CatalogEntry> Catalog::entries() const
{
    QList<CatalogEntry> list;
    AQuery q = OpenQuery(books(), u"SELECT IDD, DBName, DbDisplayName FROM DBName ORDER BY IDD"_s);
    for (; !q.Eof(); q.Next())
        list.append(
            {int(q.AsInteger(u"IDD"_s)), q.AsString(db::tables::Catalog), q.AsString(u"DbDisplayName"_s)});
    return list;
}

QString Catalog::dbNameOf(int idd) const
{
    return ScalarText(books(), u"SELECT DBName FROM DBName WHERE IDD = ?"_s, {idd});
}

int Catalog::entryNumber(const QString& listText)
{
    const qsizetype dash = listText.indexOf(u'-');
    bool ok = false;
    // Example: "12- Shop" parses "12" to 12. Text without a dash is parsed whole, so "7" gives 7,
    // and "abc" fails toInt and gives 0.
    const int n = (dash < 0 ? listText : listText.left(dash)).trimmed().toInt(&ok);
    return ok ? n : 0;
}

void Catalog::selectFirst()
{
    const QList<CatalogEntry> list = entries();
    // An empty catalog leaves no selection.
    m_selected = list.isEmpty() ? QString() : list.first().dbName;
}

void Catalog::select(int idd)
{
    const QString name = dbNameOf(idd);
    // An idd with no row keeps the previous selection.
    if (!name.isEmpty())
        m_selected = name;
}

QString Catalog::confirm()
{
    // Every row is trimmed, not only the selected one.
    ExecSQL(books(), u"UPDATE DBName SET DbDisplayName = trim(DbDisplayName)"_s);
    return m_selected;
}

void Catalog::remove(int idd)
{
    const QString name = dbNameOf(idd);
    if (name.isEmpty())
        throw Error(u"اين دفتر در فهرست دفترها نيست."_s);
    // The lambda deletes the row and resets the identity in one transaction. It is handed to
    // dropCompany, which runs it around the removal of the database.
    m_engine.dropCompany(name, [&] {
        Transaction t(books());
        ExecSQL(books(), u"DELETE FROM DBName WHERE DBName = ?"_s, {name});
        // The next row gets the highest remaining number + 1.
        ExecSQL(books(), books().connection().dialect().resetIdentity(u"DBName"_s, u"IDD"_s));
        t.commit();
    });
    // The deleted company may have been the selected one, so the selection returns to the first
    // row.
    selectFirst();
}

QString Catalog::nextDbName() const
{
    // Names held by a database or by a catalog row are both taken. A row whose database is gone
    // therefore still blocks its name. Example: with Kelvaran1 and Kelvaran3 taken, the result is
    // Kelvaran2.
    QStringList taken = m_engine.companyNames();
    for (const CatalogEntry& e : entries())
        taken.append(e.dbName);
    for (int n = 1;; ++n) {
        const QString candidate = u"Kelvaran"_s + QString::number(n);
        if (!taken.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
}

AddCompanyResult Catalog::addCompany(const QString& displayName)
{
    AddCompanyResult result;
    const QString name = displayName.trimmed();
    if (name.isEmpty()) {
        result.message = u"نام دفتر را وارد نماييد"_s;
        return result;
    }
    for (const CatalogEntry& e : entries()) {
        if (normalName(e.displayName) == normalName(name)) {
            result.message = u"دفتري با اين نام وجود دارد"_s;
            return result;
        }
    }
    const QString dbName = nextDbName();
    // The database exists before its row; if insertEntry throws, the catch below drops the
    // database again.
    buildCompany(dbName, name);
    try {
        result.entry = {insertEntry(dbName, name), dbName, name};
    } catch (const Error&) {
        // Without its row nobody could choose the new book: take it away again.
        m_engine.dropCompany(dbName, [] {});
        throw;
    }
    result.ok = true;
    return result;
}

void Catalog::setDisplayName(const QString& dbName, const QString& displayName)
{
    // Trimmed like confirm() trims; a dbName with no row changes nothing.
    ExecSQL(books(), u"UPDATE DBName SET DbDisplayName = ? WHERE DBName = ?"_s,
            {displayName.trimmed(), dbName});
}

} // namespace db
