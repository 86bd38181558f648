#pragma once

#include "accounting/account_range.h"
#include "db/books.h"

#include <QList>
#include <QString>

namespace accounting {

// What the dialog "صورت ریز نسیه" asks: the customers and the days.
struct DailyCreditRequest {
    AccountRange range{QStringLiteral("3"), QStringLiteral("309999")};
    QString fromDate;
    QString toDate = QStringLiteral("8499/01/01");
};

// A detail row under a customer: the brought-forward row first, then one per journal line.
struct CreditDetailRow {
    QString date; // " " + the date's last eight characters + "  "; empty on the brought-forward row
    QString text;
    qint64 amount = 0; // Bed − Bes of the line; the balance before the period on the brought-forward row
    bool broughtForward = false;
};

struct CreditCustomer {
    QString accNo;
    QString accOnvan;
    QList<CreditDetailRow> rows;
    qint64 total = 0;        // "جمـع حساب ": the balance at the end of the period
    qint64 todaysCredit = 0; // Σ of its positive amounts in the period
};

// A customer who owes from before the period and has no line in it.
struct EarlierDebtor {
    QString accNo;
    QString accOnvan;
    QString mobileNo;
    qint64 balance = 0;
    int weeks = 0; // whole weeks since its last line
};

struct CreditSummary {
    qint64 earlierTotal = 0;        // "جمع نسيه روز قبل:"
    qint64 todaysCredit = 0;        // "نسيه امروز:": Σ Bed of the sale lines
    qint64 paidAtLoad = 0;          // "وجوه پاي بار:": Σ Bes of the sale lines
    qint64 receipts = 0;            // "دریافتهای امروز:"
    qint64 payments = 0;            // "وجوه پرداختي:"
    qint64 earlierDebtorsTotal = 0; // "جمع تتمه های قبل:"
    qint64 grandTotal = 0;          // "جمع کل نسیه : "
};

struct DailyCreditStatement {
    QList<CreditCustomer> customers; // by name
    QList<EarlierDebtor> earlierDebtors;
    CreditSummary summary;
};

// The daily credit statement of a range of customers for a period, read from the journal.
DailyCreditStatement dailyCreditStatement(const db::Books& books, const DailyCreditRequest& request);

// The whole days from one date to a later one counted the market's way: 365-day years, months of
// 31 days (1 to 6), 30 (7 to 11) and 29 (12).
int marketDaysBetween(const QString& from, const QString& to);

// An amount as the credit statement prints it: grouped, a negative one in parentheses.
QString creditAmountText(qint64 amount);

} // namespace accounting
