#include "accounting/statement.h"

#include "accounting/line_types.h"
#include "accounting/statement_lines.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "db/transaction.h"
#include "foundation/jalali_calendar.h"

#include <QDate>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Widths of the work table's text columns: a longer text is cut there (the screen keeps it whole).
constexpr int WorkSharhWidth = 250;
constexpr int WorkShakhesWidth = 12;
constexpr int WorkIndWidth = 50;

QString workTable()
{
    return db::tables::SooratHesab;
}

QVariant indValue(const QString& ind)
{
    // An empty Ind is kept as 0, as the journal writes it for lines without an invoice.
    return ind.isEmpty() ? u"0"_s : ind.left(WorkIndWidth);
}

} // namespace

QString StatementRow::label() const
{
    return balanceLabel(mandeh);
}

QString nextDay(const QString& jalaliDate)
{
    const QStringList parts = jalaliDate.split(u'/');
    if (parts.size() != 3)
        return jalaliDate;
    int y = parts.at(0).toInt(), m = parts.at(1).toInt(), d = parts.at(2).toInt();
    if (!foundation::JalaliToGregorian(y, m, d))
        return jalaliDate;
    const QDate next = QDate(y, m, d).addDays(1);
    const QString text = foundation::GregorianToJalali(next.year(), next.month(), next.day());
    return text.isEmpty() ? jalaliDate : text;
}

Statement::Statement(db::Books books, StatementContext context)
    : m_books(std::move(books)), m_context(std::move(context))
{
}

int Statement::year() const
{
    return m_books.yearSuffix().toInt();
}

bool Statement::refuses(const QString& accNo) const
{
    return accNo.trimmed().isEmpty() || m_context.hidesAccount(accNo);
}

qint64 Statement::balanceBefore(const QString& accNo, const QString& date) const
{
    return db::ScalarInt(m_books,
                         u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                             m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                             m_books.yearTable(db::tables::SanadDate) +
                             u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh < ?"_s,
                         {accNo, date});
}

QString Statement::lastSettlementDate(const QString& accNo, const QString& toDate) const
{
    db::AQuery q(m_books);
    q.prepare(u"select D.Tarikh, coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) Movement from "_s +
              m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
              m_books.yearTable(db::tables::SanadDate) +
              u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh <= ? group by D.Tarikh "
              u"order by D.Tarikh"_s);
    q.bindAll({accNo, toDate});
    qint64 running = 0;
    QString settled;
    for (q.open(); !q.Eof(); q.Next()) {
        running += q.AsCurrency(u"Movement"_s);
        if (running == 0)
            settled = q.AsString(u"Tarikh"_s);
    }
    return settled;
}

QString Statement::effectiveFromDate(const StatementRequest& request) const
{
    if (!request.sinceLastSettlement)
        return request.fromDate;
    const QString settled = lastSettlementDate(request.accNo, request.toDate);
    const QString first =
        db::ScalarText(m_books,
                       u"select min(D.Tarikh) from "_s + m_books.yearTable(db::tables::Sanads) +
                           u" S inner join "_s + m_books.yearTable(db::tables::SanadDate) +
                           u" D on S.SanadNo = D.SanadNo where S.AccNo = ? and D.Tarikh > ?"_s,
                       {request.accNo, settled});
    if (!first.isEmpty())
        return first;
    // Settled on its last day: nothing is open, the statement starts after that day.
    return settled.isEmpty() ? request.fromDate : nextDay(settled);
}

