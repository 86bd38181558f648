/*
 * Formats a DailyCreditStatement for printing and computes nothing itself; every amount is passed
 * through creditAmountText. There are three layouts: the daily statement (one table per customer,
 * then a summary block), an optional list of earlier debtors, and an A5 invoice layout. addHeading
 * gives the first two layouts the same company name, range caption and account and date fields.
 * customerTable builds the detail table that the statement and the invoice layout share; the two
 * differ only in the caption each passes in.
 */
#include "accounting/daily_credit_report.h"

#include "accounting/statement_columns.h"
#include "foundation/date_text.h"

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

void addHeading(report::Report& r, const DailyCreditRequest& request, const StatementContext& context)
{
    r.companyName = context.businessName;
    foundation::ReportParams range;
    range.fromDate = request.fromDate;
    // A to-date at or past the request's default open end (compared as text) is replaced by the
    // from-date, so a request left at that default is captioned as the single day it starts on.
    range.toDate = request.toDate >= u"8499/01/01"_s ? request.fromDate : request.toDate;
    r.rangeCaption = foundation::ReportRangeCaption(range);
    r.fields = {{u"از حساب: "_s, request.range.effectiveFrom()},
                {u"تا حساب: "_s, request.range.effectiveTo()},
                {u"تاريخ گزارش: "_s, context.today}};
}

report::Table customerTable(const CreditCustomer& c, const QString& caption)
{
    report::Table t;
    t.caption = caption;
    // The balance column is Text rather than a numeric kind because creditAmountText has already
    // grouped the digits and put any negative amount in parentheses.
    t.columns = {reportColumn(u"تاريخ"_s, report::CellKind::Text, 7),
                 reportColumn(u"شرح جزئيات"_s, report::CellKind::Text, 26),
                 reportColumn(u"مانده"_s, report::CellKind::Text, 10)};
    for (const CreditDetailRow& row : c.rows)
        t.rows.append({row.date, row.text, creditAmountText(row.amount)});
    // Every column is set to Start first, then the balance column is switched to End; doing these
    // in the other order would undo the End alignment.
    for (report::Column& column : t.columns)
        column.align = report::Align::Start;
    t.columns[2].align = report::Align::End;
    return t;
}

// Builds the count labels for the summary block: the number followed by the persons suffix.
QString count(qsizetype n)
{
    return QString::number(n) + u" نفر"_s;
}

} // namespace

report::Report dailyCreditReport(const DailyCreditStatement& s, const DailyCreditRequest& request,
                                 const StatementContext& context)
{
    report::Report r;
    r.title = u"صورت نسيه روز "_s;
    addHeading(r, request, context);
    for (const CreditCustomer& c : s.customers) {
        r.tables.append(customerTable(c, u"کد "_s + c.accNo + u"   "_s + c.accOnvan + u"   "_s +
                                             creditAmountText(c.todaysCredit) + u"   جمـع حساب "_s +
                                             creditAmountText(c.total)));
    }
    const CreditSummary& m = s.summary;
    // In the last two pairs both the label and the value are counts. The first gives all customers
    // (listed plus earlier debtors) as the label and the listed customers as the value; the second
    // gives the earlier debtors, with an empty value.
    r.summaryFields = {{u"جمع نسيه روز قبل:"_s, creditAmountText(m.earlierTotal)},
                       {u"نسيه امروز:"_s, creditAmountText(m.todaysCredit)},
                       {u"وجوه پاي بار:"_s, creditAmountText(m.paidAtLoad)},
                       {u"دریافتهای امروز:"_s, creditAmountText(m.receipts)},
                       {u"وجوه پرداختي:"_s, creditAmountText(m.payments)},
                       {u"جمع تتمه های قبل:"_s, creditAmountText(m.earlierDebtorsTotal)},
                       {u"جمع کل نسیه : "_s, creditAmountText(m.grandTotal)},
                       {count(s.customers.size() + s.earlierDebtors.size()), count(s.customers.size())},
                       {count(s.earlierDebtors.size()), QString()}};
    return r;
}

std::optional<report::Report> earlierDebtorsReport(const DailyCreditStatement& s,
                                                   const DailyCreditRequest& request,
                                                   const StatementContext& context)
{
    // The list is left out when there are no earlier debtors, and also when the statement has no
    // customers, even if earlier debtors exist.
    if (s.earlierDebtors.isEmpty() || s.customers.isEmpty())
        return std::nullopt;
    report::Report r;
    r.title = u"مانده قبل صورت نسیه"_s;
    addHeading(r, request, context);
    report::Table t;
    t.columns = {reportColumn(u"حساب"_s, report::CellKind::Text, 6),
                 reportColumn(u"نام"_s, report::CellKind::Text, 20),
                 reportColumn(u"مبلغ"_s, report::CellKind::Text, 10),
                 reportColumn(u"هفته"_s, report::CellKind::Integer, 4),
                 reportColumn(u"موبایل"_s, report::CellKind::Text, 9)};
    for (const EarlierDebtor& d : s.earlierDebtors)
        t.rows.append({d.accNo, d.accOnvan, creditAmountText(d.balance), d.weeks, d.mobileNo});
    r.tables.append(t);
    return r;
}

report::Report creditInvoicesReport(const DailyCreditStatement& s, const StatementContext& context)
{
    report::Report r;
    // Unlike dailyCreditReport, there is no addHeading: the title is just the business name, and
    // each caption drops the "کد " prefix and the account-total label.
    r.pageSize = report::PageSize::A5;
    r.title = context.businessName;
    for (const CreditCustomer& c : s.customers) {
        r.tables.append(customerTable(c, c.accNo + u"   "_s + c.accOnvan + u"   "_s +
                                             creditAmountText(c.todaysCredit) + u"   "_s +
                                             creditAmountText(c.total)));
    }
    return r;
}

} // namespace accounting
