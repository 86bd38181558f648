#pragma once

#include "accounting/account_range.h"
#include "accounting/statement_context.h"
#include "db/books.h"

#include <QList>
#include <QString>

namespace report {
struct Report;
}

namespace accounting {

// One printed row of a customer's daily invoice.
struct DailyInvoiceRow {
    enum class Kind { BroughtForward, Other, Purchase, Labour, Separator, Blank };
    Kind kind = Kind::Blank;
    QString itemNo; // "======" on the brought-forward row
    QString itemName;
    double quantity = 0;
    double weight = 0;
    double fi = 0;
    qint64 amount = 0; // SumFi: the balance before the day on the brought-forward row
};

struct DailyInvoice {
    QString accNo;
    QString accOnvan;
    QList<DailyInvoiceRow> rows; // padded to a half page (17) or a whole page (40)
    qint64 total = 0;            // the balance at the end of the day
    qint64 todaysCredit = 0;     // what the day's purchases and their labour came to
};

// The daily invoices of one date: every customer of the range who bought on credit that day, with
// the balance brought forward, the day's purchases merged by item and price, the labour on them,
// the day's other lines (payments, receipts) and the balance after the day. Customers with the
// longest invoices come first, so that half-page invoices print two to a sheet.
QList<DailyInvoice> dailyInvoices(const db::Books& books, const AccountRange& range, const QString& date);

// Rows an invoice is padded to: 17 (half a page) below 18 rows, else 40 (a page); longer ones stay.
int paddedRowCount(int rows);

// "فاکتور روزانه" on A5 sheets: one block per customer, a half-page invoice on a sheet of its own.
report::Report dailyInvoicesReport(const QList<DailyInvoice>& invoices, const QString& date,
                                   const StatementContext& context);

} // namespace accounting
