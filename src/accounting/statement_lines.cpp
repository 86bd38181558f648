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

// Cheques by their number, daily and opening lines by their date, invoices by their invoice, the
// rest by their waybill (other sale kinds by their shipment when they have no waybill).
QString shakhesOf(const StatementLine& line, bool noWaybill, const QString& shipment, const QString& chequeNo)
{
    const QString& type = line.type;
    const QString waybill = noWaybill ? QString() : QString::number(line.ladingNo);
    if (type == u"CS"_s || type == u"CD"_s)
        return chequeNo;
    if (type == u"D"_s || type == u"DD"_s || type == u"S"_s || type == u"FD"_s)
        return line.tarikh;
    if (type == u"FF"_s)
        return line.ind;
    if (type == u"F"_s || type == u"K"_s || type == u"RK"_s || type == u"BB"_s)
        return waybill;
    if (type.startsWith(u'F', Qt::CaseInsensitive))
        return line.ladingNo == 0 ? shipment : waybill;
    return QString();
}

} // namespace

QList<StatementLine> statementLines(const db::Books& books, const QString& accNo, const QString& fromDate,
                                    const QString& toDate)
{
    // Cheques are referred to by their number, which only the cheque tables know; the other
    // references come from the line itself (shakhesOf).
    const QString sql =
        uR"(select S.SID, D.Tarikh, S.Sharh, S.Bed, S.Bes, S.LadingNo, S.Ind, S.Quantity, S.Weight, S.Fi,
       S.ItemNo, trim(S.Type) Type, S.Row, S.LadingNo1,
       case trim(S.Type)
            when 'CS' then (select P.CheckNo from %3 P where P.Radif = S.LadingNo limit 1)
            when 'CD' then (select C.CheckNo from %4 C where C.Radif = S.LadingNo limit 1)
       end CheckNo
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
        line.shakhes = shakhesOf(line, q.isNull(5), q.text(13), q.text(14));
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
