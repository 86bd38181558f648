/*
 * Lists the goods still unsold on open waybills, per waybill and item or per item alone, and
 * builds the printed reports for them. Each query sums purchases (Kherid) and sales (Foroosh) per
 * item, counting only waybills whose BarNameh Status is 0. Sales are left-joined, so an item never
 * sold still appears with zero sold. `figuresAt` turns the four sums of a result row into rounded
 * figures. The report builders wrap each row as a `FigureLine`, and `figuresReport` adds the six
 * figure columns and a totals line from `remainingTotals`.
 */
#include "trading/remaining_goods_report.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

// Received against sold, from the query's columns `first` … `first` + 3.
RemainingFigures figuresAt(const db::PreparedStatement& q, int first)
{
    RemainingFigures f;
    // What remains is taken from the unrounded sums and then rounded, so it can differ from the
    // shown received less the shown sold. For example, received 10.06 and sold 3.04 show as 10.1
    // and 3.0, but what remains is 7.02, shown as 7.0.
    const double rq = q.real(first), rw = q.real(first + 1), sq = q.real(first + 2), sw = q.real(first + 3);
    f.receivedQuantity = oneDecimal(rq);
    f.receivedWeight = oneDecimal(rw);
    f.soldQuantity = oneDecimal(sq);
    f.soldWeight = oneDecimal(sw);
    f.remainingQuantity = oneDecimal(rq - sq);
    f.remainingWeight = oneDecimal(rw - sw);
    return f;
}

QVariantList figureCells(const RemainingFigures& f)
{
    // The order must match `figureColumns`: received, sold, remaining, each as quantity then
    // weight.
    return {f.receivedQuantity, f.receivedWeight,    f.soldQuantity,
            f.soldWeight,       f.remainingQuantity, f.remainingWeight};
}

// The three pairs of columns, each "تعداد" and "مقدار".
QList<report::Column> figureColumns()
{
    QList<report::Column> columns;
    // The outer loop takes the heading and the inner loop the measure, giving six columns in the
    // same order as `figureCells` fills them.
    for (const QString& head : {u"وارد شده"_s, u"فروخته شده"_s, u"مانده"_s})
        for (const QString& what : {u"تعداد"_s, u"مقدار"_s}) {
            report::Column c = reportColumn(head + u" "_s + what, CellKind::Decimal, 5, true);
            // One decimal, the same precision the figures are rounded to.
            c.decimals = 1;
            columns.append(c);
        }
    return columns;
}

// The open waybills: only their goods are summed, not the year's.
QString openWaybills(const db::Books& books)
{
    // Used as the list in the `LadingNo in` filters of both queries, so purchases and sales of
    // settled waybills are never summed.
    return u"(select LadingNo from "_s + books.yearTable(db::tables::BarNameh) + u" where Status = 0)"_s;
}

} // namespace

QList<WaybillRemainderRow> remainingGoods(const db::Books& books, const RemainingGoodsParams& params)
{
    // A blank or whitespace-only account lists every consignor. The `?3` clause and its binding
    // are added only together, so the placeholders and the bound values always match.
    const bool oneConsignor = !params.accNo.trimmed().isEmpty();
    // The inner join with the purchase sums leaves out any open waybill with no purchase row. The
    // left joins keep a row when there is no sale, no account or no item record; the names then
    // come back empty. Both the period and Status 0 are tested on the waybill itself.
    db::PreparedStatement q(
        books,
        u"select AB.Tarikh, AB.LadingNo, AB.ResidNo, AB.CarNo, A.AccOnvan, I.ItemName, AK.Q, AK.W,"
        " coalesce(AF.Q, 0), coalesce(AF.W, 0) from "_s +
            books.yearTable(db::tables::BarNameh) +
            u" AB inner join (select LadingNo, ItemNo, sum(Quantity) Q,"
            " sum(Weight) W from "_s +
            books.yearTable(db::tables::Kherid) + u" where LadingNo in "_s + openWaybills(books) +
            u" group by LadingNo, ItemNo) AK on AB.LadingNo = AK.LadingNo left join (select LadingNo, ItemNo,"
            " sum(Quantity) Q, sum(Weight) W from "_s +
            books.yearTable(db::tables::Foroosh) + u" where LadingNo in "_s + openWaybills(books) +
            u" group by LadingNo, ItemNo) AF on AK.LadingNo = AF.LadingNo and AK.ItemNo = AF.ItemNo"
            " left join "_s +
            books.yearTable(db::tables::Accounts) + u" A on AB.SahebNo = A.Accno left join "_s +
            db::tables::Items +
            u" I on AK.ItemNo = I.ItemNo where AB.Tarikh >= ?1 and AB.Tarikh <= ?2"
            " and AB.Status = 0"_s +
            (oneConsignor ? u" and AB.SahebNo = ?3"_s : QString()) +
            u" order by AB.Tarikh, AB.LadingNo, AK.ItemNo"_s);
    // The period includes both of its end dates.
    q.bind(0, params.fromDate);
    q.bind(1, params.toDate);
    if (oneConsignor)
        q.bind(2, params.accNo.trimmed());
    QList<WaybillRemainderRow> rows;
    while (q.next()) {
        WaybillRemainderRow r;
        r.tarikh = q.text(0);
        r.ladingNo = q.integer(1);
        r.residNo = q.integer(2);
        r.carNo = q.text(3);
        r.consignor = q.text(4).trimmed();
        r.itemName = q.text(5).trimmed();
        // Columns 6 to 9 hold received quantity, received weight, sold quantity and sold weight,
        // in the order `figuresAt` expects.
        r.figures = figuresAt(q, 6);
        rows.append(r);
    }
    return rows;
}

