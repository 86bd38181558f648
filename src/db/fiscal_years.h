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
// `CurrentMaliYear` of pb_t_nn$SystemConfig: the year the company opens on. Throws db::Error when
// it is missing or not a four-digit year.
QString readCurrentYear(const Books& books);

} // namespace db
