#pragma once

#include <QString>
#include <QStringList>

namespace db {

class Books;

namespace schema {
struct Table;
}

// Creating and removing the tables of the declaration on an open database. Each operation runs in
// one transaction (nested in the caller's when there is one): it happens completely or not at all.

// Creates one declared table (with its indexes); `yearSuffix` for a year table.
void createTable(const Books& books, const schema::Table& table, const QString& yearSuffix = {});
// Drops and creates again a work table of the reports ("SooratHesab") so it starts empty.
void rebuildTable(const Books& books, const QString& declaredName);
// Every company table, program table and work table.
void createCompanyTables(const Books& books);
// Every table and view of the fiscal year `year` (four digits). Fails when any of them exists.
void createYearTables(const Books& books, const QString& year);
// Drops the view and the tables of `year` (children before the tables they refer to), and any
// other year object carrying that suffix. Nothing else is touched.
void DropTableInYear(const Books& books, const QString& year);
// The fiscal years whose journal table exists, oldest first.
QStringList existingYears(const Books& books);
bool yearExists(const Books& books, const QString& year);
// The oldest fiscal year whose journal table exists; empty when there is none.
QString oldestYear(const Books& books);
// True when the journal table of `year` exists and holds at least one line.
bool yearHasJournalLines(const Books& books, const QString& year);
// Copies the chart of accounts of `fromYear` into the empty accounts table of `toYear`: rows
// without a number first, then the groups, then the accounts, so every parent comes before its
// children. The national code travels with every row.
void copyChartOfAccounts(const Books& books, const QString& fromYear, const QString& toYear);
// Makes `year` the year the company opens on (`CurrentMaliYear`).
void setDefaultYear(const Books& books, const QString& year);
// `CurrentMaliYear` of pb_t_nn$SystemConfig: the year the company opens on. Throws db::Error when
// it is missing or not a four-digit year.
QString readCurrentYear(const Books& books);

} // namespace db
