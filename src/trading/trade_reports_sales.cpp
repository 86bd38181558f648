/*
 * Turns a period, an optional customer and a SalesListMode into one sales statement, then serves
 * it three ways. salesListQuery builds the text and its positional values, and it is the only
 * place the filters are set. salesListRows hands that statement to a grid. salesList runs it
 * itself, into a SalesList with running totals. salesListReport and salesListSheet then lay that
 * struct out for printing or for the spreadsheet. Because every path starts from salesListQuery, a
 * change to its columns has to be matched in the readers' column indexes.
 */
#include "trading/trade_reports_sales.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

// Each mode has its own title. The trailing empty return is reached only for a value outside the
// enum.
QString salesListTitle(SalesListMode mode)
{
    switch (mode) {
    case SalesListMode::Credit:
        return u"فروشهاي نسيه"_s;
    case SalesListMode::Cash:
        return u"فروشهاي نقدي"_s;
    case SalesListMode::All:
        return u"کليه فروشها"_s;
    case SalesListMode::CreditWithoutPrice:
        return u"فروشهاي نسيه بدون في"_s;
    }
    return {};
}

// The caption is the three parts joined by " - ", with the period in the middle, in whatever form
// periodLine gives it.
QString salesListCaption(const QString& businessName, const SalesListParams& params)
{
    return businessName + u" - "_s + periodLine(params.fromDate, params.toDate) + u" - "_s +
           salesListTitle(params.mode);
}

namespace {

// A cash sale has no buyer: older rows keep an empty text, newer ones NULL.
QString modeFilter(SalesListMode mode)
{
    // Each non-empty filter starts with " and " because it is appended after the date and account
    // conditions. Only the CreditWithoutPrice filter carries a placeholder, and its value must be
    // appended by the caller after all the others.
    switch (mode) {
    case SalesListMode::Credit:
        return u" and coalesce(AF.NesiehNo, '') <> ''"_s;
    case SalesListMode::Cash:
        return u" and coalesce(AF.NesiehNo, '') = ''"_s;
    case SalesListMode::All:
        return {};
    case SalesListMode::CreditWithoutPrice:
        // A sale stored without any price is unpriced too.
        return u" and coalesce(AF.NesiehNo, '') <> '' and coalesce(AF.Fi, 0) <= ?"_s;
    }
    return {};
}

} // namespace

// The placeholders are positional, so the values must be appended in the order the conditions
// appear: from date, to date, the optional account, then the optional price limit. Sorting by
// LadingNo, then RadifRow, then Radif keeps each waybill's sales together in their row order.
SqlQuery salesListQuery(const db::Books& books, const SalesListParams& params)
{
    SqlQuery q;
    q.sql = u"select AF.Tarikh, AF.LadingNo, AF.NesiehNo, AA.AccOnvan, AI.ItemName, AF.Quantity, AF.Weight,"
            " AF.Fi, AF.SumFi, AF.Payment from "_s +
            books.yearTable(db::tables::Foroosh) + u" AF left join "_s +
            books.yearTable(db::tables::Accounts) + u" AA on AF.NesiehNo = AA.Accno left join "_s +
            db::tables::Items + u" AI on AI.ItemNo = AF.ItemNo where AF.Tarikh >= ? and AF.Tarikh <= ?"_s;
    q.params = db::Params{params.fromDate, params.toDate};
    // The account is trimmed so that an account made only of spaces selects every customer rather
    // than none.
    const QString accNo = params.accNo.trimmed();
    if (!accNo.isEmpty()) {
        q.sql += u" and AF.NesiehNo = ?"_s;
        q.params.append(accNo);
    }
    q.sql += modeFilter(params.mode);
    // This value comes last because the CreditWithoutPrice filter's "?" is the last placeholder in
    // the text.
    if (params.mode == SalesListMode::CreditWithoutPrice)
        q.params.append(UnpricedSaleLimit);
    q.sql += u" order by AF.LadingNo, AF.RadifRow, AF.Radif"_s;
    return q;
}

// The grid gets the same statement and values, moved into the row source, so its rows match the
// printed list.
std::unique_ptr<db::RowSource> salesListRows(const db::Books& books, const SalesListParams& params)
{
    SqlQuery q = salesListQuery(books, params);
    return std::make_unique<db::QueryRows>(books, std::move(q.sql), std::move(q.params));
}

