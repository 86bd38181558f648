/*
 * Turns the balance lists, period rows, group rows, business position and printed statements into
 * report::Report descriptions for printing; none of them queries the books. Each report starts
 * from `headed`, which copies the business name and address from the context. Columns are built
 * through `reportColumn` as text or integer cells. The caller must pass rows already produced and
 * sorted by BalanceLists or a printed statement, and the reports keep that order. Totals come
 * either from the list itself or from summed columns with a totals label.
 */
#include "accounting/balance_reports.h"

#include "accounting/line_types.h"
#include "accounting/statement_columns.h"
#include "foundation/date_text.h"
#include "foundation/number_text.h"

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

QString grouped(qint64 value)
{
    return foundation::GroupThousands(QString::number(value));
}

// Every report here starts from this, so the company name and address line are set in one place.
report::Report headed(const QString& title, const StatementContext& context)
{
    report::Report r;
    r.companyName = context.businessName;
    r.address = context.addressLine();
    r.title = title;
    return r;
}

// Puts the two dates into a ReportParams only to reuse ReportRangeCaption's wording.
QString datesCaption(const QString& from, const QString& to)
{
    foundation::ReportParams range;
    range.fromDate = from;
    range.toDate = to;
    return foundation::ReportRangeCaption(range);
}

// `summed` is passed through to reportColumn. Every table here that sets it also sets a
// totalsLabel.
report::Column amountColumn(const QString& title, int width = 10, bool summed = false)
{
    return reportColumn(title, report::CellKind::Integer, width, summed);
}

report::Column textColumn(const QString& title, int width)
{
    return reportColumn(title, report::CellKind::Text, width);
}

} // namespace

report::Report balanceListReport(const BalanceList& list, const BalanceListPrint& print,
                                 const StatementContext& context)
{
    // Graphical prints the listed rows' totals and counts. Banded prints the year totals next to
    // the listed counts.
    const bool graphical = print.layout == BalanceListLayout::Graphical;
    report::Report r = headed(graphical ? u"گزارش مانده معین"_s : u"گزارش مانده معين "_s, context);
    report::Table t;
    if (graphical) {
        t.columns = {textColumn(u"ش حساب"_s, 6), textColumn(u"تاریخ"_s, 7),
                     textColumn(u"نام حســـــــــاب"_s, 24), amountColumn(u"مانده"_s, 11),
                     textColumn(u"وض"_s, 3)};
        // The mobile column and its cell are appended together. Columns and cells must stay in the
        // same order.
        if (print.showMobile)
            t.columns.append(textColumn(u"موبایل"_s, 9));
        for (const BalanceListRow& row : list.rows) {
            QVariantList cells{row.accNo, row.lastDebitDate, row.shownName(), row.amount(), row.label()};
            if (print.showMobile)
                cells.append(row.mobileNo);
            t.rows.append(cells);
        }
        r.tables.append(t);
        r.summaryFields = {{u"جمع بدهکار:"_s, grouped(list.debitTotal)},
                           {u"جمع بستانکار:"_s, grouped(list.creditTotal)},
                           {u"تعداد بدهکار: "_s + QString::number(list.debtorCount), QString()},
                           {u"تعداد بستانکار: "_s + QString::number(list.creditorCount), QString()}};
    } else {
        // The banded layout shows the business name and the context's date as fields.
        r.fields = {{u"حجره:"_s, context.businessName}, {u"تاريخ :"_s, context.today}};
        // A hand-picked list has no range, so no range caption is printed.
        if (!print.request.handPicked) {
            r.rangeCaption = u"مانده معين از شماره حساب: "_s + print.request.range.effectiveFrom() +
                             u" تا شماره حساب: "_s + print.request.range.effectiveTo();
        }
        t.columns = {textColumn(u"ش حساب"_s, 6), textColumn(u"نام حســـــاب"_s, 24),
                     amountColumn(u"مبـلـغ"_s, 11), textColumn(u"وض"_s, 3), textColumn(u"تاريخ"_s, 7)};
        for (const BalanceListRow& row : list.rows)
            t.rows.append({row.accNo, row.shownName(), row.amount(), row.label(), row.lastDebitDate});
        r.tables.append(t);
        // A list of debtors leaves the creditors' total out, and the reverse.
        if (print.request.kind != BalanceKind::Creditors)
            r.summaryFields.append({u"جمع بدهکاران :"_s, grouped(list.yearDebitTotal) + u"   "_s +
                                                             QString::number(list.debtorCount) + u" نفر"_s});
        if (print.request.kind != BalanceKind::Debtors)
            r.summaryFields.append(
                {u"جمع بستانکاران :"_s,
                 grouped(list.yearCreditTotal) + u"   "_s + QString::number(list.creditorCount) + u" نفر"_s});
    }
    return r;
}

