/*
 * Lists, checks and carries out the change of fiscal year and the removal of the oldest year. The
 * two refusal functions return an empty string when the step may go and a message otherwise.
 * changeYear and deleteYear throw db::Error instead. deleteYear runs deleteYearRefusal itself, so
 * a caller may show the refusal first or let the throw carry it.
 */
#include "accounting/year_management.h"

#include "db/connection.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/schema.h"
#include "db/schema_upgrade.h"
#include "db/transaction.h"

#include <algorithm>

namespace accounting {

using namespace Qt::StringLiterals;

QStringList yearChoices(const db::Books& books)
{
    QStringList years = db::existingYears(books);
    std::reverse(years.begin(), years.end());
    years.prepend(QString());
    return years;
}

QString changeYearRefusal(const QString& year, const QString& workingDate)
{
    const int workingYear = workingDate.left(4).toInt();
    // The year is compared with "1385" as a string, which orders correctly only for suffixes of
    // the same length. With a working date of "1403/05/01" the working year is 1403, so 1405
    // passes and 1406 gets the refusal.
    if (!db::isValidYearSuffix(year) || year < u"1385"_s || year.toInt() > workingYear + 2)
        return u"تاريخ نامعتبر"_s;
    return {};
}

void changeYear(db::Books& books, const QString& year, bool saveAsDefault, const QString& workingDate)
{
    if (!db::yearExists(books, year))
        throw db::Error(u"سال مالي "_s + year + u" در اين دفتر وجود ندارد"_s);
    db::Transaction t(books);
    if (saveAsDefault)
        db::setDefaultYear(books, year);
    // Both the saved default and the upgrade of the new year's tables are inside the transaction.
    // `books` is replaced only after the commit, so a throw from upgradeCompany leaves the
    // caller's books on the old year.
    db::Books changed = books;
    changed.setYearSuffix(year);
    db::upgradeCompany(changed, {workingDate, true});
    t.commit();
    books = changed;
}

QString deleteYearRefusal(const db::Books& books, const QString& year)
{
    if (year.isEmpty())
        return u"سال مالي براي حذف وجود ندارد"_s;
    if (year == books.yearSuffix())
        return u"شما قادر به حذف سالي که در آن هستيد نمي باشيد"_s;
    if (year != db::oldestYear(books))
        return u"فقط قديمي ترين سال مالي قابل حذف است"_s;
    return {};
}

QStringList yearObjects(const db::Books& books, const QString& year)
{
    QStringList names;
    if (!db::isValidYearSuffix(year))
        return names;
    // The last four characters of each table or view name must equal `year`. Only names with the
    // three prefixes shown are listed.
    db::AQuery q =
        db::OpenQuery(books,
                      u"select name from sqlite_master where type in ('table', 'view')"
                      u" and (name like 'ac_t_ny$%' or name like 'pb_t_ny$%' or name like 'ac_v_ny$%')"
                      u" and substr(name, length(name) - 3) = ?"_s,
                      {year});
    // A server keeps the names in lower case: they are shown as the books spell them, in the
    // order of those spellings on either engine.
    for (; !q.Eof(); q.Next())
        names.append(db::schema::storedNameAsDeclared(q.AsString(u"name"_s)));
    std::sort(names.begin(), names.end());
    return names;
}

void deleteYear(const db::Books& books, const QString& year)
{
    const QString refused = deleteYearRefusal(books, year);
    if (!refused.isEmpty())
        throw db::Error(refused);
    // This runs only after the refusal check above has passed, so the year dropped is always the
    // oldest and never the one in use.
    db::DropTableInYear(books, year);
}

} // namespace accounting
