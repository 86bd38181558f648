/*
 * Works out the cash till from the year's tables. TillFigures holds the receipts and payments and
 * derives their totals and the labelled remainder. CashBox::till fills the journal figures through
 * addJournalFigures, then adds sales totals split by NesiehNo, waybill and city costs in the date
 * range, and the safe account's balance up to today. balanceOf sums Bed minus Bes for one account,
 * and days gives the cash box's per-day movement with a running balance that starts from the
 * balance carried into the range.
 */
#include "money/cash_box.h"

#include "accounting/line_types.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"
#include "money/daily_cash.h"

namespace money {

using namespace Qt::StringLiterals;

namespace {

// Halves go away from zero, so 2.5 becomes 3 and -2.5 becomes -3.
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
    // The sign only picks the label, and the amount is shown grouped and without sign. Receipts of
    // 1500000 against payments of 1200000 give the grouped 300000 followed by کسر.
    const qint64 difference = receiptsTotal() - paymentsTotal();
    const QString amount =
        foundation::GroupThousands(QString::number(difference < 0 ? -difference : difference));
    // A zero difference is returned with no label.
    if (difference > 0)
        return amount + u" کسر"_s;
    if (difference < 0)
        return amount + u" اضافه"_s;
    return amount;
}

CashBox::CashBox(db::Books books) : m_books(std::move(books)) {}

qint64 CashBox::balanceOf(QStringView accNo) const
{
    // The coalesce calls make an account with no lines give 0 instead of null.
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
    addJournalFigures(f, fromDate, toDate);

    const db::Params range{fromDate, toDate};
    // Each query passed in must have exactly two placeholders, the start and end dates, because
    // every call binds the same range.
    const auto floatSum = [&](const QString& sql) { return rounded(db::ScalarFloat(m_books, sql, range)); };
    db::AQuery sales(m_books);
    // A sale with a null or empty NesiehNo counts as cash, for its SumFi and its labour. A sale
    // with a NesiehNo adds only its Payment.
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
    // Two sums over the same waybills: one filtered by Tarikh, the other by MotafaregheDate.
    f.receiptPayments = floatSum(u"select sum(coalesce(P_Dasti, 0) + coalesce(PeyBari, 0)) from "_s +
                                 waybills + u" where Tarikh >= ? and Tarikh <= ?"_s) +
                        floatSum(u"select sum(CostMotafarreghe) from "_s + waybills +
                                 u" where MotafaregheDate >= ? and MotafaregheDate <= ?"_s);
    // Waybill carriage counts only rows whose KerayehAcc is 100001, dated by K_Tarikh, plus the
    // city freight and costs in the range.
    f.carriage = floatSum(u"select sum(Keraye) from "_s + waybills +
                          u" where K_Tarikh >= ? and K_Tarikh <= ? and KerayehAcc = 100001"_s) +
                 floatSum(u"select sum(coalesce(Keraye, 0) + coalesce(Makharej, 0)) from "_s +
                          m_books.yearTable(db::tables::FCity) + u" where Tarikh >= ? and Tarikh <= ?"_s);
    // Bound to today, not to the range: the safe's balance over every line up to and including
    // today.
    f.safeTotal =
        db::ScalarInt(m_books,
                      u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                          m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                          m_books.yearTable(db::tables::SanadDate) +
                          u" D on S.SanadNo = D.SanadNo where S.AccNo = '100002' and D.Tarikh <= ?"_s,
                      {today});
    return f;
}

void CashBox::addJournalFigures(TillFigures& f, const QString& fromDate, const QString& toDate) const
{
    // The dates first, then each date's lines: the type index holds the document, the account and
    // the amounts, so a range of days is summed without reading the lines themselves.
    const QString lines = m_books.yearTable(db::tables::SanadDate) + u" D cross join "_s +
                          m_books.yearTable(db::tables::Sanads) +
                          u" S where S.SanadNo = D.SanadNo and D.Tarikh >= ? and D.Tarikh <= ? and "_s;
    const db::Params range{fromDate, toDate};

    // Receipts and payments against the cash box (old rows carry 0 for it): all of them, then those
    // of each group of accounts the figures name.
    enum Group { All, Customers, FixedCash, Banks, Expenses, Safe, GroupCount };
    // Account numbers are compared as text, so '3' <= AccNo < '4' selects every number that starts
    // with 3. The safe's '100002' also falls in the FixedCash range '10' to '11'.
    const QString groupRange[GroupCount] = {
        QString(),
        u" and S.AccNo >= '3' and S.AccNo < '4'"_s,
        u" and S.AccNo >= '10' and S.AccNo < '11'"_s, // the cash box, the safe and the like
        u" and S.AccNo >= '12' and S.AccNo < '13'"_s,
        u" and S.AccNo >= '80' and S.AccNo < '81'"_s,
        u" and S.AccNo = '100002'"_s,
    };
    QStringList selects;
    db::Params params;
    for (int g = 0; g < GroupCount; ++g) {
        // Each select carries its group index as its first column, so the unioned rows can be
        // matched back whatever order they arrive in.
        selects.append(u"select "_s + QString::number(g) +
                       u", coalesce(sum(S.Bed), 0), coalesce(sum(S.Bes), 0) from "_s + lines +
                       u"S.Type = 'D' and S.LadingNo in (100001, 0)"_s + groupRange[g]);
        params.append(fromDate);
        params.append(toDate);
    }
    // Zero-initialised, so a group that returns no row counts as 0.
    qint64 bed[GroupCount] = {}, bes[GroupCount] = {};
    db::AQuery q = db::OpenQuery(m_books, selects.join(u" union all "_s), params);
    for (; !q.Eof(); q.Next()) {
        // Each returned row writes into the group named by its first column.
        const int g = q.fieldValue(0).toInt();
        bed[g] = q.fieldValue(1).toLongLong();
        bes[g] = q.fieldValue(2).toLongLong();
    }
    f.creditReceipts = bes[Customers];
    // Safe receipts are not subtracted on their own because they already lie inside FixedCash.
    // Example: All 1000, Customers 400, FixedCash 100, Banks 200 leaves 300.
    f.otherReceipts = bes[All] - bes[Customers] - bes[FixedCash] - bes[Banks];
    f.bankReceipts = bes[Banks];
    f.safeReceipts = bes[Safe];
    f.expenses = bed[Expenses];
    // Customers are not subtracted from payments; only FixedCash, Banks and Expenses are.
    f.otherPayments = bed[All] - bed[FixedCash] - bed[Banks] - bed[Expenses];
    // Only what left the cash box: a payment into the bank or the safe from another petty-cash
    // account is no movement of the till.
    f.bankPayments = bed[Banks];
    f.safePayments = bed[Safe];

    // Received cheques: cashed into the box, taken in and spent. The year's few cheque lines come
    // first, each finding its date.
    q = db::OpenQuery(
        m_books,
        u"select coalesce(sum(case when S.AccNo = '100001' then S.Bed else 0 end), 0), "
        u"coalesce(sum(case when S.AccNo = '110001' then S.Bed else 0 end), 0), "
        u"coalesce(sum(case when S.AccNo = '110001' then S.Bes else 0 end), 0) from "_s +
            m_books.yearTable(db::tables::Sanads) + u" S cross join "_s +
            m_books.yearTable(db::tables::SanadDate) +
            u" D where S.SanadNo = D.SanadNo and D.Tarikh >= ? and D.Tarikh <= ? and S.Type = 'CD'"_s,
        range);
    // The aggregate query returns a single row, read here by position.
    f.chequesCashed = q.fieldValue(0).toLongLong();
    f.chequesReceived = q.fieldValue(1).toLongLong();
    f.chequesSpent = q.fieldValue(2).toLongLong();
    // Unlike the grouped sums, the safe's movement is not limited to Type 'D' or to a LadingNo.
    f.safeMovement = db::ScalarInt(m_books,
                                   u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                                       lines + u"S.AccNo = '100002'"_s,
                                   range);
}

QList<CashDay> CashBox::days(const QString& fromDate, const QString& toDate) const
{
    // Journal lines joined to their document dates; both queries below use this for account
    // 100001.
    const QString lines = m_books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                          m_books.yearTable(db::tables::SanadDate) + u" D on S.SanadNo = D.SanadNo"_s;
    // The balance carried into the range, then each day's movement added on: one pass over the
    // box's lines instead of a sum per day.
    qint64 running = db::ScalarInt(m_books,
                                   u"select coalesce(sum(S.Bed), 0) - coalesce(sum(S.Bes), 0) from "_s +
                                       lines + u" where S.AccNo = '100001' and D.Tarikh < ?"_s,
                                   {fromDate});
    // One grouped query gives each day's Bed and Bes in date order; days with no lines produce no
    // row.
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
        // Example: a carried balance of 500 and a day with Bed 200 and Bes 50 give a day balance
        // of 150 and a running balance of 650.
        running += day.dayMandeh;
        day.kolMandeh = running;
        day.dayMahiat = accounting::balanceLabel(day.dayMandeh);
        day.kolMahiat = accounting::balanceLabel(day.kolMandeh);
        rows.append(day);
    }
    return rows;
}

} // namespace money
