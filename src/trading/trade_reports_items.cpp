/*
 * Reports the year's sales by item. itemSalesSums runs one grouped statement over the consignors
 * of an account range and keeps per-name totals plus a plain average price, which
 * itemSalesSumsReport prints. The single-item view is built from one statement in oneItemQuery.
 * That statement feeds both the grid, through oneItemRows, and the in-memory rows of oneItemSales,
 * which oneItemReport prints by date.
 */
#include "trading/trade_reports_items.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

#include <algorithm>

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

// Per item name: quantity, weight, amount, and the sum and count of the unit prices, so the
// summary's plain average of the prices needs no second pass over the sales.
QString itemSumsSql(const db::Books& books)
{
    // Summed per item number first: the names are looked up once per item, not once per sale.
    return u"select AI.ItemName, sum(X.Quantity), sum(X.Weight), sum(X.SumFi), sum(X.FiSum), sum(X.FiCount)"
           " from (select AF.ItemNo, sum(AF.Quantity) Quantity, sum(AF.Weight) Weight, sum(AF.SumFi) SumFi,"
           " sum(AF.Fi) FiSum, count(AF.Fi) FiCount from "_s +
           books.yearTable(db::tables::Foroosh) + u" AF inner join "_s +
           books.yearTable(db::tables::BarNameh) +
           u" AB on AF.LadingNo = AB.LadingNo where AF.Tarikh >= ? and AF.Tarikh <= ? and AB.SahebNo >= ?"
           " and AB.SahebNo <= ? group by AF.ItemNo) X left join "_s +
           db::tables::Items +
           u" AI on X.ItemNo = AI.ItemNo group by AI.ItemName order by sum(X.SumFi) desc, AI.ItemName"_s;
}

} // namespace

ItemSalesSums itemSalesSums(const db::Books& books, const ItemSumsParams& params)
{
    // The four values follow the placeholders' order: the dates filter the sale dates, and the
    // accounts filter the waybills' consignors.
    db::PreparedStatement q(books, itemSumsSql(books));
    q.bind(0, params.fromDate);
    q.bind(1, params.toDate);
    q.bind(2, params.fromAccNo);
    q.bind(3, params.toAccNo);
    ItemSalesSums sums;
    double fiSum = 0;
    qint64 fiCount = 0;
    while (q.next()) {
        ItemSalesSum s;
        s.itemName = q.text(0).trimmed();
        s.quantity = q.real(1);
        s.weight = q.real(2);
        const double amount = q.real(3);
        s.sumFi = wholeUnits(amount);
        // Goods sold by the piece only have no price per weight, rather than a division by zero.
        s.fi = s.weight != 0 ? wholeUnits(amount / s.weight) : 0;
        // The prices of all item rows are pooled before dividing, so the average runs over sales
        // rather than items. Item A sold three times at 100 and item B once at 400 give 700 / 4 =
        // 175, not 250. count(Fi) skips sales without a price, so such sales add to neither part.
        fiSum += q.real(4);
        fiCount += q.integer(5);
        sums.quantity += s.quantity;
        sums.weight += s.weight;
        sums.sumFi += s.sumFi;
        sums.rows.append(s);
    }
    // With no priced sale at all, the average is 0 instead of a division by zero.
    sums.averageFi = fiCount != 0 ? wholeUnits(fiSum / double(fiCount)) : 0;
    return sums;
}

report::Report itemSalesSumsReport(const ItemSalesSums& sums, const ItemSumsParams& params,
                                   const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = u"سرجمع فروش کالاها"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    r.fields = {{u"از حساب:"_s, params.fromAccNo}, {u"تا حساب:"_s, params.toAccNo}};
    r.fieldsPerRow = 2;
    report::Table t;
    t.columns = {
        reportColumn(u"نام کالا"_s, CellKind::Text, 10), reportColumn(u"تعداد"_s, CellKind::Integer, 5, true),
        reportColumn(u"وزن"_s, CellKind::Integer, 6, true), reportColumn(u"في"_s, CellKind::Integer, 5, true),
        reportColumn(u"مبلغ کل"_s, CellKind::Integer, 8, true)};
    for (const ItemSalesSum& s : sums.rows)
        t.rows.append({s.itemName, wholeUnits(s.quantity), wholeUnits(s.weight), s.fi, s.sumFi});
    // The count in the label is the number of item rows, not the number of sales.
    t.totalsLabel = u"جمع تعداد "_s + QString::number(sums.rows.size()) + u" فروش نسيه:"_s;
    // Under the price column the totals show the plain average of the unit prices, which is not
    // the total amount over the total weight the way each row's price is.
    t.totals = {QVariant(), wholeUnits(sums.quantity), wholeUnits(sums.weight), sums.averageFi, sums.sumFi};
    r.tables.append(t);
    return r;
}

