// The printed list of a waybill's sales (F9 of the sales grid).
#include "trading/sales.h"

#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "report/report.h"

namespace trading {

using namespace Qt::StringLiterals;

report::Report Sales::printReport(qint64 n) const
{
    report::Report r;
    r.orientation = report::Orientation::Landscape;
    r.companyName = m_state.companyName;
    r.title = u"ليست فروشهاي بارنامه شماره "_s + QString::number(n);
    r.rangeCaption = u"تا تاريخ: "_s + m_state.workingDate;

    report::Table t;
    using report::CellKind;
    t.columns = {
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
    // Only credit sales have a buyer to list; the totals below count every sale.
    db::AQuery q = db::OpenQuery(
        m_books,
        u"select F.Tarikh, F.NesiehNo, A.AccOnvan, F.ItemNo, I.ItemName, F.Quantity, F.Weight, F.Fi, F.SumFi, "_s
        u"F.Payment from "_s +
            table(db::tables::Foroosh) + u" F inner join "_s + table(db::tables::Accounts) +
            u" A on A.AccNo = F.NesiehNo inner join "_s + db::tables::Items +
            u" I on F.ItemNo = I.ItemNo where F.LadingNo = ? "_s
            u"order by F.RadifRow, F.Radif"_s,
        {n});
    for (; !q.Eof(); q.Next()) {
        t.rows.append({q.AsString(u"Tarikh"_s), q.AsString(u"NesiehNo"_s), q.AsString(u"AccOnvan"_s),
                       QString::number(q.AsInteger(u"ItemNo"_s)), q.AsString(u"ItemName"_s),
                       q.AsFloat(u"Quantity"_s), q.AsFloat(u"Weight"_s),
                       foundation::roundHalfEven(q.AsFloat(u"Fi"_s)),
                       foundation::roundHalfEven(q.AsFloat(u"SumFi"_s)),
                       foundation::roundHalfEven(q.AsFloat(u"Payment"_s))});
    }
    db::AQuery s =
        db::OpenQuery(m_books,
                      u"select sum(Quantity) Q, sum(Weight) W, sum(SumFi) S, sum(Payment) P from "_s +
                          table(db::tables::Foroosh) + u" where LadingNo = ?"_s,
                      {n});
    t.totalsLabel = u"جمع:"_s;
    t.totals = {QVariant(),
                QVariant(),
                QVariant(),
                QVariant(),
                QVariant(),
                s.AsFloat(u"Q"_s),
                s.AsFloat(u"W"_s),
                QVariant(),
                foundation::roundHalfEven(s.AsFloat(u"S"_s)),
                foundation::roundHalfEven(s.AsFloat(u"P"_s))};
    r.tables.append(t);
    return r;
}

} // namespace trading
