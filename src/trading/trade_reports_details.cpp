/*
 * Builds the detailed settlement list in memory. readWaybills fetches the consignor's settled
 * waybills of the period with their net and sale totals. readItems then attaches each waybill's
 * per-item sale lines to it by lading number. netShares splits each waybill's net across those
 * lines in proportion to their amounts. detailedSettlementList runs these steps in that order and
 * adds up the list totals, and detailedSettlementListReport lays the result out as one table in
 * which each waybill line is followed by its item lines.
 */
#include "trading/trade_reports_details.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "trading/trade_report_figures.h"

#include <QHash>

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

// The consignor's settled (not open) waybills of the period, as a sub-statement on ?1 … ?3.
QString waybillsOfList(const db::Books& books)
{
    // Requiring a settlement row and a nonzero status limits every query that embeds this to
    // settled waybills; the numbered placeholders let every copy share the same three bound
    // values.
    return u"select AB.LadingNo from "_s + books.yearTable(db::tables::BarNameh) + u" AB inner join "_s +
           books.yearTable(db::tables::Safi) +
           u" S on AB.LadingNo = S.LadingNo where AB.SahebNo = ?1 and AB.Tarikh >= ?2 and AB.Tarikh <= ?3"
           " and AB.Status <> 0"_s;
}

QList<DetailedWaybill> readWaybills(const db::Books& books, const WaybillReportParams& params)
{
    // The waybill list is embedded twice, once to narrow the per-waybill sales sums and once for
    // the outer rows, yet only three values are bound because both copies use ?1 to ?3. The left
    // join keeps a waybill with no sales, whose sale columns then come back null, and the net adds
    // the rounding supplement, a missing one counting as 0.
    db::PreparedStatement q(
        books, u"select S.LadingNo, AB.Tarikh, AB.CarNo, S.Safi + coalesce(S.SafiRndVal, 0), F.SumQuantity,"
               " F.SumWeight, F.SumSumFi from "_s +
                   books.yearTable(db::tables::Safi) + u" S inner join "_s +
                   books.yearTable(db::tables::BarNameh) +
                   u" AB on S.LadingNo = AB.LadingNo left join (select LadingNo, sum(Quantity) SumQuantity,"
                   " sum(Weight) SumWeight, sum(SumFi) SumSumFi from "_s +
                   books.yearTable(db::tables::Foroosh) + u" where LadingNo in ("_s + waybillsOfList(books) +
                   u") group by LadingNo) F on S.LadingNo = F.LadingNo where S.LadingNo in ("_s +
                   waybillsOfList(books) + u") order by AB.Tarikh, S.LadingNo"_s);
    q.bind(0, params.accNo);
    q.bind(1, params.fromDate);
    q.bind(2, params.toDate);
    QList<DetailedWaybill> waybills;
    while (q.next()) {
        DetailedWaybill w;
        w.radif = int(waybills.size()) + 1;
        w.ladingNo = q.integer(0);
        w.tarikh = q.text(1);
        w.carNo = q.text(2);
        w.net = wholeUnits(q.real(3));
        w.quantity = q.real(4);
        w.weight = q.real(5);
        w.amount = wholeUnits(q.real(6));
        waybills.append(w);
    }
    return waybills;
}

// Each waybill's goods sold, per item name, in the order they were first sold.
void readItems(const db::Books& books, const WaybillReportParams& params, QList<DetailedWaybill>& waybills)
{
    // Maps each lading number to its position in the list so each sales row finds its waybill
    // without a search; readWaybills must have filled the list first.
    QHash<qint64, qsizetype> at;
    for (qsizetype i = 0; i < waybills.size(); ++i)
        at.insert(waybills[i].ladingNo, i);
    // Sales are summed per waybill and item name, so two item numbers sharing a name fall on one
    // line; ordering by each group's smallest row number keeps the items in the order they were
    // first entered, and a missing item name becomes an empty string.
    db::PreparedStatement q(
        books, u"select F.LadingNo, coalesce(I.ItemName, ''), sum(F.Quantity), sum(F.Weight),"
               " sum(F.SumFi) from "_s +
                   books.yearTable(db::tables::Foroosh) + u" F left join "_s + db::tables::Items +
                   u" I on F.ItemNo = I.ItemNo where F.LadingNo in ("_s + waybillsOfList(books) +
                   u") group by F.LadingNo, I.ItemName order by F.LadingNo, min(F.Radif)"_s);
    q.bind(0, params.accNo);
    q.bind(1, params.fromDate);
    q.bind(2, params.toDate);
    while (q.next()) {
        DetailedItemLine line;
        line.itemName = q.text(1).trimmed();
        line.quantity = q.real(2);
        line.weight = q.real(3);
        const double amount = q.real(4);
        line.amount = wholeUnits(amount);
        // Goods never weighed have no average price rather than a division by zero.
        line.fi = line.weight != 0 ? wholeUnits(amount / line.weight) : 0;
        waybills[at.value(q.integer(0))].items.append(line);
    }
}

} // namespace

