/*
 * Reads the status bar's figures with counting and summing queries on the year's cheque and
 * journal tables. The year suffix is appended to each table name.
 */
#include "shell/status_figures.h"

#include "db/error.h"
#include "db/query_routines.h"
#include "db/transaction.h"

#include <cmath>

namespace shell {

StatusFigures ReadStatusFigures(const db::Books& db, const QString& yearSuffix, const QString& workingDate)
{
    StatusFigures f;
    f.yearSuffix = yearSuffix;
    f.workingDate = workingDate;
    const QString y = yearSuffix;
    // Dates are compared as text against the working date. A NULL KharjDate counts the same as an
    // empty one.
    f.dueReceivedCheques =
        int(db::ScalarInt(db,
                          QStringLiteral("Select Count(*) From ") + db::tables::DCheck + y +
                              QStringLiteral(" Where CheckDate <= ? And coalesce(KharjDate, '') = ''"),
                          {workingDate}));
    f.dueIssuedCheques = int(db::ScalarInt(db,
                                           QStringLiteral("Select Count(*) From ") + db::tables::PCheck + y +
                                               QStringLiteral(" Where CheckDate <= ? And Status = 0"),
                                           {workingDate}));
    auto balance = [&](const char* account) {
        db::AQuery q =
            db::OpenQuery(db,
                          QStringLiteral("Select coalesce(Sum(Bed), 0), coalesce(Sum(Bes), 0) From ") +
                              db::tables::Sanads + y + QStringLiteral(" Where AccNo = ?"),
                          {QString::fromLatin1(account)});
        // The balance is debit minus credit, rounded to the nearest whole unit, so sums of 1000.6
        // and 200 give 801. coalesce turns an account with no lines into 0 and 0.
        return !q.Eof() ? std::llround(q.fieldValue(0).toDouble() - q.fieldValue(1).toDouble()) : qint64(0);
    };
    f.cashBalance = balance("100001");
    f.safeBalance = balance("100002");
    return f;
}

} // namespace shell
