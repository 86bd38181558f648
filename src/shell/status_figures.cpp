#include "shell/status_figures.h"

#include "shell/sql_run.h"

namespace shell {

StatusFigures ReadStatusFigures(const QSqlDatabase& db, const QString& yearSuffix, const QString& workingDate)
{
    StatusFigures f;
    f.yearSuffix = yearSuffix;
    f.workingDate = workingDate;
    const QString y = yearSuffix;
    f.dueReceivedCheques =
        int(sql::ScalarInt(db,
                           QStringLiteral("Select Count(*) From ac_t_ny$DCheck") + y +
                               QStringLiteral(" Where CheckDate <= ? And coalesce(KharjDate, '') = ''"),
                           {workingDate}));
    f.dueIssuedCheques = int(sql::ScalarInt(db,
                                            QStringLiteral("Select Count(*) From ac_t_ny$PCheck") + y +
                                                QStringLiteral(" Where CheckDate <= ? And Status = 0"),
                                            {workingDate}));
    auto balance = [&](const char* account) {
        QSqlQuery q = sql::Run(
            db,
            QStringLiteral("Select coalesce(Sum(Bed), 0), coalesce(Sum(Bes), 0) From ac_t_ny$Sanads") + y +
                QStringLiteral(" Where AccNo = ?"),
            {QString::fromLatin1(account)});
        return q.next() ? q.value(0).toDouble() - q.value(1).toDouble() : 0.0;
    };
    f.cashBalance = balance("100001");
    f.safeBalance = balance("100002");
    return f;
}

} // namespace shell
