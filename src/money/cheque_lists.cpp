/*
 * Builds the printed lists of received and issued cheques as reports. For each side, a selection
 * function turns the list kind and the dialog's range into a title, a where clause with ?
 * placeholders, the values bound to them and an order. heading() fills the header both sides
 * share. The list function then joins the cheque table twice to the year's accounts to get names,
 * reads the rows in order and appends one table. Received lists end with a bold count-and-total
 * line summed while reading; issued lists sum nothing here and set only the table's totals label.
 */
#include "money/cheque_lists.h"

#include "accounting/statement_columns.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/jalali_calendar.h"
#include "foundation/number_text.h"
#include "master/accounts.h"

namespace money {

using namespace Qt::StringLiterals;
using accounting::reportColumn;

namespace {

// params must match the where clause's placeholders in count and order. An empty order is left to
// the caller: issuedChequeList always uses its own.
struct Selection {
    QString title;
    QString where;
    db::Params params;
    QString order;
};

// Lists filter on different dates: AllByCheckDate on the receipt date, SpentByKharjDate and
// WaitingInBank on the spending date, the rest on the due date. The accounts are opened for every
// kind, though only OfDrawer and SpentToReceiver read a name.
Selection receivedSelection(const db::Books& books, ReceivedList kind, const ChequeListRange& r)
{
    const master::Accounts accounts(books);
    switch (kind) {
    case ReceivedList::AllByCheckDate:
        return {u"چکها به ترتيب تاريخ چک"_s,
                u"AD.DaryaftDate between ? and ?"_s,
                {r.fromDate, r.toDate},
                u"AD.CheckDate, AD.Radif"_s};
    case ReceivedList::AllByRadif:
        // The rows and their closing count and total are taken over the same cheques: those due in range.
        return {u"کليه چکها به ترتيب رديف"_s,
                u"AD.CheckDate between ? and ?"_s,
                {r.fromDate, r.toDate},
                u"AD.Radif"_s};
    // A cheque is in hand while it has no receiver: AccCust2 null or empty, both read as empty by
    // coalesce. The two kinds share this condition and differ only in title and order.
    case ReceivedList::InHandByCheckDate:
    case ReceivedList::InHandByRadif:
        return {kind == ReceivedList::InHandByRadif ? u"چکهاي موجود به ترتيب رديف"_s
                                                    : u"چکهاي موجود به ترتيب تاريخ چک"_s,
                u"AD.CheckDate between ? and ? and coalesce(AD.AccCust2, '') = ''"_s,
                {r.fromDate, r.toDate},
                kind == ReceivedList::InHandByRadif ? u"AD.Radif"_s : u"AD.CheckDate, AD.Radif"_s};
    case ReceivedList::SpentByKharjDate:
        return {u"چکهاي خرج شده به ترتيب تاريخ خرج"_s,
                u"AD.KharjDate between ? and ? and coalesce(AD.AccCust2, '') <> ''"_s,
                {r.fromDate, r.toDate},
                u"AD.CheckDate, AD.Radif"_s};
    // The drawer's number comes first in params because its placeholder comes first in the where
    // clause.
    case ReceivedList::OfDrawer:
        return {u"چکهاي دريافتي از "_s + accounts.name(r.accNo),
                u"AD.AccCust1 = ? and AD.CheckDate between ? and ?"_s,
                {r.accNo, r.fromDate, r.toDate},
                u"AD.CheckDate, AD.Radif"_s};
    // Four values in placeholder order: the two dates, then the first and last bank (accNo …
    // toAccNo). The bank range compares account numbers as text, and only rows with Status 1 are
    // listed.
    case ReceivedList::WaitingInBank:
        return {u"ليست چکهاي منتظر وصول در بانک"_s,
                u"AD.Status = 1 and AD.KharjDate between ? and ? and AD.AccCust2 between ? and ?"_s,
                {r.fromDate, r.toDate, r.accNo, r.toAccNo},
                u"AD.CheckDate, AD.Radif"_s};
    case ReceivedList::SpentToReceiver:
        return {u"چکهاي خرج شده به "_s + accounts.name(r.accNo),
                u"AD.AccCust2 = ? and AD.CheckDate between ? and ?"_s,
                {r.accNo, r.fromDate, r.toDate},
                u"AD.CheckDate, AD.Radif"_s};
    }
    return {};
}

// Every condition ends with the due-date range, so the two dates are always the last values bound.
Selection issuedSelection(const db::Books& books, IssuedList kind, const ChequeListRange& r)
{
    const master::Accounts accounts(books);
    const QString inRange = u"AP.CheckDate between ? and ?"_s;
    switch (kind) {
    case IssuedList::Passed:
        return {u"چکهاي صادره پاس شده"_s, u"AP.Status = 1 and "_s + inRange, {r.fromDate, r.toDate}, {}};
    case IssuedList::Unpassed:
        return {u"چکهاي صادره پاس نشده"_s, u"AP.Status = 0 and "_s + inRange, {r.fromDate, r.toDate}, {}};
    case IssuedList::All:
        return {u"کليه چکهاي صادره"_s, inRange, {r.fromDate, r.toDate}, {}};
    case IssuedList::OfBank:
        return {u"چکهاي صادره از "_s + accounts.name(r.accNo),
                u"AP.AccBank = ? and "_s + inRange,
                {r.accNo, r.fromDate, r.toDate},
                {}};
    case IssuedList::OfPayee:
        return {u"چکهاي صادره براي "_s + accounts.name(r.accNo),
                u"AP.AccCust = ? and "_s + inRange,
                {r.accNo, r.fromDate, r.toDate},
                {}};
    }
    return {};
}

// The company name and address come from the context. Every list is printed landscape.
report::Report heading(const Selection& s, const accounting::StatementContext& context)
{
    report::Report r;
    r.companyName = context.businessName;
    r.address = context.addressLine();
    r.title = s.title;
    r.orientation = report::Orientation::Landscape;
    return r;
}

} // namespace

report::Report receivedChequeList(const db::Books& books, ReceivedList kind, const ChequeListRange& range,
                                  const accounting::StatementContext& context)
{
    const Selection s = receivedSelection(books, kind, range);
    report::Report r = heading(s, context);
    // Received lists show the range as long Jalali dates. Issued lists show the dates as the
    // dialog gave them.
    r.rangeCaption = u"از تاريخ: "_s + foundation::LongJalaliDate(range.fromDate) + u"    تا تاريخ: "_s +
                     foundation::LongJalaliDate(range.toDate);
    r.fields = {{u"تاريخ گزارش: "_s, context.today}};

    // The accounts table is joined under two aliases, so one row gives both the drawer's and the
    // receiver's names. A left join keeps a cheque whose account is empty or missing, and its name
    // then reads empty.
    const QString accounts = books.yearTable(db::tables::Accounts);
    db::AQuery q(books);
    q.prepare(u"select AD.Radif, AD.DaryaftDate, AD.BankName, AD.CheckDate, AD.CheckNo, AD.Amount, "
              u"AA1.AccOnvan Cust1, AA2.AccOnvan Cust2 from "_s +
              books.yearTable(db::tables::DCheck) + u" AD left join "_s + accounts +
              u" AA1 on AD.AccCust1 = AA1.AccNo left join "_s + accounts +
              u" AA2 on AD.AccCust2 = AA2.AccNo where "_s + s.where + u" order by "_s + s.order);
    // Binds s.params in order to the where clause's placeholders; the select text itself holds
    // none.
    q.bindAll(s.params);
    report::Table t;
    t.columns = {reportColumn(u"رديف چک"_s, report::CellKind::Integer, 4),
                 reportColumn(u"تاريخ دريافت"_s, report::CellKind::Text, 6),
                 reportColumn(u"نام شعبه بانک"_s, report::CellKind::Text, 10),
                 reportColumn(u"تاريخ چک"_s, report::CellKind::Text, 6),
                 reportColumn(u"شماره چک"_s, report::CellKind::Text, 6),
                 reportColumn(u"مبلغ چک"_s, report::CellKind::Integer, 8),
                 reportColumn(u"دريافت از"_s, report::CellKind::Text, 12),
                 reportColumn(u"تحويل به"_s, report::CellKind::Text, 12)};
    // The total is summed while reading. For example, cheques of 1,000,000, 2,500,000 and 500,000
    // close with "جمع 3 عدد چک: " and 4000000 passed through GroupThousands.
    qint64 total = 0;
    for (q.open(); !q.Eof(); q.Next()) {
        const qint64 amount = q.AsCurrency(u"Amount"_s);
        total += amount;
        t.rows.append({q.AsInteger(u"Radif"_s), q.AsString(u"DaryaftDate"_s), q.AsString(u"BankName"_s),
                       q.AsString(u"CheckDate"_s), q.AsString(u"CheckNo"_s), amount, q.AsString(u"Cust1"_s),
                       q.AsString(u"Cust2"_s)});
    }
    report::Paragraph closing;
    closing.text = u"جمع "_s + QString::number(t.rows.size()) + u" عدد چک: "_s +
                   foundation::GroupThousands(QString::number(total));
    closing.bold = true;
    r.footerTexts.append(closing);
    r.tables.append(t);
    return r;
}

report::Report issuedChequeList(const db::Books& books, IssuedList kind, const ChequeListRange& range,
                                const accounting::StatementContext& context)
{
    const Selection s = issuedSelection(books, kind, range);
    report::Report r = heading(s, context);
    // Unlike the received lists, the dates are printed as entered, not in words.
    r.rangeCaption = u"از تاريخ: "_s + range.fromDate + u"  تا تاريخ: "_s + range.toDate;

    const QString accounts = books.yearTable(db::tables::Accounts);
    db::AQuery q(books);
    q.prepare(u"select AP.Radif, AP.CheckNo, AP.CheckDate, AP.Amount, AP.Sharh, AA1.AccOnvan Cust, "
              u"AA2.AccOnvan Bank from "_s +
              books.yearTable(db::tables::PCheck) + u" AP left join "_s + accounts +
              u" AA1 on AP.AccCust = AA1.AccNo left join "_s + accounts +
              u" AA2 on AP.AccBank = AA2.AccNo where "_s + s.where + u" order by AP.CheckDate, AP.Radif"_s);
    q.bindAll(s.params);
    report::Table t;
    t.columns = {reportColumn(u"رديف"_s, report::CellKind::Integer, 4),
                 reportColumn(u"تاريخ چک"_s, report::CellKind::Text, 6),
                 reportColumn(u"شماره چک"_s, report::CellKind::Text, 6),
                 reportColumn(u"نام بانک"_s, report::CellKind::Text, 10),
                 reportColumn(u"نام طرف حساب"_s, report::CellKind::Text, 12),
                 reportColumn(u"شرح"_s, report::CellKind::Text, 12),
                 reportColumn(u"مبلغ"_s, report::CellKind::Integer, 8, true)};
    for (q.open(); !q.Eof(); q.Next())
        t.rows.append({q.AsInteger(u"Radif"_s), q.AsString(u"CheckDate"_s), q.AsString(u"CheckNo"_s),
                       q.AsString(u"Bank"_s), q.AsString(u"Cust"_s), q.AsString(u"Sharh"_s),
                       q.AsCurrency(u"Amount"_s)});
    // No total is summed in this function. The table carries only this label for its totals.
    t.totalsLabel = u"جمع:"_s;
    r.tables.append(t);
    return r;
}

} // namespace money