// The amounts are text cells that carry their own debit or credit label. Totals are therefore
// computed here, not by the table.
report::Report datedBalanceReport(const QList<PeriodBalanceRow>& rows, const PeriodRequest& request,
                                  const StatementContext& context)
{
    report::Report r = headed(u"مانده معين"_s, context);
    r.rangeCaption = datesCaption(request.fromDate, request.toDate);
    r.fields = {{u"از شماره :"_s, request.range.effectiveFrom()},
                {u"تا شماره :"_s, request.range.effectiveTo()}};
    r.fieldsPerRow = 2;
    report::Table t;
    t.columns = {textColumn(u"ش  ح "_s, 6), textColumn(u"نام حساب"_s, 16), textColumn(u"مبلغ"_s, 11),
                 textColumn(u"ش  ح "_s, 6), textColumn(u"نام حساب"_s, 16), textColumn(u"مبلغ"_s, 11)};
    qint64 debit = 0, credit = 0;
    for (const TwoColumnRow& row : twoColumns(rows)) {
        // A row without a second half has three cells against six columns.
        QVariantList cells{row.first.accNo, row.first.accOnvan, datedBalanceText(row.first.balance())};
        if (row.second)
            cells << row.second->accNo << row.second->accOnvan << datedBalanceText(row.second->balance());
        t.rows.append(cells);
    }
    // Totals run over the input rows directly rather than the paired rows, so each account counts
    // once.
    for (const PeriodBalanceRow& row : rows) {
        debit += row.debitBalance();
        credit += row.creditBalance();
    }
    r.tables.append(t);
    r.summaryFields = {{u"جمع بدهکاران :"_s, grouped(debit)}, {u"جمع بستانکاران :"_s, grouped(credit)}};
    return r;
}

report::Report trialBalanceReport(const QList<PeriodBalanceRow>& rows, const PeriodRequest& request,
                                  const StatementContext& context)
{
    report::Report r = headed(u"تراز معين"_s, context);
    r.rangeCaption =
        u"از حساب: "_s + request.range.effectiveFrom() + u"تا حساب: "_s + request.range.effectiveTo();
    r.fields = {{u"از تاريخ :"_s, request.fromDate}, {u"تا تاريخ :"_s, request.toDate}};
    r.fieldsPerRow = 2;
    report::Table t;
    // Debit and credit twice: the turnover under "مجموع", the balance under "مانده".
    t.columns = {textColumn(u"کد حساب"_s, 6),         textColumn(u"عنوان حساب"_s, 20),
                 amountColumn(u"بدهکار"_s, 11, true), amountColumn(u"بستانکار"_s, 11, true),
                 amountColumn(u"بدهکار"_s, 11, true), amountColumn(u"بستانکار"_s, 11, true)};
    // Each span names a heading, a starting column index and a width: indices 2 and 4, two columns
    // each, which are the two amount pairs.
    t.headerSpans = {{u"مجموع"_s, 2, 2}, {u"مانده"_s, 4, 2}};
    for (const PeriodBalanceRow& row : rows)
        t.rows.append({row.accNo, row.accOnvan, row.bed, row.bes, row.debitBalance(), row.creditBalance()});
    t.totalsLabel = u"جمع"_s;
    r.tables.append(t);
    return r;
}

