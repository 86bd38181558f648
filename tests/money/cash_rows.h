#pragma once

// Rows of the receipts-and-payments grid for the money tests.

#include "money/daily_cash.h"

namespace cashrows {

// A grid row: the party, what was received from it and what was paid to it, against the counter
// account (empty: the cash box).
inline money::DailyCashRow cashRow(const QString& accNo, qint64 received, qint64 paid,
                                   const QString& counter = {}, const QString& sharh = QStringLiteral("وجه"))
{
    money::DailyCashRow r;
    r.accNo = accNo;
    r.sharh = sharh;
    r.bes = received;
    r.bed = paid;
    r.cashAccNo = counter;
    return r;
}

inline money::DailyCashRow receipt(const QString& accNo, qint64 amount,
                                   const QString& sharh = QStringLiteral("وجه"), const QString& counter = {})
{
    return cashRow(accNo, amount, 0, counter, sharh);
}

inline money::DailyCashRow payment(const QString& accNo, qint64 amount,
                                   const QString& sharh = QStringLiteral("وجه"), const QString& counter = {})
{
    return cashRow(accNo, 0, amount, counter, sharh);
}

} // namespace cashrows