SalesList salesList(const db::Books& books, const SalesListParams& params)
{
    const SqlQuery query = salesListQuery(books, params);
    db::PreparedStatement q(books, query.sql);
    // Each positional value is bound by its index, which keeps the order salesListQuery appended
    // them in.
    for (int i = 0; i < query.params.positional().size(); ++i)
        q.bind(i, query.params.positional().at(i));
    SalesList list;
    while (q.next()) {
        SalesListRow r;
        r.tarikh = q.text(0);
        r.ladingNo = q.integer(1);
        // Account numbers are trimmed after reading, so one stored with padding prints and exports
        // without it.
        r.accNo = q.text(2).trimmed();
        r.accName = q.text(3);
        r.itemName = q.text(4);
        r.quantity = q.real(5);
        r.weight = q.real(6);
        r.fi = q.real(7);
        // The amount and payment are converted through wholeUnits before summing, so the totals
        // are sums of the converted row values. Quantity and weight are summed as they were read.
        r.sumFi = wholeUnits(q.real(8));
        r.payment = wholeUnits(q.real(9));
        list.quantity += r.quantity;
        list.weight += r.weight;
        list.sumFi += r.sumFi;
        list.payment += r.payment;
        list.rows.append(r);
    }
    return list;
}

namespace {

// Credit and CreditWithoutPrice share the last wording, since only Cash and All are tested.
QString countLine(SalesListMode mode, qsizetype count)
{
    const QString what = mode == SalesListMode::Cash  ? u"فروش نقد:"_s
                         : mode == SalesListMode::All ? u"فروش:"_s
                                                      : u"فروش نسيه:"_s;
    return u"جمع تعداد "_s + QString::number(count) + u' ' + what;
}

} // namespace

report::Report salesListReport(const SalesList& list, const SalesListParams& params,
                               const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = salesListTitle(params.mode);
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    report::Table t;
    t.columns = {reportColumn(u"تاريخ"_s, CellKind::Text, 6),
                 reportColumn(u"شماره"_s, CellKind::Integer, 4),
                 reportColumn(u"کد حساب"_s, CellKind::Text, 5),
                 reportColumn(u"نام حساب"_s, CellKind::Text, 10),
                 reportColumn(u"نوع جنس"_s, CellKind::Text, 7),
                 reportColumn(u"تعداد"_s, CellKind::Integer, 4, true),
                 reportColumn(u"وزن"_s, CellKind::Decimal, 5, true),
                 reportColumn(u"في"_s, CellKind::Integer, 5),
                 reportColumn(u"مبلغ کل"_s, CellKind::Integer, 7, true),
                 reportColumn(u"وجه داده"_s, CellKind::Integer, 6, true)};
    // Indexes 6 and 9 are the weight and payment columns. If the column list is reordered, these
    // indexes and the ten totals below must move with it.
    t.columns[6].decimals = 2;
    t.columns[9].blankZero = true;
    for (const SalesListRow& row : list.rows)
        t.rows.append({row.tarikh, row.ladingNo, row.accNo, row.accName, row.itemName, row.quantity,
                       row.weight, row.fi, row.sumFi, row.payment});
    // The count is the number of sale lines, not of waybills.
    t.totalsLabel = countLine(params.mode, list.rows.size());
    // The totals print as whole numbers.
    t.totals = {QVariant(),
                QVariant(),
                QVariant(),
                QVariant(),
                QVariant(),
                wholeUnits(list.quantity),
                wholeUnits(list.weight),
                QVariant(),
                list.sumFi,
                list.payment};
    r.tables.append(t);
    return r;
}

QList<report::ExportRow> salesListSheet(const SalesList& list)
{
    QList<report::ExportRow> rows;
    report::ExportRow captions;
    captions.header = true;
    captions.bold = true;
    for (const QString& caption : {u"تاریخ"_s, u"شماره رسید"_s, u"کد حساب"_s, u"عنوان حساب"_s, u"نام کالا"_s,
                                   u"تعداد"_s, u"وزن"_s, u"فی"_s, u"جمع فروش"_s, u"پرداختی"_s})
        captions.cells.append({caption, std::nullopt, 0});
    rows.append(captions);
    // Each numeric cell carries both its text and its value. For example, a weight of 12.5 with 2
    // decimals becomes the text "12.50" with the value 12.5.
    const auto number = [](double value, int decimals) -> report::ExportCell {
        return {QString::number(value, 'f', decimals), value, decimals};
    };
    for (const SalesListRow& s : list.rows) {
        report::ExportRow row;
        // The name columns are trimmed here only. The printed report shows accName and itemName as
        // read.
        row.cells = {{s.tarikh, std::nullopt, 0},
                     number(double(s.ladingNo), 0),
                     {s.accNo, std::nullopt, 0},
                     {s.accName.trimmed(), std::nullopt, 0},
                     {s.itemName.trimmed(), std::nullopt, 0},
                     number(s.quantity, 0),
                     number(s.weight, 2),
                     number(s.fi, 0),
                     number(double(s.sumFi), 0),
                     number(double(s.payment), 0)};
        rows.append(row);
    }
    return rows;
}

} // namespace trading
