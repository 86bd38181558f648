#pragma once

#include "accounting/statement_context.h"
#include "db/books.h"
#include "money/daily_cash.h"
#include "report/report.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace money {

// The receipt or payment voucher of one grid row ("پرينت خط").
struct Voucher {
    QString title;       // "قبض پرداخت" or "قبض دريافت وجه"
    QStringList lines;   // party, business, date in words, amount, purpose
    QString balanceText; // the party's whole balance in words of the voucher; empty when settled
    bool isEmpty() const { return title.isEmpty(); }
};

// The voucher of a row: a payment voucher when the row pays, else a receipt voucher when it
// receives; empty for a row with no amount.
Voucher makeVoucher(const db::Books& books, const DailyCashRow& row, const QString& date,
                    const accounting::StatementContext& context);
report::Report voucherReport(const Voucher& voucher, const accounting::StatementContext& context);

// The day's list ("پرينت کلي"): every row of the date with the sums of both amount columns.
report::Report dayListReport(const QString& date, const QList<DailyCashRow>& rows,
                             const accounting::StatementContext& context);

} // namespace money
