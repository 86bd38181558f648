/*
 * Builds the purchase reports from the year's waybills, goods and settlements. purchaseList pairs
 * the header rows of the purchase waybills with their goods lines, which purchaseLines reads
 * beforehand into a map by lading number. It adds up block and list totals, and purchaseListReport
 * prints one table per waybill. unpricedOpenWaybills lists open waybills that still have sales
 * without a price. purchaseProfit sets purchases against sales, per item or per date, through two
 * grouped sides joined on their key.
 */
#include "trading/trade_reports_purchases.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "trading/trade_report_figures.h"

#include <QHash>

#include <algorithm>

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

// The purchase waybills of the period and consignors; ?1 to ?4 are the dates and the accounts.
QString purchaseFilter()
{
    // Kind = 1 picks purchase waybills; the numbered placeholders let this filter appear in both
    // list statements while its four values are bound only once.
    return u"AB.Tarikh >= ?1 and AB.Tarikh <= ?2 and AB.SahebNo >= ?3 and AB.SahebNo <= ?4 and AB.Kind = 1"_s;
}

void bindPurchaseFilter(db::PreparedStatement& q, const PurchaseReportParams& params)
{
    // Bound in the order of ?1 to ?4 in purchaseFilter, which must change together with this.
    q.bind(0, params.fromDate);
    q.bind(1, params.toDate);
    q.bind(2, params.fromAccNo);
    q.bind(3, params.toAccNo);
}

} // namespace

QStringList purchaseListStatements(const db::Books& books)
{
    // Two statements, goods lines first and waybill headers last, since purchaseLines and
    // purchaseList take them by first() and last(). The inner join with the item table drops goods
    // lines whose item is not listed. The headers' left joins keep a waybill that has no
    // settlement or account, leaving those columns null.
    return {u"select AK.LadingNo, AI.ItemName, AK.Quantity, AK.Weight, AK.Fi, AK.SumFi from "_s +
                books.yearTable(db::tables::Kherid) + u" AK inner join "_s + db::tables::Items +
                u" AI on AK.ItemNo = AI.ItemNo where AK.LadingNo in"
                " (select AB.LadingNo from "_s +
                books.yearTable(db::tables::BarNameh) + u" AB where "_s + purchaseFilter() +
                u") order by AK.LadingNo, AK.Radif"_s,
            u"select AB.Tarikh, AB.LadingNo, A.AccOnvan, AB.Keraye, S.Sood from "_s +
                books.yearTable(db::tables::BarNameh) + u" AB left join "_s +
                books.yearTable(db::tables::Safi) + u" S on AB.LadingNo = S.LadingNo left join "_s +
                books.yearTable(db::tables::Accounts) + u" A on AB.SahebNo = A.Accno where "_s +
                purchaseFilter() + u" order by AB.Tarikh, AB.LadingNo"_s};
}

namespace {

// The goods lines of every waybill of the list, by waybill.
QHash<qint64, QList<PurchaseLine>> purchaseLines(const db::Books& books, const PurchaseReportParams& params)
{
    db::PreparedStatement q(books, purchaseListStatements(books).first());
    bindPurchaseFilter(q, params);
    QHash<qint64, QList<PurchaseLine>> lines;
    while (q.next())
        lines[q.integer(0)].append({q.text(1), q.real(2), q.real(3), q.real(4), wholeUnits(q.real(5))});
    return lines;
}

} // namespace

PurchaseList purchaseList(const db::Books& books, const PurchaseReportParams& params)
{
    // All goods lines are read first, in a statement that ends before the headers are stepped
    // through; each header then picks its own lines from the map.
    const QHash<qint64, QList<PurchaseLine>> lines = purchaseLines(books, params);
    db::PreparedStatement q(books, purchaseListStatements(books).last());
    bindPurchaseFilter(q, params);
    PurchaseList list;
    while (q.next()) {
        PurchaseBlock b;
        b.tarikh = q.text(0);
        b.ladingNo = q.integer(1);
        b.consignor = q.text(2).trimmed();
        b.keraye = wholeUnits(q.real(3));
        // A waybill without a settlement row leaves the profit empty, which its block prints as a
        // blank rather than 0.
        if (!q.isNull(4))
            b.profit = wholeUnits(q.real(4));
        // A waybill with no goods lines gets an empty list, and its totals stay 0.
        b.lines = lines.value(b.ladingNo);
        for (const PurchaseLine& l : std::as_const(b.lines)) {
            b.quantity += l.quantity;
            b.weight += l.weight;
            b.sumFi += l.sumFi;
        }
        list.quantity += b.quantity;
        list.weight += b.weight;
        list.sumFi += b.sumFi;
        list.blocks.append(b);
    }
    return list;
}

