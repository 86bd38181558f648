/*
 * Builds one invoice for each customer who bought on credit on a single date, taking the data from
 * the sales table and the journal, and lays the invoices out as an A5 report. dailyInvoices gets
 * the buyers from creditBuyers. Each invoice is built in order: a brought-forward row, the
 * purchases merged by item and price plus one labour row, the day's other journal lines and a
 * separator. The rows are then padded with blanks, and the closing balance comes from Journal. The
 * invoices are stably sorted so the longest come first. invoiceTable prints each invoice as one
 * block, drawing separators as rules and blank rows as empty lines.
 */
#include "accounting/daily_invoices.h"

#include "accounting/journal.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "report/report.h"

#include <algorithm>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

using Kind = DailyInvoiceRow::Kind;

struct Customer {
    QString accNo;
    QString accOnvan;
};

QList<Customer> creditBuyers(const db::Books& books, const AccountRange& range, const QString& date)
{
    db::Params params{date};
    // range.condition appends its bound values to params after the date, which matches the
    // placeholder order (the date comes first). The left join keeps a buyer even when no account
    // row matches, and rows whose trimmed NesiehNo is empty are excluded.
    db::PreparedStatement q(books, u"select distinct trim(F.NesiehNo), A.AccOnvan from "_s +
                                       books.yearTable(db::tables::Foroosh) + u" F left join "_s +
                                       books.yearTable(db::tables::Accounts) +
                                       u" A on A.AccNo = trim(F.NesiehNo) where F.Tarikh = ? and "_s +
                                       range.condition(u"trim(F.NesiehNo)"_s, params) +
                                       u" and trim(F.NesiehNo) <> '' order by 1"_s);
    bindParams(q, params);
    QList<Customer> out;
    while (q.next())
        out.append({q.text(0), q.text(1)});
    return out;
}

// The balance before the day, on the last date the customer had a line.
DailyInvoiceRow broughtForward(const db::Books& books, const QString& accNo, const QString& date)
{
    // An aggregate with no group by yields one row even when the customer has no earlier lines;
    // coalesce then makes the amount 0.
    db::PreparedStatement q(books, u"select max(D.Tarikh), coalesce(sum(S.Bed - S.Bes), 0) from "_s +
                                       books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                                       books.yearTable(db::tables::SanadDate) +
                                       u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh < ?"_s);
    q.bind(0, accNo);
    q.bind(1, date);
    DailyInvoiceRow row;
    row.kind = Kind::BroughtForward;
    row.itemNo = u"======"_s;
    if (q.next()) {
        // right(8) keeps the last eight characters, so a yyyy/mm/dd date loses the first two
        // digits of its year.
        row.itemName = u"مانده تا "_s + q.text(0).right(8);
        row.amount = q.integer(1);
    }
    return row;
}

// The day's purchases merged by item and price, then the labour on them.
QList<DailyInvoiceRow> purchases(const db::Books& books, const QString& accNo, const QString& date)
{
    // Sales of one item at the same Fi merge into one row, while different prices of the same item
    // stay separate; rows are ordered by item, then price.
    db::PreparedStatement q(
        books, u"select F.ItemNo, I.ItemName, F.Fi, sum(F.Quantity), sum(F.Weight), sum(F.SumFi), "
               u"sum(coalesce(F.Kargari, 0)) from "_s +
                   books.yearTable(db::tables::Foroosh) + u" F left join "_s + db::tables::Items +
                   u" I on F.ItemNo = I.ItemNo where trim(F.NesiehNo) = ? and F.Tarikh = ? "_s
                   u"group by F.ItemNo, I.ItemName, F.Fi order by F.ItemNo, F.Fi"_s);
    q.bind(0, accNo);
    q.bind(1, date);
    QList<DailyInvoiceRow> rows;
    qint64 labour = 0;
    while (q.next()) {
        // The initializer order is kind, itemNo, itemName, quantity, weight, fi, amount, so the
        // selected columns are taken out of sequence: 3, 4, 2, then the rounded SumFi from column
        // 5.
        rows.append({Kind::Purchase, q.text(0), q.text(1), q.real(3), q.real(4), q.real(2),
                     foundation::roundHalfEven(q.real(5))});
        // Labour is rounded per group and then summed, so the total can differ from rounding the
        // day's unrounded labour once.
        labour += foundation::roundHalfEven(q.real(6));
    }
    // A labour row is added only when the day's labour comes to something non-zero.
    if (labour != 0)
        rows.append({Kind::Labour, {}, u"کارگري در فروشها"_s, 0, 0, 0, labour});
    return rows;
}

// The day's other lines: what was paid on the sales and what was received or paid besides them.
QList<DailyInvoiceRow> otherLines(const db::Books& books, const QString& accNo, const QString& date)
{
    db::PreparedStatement q(books,
                            u"select S.Sharh, coalesce(S.Bed, 0), coalesce(S.Bes, 0), trim(S.Type) from "_s +
                                books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                                books.yearTable(db::tables::SanadDate) +
                                u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh = ? "_s
                                u"order by S.SID"_s);
    q.bind(0, accNo);
    q.bind(1, date);
    QList<DailyInvoiceRow> rows;
    while (q.next()) {
        // A line whose type begins with 'F' counts only its Bes; any other line counts Bes plus
        // Bed. For example, an F line with Bed 500 and Bes 0 gives 0 and is dropped, while another
        // line with Bed 0 and Bes 200 gives 200.
        const qint64 amount = q.integer(2) + (q.text(3).startsWith(u'F') ? 0 : q.integer(1));
        if (amount > 0)
            rows.append({Kind::Other, {}, q.text(0), 0, 0, 0, amount});
    }
    return rows;
}

} // namespace

