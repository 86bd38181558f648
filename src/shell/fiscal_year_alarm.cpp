/*
 * Decides whether to warn that the calendar year has passed the newest fiscal year that has
 * tables. It also stores the user's choice to silence that warning for the current calendar year.
 */
#include "shell/fiscal_year_alarm.h"

#include "db/error.h"
#include "db/fiscal_years.h"
#include "db/query_routines.h"
#include "db/transaction.h"

namespace shell {

FiscalYearAlarm::FiscalYearAlarm(const db::Books& db, QString yearSuffix, QString calendarYear)
    : m_db(db), m_suffix(std::move(yearSuffix)), m_calendarYear(std::move(calendarYear))
{
}

bool FiscalYearAlarm::silenced() const
{
    // Counts as silenced only when the row holds AlrFrMlYr = 1 and YearMali equals the calendar
    // year; a null YearMali is replaced by the year suffix.
    return db::ScalarInt(
               m_db,
               QStringLiteral("Select coalesce(AlrFrMlYr, 1) from ") + db::tables::Config +
                   QStringLiteral(" Where coalesce(AlrFrMlYr, 0) = 1 and coalesce(YearMali, ?) = ?"),
               {m_suffix.toInt(), m_calendarYear.toInt()}) == 1;
}

int FiscalYearAlarm::newestYear() const
{
    int newest = 0;
    for (const QString& year : db::existingYears(m_db))
        newest = qMax(newest, year.toInt());
    return newest;
}

bool FiscalYearAlarm::shouldWarn() const
{
    // silenced() runs first, so newestYear's query is skipped while the alarm is silenced.
    return !silenced() && m_calendarYear.toInt() > newestYear();
}

void FiscalYearAlarm::silence()
{
    db::ExecSQL(m_db,
                QStringLiteral("Update ") + db::tables::Config +
                    QStringLiteral(" Set AlrFrMlYr = 1, YearMali = ?"),
                {m_calendarYear.toInt()});
}

QString FiscalYearAlarm::text(const QString& workingDateYear)
{
    return QStringLiteral("سال مالي ") + workingDateYear + QStringLiteral(" وجود ندارد!!") +
           QStringLiteral(
               "   پس از بستن تمام رسید هاي باز،از امکانات ،اقدام به انتقال به سال مالي جديد نمائيد   ") +
           u'\n' + u' ';
}

} // namespace shell