QString oneItemTitle(const OneItemParams& params)
{
    return u"فروش کالاي شماره "_s + QString::number(params.itemNo) + u" ( "_s + params.itemName + u" )"_s;
}

QString oneItemCaption(const QString& businessName, const OneItemParams& params)
{
    return businessName + u" - "_s + periodLine(params.fromDate, params.toDate) + u" - "_s +
           oneItemTitle(params);
}

SqlQuery oneItemQuery(const db::Books& books, const OneItemParams& params)
{
    // The left join keeps a sale whose account is missing, with an empty name; the three params
    // must stay in the placeholders' order, because oneItemSales binds the same values by position
    // itself.
    return {u"select F.Tarikh, F.LadingNo, F.Quantity, F.Weight, F.Fi, F.SumFi, F.NesiehNo AccNo, A.AccOnvan"
            " from "_s +
                books.yearTable(db::tables::Foroosh) + u" F left join "_s +
                books.yearTable(db::tables::Accounts) +
                u" A on F.NesiehNo = A.Accno where F.ItemNo = ? and F.Tarikh >= ? and F.Tarikh <= ?"
                " order by F.LadingNo, F.Tarikh, F.Radif"_s,
            db::Params{params.itemNo, params.fromDate, params.toDate}};
}

std::unique_ptr<db::RowSource> oneItemRows(const db::Books& books, const OneItemParams& params)
{
    SqlQuery q = oneItemQuery(books, params);
    // The grid reads the same statement as oneItemSales, so both list the same sales in the same
    // order.
    return std::make_unique<db::QueryRows>(books, std::move(q.sql), std::move(q.params));
}

OneItemSales oneItemSales(const db::Books& books, const OneItemParams& params)
{
    // Only the statement text is taken from oneItemQuery; the binds below repeat its params and
    // must change along with them.
    db::PreparedStatement q(books, oneItemQuery(books, params).sql);
    q.bind(0, params.itemNo);
    q.bind(1, params.fromDate);
    q.bind(2, params.toDate);
    OneItemSales sales;
    while (q.next()) {
        OneItemSale s;
        s.tarikh = q.text(0);
        s.ladingNo = q.integer(1);
        s.quantity = q.real(2);
        s.weight = q.real(3);
        s.fi = q.real(4);
        s.sumFi = wholeUnits(q.real(5));
        s.accNo = q.text(6).trimmed();
        s.accName = q.text(7);
        sales.quantity += s.quantity;
        sales.weight += s.weight;
        sales.sumFi += s.sumFi;
        sales.rows.append(s);
    }
    return sales;
}

report::Report oneItemReport(const OneItemSales& sales, const OneItemParams& params,
                             const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = oneItemTitle(params);
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    report::Table t;
    t.columns = {reportColumn(u"تاريخ"_s, CellKind::Text, 6),
                 reportColumn(u"شماره رسيد"_s, CellKind::Integer, 5),
                 reportColumn(u"تعداد"_s, CellKind::Integer, 5, true),
                 reportColumn(u"وزن"_s, CellKind::Decimal, 6, true),
                 reportColumn(u"في"_s, CellKind::Integer, 5),
                 reportColumn(u"مبلغ کل"_s, CellKind::Integer, 8, true)};
    t.columns[3].decimals = 2;
    // The printout goes by date; sales of one date keep the grid's order.
    QList<OneItemSale> byDate = sales.rows;
    // Dates are compared as text, and the stable sort leaves the sales of one date in the
    // statement's waybill-and-row order.
    std::stable_sort(byDate.begin(), byDate.end(),
                     [](const OneItemSale& a, const OneItemSale& b) { return a.tarikh < b.tarikh; });
    for (const OneItemSale& s : byDate)
        t.rows.append({s.tarikh, s.ladingNo, s.quantity, s.weight, s.fi, s.sumFi});
    t.totalsLabel = u"جمع تعداد "_s + QString::number(sales.rows.size()) + u" فروش اين کالا :"_s;
    // The quantity and weight totals are rounded to whole units, although the weight column prints
    // two decimals.
    t.totals = {QVariant(), QVariant(), wholeUnits(sales.quantity), wholeUnits(sales.weight),
                QVariant(), sales.sumFi};
    r.tables.append(t);
    return r;
}

} // namespace trading
