#pragma once

#include "accounting/account_range.h"
#include "db/books.h"

#include <QList>
#include <QString>

namespace sms {

// The two lists the account-selection screen shows: the parties whose balance message may go
// (balance mode), or the customers who bought on credit on one day (daily mode).
enum class RecipientMode { Balances, CustomerDay };

struct RecipientRequest {
    RecipientMode mode = RecipientMode::Balances;
    accounting::AccountRange range{QStringLiteral("3"), QStringLiteral("309999")};
    QString fromDate;
    QString toDate; // the daily mode reads fromDate alone
};

struct RecipientRow {
    QString accNo;
    QString name;        // AccOnvan
    QString mobile;      // MobileNo, trimmed
    QString particulars; // Tozihat
    qint64 balance = 0;  // every line of the account: debit minus credit
    bool chosen = false; // in the last choice (`pb_t_nn$SendSMSStatus`)
};

// "بد" for a positive balance, otherwise "بس".
QString natureOf(qint64 balance);

// Balance mode: six-digit accounts of the range whose debit and credit between the two dates
// differ and whose overall balance is not zero. Daily mode: the range's accounts that bought on
// credit on fromDate. Both ordered by mobile number, descending.
QList<RecipientRow> recipientCandidates(const db::Books& books, const RecipientRequest& request);

} // namespace sms
