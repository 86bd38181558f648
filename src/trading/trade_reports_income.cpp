/*
 * Reads two kinds of income figures from the year's books and lays them out as printed reports.
 * incomeSummary runs incomeSummaryStatement over the journal lines of a date range and keeps three
 * rounded sums. incomeSummaryReport shows those sums together with the derived profit balance and
 * net income. commissionByConsignor sums the settlements' commission per consignor account, and
 * commissionReport lists the result as a table.
 */
#include "trading/trade_reports_income.h"

#include "accounting/statement_columns.h"
#include "db/books.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "trading/trade_report_figures.h"

namespace trading {

using namespace Qt::StringLiterals;
using accounting::reportColumn;
using report::CellKind;

namespace {

QString grouped(qint64 amount)
{
    return foundation::GroupThousands(QString::number(amount));
}

} // namespace

// Account numbers compare as text, so '700001' lies between '70' and '71' and '800001' between
// '80' and '81'; once the where clause keeps only those two ranges, a number below '71' can only
// belong to group 70 and one at or above '80' only to group 80.
QString incomeSummaryStatement(const db::Books& books)
{
    // The account ranges seek the covering index of the lines by account.
    return u"select sum(case when S.AccNo < '71' then S.Bes else 0 end),"
           " sum(case when S.AccNo < '71' then S.Bed else 0 end),"
           " sum(case when S.AccNo >= '80' then S.Bed - S.Bes else 0 end) from "_s +
           books.yearTable(db::tables::Sanads) + u" S inner join "_s +
           books.yearTable(db::tables::SanadDate) +
           u" D on S.SanadNo = D.SanadNo where ((S.AccNo >= '70' and S.AccNo < '71')"
           " or (S.AccNo >= '80' and S.AccNo < '81')) and D.Tarikh >= ? and D.Tarikh <= ?"_s;
}

IncomeSummary incomeSummary(const db::Books& books, const QString& fromDate, const QString& toDate)
{
    db::PreparedStatement q(books, incomeSummaryStatement(books));
    q.bind(0, fromDate);
    q.bind(1, toDate);
    IncomeSummary s;
    // An aggregate with no grouping yields a single row; the check still leaves all three figures
    // at 0 if none comes back.
    if (q.next()) {
        s.credits = wholeUnits(q.real(0));
        s.debits = wholeUnits(q.real(1));
        s.expenses = wholeUnits(q.real(2));
    }
    return s;
}

QString profitBalanceText(qint64 balance)
{
    // Zero counts as profit; a loss is shown by its size, followed by the loss word.
    return balance >= 0 ? grouped(balance) + u"  سود"_s : grouped(-balance) + u"  زیان"_s;
}

report::Report incomeSummaryReport(const IncomeSummary& summary, const QString& fromDate,
                                   const QString& toDate, const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = u"جمع درآمد کلي حجره"_s;
    r.rangeCaption = periodLine(fromDate, toDate);
    // For example, credits 5,000,000, debits 1,000,000 and expenses 600,000 give a balance of
    // 4,000,000 and a net income of 3,400,000.
    r.fields = {{u"جمع سودها یا دریافت پرداخت کدهای 70 :"_s, grouped(summary.credits)},
                {u"جمع زیـان یا دریافت پرداخت کدهای 70 :"_s, grouped(summary.debits)},
                {u"مانده سود و زیان :"_s, profitBalanceText(summary.profitBalance())},
                {u"جمع هزینه هاو دریافت پرداخت کدهای 80 :"_s, grouped(summary.expenses)},
                {u"مانده درآمد خالص :"_s, grouped(summary.netIncome())}};
    r.fieldsPerRow = 1;
    return r;
}

QList<ConsignorCommission> commissionByConsignor(const db::Books& books, const CommissionParams& params)
{
    // The inner joins keep only waybills that have a settlement row and whose consignor account
    // exists and lies in the range; the account bounds compare as text, and both they and the
    // dates are inclusive.
    db::PreparedStatement q(
        books, u"select A.Accno, A.AccOnvan, sum(S.Sood) from "_s + books.yearTable(db::tables::Safi) +
                   u" S inner join "_s + books.yearTable(db::tables::BarNameh) +
                   u" AB on S.LadingNo = AB.LadingNo inner join "_s + books.yearTable(db::tables::Accounts) +
                   u" A on AB.SahebNo = A.Accno where A.Accno >= ? and A.Accno <= ?"
                   " and AB.Tarikh >= ? and AB.Tarikh <= ? group by A.Accno, A.AccOnvan"
                   " order by sum(S.Sood) desc, A.Accno"_s);
    q.bind(0, params.fromAccNo);
    q.bind(1, params.toAccNo);
    q.bind(2, params.fromDate);
    q.bind(3, params.toDate);
    QList<ConsignorCommission> rows;
    while (q.next())
        rows.append({q.text(0), q.text(1).trimmed(), wholeUnits(q.real(2))});
    return rows;
}

report::Report commissionReport(const QList<ConsignorCommission>& rows, const CommissionParams& params,
                                const QString& businessName)
{
    report::Report r;
    r.companyName = businessName;
    r.title = u"درآمد برحسب صاحب بار"_s;
    r.rangeCaption = periodLine(params.fromDate, params.toDate);
    report::Table t;
    t.columns = {reportColumn(u"کد حساب"_s, CellKind::Text, 4), reportColumn(u"نام "_s, CellKind::Text, 10),
                 reportColumn(u"جمع سود/زيان"_s, CellKind::Integer, 7, true)};
    for (const ConsignorCommission& c : rows)
        t.rows.append({c.accNo, c.accOnvan, c.commission});
    t.totalsLabel = u"جمع کل:"_s;
    r.tables.append(t);
    return r;
}

} // namespace trading