QList<StatementRow> Statement::buildScreenRows(const StatementRequest& request)
{
    QList<StatementRow> rows;
    if (refuses(request.accNo))
        return rows;
    const QString fromDate = effectiveFromDate(request);
    const int fiscalYear = year();

    qint64 running = 0;
    // The balance brought forward is shown only when the range starts after the year's first day.
    if (fromDate > m_books.yearSuffix() + u"/01/01"_s) {
        running = balanceBefore(request.accNo, fromDate);
        if (running != 0) {
            StatementRow row;
            row.sharh = u"مانده از قبل"_s;
            row.bed = running > 0 ? running : 0;
            row.bes = running < 0 ? -running : 0;
            row.mandeh = running;
            row.year = fiscalYear;
            rows.append(row);
        }
    }
    const QList<StatementLine> lines =
        statementLines(m_books, request.accNo, fromDate, request.toDate, StatementOrder::Screen);
    rows.reserve(rows.size() + lines.size());
    int idCol = 0;
    for (const StatementLine& line : lines) {
        StatementRow row;
        row.idCol = ++idCol;
        row.tarikh = line.tarikh;
        row.sharh = line.sharh;
        row.bed = line.bed;
        row.bes = line.bes;
        running += lineEffect(line.bed, line.bes);
        row.mandeh = running;
        row.ladingNo = line.ladingNo;
        row.ind = line.ind.isEmpty() ? u"0"_s : line.ind;
        row.quantity = line.quantity;
        row.weight = line.weight;
        row.fi = line.fi;
        row.itemNo = line.itemNo;
        row.sanadType = line.type;
        row.shakhes = line.shakhes;
        row.rowInForm = line.row;
        row.year = fiscalYear;
        rows.append(row);
    }

    // Only this operator's rows are replaced: another operator's statement stays as it is.
    db::Transaction t(m_books);
    db::ExecSQL(m_books, u"delete from "_s + workTable() + u" where OperatorNo = ?"_s,
                {m_context.operatorNo});
    db::AQuery insert(m_books);
    insert.prepare(u"insert into "_s + workTable() +
                   u" (ID_Col, Tarikh, Sharh, Bed, Bes, Mandeh, LadingNo, Ind, Quantity, Weight, Fi, ItemNo, "
                   u"OperatorNo, SanadType, Shakhes, RowInForm, Year) "
                   u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    for (const StatementRow& row : std::as_const(rows)) {
        insert.clearBinds();
        insert.bindAll({row.idCol, row.tarikh, row.sharh.left(WorkSharhWidth), row.bed, row.bes, row.mandeh,
                        row.ladingNo, indValue(row.ind), row.quantity, row.weight, row.fi, row.itemNo,
                        m_context.operatorNo, row.sanadType, row.shakhes.left(WorkShakhesWidth),
                        row.rowInForm, row.year});
        insert.ExecSQL();
    }
    t.commit();
    return rows;
}

QList<StatementRow> Statement::storedRows() const
{
    db::AQuery q(m_books);
    q.prepare(u"select * from "_s + workTable() + u" where OperatorNo = ? order by Year, ID_Col"_s);
    q.addBind(m_context.operatorNo);
    QList<StatementRow> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        StatementRow row;
        row.idCol = int(q.AsInteger(u"ID_Col"_s));
        row.tarikh = q.AsString(u"Tarikh"_s);
        row.sharh = q.AsString(u"Sharh"_s);
        row.bed = q.AsCurrency(u"Bed"_s);
        row.bes = q.AsCurrency(u"Bes"_s);
        row.mandeh = q.AsCurrency(u"Mandeh"_s);
        row.ladingNo = q.AsInteger(u"LadingNo"_s);
        row.ind = q.AsString(u"Ind"_s);
        row.quantity = q.AsFloat(u"Quantity"_s);
        row.weight = q.AsFloat(u"Weight"_s);
        row.fi = q.AsFloat(u"Fi"_s);
        row.itemNo = q.AsInteger(u"ItemNo"_s);
        row.sanadType = q.AsString(u"SanadType"_s).trimmed();
        row.shakhes = q.AsString(u"Shakhes"_s);
        row.rowInForm = int(q.AsInteger(u"RowInForm"_s));
        row.year = int(q.AsInteger(u"Year"_s));
        rows.append(row);
    }
    return rows;
}

} // namespace accounting