// Each part is first rounded from its exact share, then the shortfall or excess is handed out one
// unit at a time. For example, net 100 over amounts 1, 1, 1 gives a total of 3 and an exact share
// of 33.33 each, which rounds to 33; the parts add up to 99, and the one unit left over goes to
// the first part, giving 34, 33, 33.
QList<qint64> netShares(qint64 net, const QList<qint64>& amounts)
{
    QList<qint64> shares(amounts.size(), 0);
    qint64 total = 0;
    for (qint64 a : amounts)
        total += a;
    if (total == 0)
        return shares;
    QList<double> exact;
    qint64 sum = 0;
    for (qsizetype i = 0; i < amounts.size(); ++i) {
        exact.append(double(net) * double(amounts[i]) / double(total));
        shares[i] = wholeUnits(exact[i]);
        sum += shares[i];
    }
    // Largest remainders: each unit left over goes to the part its rounding shortened most (or,
    // when the parts came out too high, is taken from the one rounded up most).
    for (qint64 left = net - sum; left != 0; left += left > 0 ? -1 : 1) {
        qsizetype pick = 0;
        // Ties keep the earliest part, since only a strictly larger gap, or a strictly smaller one
        // when a unit is taken back, moves the pick.
        for (qsizetype i = 1; i < shares.size(); ++i) {
            const double gap = exact[i] - double(shares[i]);
            const double best = exact[pick] - double(shares[pick]);
            if (left > 0 ? gap > best : gap < best)
                pick = i;
        }
        shares[pick] += left > 0 ? 1 : -1;
    }
    return shares;
}

DetailedSettlementList detailedSettlementList(const db::Books& books, const WaybillReportParams& params)
{
    DetailedSettlementList list;
    list.waybills = readWaybills(books, params);
    // An empty list skips the items query, and the totals stay 0.
    if (list.waybills.isEmpty())
        return list;
    readItems(books, params, list.waybills);
    for (DetailedWaybill& w : list.waybills) {
        QList<qint64> amounts;
        for (const DetailedItemLine& line : std::as_const(w.items))
            amounts.append(line.amount);
        // A waybill with no item lines gets an empty list of shares; otherwise its shares add up
        // exactly to its net unless its item amounts add up to 0.
        const QList<qint64> shares = netShares(w.net, amounts);
        for (qsizetype i = 0; i < w.items.size(); ++i)
            w.items[i].share = shares[i];
        list.net += w.net;
        list.amount += w.amount;
        list.weight += w.weight;
        list.quantity += w.quantity;
    }
    return list;
}

report::Report detailedSettlementListReport(const DetailedSettlementList& list,
                                            const WaybillReportParams& params, const QString& accountName,
                                            const QString& businessName, const QString& workingDate,
                                            const report::Paragraph& balanceLine)
{
    report::Report r;
    r.companyName = businessName;
    r.title = u"ليست صافي"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    r.fields = {{u"صافي هاي حساب شماره:"_s, params.accNo + u"  "_s + accountName},
                {u"تاريخ گزارش:"_s, workingDate}};
    r.fieldsPerRow = 2;
    report::Table t;
    // A waybill's line fills number, date and car; its item lines the item name and price.
    t.columns = {
        reportColumn(u"رديف"_s, CellKind::Integer, 3),  reportColumn(u"شماره"_s, CellKind::Integer, 4),
        reportColumn(u"تاريخ"_s, CellKind::Text, 6),    reportColumn(u"ش ماشين"_s, CellKind::Text, 6),
        reportColumn(u"نوع کالا"_s, CellKind::Text, 8), reportColumn(u"تعداد"_s, CellKind::Decimal, 5),
        reportColumn(u"وزن"_s, CellKind::Decimal, 6),   reportColumn(u"في"_s, CellKind::Integer, 5),
        reportColumn(u"جمع"_s, CellKind::Integer, 7),   reportColumn(u"صافي"_s, CellKind::Integer, 7)};
    t.columns[5].decimals = 1;
    t.columns[6].decimals = 1;
    for (const DetailedWaybill& w : list.waybills) {
        t.rows.append({w.radif, w.ladingNo, w.tarikh, w.carNo, QVariant(), w.quantity, w.weight, QVariant(),
                       w.amount, w.net});
        for (const DetailedItemLine& line : w.items)
            t.rows.append({QVariant(), QVariant(), QVariant(), QVariant(), line.itemName, line.quantity,
                           line.weight, line.fi, line.amount, line.share});
    }
    // The totals add up the waybill lines only: their item lines share out the same figures.
    t.totalsLabel = u"جمع کل:"_s;
    t.totals = {QVariant(),    QVariant(),  QVariant(), QVariant(),  QVariant(),
                list.quantity, list.weight, QVariant(), list.amount, list.net};
    r.tables.append(t);
    // The balance line is added only when it has text, so the default empty paragraph leaves the
    // report without a footer.
    if (!balanceLine.text.isEmpty())
        r.footerTexts.append(balanceLine);
    return r;
}

} // namespace trading