report::Report groupBalancesReport(const QList<GroupBalanceRow>& rows, const StatementContext& context)
{
    report::Report r = headed(u" بيلان و مانده حسابهاي کل"_s, context);
    // The particulars line is a field with an empty label.
    r.fields = {{QString(), context.particulars}};
    report::Table t;
    t.columns = {textColumn(u"شماره"_s, 4), textColumn(u"شرح"_s, 20), amountColumn(u"بدهکار"_s, 12, true),
                 amountColumn(u"بستانکار"_s, 12, true)};
    for (const GroupBalanceRow& row : rows)
        t.rows.append({row.group, row.name, row.debitBalance(), row.creditBalance()});
    t.totalsLabel = u"مجمــوع :"_s;
    r.tables.append(t);
    return r;
}

report::Report positionReport(const BusinessPosition& p, const QString& fromDate, const QString& toDate,
                              const StatementContext& context)
{
    report::Report r = headed(u"بيلان حجره"_s, context);
    r.rangeCaption = datesCaption(fromDate, toDate);
    report::Table t;
    t.columns = {textColumn(QString(), 14), amountColumn(QString(), 14)};
    // The two totals rows are computed by assets() and liabilities(), not summed by the table.
    // Example: cash 100, cheques 50, banks 0 and customers 30 give assets of 180. With liabilities
    // of 120, the remainder is 60.
    t.rows = {{u"موجودي صندوق:"_s, p.cash},
              {u"چکهاي دريافتي:"_s, p.receivedCheques},
              {u"موجودي بانکها:"_s, p.banks},
              {u"طلب از نسيه برها:"_s, p.customers},
              {u"جمع:"_s, p.assets()},
              {u"چکهاي پاس نشده:"_s, p.unpassedCheques},
              {u"بدهي به مردم:"_s, p.consignors},
              {u"فرمهاي بارنامه نشده:"_s, p.unsettledSales},
              {u"جمع:"_s, p.liabilities()},
              {u"مانده:"_s, p.remainder()}};
    r.tables.append(t);
    return r;
}

QList<PrintedStatementRow> partyItemRows(const PrintedStatement& statement, PartyItems kind)
{
    QList<PrintedStatementRow> rows;
    for (const PrintedStatementRow& row : statement.rows) {
        // A row with both a debit and a credit appears in both lists.
        if (kind == PartyItems::Debts ? row.bed > 0 : row.bes > 0)
            rows.append(row);
    }
    return rows;
}

report::Report partyItemsReport(const PrintedStatement& statement, PartyItems kind,
                                const StatementContext& context)
{
    const QString head = kind == PartyItems::Debts ? u"مبلغ دريافتيهاي  "_s : u"مبلغ بستانکاريهاي  "_s;
    report::Report r = headed(
        head + u'"' + statement.accName + u'"' + u" شماره: "_s + u'"' + statement.accNo + u'"', context);
    r.rangeCaption = datesCaption(statement.fromDate, statement.toDate);
    report::Table t;
    t.columns = {textColumn(u"تاريخ"_s, 7),           textColumn(u"شرح"_s, 24),
                 amountColumn(u"بدهکار"_s, 10, true), amountColumn(u"بستانکار"_s, 10, true),
                 amountColumn(u"مانده"_s, 11),        textColumn(u"وض"_s, 3)};
    for (const PrintedStatementRow& row : partyItemRows(statement, kind)) {
        // The running balance is printed unsigned. typeLabel supplies the side.
        t.rows.append({row.tarikh, row.sharh, row.bed, row.bes, row.mandeh < 0 ? -row.mandeh : row.mandeh,
                       row.typeLabel()});
    }
    t.totalsLabel = u"جمع"_s;
    r.tables.append(t);
    return r;
}

} // namespace accounting