QString profitText(qint64 profit)
{
    // The sign is dropped and a loss is wrapped in parentheses, so -2500 becomes the grouped 2500
    // inside ( ).
    const QString grouped = foundation::GroupThousands(QString::number(profit < 0 ? -profit : profit));
    return profit < 0 ? u"("_s + grouped + u")"_s : grouped;
}

namespace {

QString accountsHeader(const PurchaseReportParams& params, const QString& accountName)
{
    // A single account shows its name and number; a range shows only its bounds, and accountName
    // goes unused.
    if (params.fromAccNo == params.toAccNo)
        return u"حساب "_s + accountName + u" ("_s + params.fromAccNo + u")"_s;
    return u"از حساب: "_s + params.fromAccNo + u" تا حساب: "_s + params.toAccNo;
}

report::Table purchaseBlockTable(const PurchaseBlock& b)
{
    report::Table t;
    // Each waybill becomes its own table, with its header fields above its goods lines and its own
    // totals; the price column is left out of the totals.
    t.fields = {{u"تاريخ:"_s, b.tarikh},
                {u"شماره بارنامه:"_s, QString::number(b.ladingNo)},
                {u"صاحب بار:"_s, b.consignor},
                {u"کرايه و مخارج:"_s, foundation::GroupThousands(QString::number(b.keraye))},
                {u"سود/زيان:"_s, b.profit ? profitText(*b.profit) : QString()}};
    t.columns = {reportColumn(u"نام کالا"_s, CellKind::Text, 10),
                 reportColumn(u"تعداد "_s, CellKind::Decimal, 4, true),
                 reportColumn(u"وزن"_s, CellKind::Decimal, 5, true),
                 reportColumn(u"في"_s, CellKind::Decimal, 5),
                 reportColumn(u"جمع قيمت"_s, CellKind::Integer, 7, true)};
    for (int c : {1, 2, 3})
        t.columns[c].decimals = 1;
    for (const PurchaseLine& l : b.lines)
        t.rows.append({l.itemName, l.quantity, l.weight, l.fi, l.sumFi});
    t.totalsLabel = u"جمع:"_s;
    t.totals = {QVariant(), b.quantity, b.weight, QVariant(), b.sumFi};
    t.keepTogether = true;
    return t;
}

} // namespace

report::Report purchaseListReport(const PurchaseList& list, const PurchaseReportParams& params,
                                  const QString& accountName, const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = u"ليست خريدها و ريز آنها"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    r.fields = {{QString(), accountsHeader(params, accountName)}};
    r.fieldsPerRow = 1;
    for (const PurchaseBlock& b : list.blocks)
        r.tables.append(purchaseBlockTable(b));
    // Values get a fixed number of decimals before grouping: the amount none, weight and quantity
    // one.
    const auto grouped = [](double value, int decimals) {
        return foundation::GroupThousands(QString::number(value, 'f', decimals));
    };
    // The first field carries only the caption with an empty value, and four fields to a row put
    // the whole summary on one line.
    r.summaryFields = {{u"مجموع کل:"_s, QString()},
                       {u"جمع قيمت:"_s, grouped(double(list.sumFi), 0)},
                       {u"وزن:"_s, grouped(list.weight, 1)},
                       {u"تعداد:"_s, grouped(list.quantity, 1)}};
    r.summaryFieldsPerRow = 4;
    return r;
}

