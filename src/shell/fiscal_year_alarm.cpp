#include "shell/fiscal_year_alarm.h"

#include "shell/sql_run.h"

namespace shell {

FiscalYearAlarm::FiscalYearAlarm(QSqlDatabase db, QString yearSuffix, QString calendarYear)
    : m_db(std::move(db)), m_suffix(std::move(yearSuffix)), m_calendarYear(std::move(calendarYear))
{
}

bool FiscalYearAlarm::silenced() const
{
    return sql::ScalarInt(m_db,
                          QStringLiteral("Select coalesce(AlrFrMlYr, 1) from ac_t_nn$Config "
                                         "Where coalesce(AlrFrMlYr, 0) = 1 and coalesce(YearMali, ?) = ?"),
                          {m_suffix.toInt(), m_calendarYear.toInt()}) == 1;
}

int FiscalYearAlarm::newestYear() const
{
    // Every year has its own set of tables: the newest suffix among them.
    QSqlQuery q = sql::Run(m_db, QStringLiteral("Select name from sqlite_master Where type = 'table' "
                                                "and name like 'ac_t_ny$Sanads%'"));
    int newest = 0;
    while (q.next()) {
        bool ok = false;
        const int year = q.value(0).toString().right(4).toInt(&ok);
        if (ok)
            newest = qMax(newest, year);
    }
    return newest;
}

bool FiscalYearAlarm::shouldWarn() const
{
    return !silenced() && m_calendarYear.toInt() > newestYear();
}

void FiscalYearAlarm::silence()
{
    sql::Run(m_db, QStringLiteral("Update ac_t_nn$Config Set AlrFrMlYr = 1, YearMali = ?"),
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
