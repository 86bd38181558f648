#include "accounting/statement_lines.h"

#include "db/query.h"
#include "db/schema/table_names.h"

#include <algorithm>
#include <numeric>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Paper orders each run of a day's equal credits (as the engine orders them: no credit last) by
// waybill, no waybill first, then as written.
void rankForPaper(QList<StatementLine>& lines, const QList<bool>& noBes, const QList<bool>& noWaybill)
{
    QList<qsizetype> order(lines.size());
    std::iota(order.begin(), order.end(), 0);
    const auto sameRun = [&](qsizetype a, qsizetype b) {
        return lines.at(a).tarikh == lines.at(b).tarikh && noBes.at(a) == noBes.at(b) &&
               (noBes.at(a) || lines.at(a).bes == lines.at(b).bes);
    };
    const auto byWaybill = [&](qsizetype a, qsizetype b) {
        if (noWaybill.at(a) != noWaybill.at(b))
            return noWaybill.at(a);
        if (lines.at(a).ladingNo != lines.at(b).ladingNo)
            return lines.at(a).ladingNo < lines.at(b).ladingNo;
        return lines.at(a).sid < lines.at(b).sid;
    };
    for (qsizetype start = 0; start < lines.size();) {
        qsizetype end = start + 1;
        while (end < lines.size() && sameRun(start, end))
            ++end;
        std::sort(order.begin() + start, order.begin() + end, byWaybill);
        start = end;
    }
    for (qsizetype i = 0; i < order.size(); ++i)
        lines[order.at(i)].printRank = int(i + 1);
}

} // namespace

QList<StatementLine> statementLines(const db::Books& books, const QString& accNo, const QString& fromDate,
                                    const QString& toDate)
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
order by D.Tarikh, S.Bes desc, S.SID)"_s;
    db::PreparedStatement q(
        books, sql.arg(books.yearTable(db::tables::Sanads), books.yearTable(db::tables::SanadDate),
                       books.yearTable(db::tables::PCheck), books.yearTable(db::tables::DCheck),
                       books.yearTable(db::tables::BarNameh)));
    q.bind(0, accNo);
    q.bind(1, fromDate);
    q.bind(2, toDate);
    QList<StatementLine> lines;
    QList<bool> noBes, noWaybill;
    while (q.next()) {
        StatementLine line;
        line.sid = q.integer(0);
        line.tarikh = q.text(1);
        line.sharh = q.text(2);
        line.bed = q.integer(3);
        line.bes = q.integer(4);
        line.ladingNo = q.integer(5);
        line.ind = q.text(6);
        line.quantity = q.real(7);
        line.weight = q.real(8);
        line.fi = q.real(9);
        line.itemNo = q.integer(10);
        line.type = q.text(11);
        line.row = int(q.integer(12));
        line.shakhes = q.text(13);
        lines.append(line);
        noBes.append(q.isNull(4));
        noWaybill.append(q.isNull(5));
    }
    rankForPaper(lines, noBes, noWaybill);
    return lines;
}

QList<StatementLine> inPrintOrder(QList<StatementLine> lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const StatementLine& a, const StatementLine& b) { return a.printRank < b.printRank; });
    return lines;
}

} // namespace accounting