// Only open waybills (Status = 0) dated in the period count, and only those with at least one such
// sale that has a positive quantity or weight; the inner join with those sales drops every other
// waybill. The smallest goods name of a waybill stands for its kind of goods, and a waybill
// without a settlement row has no net.
QList<UnpricedWaybill> unpricedOpenWaybills(const db::Books& books, const QString& fromDate,
                                            const QString& toDate)
{
    // Only the unpriced sales count: a price of 9 or less stands for one not yet set.
    db::PreparedStatement q(
        books,
        u"select AB.LadingNo, AB.Tarikh, AB.CarNo, A.AccOnvan, sum(AF.Quantity), sum(AF.Weight),"
        " sum(AF.SumFi), sum(case when coalesce(AF.Weight, 0) = 0 then 1 else AF.Weight end),"
        " S.Safi, K.Kala from "_s +
            books.yearTable(db::tables::BarNameh) +
            u" AB inner join (select LadingNo, Quantity, Weight, SumFi from "_s +
            books.yearTable(db::tables::Foroosh) +
            u" where (Fi <= 9 or Fi is null) and (coalesce(Quantity, 0) > 0 or coalesce(Weight, 0) > 0)) AF"
            " on AB.LadingNo = AF.LadingNo left join (select LadingNo, min(Kala) Kala from "_s +
            books.yearTable(db::tables::Kalas) +
            u" group by LadingNo) K on AB.LadingNo = K.LadingNo left join "_s +
            books.yearTable(db::tables::Safi) + u" S on AB.LadingNo = S.LadingNo left join "_s +
            books.yearTable(db::tables::Accounts) +
            u" A on AB.SahebNo = A.Accno where AB.Tarikh >= ? and AB.Tarikh <= ? and AB.Status = 0"
            // Each waybill has one consignor, one net and one list of goods: grouped by them too,
            // as a server wants every column it is shown.
            " group by AB.LadingNo, AB.Tarikh, AB.CarNo, A.AccOnvan, S.Safi, K.Kala order by AB.LadingNo"_s);
    q.bind(0, fromDate);
    q.bind(1, toDate);
    QList<UnpricedWaybill> rows;
    while (q.next()) {
        UnpricedWaybill w;
        w.ladingNo = q.integer(0);
        w.tarikh = q.text(1);
        w.carNo = q.text(2);
        w.consignor = q.text(3).trimmed();
        w.quantity = q.real(4);
        w.weight = q.real(5);
        // The price is the unpriced sales' amount over their weight, a sale without weight
        // counting as weight 1. A line of weight 0 with amount 50 and one of weight 10 with amount
        // 500 give 550 / 11 = 50.
        w.fi = wholeUnits(q.real(6) / q.real(7));
        if (!q.isNull(8))
            w.net = wholeUnits(q.real(8));
        w.kala = q.text(9);
        rows.append(w);
    }
    return rows;
}

report::Report unpricedWaybillsReport(const QList<UnpricedWaybill>& rows, const QString& fromDate,
                                      const QString& toDate, const QString& businessName)
{
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = businessName;
    r.title = u"خريدهاي بدون في از تاريخ "_s + fromDate + u" تاتاريخ "_s + toDate;
    report::Table t;
    t.columns = {reportColumn(u"بارنامه"_s, CellKind::Integer, 5),
                 reportColumn(u"تاريخ"_s, CellKind::Text, 6),
                 reportColumn(u"ش ماشين"_s, CellKind::Text, 6),
                 reportColumn(u"نوع کالا"_s, CellKind::Text, 10),
                 reportColumn(u"تعداد"_s, CellKind::Decimal, 5, true),
                 reportColumn(u"وزن"_s, CellKind::Decimal, 6, true),
                 reportColumn(u"في"_s, CellKind::Integer, 5),
                 reportColumn(u"صافي"_s, CellKind::Integer, 8, true),
                 reportColumn(u"صاحب بار"_s, CellKind::Text, 10)};
    t.columns[4].decimals = 1;
    t.columns[5].decimals = 1;
    for (const UnpricedWaybill& w : rows)
        t.rows.append({w.ladingNo, w.tarikh, w.carNo, w.kala, w.quantity, w.weight, w.fi,
                       w.net ? QVariant(*w.net) : QVariant(), w.consignor});
    // The label counts the waybills listed.
    t.totalsLabel = u"جمع تعداد "_s + QString::number(rows.size()) + u" بارنامه:"_s;
    r.tables.append(t);
    return r;
}

namespace {

// Per item: the item's name; per date: the waybill's date.
QString profitKey(ProfitGrouping grouping)
{
    return grouping == ProfitGrouping::Item ? u"AI.ItemName"_s : u"AB.Tarikh"_s;
}

// One side of the profit: Σ quantity, Σ weight, Σ amount and the weight that prices it (1 for
// none) of `goodsTable`'s rows of the settled purchases, per key.
QString profitSide(const db::Books& books, ProfitGrouping grouping, const QString& goodsTable,
                   const QString& extraFilter)
{
    // Only settled purchase waybills (Status = 1, Kind = 1) dated in the period count. PW is the
    // weight to divide by, 1 when the key has no weight, so A / PW gives the amount per weight, or
    // the amount itself for goods without weight: amount 800 over weight 0 gives a price of 800.
    // extraFilter is placed just before the grouping and must begin with and.
    return u"select "_s + profitKey(grouping) +
           u" K, sum(G.Quantity) Q, sum(G.Weight) W, sum(G.SumFi) A,"
           " case when coalesce(sum(G.Weight), 0) = 0 then 1 else sum(G.Weight) end PW from "_s +
           books.yearTable(goodsTable) + u" G inner join "_s + books.yearTable(db::tables::BarNameh) +
           u" AB on G.LadingNo = AB.LadingNo left join "_s + db::tables::Items +
           u" AI on G.ItemNo = AI.ItemNo where AB.Status = 1 and AB.Kind = 1 and AB.Tarikh >= ?1"
           " and AB.Tarikh <= ?2"_s +
           extraFilter + u" group by K"_s;
}

} // namespace

