#pragma once

#include "accounting/journal.h"

#include <QString>

namespace accounting {

// What the statement, the cash reports and their screens need from the program state, handed
// over explicitly by whoever opens them.
struct StatementContext {
    QString today;        // the working date
    int operatorNo = 0;   // the logged-on operator: the statement's work rows are kept per operator
    int managerFlag = 0;  // 1 for a manager; others see nothing of the income accounts (group 70)
    QString currencyUnit; // the configured currency word
    QString businessName; // T1: heads every printout
    QString address;      // T2
    QString particulars;  // T3: printed as the economic code
    QString telephone;    // T4

    BalanceLineContext balanceLineContext() const { return {today, managerFlag, currencyUnit}; }
    // "T2 - T4", the printouts' address line (a missing part leaves the separator out).
    QString addressLine() const;
    // Income accounts are hidden from users without the manager flag.
    bool hidesAccount(const QString& accNo) const;
};

} // namespace accounting