int paddedRowCount(int rows)
{
    // Examples: 5 → 17, 17 → 17, 18 → 40, 45 → 45. The result is never below the input, so
    // resizing to it never drops rows.
    return rows < 18 ? 17 : std::max(rows, 40);
}

QList<DailyInvoice> dailyInvoices(const db::Books& books, const AccountRange& range, const QString& date)
{
    const Journal journal(books);
    QList<DailyInvoice> invoices;
    // Each customer costs four queries: purchases, brought-forward, other lines and the journal
    // balance.
    for (const Customer& c : creditBuyers(books, range, date)) {
        DailyInvoice inv;
        inv.accNo = c.accNo;
        inv.accOnvan = c.accOnvan;
        inv.rows.append(broughtForward(books, c.accNo, date));
        const QList<DailyInvoiceRow> bought = purchases(books, c.accNo, date);
        for (const DailyInvoiceRow& r : bought)
            inv.todaysCredit += r.amount;
        inv.rows += bought;
        inv.rows += otherLines(books, c.accNo, date);
        DailyInvoiceRow separator;
        separator.kind = Kind::Separator;
        separator.itemNo = u"=============="_s;
        separator.itemName = u"======="_s;
        inv.rows.append(separator);
        // Rows added by resize are default-constructed, so their kind is Blank and invoiceTable
        // prints them as empty lines.
        inv.rows.resize(paddedRowCount(int(inv.rows.size())));
        // The journal's balance after the day, whatever the day's lines were.
        inv.total = journal.balance(c.accNo, date);
        invoices.append(inv);
    }
    // The sort compares padded sizes: pages of 40 or more come before half-pages of 17. Because it
    // is stable, ties keep the account-number order from creditBuyers.
    std::stable_sort(invoices.begin(), invoices.end(), [](const DailyInvoice& a, const DailyInvoice& b) {
        return a.rows.size() > b.rows.size();
    });
    return invoices;
}

namespace {

// One customer's invoice: the business's lines, the customer and the date above the goods, the
// day's credit and the whole debt under them; a separator row prints as a thin rule.
report::Table invoiceTable(const DailyInvoice& inv, const QString& date, const StatementContext& context)
{
    using report::Align;
    using report::CellKind;
    report::Table t;
    t.headingLines = {context.businessName, context.address};
    // The name and date fields have empty labels; only the account code is labelled.
    t.fields = {{u"کد :"_s, inv.accNo}, {QString(), inv.accOnvan}, {QString(), date}};
    t.columns = {{u"نام کالا"_s, {}, CellKind::Text, 0, Align::Start, 4},
                 {u"تعداد"_s, {}, CellKind::Integer, 0, Align::End, 1, false, true},
                 {u"وزنخالص"_s, {}, CellKind::Decimal, 1, Align::End, 1, false, true},
                 {u"في"_s, {}, CellKind::Integer, 0, Align::End, 1, false, true},
                 {u"جمع کل"_s, {}, CellKind::Integer, 0, Align::End, 2, false, true}};
    for (const DailyInvoiceRow& row : inv.rows) {
        // The rule is recorded at the index the separator's own row is about to take; the
        // separator is still appended as an ordinary row.
        if (row.kind == Kind::Separator)
            t.ruleRows.append(int(t.rows.size()));
        if (row.kind == Kind::Blank)
            t.rows.append(QVariantList{});
        else
            t.rows.append({row.itemName, foundation::roundHalfEven(row.quantity), row.weight,
                           foundation::roundHalfEven(row.fi), row.amount});
    }
    const auto grouped = [](qint64 amount) { return foundation::GroupThousands(QString::number(amount)); };
    // The footer groups the digits directly rather than through creditAmountText, so a negative
    // amount prints with a minus sign, not in parentheses.
    t.footerFields = {{u"جمع فاکتور:"_s, grouped(inv.todaysCredit)}, {u"کل بدهي:"_s, grouped(inv.total)}};
    t.footerLine = context.addressLine();
    t.keepTogether = true;
    return t;
}

} // namespace

report::Report dailyInvoicesReport(const QList<DailyInvoice>& invoices, const QString& date,
                                   const StatementContext& context)
{
    report::Report r;
    r.title = u"فاکتور روزانه"_s;
    // No report heading is printed; each invoice table carries the business lines itself.
    r.printHeading = false;
    r.pageSize = report::PageSize::A5; // a half-page invoice fills an A5 sheet
    for (const DailyInvoice& inv : invoices)
        r.tables.append(invoiceTable(inv, date, context));
    return r;
}

} // namespace accounting
