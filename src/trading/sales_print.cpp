// The printed list of a waybill's sales (F9 of the sales grid).
#include "trading/sales.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "report/report.h"

namespace trading {

using namespace Qt::StringLiterals;

namespace {

// Ten columns, in the order the row values and the totals below are built; adding or moving a
// column means changing both. The last flag is set on the four columns that get totals.
QList<report::Column> salesListColumns()
{
    using report::CellKind;
    return {
        {u"تاريخ"_s, u"Tarikh"_s, CellKind::Text, 0, report::Align::Center, 3},
        {u"کد نسيه بر"_s, u"NesiehNo"_s, CellKind::Text, 0, report::Align::Center, 2},
        {u"نام نسيه بر"_s, u"AccOnvan"_s, CellKind::Text, 0, report::Align::Start, 5},
        {u"کد کالا"_s, u"ItemNo"_s, CellKind::Text, 0, report::Align::Center, 2},
        {u"نام کالا"_s, u"ItemName"_s, CellKind::Text, 0, report::Align::Start, 4},
        {u"تعداد"_s, u"Quantity"_s, CellKind::Decimal, 1, report::Align::End, 2, true},
        {u"وزن"_s, u"Weight"_s, CellKind::Decimal, 1, report::Align::End, 2, true},
        {u"في"_s, u"Fi"_s, CellKind::Integer, 0, report::Align::End, 2},
        {u"قيمت"_s, u"SumFi"_s, CellKind::Integer, 0, report::Align::End, 3, true},
        {u"وجه پرداختي"_s, u"Payment"_s, CellKind::Integer, 0, report::Align::End, 3, true},
    };
}

} // namespace

// A landscape report titled with the waybill number, with the working date as its range caption
// and a single table.
report::Report Sales::printReport(qint64 ladingNo) const
{
    report::Report printed;
    printed.orientation = report::Orientation::Landscape;
    printed.companyName = m_state.companyName;
    printed.title = u"ليست فروشهاي بارنامه شماره "_s + QString::number(ladingNo);
    printed.rangeCaption = u"تا تاريخ: "_s + m_state.workingDate;

    report::Table sales;
    sales.columns = salesListColumns();
    // Only credit sales have a buyer to list; the totals below count every sale.
    db::AQuery creditSales = db::OpenQuery(
        m_books,
        u"select F.Tarikh, F.NesiehNo, A.AccOnvan, F.ItemNo, I.ItemName, F.Quantity, F.Weight, F.Fi, F.SumFi, "_s
        u"F.Payment from "_s +
            table(db::tables::Foroosh) + u" F inner join "_s + table(db::tables::Accounts) +
            u" A on A.AccNo = F.NesiehNo inner join "_s + db::tables::Items +
            u" I on F.ItemNo = I.ItemNo where F.LadingNo = ? "_s
            u"order by F.RadifRow, F.Radif"_s,
        {ladingNo});
    for (; !creditSales.Eof(); creditSales.Next()) {
        sales.rows.append(
            {creditSales.AsString(u"Tarikh"_s), creditSales.AsString(u"NesiehNo"_s),
             creditSales.AsString(u"AccOnvan"_s), QString::number(creditSales.AsInteger(u"ItemNo"_s)),
             creditSales.AsString(u"ItemName"_s), creditSales.AsFloat(u"Quantity"_s),
             creditSales.AsFloat(u"Weight"_s), foundation::roundHalfEven(creditSales.AsFloat(u"Fi"_s)),
             foundation::roundHalfEven(creditSales.AsFloat(u"SumFi"_s)),
             foundation::roundHalfEven(creditSales.AsFloat(u"Payment"_s))});
    }
    // With no join and no type filter, the sums cover every sale row of the waybill. Example: a
    // cash sale with SumFi 500 adds 500 to S but no listed row.
    db::AQuery totals =
        db::OpenQuery(m_books,
                      u"select sum(Quantity) Q, sum(Weight) W, sum(SumFi) S, sum(Payment) P from "_s +
                          table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
                      {ladingNo});
    sales.totalsLabel = u"جمع:"_s;
    // Blank entries go to the six columns without totals, in the positions salesListColumns gives
    // them.
    sales.totals = {QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    QVariant(),
                    totals.AsFloat(u"Q"_s),
                    totals.AsFloat(u"W"_s),
                    QVariant(),
                    foundation::roundHalfEven(totals.AsFloat(u"S"_s)),
                    foundation::roundHalfEven(totals.AsFloat(u"P"_s))};
    printed.tables.append(sales);
    return printed;
}

} // namespace trading
