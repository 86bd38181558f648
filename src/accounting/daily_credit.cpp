/*
 * Builds the daily credit statement for a date range and account range. Journal lines dated in the
 * period are read in account, date and line order. Each account's lines are grouped behind a
 * brought-forward row that carries its balance from before the period. The summary adds up credit
 * sales, payments at loading, receipts and payments by line type. Accounts with an earlier balance
 * but no lines in the period are listed separately, with how many weeks have passed since their
 * last line. The grouping depends on the query order, which keeps each account's lines together.
 */
#include "accounting/daily_credit.h"

#include "accounting/account_names.h"
#include "accounting/line_types.h"
#include "db/query.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

struct PeriodLine {
    QString accNo;
    QString date;
    QString sharh;
    qint64 bed = 0;
    qint64 bes = 0;
    double fi = 0;
    double weight = 0;
    double quantity = 0;
    QString type;
};

// The two dates are the first parameters because their placeholders precede the range condition,
// which appends its own parameters.
QList<PeriodLine> periodLines(const db::Books& books, const DailyCreditRequest& request)
{
    db::Params params{request.fromDate, request.toDate};
    const QString where = request.range.condition(u"S.AccNo"_s, params);
    db::PreparedStatement q(books,
                            u"select S.AccNo, D.Tarikh, S.Sharh, S.Bed, S.Bes, S.Fi, S.Weight, S.Quantity, "
                            u"trim(S.Type) from "_s +
                                books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                                books.yearTable(db::tables::SanadDate) +
                                u" D on S.SanadNo = D.SanadNo where D.Tarikh >= ? and D.Tarikh <= ? and "_s +
                                where + u" order by S.AccNo, D.Tarikh, S.SID"_s);
    bindParams(q, params);
    QList<PeriodLine> lines;
    while (q.next()) {
        // Null debit or credit amounts are read as 0.
        lines.append({q.text(0), q.text(1), q.text(2), q.isNull(3) ? 0 : q.integer(3),
                      q.isNull(4) ? 0 : q.integer(4), q.real(5), q.real(6), q.real(7), q.text(8)});
    }
    return lines;
}

// What an account of the range brought into the period: Σ(Bed − Bes) of its lines dated before
// `fromDate`, and the date of the latest of them.
struct Earlier {
    qint64 balance = 0;
    QString lastDate;
};

// Covers every account in the range with lines dated before fromDate, whether or not it has lines
// in the period.
QHash<QString, Earlier> linesBefore(const db::Books& books, const DailyCreditRequest& request)
{
    QHash<QString, Earlier> result;
    db::Params params{request.fromDate};
    db::PreparedStatement q(books, u"select S.AccNo, sum(S.Bed - S.Bes), max(D.Tarikh) from "_s +
                                       books.yearTable(db::tables::Sanads) + u" S inner join "_s +
                                       books.yearTable(db::tables::SanadDate) +
                                       u" D on S.SanadNo = D.SanadNo where D.Tarikh < ? and "_s +
                                       request.range.condition(u"S.AccNo"_s, params) +
                                       u" group by S.AccNo"_s);
    bindParams(q, params);
    while (q.next())
        result.insert(q.text(0), {q.integer(1), q.text(2)});
    return result;
}

QString numberText(double value)
{
    return foundation::GroupThousands(foundation::FloatText(value));
}

// Price, weight and quantity where they are not 0, then the line's description.
QString detailText(const PeriodLine& line)
{
    // Example: a price of 1500.4 is rounded to 1500 and gives "1,500 - ", followed by the weight,
    // the quantity and then the description.
    QString text;
    if (line.fi != 0)
        text += foundation::GroupThousands(QString::number(foundation::roundHalfAwayFromZero(line.fi))) +
                u" - "_s;
    if (line.weight != 0)
        text += numberText(line.weight) + u" - "_s;
    if (line.quantity != 0)
        text += numberText(line.quantity) + u" - "_s;
    return text + line.sharh;
}

// Expects "yyyy/mm/dd". Every year counts as 365 days. Months 1 to 6 have 31 days, 7 to 11 have
// 30, and month 12 has 29.
int dayCount(const QString& date)
{
    const int y = date.left(4).toInt();
    const int m = date.mid(5, 2).toInt();
    const int d = date.mid(8, 2).toInt();
    int days = y * 365;
    for (int month = 1; month < m; ++month)
        days += month <= 6 ? 31 : (month <= 11 ? 30 : 29);
    return days + d;
}

} // namespace

