#pragma once

#include <QString>

namespace db {

class Books;
class Engine;

// What a new company database is built with.
struct NewCompany {
    QString year;         // its first fiscal year (the working date's year), four digits
    QString businessName; // the settings' business name T1; may be empty
    QString calendarYear; // the real date's year (close stamp); empty = today's
};

// Builds a company in an empty database, in one transaction: the company tables, the tables of
// `company.year`, the chart's groups and fixed accounts, the settings row of ac_t_nn$Config, and
// the rows of pb_t_nn$SystemConfig (CurrentMaliYear = the year) and pb_t_nn$MainConfig.
void buildCompany(const Books& books, const NewCompany& company);

// Adds to the chart of `year` every group and fixed account it lacks, and marks them all
// `Necessary` 1 (a later year's upgrade uses this as well). Returns how many rows were added.
int insertSeedAccounts(const Books& books, const QString& year);

// Opens a company for work: its connection and the year it opens on (`CurrentMaliYear`). Throws
// db::Error when the company is missing, unreadable or has no valid current year.
Books openCompanyBooks(const Engine& engine, const QString& dbName);

// Today's year in the solar hijri calendar, e.g. "1404".
QString currentSolarYear();

} // namespace db
