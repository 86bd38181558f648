/*
 * Brings an open company file up to the layout this program declares, and records its progress as
 * a stamp in Config.Vrsn. upgradeCompany checks the stored stamp and may first complete the layout
 * from the declaration. It then runs each numbered migration above the stamp in its own
 * transaction, writing the new stamp inside that same transaction, and last adds change notes.
 * completeDeclaredLayout creates only the tables, columns, indexes and views the file lacks, so
 * migrations can reuse it.
 */
#include "db/schema_upgrade.h"

#include "db/books.h"
#include "db/change_notes.h"
#include "db/company_database.h"
#include "db/company_file_check.h"
#include "db/connection.h"
#include "db/dialect.h"
#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/schema/ddl.h"
#include "db/schema/schema.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"

#include <QFileInfo>
#include <QSet>

namespace db {

using namespace Qt::StringLiterals;

namespace {

// Collects the "name" column of every row in lower case, so lookups ignore the case the file
// stored names in.
QSet<QString> lowerNames(const Books& books, const QString& sql)
{
    AQuery q = OpenQuery(books, sql);
    QSet<QString> names;
    for (; !q.Eof(); q.Next())
        names.insert(q.AsString(u"name"_s).toLower());
    return names;
}

QSet<QString> storedColumns(const Books& books, const QString& table)
{
    return lowerNames(books, u"SELECT name FROM pragma_table_info('"_s + table + u"')"_s);
}

// A table absent from the caller's snapshot is created whole and left at that. An existing one
// gets each missing declared column added by its own statement, then its indexes with
// IfMissing::Yes so that indexes already present stay untouched.
void completeTable(const Books& books, const schema::Table& table, const QString& year,
                   const QSet<QString>& tables)
{
    const QString name = schema::storedName(table, year);
    if (!tables.contains(name.toLower())) {
        createTable(books, table, year);
        return;
    }
    const Dialect& dialect = books.connection().dialect();
    const QSet<QString> columns = storedColumns(books, name);
    for (const schema::Column& c : table.columns) {
        if (!columns.contains(c.name.toLower()))
            ExecSQL(books, schema::addColumnStatement(table, c, year, dialect));
    }
    for (const QString& sql : schema::createIndexStatements(table, year, dialect, schema::IfMissing::Yes))
        ExecSQL(books, sql);
}

// The program's journal lines always carry an amount; a line with neither debit nor credit is
// left over from an old store and only clutters statements.
void deleteEmptyJournalLines(const Books& books)
{
    // coalesce makes a NULL amount count as 0, so rows with NULL in both columns are deleted too,
    // in every fiscal year.
    for (const QString& year : existingYears(books))
        ExecSQL(books, u"DELETE FROM "_s + Books(books.sharedConnection(), year).yearTable(tables::Sanads) +
                           u" WHERE coalesce(Bed, 0) = 0 AND coalesce(Bes, 0) = 0"_s);
}

// Type "0" was never a line type of this program; such lines come from damaged imports.
void deleteTypeZeroLines(const Books& books)
{
    for (const QString& year : existingYears(books))
        ExecSQL(books, u"DELETE FROM "_s + Books(books.sharedConnection(), year).yearTable(tables::Sanads) +
                           u" WHERE trim(Type) = '0'"_s);
}

void fillUserAccess3(const Books& books)
{
    ExecSQL(books, u"UPDATE "_s + tables::Operators + u" SET UserAccess3 = '1' WHERE UserAccess3 IS NULL"_s);
}

// Statements, the till and the day's receipts and payments seek by wider indexes than older
// files have; each year's are rebuilt as now declared.
void rebuildYearIndexes(const Books& books)
{
    for (const QString& year : existingYears(books))
        for (const QString& sql : schema::yearIndexUpgradeStatements(year, books.connection().dialect()))
            ExecSQL(books, sql);
}

void writeStamp(const Books& books, const LayoutStamp& stamp)
{
    // There is no WHERE clause, so every Config row gets the stamp, bound as a parameter.
    ExecSQL(books, u"UPDATE "_s + tables::Config + u" SET Vrsn = ?"_s, {stamp.text()});
}

LayoutStamp checkedStamp(const Books& books, const QString& stored)
{
    const QString file = QFileInfo(books.connection().path()).fileName();
    const std::optional<LayoutStamp> stamp = LayoutStamp::parse(stored);
    if (!stamp)
        throw Error(unknownLayoutMessage(file, stored));
    if (*stamp > programLayout())
        throw Error(newerLayoutMessage(file, stored));
    return *stamp;
}

} // namespace

const QList<Migration>& migrations()
{
    // Built once. Step numbers ascend in list order, and upgradeCompany depends on that: it runs
    // every step above the stored number from first to last. Steps 5 to 7 only rerun
    // completeDeclaredLayout.
    static const QList<Migration> steps = {
        {1, u"journal lines without debit and credit removed"_s, deleteEmptyJournalLines},
        {2, u"journal lines of type 0 removed"_s, deleteTypeZeroLines},
        {3, u"users without a third access flag get 1"_s, fillUserAccess3},
        {4, u"year indexes rebuilt as declared (type, document, sales by date, cheques by row)"_s,
         rebuildYearIndexes},
        {5, u"SMS queue rows carry their number, account, template and answer"_s, completeDeclaredLayout},
        {6, u"sales indexed by price for the count of unpriced sales"_s, completeDeclaredLayout},
        {7, u"cheque keys and the car number search without regard to case on a server"_s,
         completeDeclaredLayout},
    };
    return steps;
}

QString storedLayoutStamp(const Books& books)
{
    // Checked first because selecting a missing Vrsn column would make the query fail.
    if (!storedColumns(books, tables::Config).contains(u"vrsn"_s))
        return {};
    return ScalarText(books, u"SELECT Vrsn FROM "_s + tables::Config + u" LIMIT 1"_s).trimmed();
}

void completeDeclaredLayout(const Books& books)
{
    // Becomes a savepoint when the caller is already inside a transaction, as upgradeCompany and
    // the migration steps are.
    Transaction t(books);
    const QSet<QString> tables = lowerNames(books, u"SELECT name FROM sqlite_master WHERE type = 'table'"_s);
    for (const schema::Table& table : schema::companyTables())
        completeTable(books, table, {}, tables);
    const QSet<QString> views = lowerNames(books, u"SELECT name FROM sqlite_master WHERE type = 'view'"_s);
    for (const QString& year : existingYears(books)) {
        for (const schema::Table& table : schema::yearTables())
            completeTable(books, table, year, tables);
        for (const schema::View& view : schema::yearViews()) {
            if (!views.contains(schema::storedName(view, year).toLower()))
                ExecSQL(books, schema::createViewStatement(view, year));
        }
        insertSeedAccounts(books, year);
    }
    t.commit();
}

UpgradeResult upgradeCompany(const Books& books, const UpgradeOptions& options)
{
    UpgradeResult result;
    result.stampBefore = storedLayoutStamp(books);
    LayoutStamp stamp = checkedStamp(books, result.stampBefore);

    // Step 0 of the program's series. A file below it has its layout completed first, and force
    // reruns that completion without changing a stamp that is already current.
    const LayoutStamp first{layoutSeries, 0};
    if (stamp < first || options.force) {
        Transaction t(books);
        completeDeclaredLayout(books);
        if (stamp < first) {
            stamp = first;
            writeStamp(books, stamp);
        }
        t.commit();
        result.stepsRun.append(u"layout completed from the declaration"_s);
    }
    // Example: a file at step 3 runs steps 4 to 7, each committing its work together with the
    // stamp it reaches. A failure in step 6 leaves the file at step 5, and the next call resumes
    // there.
    for (const Migration& m : migrations()) {
        if (m.step <= stamp.step)
            continue;
        Transaction t(books);
        m.run(books);
        stamp.step = m.step;
        writeStamp(books, stamp);
        t.commit();
        result.stepsRun.append(m.what);
    }
    result.stampAfter = stamp.text();

    const NotesAdded notes = addChangeNotes(books, options.workingDate);
    result.notesAdded = notes.added;
    result.newFeatures = notes.newFeatures;
    return result;
}

} // namespace db
