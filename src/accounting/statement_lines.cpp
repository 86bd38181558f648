#include "accounting/statement_lines.h"

#include "db/query.h"
#include "db/schema/table_names.h"

namespace accounting {

using namespace Qt::StringLiterals;

QList<StatementLine> statementLines(const db::Books& books, const QString& accNo, const QString& fromDate,
                                    const QString& toDate, StatementOrder order)
{
    // Shakhes: cheques by their number, daily and opening lines by their date, invoices by their
    // invoice, the rest by their waybill (other sale kinds by their shipment when no waybill).
    const QString sql =
        uR"(select S.SID, D.Tarikh, S.Sharh, S.Bed, S.Bes, S.LadingNo, S.Ind, S.Quantity, S.Weight, S.Fi,
       S.ItemNo, trim(S.Type) Type, S.Row,
       case when trim(S.Type) = 'CS' then (select P.CheckNo from %3 P where P.Radif = S.LadingNo limit 1)
            when trim(S.Type) = 'CD' then (select C.CheckNo from %4 C where C.Radif = S.LadingNo limit 1)
            when trim(S.Type) in ('D', 'DD', 'S', 'FD') then D.Tarikh
            when trim(S.Type) = 'FF' then S.Ind
            when trim(S.Type) in ('F', 'K', 'RK', 'BB') then cast(S.LadingNo as text)
            when trim(S.Type) like 'F%' then
                case when coalesce(S.LadingNo, 0) = 0 then cast(S.LadingNo1 as text)
                     else cast(S.LadingNo as text) end
       end Shakhes
from %1 S inner join %2 D on S.SanadNo = D.SanadNo
where S.AccNo = ? and D.Tarikh >= ? and D.Tarikh <= ?
  and (trim(S.Type) in ('CS', 'CD', 'D', 'DD', 'S', 'RK', 'BB') or trim(S.Type) like 'F%'
       or (trim(S.Type) = 'K' and exists (select 1 from %5 B where B.LadingNo = S.LadingNo)))
order by D.Tarikh, S.Bes desc, %6)"_s;
    db::AQuery q(books);
    q.prepare(sql.arg(books.yearTable(db::tables::Sanads), books.yearTable(db::tables::SanadDate),
                      books.yearTable(db::tables::PCheck), books.yearTable(db::tables::DCheck),
                      books.yearTable(db::tables::BarNameh),
                      order == StatementOrder::Print ? u"S.LadingNo, S.SID"_s : u"S.SID"_s));
    q.bindAll({accNo, fromDate, toDate});
    QList<StatementLine> lines;
    for (q.open(); !q.Eof(); q.Next()) {
        StatementLine line;
        line.sid = q.AsInteger(u"SID"_s);
        line.tarikh = q.AsString(u"Tarikh"_s);
        line.sharh = q.AsString(u"Sharh"_s);
        line.bed = q.AsCurrency(u"Bed"_s);
        line.bes = q.AsCurrency(u"Bes"_s);
        line.ladingNo = q.AsInteger(u"LadingNo"_s);
        line.ind = q.AsString(u"Ind"_s);
        line.quantity = q.AsFloat(u"Quantity"_s);
        line.weight = q.AsFloat(u"Weight"_s);
        line.fi = q.AsFloat(u"Fi"_s);
        line.itemNo = q.AsInteger(u"ItemNo"_s);
        line.type = q.AsString(u"Type"_s);
        line.shakhes = q.AsString(u"Shakhes"_s);
        line.row = int(q.AsInteger(u"Row"_s));
        lines.append(line);
    }
    return lines;
}

} // namespace accounting
