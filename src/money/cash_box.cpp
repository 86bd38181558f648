#include "money/cash_box.h"

#include "accounting/line_types.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "money/daily_cash.h"

#include <tuple>

namespace money {

using namespace Qt::StringLiterals;

namespace {

// A daily receipt or payment booked against the cash box (old rows carry 0 for it).
const QString AgainstCashBox = u"S.Type = 'D' and (S.LadingNo = 100001 or S.LadingNo = 0)"_s;

qint64 rounded(double value)
{
    return foundation::roundHalfAwayFromZero(value);
}

} // namespace

qint64 TillFigures::receiptsTotal() const
{
    return cashSales + creditReceipts + scalePayments + salesLabour + otherReceipts + bankReceipts +
           safeReceipts + chequesCashed;
}

qint64 TillFigures::paymentsTotal() const
{
    return expenses + receiptPayments + carriage + otherPayments + bankPayments + safePayments;
}

QString TillFigures::remainderText() const
{
    const qint64 difference = receiptsTotal() - paymentsTotal();
    const QString amount =
        foundation::GroupThousands(QString::number(difference < 0 ? -difference : difference));
    if (difference > 0)
        return amount + u" کسر"_s;
    if (difference < 0)
        return amount + u" اضافه"_s;
    return amount;
}

CashBox::CashBox(db::Books books) : m_books(std::move(books)) {}

qint64 CashBox::balanceOf(QStringView accNo) const
{
    return db::ScalarInt(m_books,
                         u"select coalesce(sum(Bed), 0) - coalesce(sum(Bes), 0) from "_s +
                             m_books.yearTable(db::tables::Sanads) + u" where AccNo = ?"_s,
                         {accNo.toString()});
}

qint64 CashBox::cashBoxBalance() const
{
    return balanceOf(CashBoxAccNo);
}

qint64 CashBox::safeBalance() const
{
    return balanceOf(SafeAccNo);
}

TillFigures CashBox::till(const QString& fromDate, const QString& toDate, const QString& today) const
{
    TillFigures f;
    // The journal's figures in one pass over the lines of the range, each a sum of the lines it
    // names.
    const QList<std::tuple<qint64*, QString, QString>> lineFigures = {
        {&f.creditReceipts, u"S.Bes"_s, AgainstCashBox + u" and S.AccNo like '3%'"_s},
        {&f.otherReceipts, u"S.Bes"_s,
         AgainstCashBox +
             u" and S.AccNo not like '3%' and S.AccNo not like '10%' and S.AccNo not like '12%'"_s},
        {&f.bankReceipts, u"S.Bes"_s, AgainstCashBox + u" and S.AccNo like '12%'"_s},
        {&f.safeReceipts, u"S.Bes"_s, AgainstCashBox + u" and S.AccNo = '100002'"_s},
        {&f.chequesCashed, u"S.Bed"_s, u"S.Type = 'CD' and S.AccNo = '100001'"_s},
        {&f.expenses, u"S.Bed"_s, AgainstCashBox + u" and S.AccNo like '80%'"_s},
        {&f.otherPayments, u"S.Bed"_s,
         AgainstCashBox +
             u" and S.AccNo not like '10%' and S.AccNo not like '12%' and S.AccNo not like '80%'"_s},
        // Only what left the cash box: a payment into the bank or the safe from another petty-cash
        // account is no movement of the till.
        {&f.bankPayments, u"S.Bed"_s, AgainstCashBox + u" and S.AccNo like '12%'"_s},
        {&f.safePayments, u"S.Bed"_s, AgainstCashBox + u" and S.AccNo = '100002'"_s},
        {&f.chequesReceived, u"S.Bed"_s, u"S.Type = 'CD' and S.AccNo = '110001'"_s},
        {&f.chequesSpent, u"S.Bes"_s, u"S.Type = 'CD' and S.AccNo = '110001'"_s},
        {&f.safeMovement, u"S.Bed - S.Bes"_s, u"S.AccNo = '100002'"_s},
    };
    QStringList sums;
    for (const auto& [figure, expression, condition] : lineFigures)
        sums.append(u"coalesce(sum(case when "_s + condition + u" then "_s + expression +
                    u" else 0 end), 0)"_s);
    db::AQuery lines(m_books);
    lines.prepare(u"select "_s + sums.join(u", "_s) + u" from "_s + m_books.yearTable(db::tables::SanadDate) +
                  u" D inner join "_s + m_books.yearTable(db::tables::Sanads) +
                  u" S on S.SanadNo = D.SanadNo where D.Tarikh >= ? and D.Tarikh <= ?"_s);
    lines.bindAll({fromDate, toDate});
    lines.open();
    for (int i = 0; i < lineFigures.size(); ++i)
        *std::get<0>(lineFigures.at(i)) = lines.fieldValue(i).toLongLong();

    const db::Params range{fromDate, toDate};
    const auto floatSum = [&](const QString& sql) { return rounded(db::ScalarFloat(m_books, sql, range)); };
    db::AQuery sales(m_books);
    sales.prepare(u"select "
                  u"sum(case when coalesce(NesiehNo, '') = '' then SumFi else 0 end) CashSales, "
                  u"sum(case when coalesce(NesiehNo, '') <> '' then Payment else 0 end) ScalePayments, "
                  u"sum(case when coalesce(NesiehNo, '') = '' then Kargari else 0 end) SalesLabour from "_s +
                  m_books.yearTable(db::tables::Foroosh) + u" where Tarikh >= ? and Tarikh <= ?"_s);
    sales.bindAll(range);
    sales.open();
    f.cashSales = rounded(sales.AsFloat(u"CashSales"_s));
    f.scalePayments = rounded(sales.AsFloat(u"ScalePayments"_s));
    f.salesLabour = rounded(sales.AsFloat(u"SalesLabour"_s));

    const QString waybills = m_books.yearTable(db::tables::BarNameh);
    f.receiptPayments = floatSum(u"select sum(coalesce(P_Dasti, 0) + coalesce(PeyBari, 0)) from "_s +
                                 waybills + u" where Tarikh >= ? and Tarikh <= ?"_s) +
                        floatSum(u"select sum(CostMotafarreghe) from "_s + waybills +
                                 u" where MotafaregheDate >= ? and MotafaregheDate <= ?"_s);
    f.carriage = floatSum(u"select sum(Keraye) from "_s + waybills +
                          u" where K_Tarikh >= ? and K_Tarikh <= ? and KerayehAcc = 100001"_s) +
                 floatSum(u"select sum(coalesce(Keraye, 0) + coalesce(Makharej, 0)) from "_s +
                          m_books.yearTable(db::tables::FCity) + u" where Tarikh >= ? and Tarikh <= ?"_s);
    f.safeTotal =
        db::ScalarInt(m_books,
                      u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                          m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                          m_books.yearTable(db::tables::SanadDate) +
                          u" D on S.SanadNo = D.SanadNo where S.AccNo = '100002' and D.Tarikh <= ?"_s,
                      {today});
    return f;
}

QList<CashDay> CashBox::days(const QString& fromDate, const QString& toDate) const
{
    const QString lines = m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                          m_books.yearTable(db::tables::SanadDate) + u" D on S.SanadNo = D.SanadNo"_s;
    // The balance carried into the range, then each day's movement added on: one pass over the
    // box's lines instead of a sum per day.
    qint64 running = db::ScalarInt(m_books,
                                   u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                                       lines + u" where S.AccNo = '100001' and D.Tarikh < ?"_s,
                                   {fromDate});
    db::AQuery q(m_books);
    q.prepare(
        u"select D.Tarikh, coalesce(sum(S.Bed), 0) Bed, coalesce(sum(S.Bes), 0) Bes from "_s + lines +
        u" where S.AccNo = '100001' and D.Tarikh >= ? and D.Tarikh <= ? group by D.Tarikh order by D.Tarikh"_s);
    q.bindAll({fromDate, toDate});
    QList<CashDay> rows;
    for (q.open(); !q.Eof(); q.Next()) {
        CashDay day;
        day.tarikh = q.AsString(u"Tarikh"_s);
        day.bed = q.AsCurrency(u"Bed"_s);
        day.bes = q.AsCurrency(u"Bes"_s);
        day.dayMandeh = day.bed - day.bes;
        running += day.dayMandeh;
        day.kolMandeh = running;
        day.dayMahiat = accounting::balanceLabel(day.dayMandeh);
        day.kolMahiat = accounting::balanceLabel(day.kolMandeh);
        rows.append(day);
    }
    return rows;
}

} // namespace money
