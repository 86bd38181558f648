#include "accounting/statement_lines.h"

#include "accounting/line_types.h"

#include "db/query.h"
#include "db/schema/table_names.h"

#include <algorithm>
#include <numeric>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// The columns of linesStatement.
namespace Column {
enum : int {
    Sid,
    Tarikh,
    Sharh,
    Bed,
    Bes,
    LadingNo,
    Ind,
    Quantity,
    Weight,
    Fi,
    ItemNo,
    Type,
    Row,
    Shipment,
    CheckNo,
    NoBes,
    NoWaybill,
    BeforeRange,
    UpToEnd,
    Shown
};
} // namespace Column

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
// rest by their waybill (other sale kinds by their shipment when they have no waybill). The
// shipment and the cheque number are read from the current row only when the type needs them.
QString shakhesOf(const StatementLine& line, bool noWaybill, const db::PreparedStatement& q)
{
    const QString& type = line.type;
    const QString waybill = noWaybill ? QString() : QString::number(line.ladingNo);
    if (type == u"CS"_s || type == u"CD"_s)
        return q.text(Column::CheckNo);
    if (type == u"D"_s || type == u"DD"_s || type == u"S"_s || type == u"FD"_s)
        return line.tarikh;
    if (type == u"FF"_s)
        return line.ind;
    if (type == u"F"_s || type == u"K"_s || type == u"RK"_s || type == u"BB"_s)
        return waybill;
    if (type.startsWith(u'F', Qt::CaseInsensitive))
        return line.ladingNo == 0 ? q.text(Column::Shipment) : waybill;
    return QString();
}

// The kinds of line a statement shows (the waybills' table is %5 of linesStatement).
QString shownKinds()
{
    return uR"((trim(S.Type) in ('CS', 'CD', 'D', 'DD', 'S', 'RK', 'BB') or trim(S.Type) like 'F%'
       or (trim(S.Type) = 'K' and exists (select 1 from %5 B where B.LadingNo = S.LadingNo))))"_s;
}

// The account's lines in the screen's order. With `everyLine`, every line up to a date, each
// saying whether it is dated before the range, on or before its end and of a shown kind (the
// placeholders: from-date, to-date, account, last date read); otherwise the shown lines of the
// range alone (account, from-date, to-date). Cheques are referred to by their number, which only
// the cheque tables know; the other references come from the line itself (shakhesOf).
QString linesStatement(const db::Books& books, bool everyLine)
{
    QString sql =
        uR"(select S.SID, D.Tarikh, S.Sharh, S.Bed, S.Bes, S.LadingNo, S.Ind, S.Quantity, S.Weight, S.Fi,
       S.ItemNo, trim(S.Type) Type, S.Row, S.LadingNo1,
       case trim(S.Type)
            when 'CS' then (select P.CheckNo from %3 P where P.Radif = S.LadingNo limit 1)
            when 'CD' then (select C.CheckNo from %4 C where C.Radif = S.LadingNo limit 1)
       end CheckNo,
       case when S.Bes is null then 1 else 0 end NoBes,
       case when S.LadingNo is null then 1 else 0 end NoWaybill, )"_s;
    if (everyLine)
        sql += u"case when D.Tarikh < ? then 1 else 0 end BeforeRange, "
               u"case when D.Tarikh <= ? then 1 else 0 end UpToEnd, case when "_s +
               shownKinds() +
               u" then 1 else 0 end Shown "
               u"from %1 S inner join %2 D on S.SanadNo = D.SanadNo "
               u"where S.AccNo = ? and D.Tarikh <= ? "_s;
    else
        sql += u"0 BeforeRange, 1 UpToEnd, 1 Shown from %1 S inner join %2 D on S.SanadNo = D.SanadNo "
               u"where S.AccNo = ? and D.Tarikh >= ? and D.Tarikh <= ? and "_s +
               shownKinds();
    sql += u" order by D.Tarikh, S.Bes desc, S.SID"_s;
    return sql.arg(books.yearTable(db::tables::Sanads), books.yearTable(db::tables::SanadDate),
                   books.yearTable(db::tables::PCheck), books.yearTable(db::tables::DCheck),
                   books.yearTable(db::tables::BarNameh));
}

// Steps through the rows of linesStatement: the shown lines of the range in order, and the sums
// of every line before the range and up to its end.
StatementReading readRows(db::PreparedStatement& q)
{
    StatementReading read;
    QList<bool> noBes, noWaybill;
    while (q.next()) {
        const qint64 bed = q.integer(Column::Bed);
        const qint64 bes = q.integer(Column::Bes);
        const bool before = q.integer(Column::BeforeRange) != 0;
        const bool upToEnd = q.integer(Column::UpToEnd) != 0;
        if (before)
            read.balanceBefore += lineEffect(bed, bes);
        if (upToEnd)
            read.balanceAtEnd += lineEffect(bed, bes);
        if (before || !upToEnd || q.integer(Column::Shown) == 0)
            continue;
        StatementLine line;
        line.sid = q.integer(Column::Sid);
        line.tarikh = q.text(Column::Tarikh);
        line.sharh = q.text(Column::Sharh);
        line.bed = bed;
        line.bes = bes;
        line.ladingNo = q.integer(Column::LadingNo);
        line.ind = q.text(Column::Ind);
        line.quantity = q.real(Column::Quantity);
        line.weight = q.real(Column::Weight);
        line.fi = q.real(Column::Fi);
        line.itemNo = q.integer(Column::ItemNo);
        line.type = q.text(Column::Type);
        line.row = int(q.integer(Column::Row));
        const bool withoutWaybill = q.integer(Column::NoWaybill) != 0;
        line.shakhes = shakhesOf(line, withoutWaybill, q);
        read.lines.append(line);
        noBes.append(q.integer(Column::NoBes) != 0);
        noWaybill.append(withoutWaybill);
    }
    rankForPaper(read.lines, noBes, noWaybill);
    return read;
}

} // namespace

QList<StatementLine> statementLines(const db::Books& books, const QString& accNo, const QString& fromDate,
                                    const QString& toDate)
{
    db::PreparedStatement q(books, linesStatement(books, false));
    q.bind(0, accNo);
    q.bind(1, fromDate);
    q.bind(2, toDate);
    return readRows(q).lines;
}

StatementReading readStatement(const db::Books& books, const QString& accNo, const QString& fromDate,
                               const QString& toDate)
{
    db::PreparedStatement q(books, linesStatement(books, true));
    q.bind(0, fromDate);
    q.bind(1, toDate);
    q.bind(2, accNo);
    // Every line before the range counts in the balance brought forward, even when the range
    // ends before it starts.
    q.bind(3, qMax(fromDate, toDate));
    return readRows(q);
}

QList<StatementLine> inPrintOrder(QList<StatementLine> lines)
{
    std::sort(lines.begin(), lines.end(),
              [](const StatementLine& a, const StatementLine& b) { return a.printRank < b.printRank; });
    return lines;
}

} // namespace accounting
