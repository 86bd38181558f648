/*
 * Builds one account's statement for one operator. It picks the real start date, which can be just
 * after the account's last zero balance, and works out the balance brought forward. It then turns
 * statementLines' journal lines into screen rows with a running balance and stores them in the
 * operator's share of the work table, which storedRows reads back. buildScreenRows ties these
 * steps together, while screenRows only computes from the lines and opening balance it is given.
 * Dates are compared as "yyyy/mm/dd" text, so ordering depends on the fixed width.
 */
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
    // Used as it is, not through yearTable like the journal tables; each row records its year in
    // the Year column.
    return db::tables::SooratHesab;
}

QString indValue(const QString& ind)
{
    // An empty Ind is kept as 0, as the journal writes it for lines without an invoice.
    return ind.isEmpty() ? u"0"_s : ind.left(WorkIndWidth);
}

} // namespace

QString StatementRow::label() const
{
    // The label comes from the signed balance, while shownMandeh gives its size.
    return balanceLabel(mandeh);
}

QString nextDay(const QString& jalaliDate)
{
    // Converts to Gregorian in place, adds a day and converts back. A text without three parts, a
    // failed conversion or an empty result returns the input unchanged.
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
    // A suffix that is not a number gives 0.
    return m_books.yearSuffix().toInt();
}

bool Statement::refuses(const QString& accNo) const
{
    // A blank or whitespace-only account is refused before any query runs.
    return accNo.trimmed().isEmpty() || m_context.hidesAccount(accNo);
}

qint64 Statement::balanceBefore(const QString& accNo, const QString& date) const
{
    // Lines dated on `date` itself are left out because the test is strict `<`. Debits of 500 and
    // credits of 200 before the date give 300; an account without lines gives 0.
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
    // Adds up the net movement of each date in date order and keeps the last date on which the
    // running total reaches 0. Movements of +100 on 01/05, −100 on 01/10 and +50 on 02/01 give
    // 01/10.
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
    // When never settled, `settled` is empty and "Tarikh > ''" picks the account's first date.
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

bool Statement::bringsForward(const QString& fromDate) const
{
    // Text comparison: with suffix "1403", "1403/01/01" itself brings nothing forward, while
    // "1403/01/02" does.
    return fromDate > m_books.yearSuffix() + u"/01/01"_s;
}

QList<StatementRow> Statement::buildScreenRows(const StatementRequest& request)
{
    if (refuses(request.accNo))
        return {};
    const QString fromDate = effectiveFromDate(request);
    // The balance query runs only when screenRows will use it.
    const qint64 before = bringsForward(fromDate) ? balanceBefore(request.accNo, fromDate) : 0;
    const QList<StatementRow> rows =
        screenRows(fromDate, before, statementLines(m_books, request.accNo, fromDate, request.toDate));
    // The rows are built before the transaction opens, so only the storing is inside it.
    db::Transaction t(m_books);
    storeScreenRows(rows);
    t.commit();
    return rows;
}

QList<StatementRow> Statement::screenRows(const QString& fromDate, qint64 balanceBeforeFrom,
                                          const QList<StatementLine>& lines) const
{
    QList<StatementRow> rows;
    const int fiscalYear = year();
    qint64 running = 0;
    if (bringsForward(fromDate)) {
        running = balanceBeforeFrom;
        // A zero opening balance adds no row. The row keeps idCol 0 and puts the amount on one
        // side only: −300 gives bes 300 and mandeh −300.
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
    rows.reserve(rows.size() + lines.size());
    int idCol = 0;
    for (const StatementLine& line : lines) {
        StatementRow row;
        row.idCol = ++idCol;
        row.tarikh = line.tarikh;
        row.sharh = line.sharh;
        row.bed = line.bed;
        row.bes = line.bes;
        // The running balance goes on from the brought-forward amount, or from 0, adding
        // lineEffect of each line in the lines' order.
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
    return rows;
}

void Statement::storeScreenRows(const QList<StatementRow>& rows)
{
    // Only this operator's rows are replaced: another operator's statement stays as it is.
    db::Transaction t(m_books);
    // Deletes before inserting, so rebuilding never mixes an operator's old rows with the new
    // ones.
    db::PreparedStatement remove(m_books, u"delete from "_s + workTable() + u" where OperatorNo = ?"_s);
    remove.bind(0, m_context.operatorNo);
    remove.exec();
    db::PreparedStatement insert(
        m_books,
        u"insert into "_s + workTable() +
            u" (ID_Col, Tarikh, Sharh, Bed, Bes, Mandeh, LadingNo, Ind, Quantity, Weight, Fi, ItemNo, "
            u"OperatorNo, SanadType, Shakhes, RowInForm, Year) "
            u"values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s);
    // The operator column is the same for every row, so it is bound once, outside the loop.
    insert.bind(12, m_context.operatorNo);
    for (const StatementRow& row : rows) {
        insert.bind(0, row.idCol);
        insert.bind(1, row.tarikh);
        // Sharh and Shakhes are cut to the column widths and Ind through indValue; the returned
        // rows keep them whole.
        insert.bind(2, row.sharh.left(WorkSharhWidth));
        insert.bind(3, row.bed);
        insert.bind(4, row.bes);
        insert.bind(5, row.mandeh);
        insert.bind(6, row.ladingNo);
        insert.bind(7, indValue(row.ind));
        insert.bind(8, row.quantity);
        insert.bind(9, row.weight);
        insert.bind(10, row.fi);
        insert.bind(11, row.itemNo);
        insert.bind(13, row.sanadType);
        insert.bind(14, row.shakhes.left(WorkShakhesWidth));
        insert.bind(15, row.rowInForm);
        insert.bind(16, row.year);
        insert.exec();
    }
    t.commit();
}

QList<StatementRow> Statement::storedRows() const
{
    db::AQuery q(m_books);
    // Ordering by Year and then ID_Col puts the brought-forward row (ID_Col 0) first.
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
