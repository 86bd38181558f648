#pragma once

#include "accounting/statement_context.h"
#include "db/books.h"
#include "report/report.h"

#include <QString>

namespace money {

// The printed lists of received cheques, one per menu entry.
enum class ReceivedList {
    AllByCheckDate,    // "چکها به ترتيب تاريخ چک": received in range, by due date
    AllByRadif,        // "کليه چکها به ترتيب رديف": due in range, by row
    InHandByCheckDate, // "چکهاي موجود به ترتيب تاريخ چک"
    InHandByRadif,     // "چکهاي موجود به ترتيب رديف"
    SpentByKharjDate,  // "چکهاي خرج شده به ترتيب تاريخ خرج"
    OfDrawer,          // "چکهاي دريافتي از " + drawer
    WaitingInBank,     // "ليست چکهاي منتظر وصول در بانک": banks accNo … toAccNo
    SpentToReceiver,   // "چکهاي خرج شده به " + receiver
};

// The printed lists of issued cheques.
enum class IssuedList {
    Passed,   // "چکهاي صادره پاس شده"
    Unpassed, // "چکهاي صادره پاس نشده"
    All,      // "کليه چکهاي صادره"
    OfBank,   // "چکهاي صادره از " + bank
    OfPayee,  // "چکهاي صادره براي " + payee
};

// What the date (and account) dialog gave.
struct ChequeListRange {
    QString fromDate;
    QString toDate;
    QString accNo;   // the party, bank or first bank of the list
    QString toAccNo; // the last bank (WaitingInBank)
};

report::Report receivedChequeList(const db::Books& books, ReceivedList kind, const ChequeListRange& range,
                                  const accounting::StatementContext& context);
report::Report issuedChequeList(const db::Books& books, IssuedList kind, const ChequeListRange& range,
                                const accounting::StatementContext& context);

} // namespace money