// Example: "1402/06/31" gives 155 + 31 = 186 and "1402/07/02" gives 186 + 2 = 188, so the result
// is 2.
int marketDaysBetween(const QString& from, const QString& to)
{
    return dayCount(to) - dayCount(from);
}

// A negative amount is shown in parentheses: -1500 gives "(1,500)".
QString creditAmountText(qint64 amount)
{
    const QString digits = foundation::GroupThousands(QString::number(amount < 0 ? -amount : amount));
    return amount < 0 ? u"("_s + digits + u')' : digits;
}

DailyCreditStatement dailyCreditStatement(const db::Books& books, const DailyCreditRequest& request)
{
    const QList<PeriodLine> lines = periodLines(books, request);
    const QHash<QString, Earlier> before = linesBefore(books, request);
    const QHash<QString, AccountNameAndMobile> names = accountNamesAndMobiles(books);

    DailyCreditStatement result;
    CreditSummary& s = result.summary;
    QSet<QString> candidates;
    for (const PeriodLine& line : lines) {
        // An account's first line in the period opens its entry. Because lines arrive sorted by
        // account, later lines always belong to the last entry.
        if (!candidates.contains(line.accNo)) {
            candidates.insert(line.accNo);
            CreditCustomer c;
            c.accNo = line.accNo;
            c.accOnvan = names.value(line.accNo).name;
            CreditDetailRow forward;
            forward.broughtForward = true;
            // An account with no earlier lines gets a default Earlier: balance 0 and an empty
            // date.
            const Earlier earlier = before.value(line.accNo);
            forward.amount = earlier.balance;
            // right(8) drops the first two year digits: "1402/06/31" becomes "02/06/31".
            forward.text = u"مانده از "_s + earlier.lastDate.right(8);
            const QString mobile = names.value(line.accNo).mobile;
            if (!mobile.isEmpty())
                forward.text += u"  ("_s + mobile + u')';
            c.rows.append(forward);
            c.total = forward.amount;
            result.customers.append(c);
        }
        CreditCustomer& c = result.customers.last();
        const qint64 amount = lineEffect(line.bed, line.bes);
        c.rows.append({u" "_s + line.date.right(8) + u"  "_s, detailText(line), amount, false});
        c.total += amount;
        if (amount > 0)
            c.todaysCredit += amount;
        // The summary counts every period line, including lines of accounts removed below for
        // netting to zero.
        if (line.type == LineType::F || line.type == LineType::FD) {
            s.todaysCredit += line.bed;
            s.paidAtLoad += line.bes;
        } else if (line.type == LineType::D) {
            s.receipts += line.bes;
            s.payments += line.bed;
        }
    }
    // Customers whose brought-forward balance plus period lines net to zero are dropped. Their
    // accounts stay in `candidates`.
    result.customers.removeIf([](const CreditCustomer& c) { return c.total == 0; });
    // The sort is stable, so equal name keys keep their account-number order.
    std::stable_sort(result.customers.begin(), result.customers.end(),
                     [](const CreditCustomer& a, const CreditCustomer& b) {
                         return alphabeticKey(a.accOnvan) < alphabeticKey(b.accOnvan);
                     });

    // earlierTotal covers every earlier balance. Only nonzero ones with no period lines become
    // earlier debtors, sorted by account number.
    QStringList others;
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        s.earlierTotal += it.value().balance;
        if (it.value().balance != 0 && !candidates.contains(it.key()))
            others.append(it.key());
    }
    std::sort(others.begin(), others.end());
    for (const QString& accNo : std::as_const(others)) {
        const AccountNameAndMobile n = names.value(accNo);
        const Earlier earlier = before.value(accNo);
        // Integer division: 13 market days give 1 week.
        const int weeks = marketDaysBetween(earlier.lastDate, request.fromDate) / 7;
        result.earlierDebtors.append({accNo, n.name, n.mobile, earlier.balance, weeks});
        s.earlierDebtorsTotal += earlier.balance;
    }
    for (const CreditCustomer& c : std::as_const(result.customers))
        s.grandTotal += c.total;
    // The grand total is the kept customers' totals plus the earlier debtors' balances.
    s.grandTotal += s.earlierDebtorsTotal;
    return result;
}

} // namespace accounting