QString purchaseProfitStatement(const db::Books& books, ProfitGrouping grouping)
{
    // Per item the sales count when dated in the period; per date every sale of those waybills.
    const QString salesFilter =
        grouping == ProfitGrouping::Item ? u" and G.Tarikh >= ?1 and G.Tarikh <= ?2"_s : QString();
    // Purchases form the left side, so every key with a purchase gets a row and one without sales
    // comes back with null sale columns; is rather than = lets a null key, such as an item without
    // a name, still meet its sales. Both sides use ?1 and ?2, so two bound values cover every
    // placeholder.
    return u"select X.K, X.Q, X.W, X.A / X.PW, X.A, Y.A / Y.PW, Y.A from ("_s +
           profitSide(books, grouping, db::tables::Kherid, {}) + u") X left join ("_s +
           profitSide(books, grouping, db::tables::Foroosh, salesFilter) + u") Y on X.K is Y.K"_s;
}

QList<PurchaseProfitRow> purchaseProfit(const db::Books& books, ProfitGrouping grouping,
                                        const QString& fromDate, const QString& toDate)
{
    db::PreparedStatement q(books, purchaseProfitStatement(books, grouping));
    q.bind(0, fromDate);
    q.bind(1, toDate);
    QList<PurchaseProfitRow> rows;
    while (q.next()) {
        PurchaseProfitRow r;
        r.key = q.text(0);
        r.quantity = q.real(1);
        r.weight = q.real(2);
        r.purchaseFi = wholeUnits(q.real(3));
        r.purchaseAmount = wholeUnits(q.real(4));
        r.saleFi = wholeUnits(q.real(5));
        r.saleAmount = wholeUnits(q.real(6));
        rows.append(r);
    }
    // Most profitable first, by profit(); equal profits keep the order the statement returned them
    // in.
    std::stable_sort(rows.begin(), rows.end(), [](const PurchaseProfitRow& a, const PurchaseProfitRow& b) {
        return a.profit() > b.profit();
    });
    return rows;
}

report::Report purchaseProfitReport(const QList<PurchaseProfitRow>& rows, ProfitGrouping grouping,
                                    const QString& fromDate, const QString& toDate,
                                    const QString& businessName)
{
    const bool byItem = grouping == ProfitGrouping::Item;
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = businessName;
    r.title = byItem ? u"سود و زيان خريدها برحسب کالا"_s : u"سود و زيان خريدها برحسب مشتري"_s;
    r.rangeCaption = periodLine(fromDate, toDate);
    report::Table t;
    // The key column is titled by the grouping: the item name or the date.
    t.columns = {reportColumn(u"رديف"_s, CellKind::Integer, 3),
                 reportColumn(byItem ? u"نام کالا"_s : u"تاريخ"_s, CellKind::Text, 10),
                 reportColumn(u"تعداد"_s, CellKind::Decimal, 5),
                 reportColumn(u"مقدار"_s, CellKind::Decimal, 6),
                 reportColumn(u"خريد في"_s, CellKind::Integer, 5),
                 reportColumn(u"خريد مبلغ"_s, CellKind::Integer, 8, true),
                 reportColumn(u"فروش في"_s, CellKind::Integer, 5),
                 reportColumn(u"فروش مبلغ"_s, CellKind::Integer, 8, true),
                 reportColumn(u"سود / زيان"_s, CellKind::Integer, 8, true)};
    t.columns[2].decimals = 1;
    t.columns[3].decimals = 1;
    int n = 0;
    for (const PurchaseProfitRow& row : rows)
        t.rows.append({++n, row.key, row.quantity, row.weight, row.purchaseFi, row.purchaseAmount, row.saleFi,
                       row.saleAmount, row.profit()});
    t.totalsLabel = u"جمع:"_s;
    r.tables.append(t);
    return r;
}

} // namespace trading
