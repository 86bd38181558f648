#pragma once

#include "db/books.h"
#include <QString>

namespace shell {

// The start-up warning that the calendar has run past the newest fiscal year of the books,
// and its silencing for one calendar year (`AlrFrMlYr`/`YearMali` of the configuration).
class FiscalYearAlarm {
public:
    FiscalYearAlarm(const db::Books& db, QString yearSuffix, QString calendarYear);

    bool silenced() const;
    // The newest year that has year tables, 0 when there is none.
    int newestYear() const;
    // True when the window should open: not silenced and the calendar year is past the newest year.
    bool shouldWarn() const;
    // Closing the window with "نمایش" unticked silences the alarm until the calendar year changes.
    void silence();

    static QString text(const QString& workingDateYear);

private:
    db::Books m_db;
    QString m_suffix;
    QString m_calendarYear;
};

} // namespace shell