QList<ItemRemainderRow> remainingGoodsByItem(const db::Books& books)
{
    // Both sums are grouped by item only. Each item's figures therefore cover every open waybill,
    // whatever its date or consignor.
    const QString open = openWaybills(books);
    db::PreparedStatement q(
        books, u"select AK.ItemNo, I.ItemName, AK.Q, AK.W, coalesce(AF.Q, 0), coalesce(AF.W, 0) from"
               " (select ItemNo, sum(Quantity) Q, sum(Weight) W from "_s +
                   books.yearTable(db::tables::Kherid) + u" where LadingNo in "_s + open +
                   u" group by ItemNo) AK left join (select ItemNo, sum(Quantity) Q, sum(Weight) W from "_s +
                   books.yearTable(db::tables::Foroosh) + u" where LadingNo in "_s + open +
                   u" group by ItemNo) AF on AK.ItemNo = AF.ItemNo left join "_s + db::tables::Items +
                   u" I on AK.ItemNo = I.ItemNo order by AK.ItemNo"_s);
    QList<ItemRemainderRow> rows;
    while (q.next()) {
        ItemRemainderRow r;
        r.itemNo = q.integer(0);
        r.itemName = q.text(1).trimmed();
        // Here the four sums start at column 2.
        r.figures = figuresAt(q, 2);
        rows.append(r);
    }
    return rows;
}

RemainingFigures remainingTotals(const QList<RemainingFigures>& rows)
{
    // The sums add figures that were already rounded to one decimal in each row.
    RemainingFigures sums;
    for (const RemainingFigures& f : rows) {
        sums.receivedQuantity += f.receivedQuantity;
        sums.receivedWeight += f.receivedWeight;
        sums.soldQuantity += f.soldQuantity;
        sums.soldWeight += f.soldWeight;
        sums.remainingQuantity += f.remainingQuantity;
        sums.remainingWeight += f.remainingWeight;
    }
    // Every sum is rounded the same way, so received less sold is what remains on the same line.
    for (double* v : {&sums.receivedQuantity, &sums.receivedWeight, &sums.soldQuantity, &sums.soldWeight,
                      &sums.remainingQuantity, &sums.remainingWeight})
        *v = double(wholeUnits(*v));
    return sums;
}

namespace {

// A line of the printed lists: its leading cells, then the three pairs of figures.
struct FigureLine {
    QVariantList leading;
    RemainingFigures figures;
};

report::Report figuresReport(const QString& title, const QString& businessName, QList<report::Column> columns,
                             const QList<FigureLine>& lines)
{
    // Printed landscape to fit the leading columns and the six figure columns.
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = businessName;
    r.title = title;
    report::Table t;
    // Sized before the figure columns are appended, so it holds one empty cell per leading column.
    // The totals then line up under the figure columns.
    t.totals = QVariantList(columns.size());
    t.columns = columns;
    t.columns.append(figureColumns());
    QList<RemainingFigures> figures;
    for (const FigureLine& line : lines) {
        QVariantList cells = line.leading;
        cells.append(figureCells(line.figures));
        t.rows.append(cells);
        figures.append(line.figures);
    }
    t.totalsLabel = u"جمع:"_s;
    // The totals are whole numbers, while the rows above show one decimal.
    t.totals.append(figureCells(remainingTotals(figures)));
    r.tables.append(t);
    return r;
}

} // namespace

report::Report remainingGoodsReport(const QList<WaybillRemainderRow>& rows,
                                    const RemainingGoodsParams& params, const QString& businessName)
{
    // The six leading cells must follow the order of the leading columns given below.
    QList<FigureLine> lines;
    for (const WaybillRemainderRow& row : rows)
        lines.append(
            {{row.tarikh, row.ladingNo, row.residNo, row.carNo, row.consignor, row.itemName}, row.figures});
    report::Report r = figuresReport(
        u"الباقي بارها"_s, businessName,
        {reportColumn(u"تاريخ"_s, CellKind::Text, 6), reportColumn(u"شماره بارنامه"_s, CellKind::Integer, 4),
         reportColumn(u"شماره رسيد"_s, CellKind::Integer, 4),
         reportColumn(u"شماره ماشين"_s, CellKind::Text, 6),
         reportColumn(u"نام صاحب بار"_s, CellKind::Text, 9), reportColumn(u"شرح کالا"_s, CellKind::Text, 7)},
        lines);
    // The period of the query is printed as the report's caption.
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    return r;
}

report::Report remainingByItemReport(const QList<ItemRemainderRow>& rows, const QString& businessName,
                                     const QString& workingDate)
{
    QList<FigureLine> lines;
    // Item code and name, matching the two leading columns.
    for (const ItemRemainderRow& row : rows)
        lines.append({{row.itemNo, row.itemName}, row.figures});
    report::Report r = figuresReport(
        u"الباقي بار برحسب کالا"_s, businessName,
        {reportColumn(u"کد کالا"_s, CellKind::Integer, 3), reportColumn(u"شرح کالا"_s, CellKind::Text, 8)},
        lines);
    // The per-item list has no period, so only the working date is printed, one field per row.
    r.fields = {{u"تاريخ گزارش:"_s, workingDate}};
    r.fieldsPerRow = 1;
    return r;
}

} // namespace trading
