/*
 * Builds four account lists from the year's journal lines and document dates, without storing
 * anything: the balance list with its totals, period turnovers and balances, two-digit group
 * balances, and the business position. Each list is one aggregate query whose text is assembled
 * from shared pieces: the kind filter, the income-account filter and the account-range conditions.
 * Names and mobiles are then filled in from one lookup map, and the rows are sorted in memory. The
 * constructor keeps the books and the statement context that every query and filter reads. The two
 * free helpers at the end only format rows that periodBalances has produced.
 */
#include "accounting/balance_lists.h"

#include "accounting/account_names.h"
#include "accounting/line_types.h"
#include "db/query.h"
#include "db/query_routines.h"
#include "db/schema/table_names.h"
#include "foundation/number_text.h"

#include <QSet>

#include <algorithm>

namespace accounting {

using namespace Qt::StringLiterals;

namespace {

// Adds a sign test on `sum` for Debtors or Creditors, and nothing for All. The result begins with
// " and ", so it can only follow an existing condition. For example, Creditors with "G.Balance"
// gives " and G.Balance < 0".
QString havingKind(BalanceKind kind, const QString& sum)
{
    switch (kind) {
    case BalanceKind::Debtors:
        return u" and "_s + sum + u" > 0"_s;
    case BalanceKind::Creditors:
        return u" and "_s + sum + u" < 0"_s;
    case BalanceKind::All:
        break;
    }
    return QString();
}

} // namespace

QString BalanceListRow::label() const
{
    // A balance of 0 gets the creditor label, because the test is strictly greater than zero.
    return balance > 0 ? DebtorLabel.toString() : CreditorLabel.toString();
}

QString BalanceListRow::shownName() const
{
    // A row with no unpriced sales shows its bare name.
    if (unpricedSales <= 0)
        return accOnvan;
    return u"("_s + QString::number(unpricedSales) + u" بدون فی) "_s + accOnvan;
}

BalanceLists::BalanceLists(db::Books books, StatementContext context)
    : m_books(std::move(books)), m_context(std::move(context))
{
}

// Takes the column text so that the same filter applies to AccNo in a WHERE clause and to
// min(AccNo) in a HAVING clause.
QString BalanceLists::hiddenIncomeCondition(const QString& column) const
{
    // Income accounts are the manager's business only.
    if (m_context.managerFlag == 1)
        return QString();
    // With any managerFlag other than 1, accounts whose first two characters are "70" are dropped.
    return u" and substr("_s + column + u", 1, 2) <> '70'"_s;
}

// Counts are keyed by NesiehNo and later looked up by account number. Rows with a null or empty
// NesiehNo are never counted.
QHash<QString, int> BalanceLists::unpricedSalesByCustomer() const
{
    QHash<QString, int> counts;
    // "+NesiehNo": grouped after the seek on the price index, not by walking the customer index.
    db::PreparedStatement q(m_books,
                            u"select NesiehNo, count(*) from "_s + m_books.yearTable(db::tables::Foroosh) +
                                u" where Fi <= 9 and coalesce(NesiehNo, '') <> '' group by +NesiehNo"_s);
    while (q.next())
        counts.insert(q.text(0), int(q.integer(1)));
    return counts;
}

// Drops zero balances, balances of the wrong sign for the kind, and hidden accounts. Only then
// does it test membership, in the picked set or in the range, depending on handPicked.
bool BalanceLists::lists(const BalanceListRequest& request, const QSet<QString>& picked, const QString& accNo,
                         qint64 balance) const
{
    if (balance == 0 || (request.kind == BalanceKind::Debtors && balance < 0) ||
        (request.kind == BalanceKind::Creditors && balance > 0))
        return false;
    if (m_context.hidesAccount(accNo))
        return false;
    return request.handPicked ? picked.contains(accNo) : request.range.contains(accNo);
}

BalanceList BalanceLists::balanceList(const BalanceListRequest& request) const
{
    const QString sanads = m_books.yearTable(db::tables::Sanads);
    QSet<QString> picked;
    // The picked set is read only when it will be consulted. Otherwise `lists` checks the range
    // and the set stays empty.
    if (request.handPicked) {
        db::PreparedStatement q(m_books, u"select AccNo from "_s + db::tables::AccountSelected +
                                             u" where OperatorNo = ?"_s);
        q.bind(0, m_context.operatorNo);
        while (q.next())
            picked.insert(q.text(0));
    }
    // One pass over the covering index gives every account's balance: the year's totals of the
    // banded layout and the accounts listed alike. An account with a balance also gets its last
    // debit date in the same statement: from the newest document back, a few probes of the
    // account index each, run where the rows are instead of a statement per account. The sums
    // are a derived table so that a server may still share their pass among its workers.
    BalanceList list;
    {
        // The last-debit subquery runs only when the CASE holds, that is for a nonzero balance of
        // the requested sign. Other rows get a null third column.
        db::PreparedStatement q(
            m_books,
            u"select G.AccNo, G.Balance, case when G.Balance <> 0"_s +
                havingKind(request.kind, u"G.Balance"_s) + u" then (select D.Tarikh from "_s +
                m_books.yearTable(db::tables::SanadDate) + u" D where exists (select 1 from "_s + sanads +
                u" L where L.AccNo = G.AccNo and L.SanadNo = D.SanadNo and L.Bed > 0) "
                u"order by D.Tarikh desc limit 1) end from (select AccNo, sum(Bed - Bes) Balance from "_s +
                sanads + u" group by AccNo) G"_s);
        // Every grouped account adds to the year totals before any filtering, so hidden and
        // out-of-range accounts count there too.
        while (q.next()) {
            const qint64 balance = q.integer(1);
            if (balance > 0)
                list.yearDebitTotal += balance;
            else
                list.yearCreditTotal -= balance;
            const QString accNo = q.text(0);
            // Only accounts that pass `lists` become rows. Names, mobiles and counts are filled in
            // afterwards from maps rather than queried per row.
            if (lists(request, picked, accNo, balance)) {
                BalanceListRow row;
                row.accNo = accNo;
                row.balance = balance;
                row.lastDebitDate = q.text(2);
                list.rows.append(row);
            }
        }
    }
    const QHash<QString, AccountNameAndMobile> names = accountNamesAndMobiles(m_books);
    const QHash<QString, int> unpriced = unpricedSalesByCustomer();
    // debtorCount, creditorCount, debitTotal and creditTotal cover the listed rows only, unlike
    // the year totals gathered above.
    for (BalanceListRow& row : list.rows) {
        const AccountNameAndMobile n = names.value(row.accNo);
        row.accOnvan = n.name;
        row.mobileNo = n.mobile;
        row.unpricedSales = unpriced.value(row.accNo);
        if (row.balance > 0) {
            ++list.debtorCount;
            list.debitTotal += row.balance;
        } else {
            ++list.creditorCount;
            list.creditTotal -= row.balance;
        }
    }

    // Unpriced-sales count descending always comes first. The chosen order is the tie-breaker, and
    // account number settles anything left.
    const auto before = [order = request.order](const BalanceListRow& a, const BalanceListRow& b) {
        if (a.unpricedSales != b.unpricedSales)
            return a.unpricedSales > b.unpricedSales;
        switch (order) {
        case BalanceOrder::Name: {
            const int c = alphabeticKey(a.accOnvan).compare(alphabeticKey(b.accOnvan));
            if (c != 0)
                return c < 0;
            break;
        }
        case BalanceOrder::Balance:
            // Σ(Bes − Bed) from the top: the largest creditors first, the largest debtors last.
            if (a.balance != b.balance)
                return a.balance < b.balance;
            break;
        // Dates are compared as text.
        case BalanceOrder::LastDebitDate:
            if (a.lastDebitDate != b.lastDebitDate)
                return a.lastDebitDate < b.lastDebitDate;
            break;
        // Account-number order falls straight through to the final accNo comparison.
        case BalanceOrder::AccountNumber:
            break;
        }
        return a.accNo < b.accNo;
    };
    std::stable_sort(list.rows.begin(), list.rows.end(), before);
    return list;
}

QList<PeriodBalanceRow> BalanceLists::periodBalances(const PeriodRequest& request, bool onlyWithBalance) const
{
    const QString sanads = m_books.yearTable(db::tables::Sanads);
    const QString dates = m_books.yearTable(db::tables::SanadDate);
    db::Params params;
    // The period's documents are few: the lines are read from the covering index by account and
    // kept when their document is one of them. What concerns the account alone is asked of each
    // account once, after the sums, not of each line.
    params.append(request.fromDate);
    // Parameters must be appended in the order their placeholders appear. The two dates come
    // first, then whatever the seek condition adds, then the HAVING range parameters.
    params.append(request.toDate);
    QString where = u"SanadNo in (select SanadNo from "_s + dates + u" where Tarikh >= ? and Tarikh <= ?)"_s;
    if (const QString seek = request.range.seekCondition(u"AccNo"_s, params); !seek.isEmpty())
        where += u" and "_s + seek;
    // count(*) > 0 holds for every group. It is there so that the kind, range and income pieces
    // can each be appended with " and ".
    QString having = onlyWithBalance ? u" having sum(Bed - Bes) <> 0"_s : u" having count(*) > 0"_s;
    having += havingKind(request.kind, u"sum(Bed - Bes)"_s);
    // min(AccNo) is the account itself; as an aggregate it is not moved back before the sums.
    having += u" and "_s + request.range.prefixCondition(u"min(AccNo)"_s, params) +
              hiddenIncomeCondition(u"min(AccNo)"_s);
    // Turnover is kept as separate debit and credit sums. The balance is derived later as bed -
    // bes.
    db::PreparedStatement q(m_books, u"select AccNo, sum(Bed), sum(Bes) from "_s + sanads + u" where "_s +
                                         where + u" group by AccNo"_s + having);
    bindParams(q, params);
    QList<PeriodBalanceRow> rows;
    while (q.next())
        rows.append({q.text(0), QString(), q.integer(1), q.integer(2)});

    const QHash<QString, AccountNameAndMobile> names = accountNamesAndMobiles(m_books);
    for (PeriodBalanceRow& row : rows)
        row.accOnvan = names.value(row.accNo).name;
    const auto before = [order = request.order](const PeriodBalanceRow& a, const PeriodBalanceRow& b) {
        if (order == BalanceOrder::Name) {
            const int c = alphabeticKey(a.accOnvan).compare(alphabeticKey(b.accOnvan));
            if (c != 0)
                return c < 0;
        } else if (order == BalanceOrder::Balance && a.balance() != b.balance()) {
            return a.balance() > b.balance(); // the largest debtors first
        }
        // Orders other than Name and Balance, and ties within them, sort by account number.
        // LastDebitDate therefore behaves as AccountNumber here.
        return a.accNo < b.accNo;
    };
    std::stable_sort(rows.begin(), rows.end(), before);
    return rows;
}

QList<GroupBalanceRow> BalanceLists::groupBalances(const QString& fromGroup, const QString& toGroup) const
{
    const QString sanads = m_books.yearTable(db::tables::Sanads);
    db::Params params;
    // Both bounds are cut to two characters, so "3012" to "5099" becomes "30" to "50".
    AccountRange range{fromGroup.left(2), toGroup.left(2)};
    const QString where = range.condition(u"AccNo"_s, params) + hiddenIncomeCondition(u"AccNo"_s);
    // Groups that net to zero are dropped by the HAVING clause.
    db::PreparedStatement q(m_books, u"select substr(AccNo, 1, 2), sum(Bed - Bes) from "_s + sanads +
                                         u" where "_s + where +
                                         u" group by substr(AccNo, 1, 2) having sum(Bed - Bes) <> 0"_s);
    bindParams(q, params);
    QList<GroupBalanceRow> rows;
    while (q.next())
        rows.append({q.text(0), QString(), q.integer(1)});
    const QHash<QString, AccountNameAndMobile> names = accountNamesAndMobiles(m_books);
    // The group name is looked up with the two-digit code as key. A code without an entry gets an
    // empty name.
    for (GroupBalanceRow& row : rows)
        row.name = names.value(row.group).name;
    // The debtors from the largest, then the creditors from the largest.
    std::stable_sort(rows.begin(), rows.end(), [](const GroupBalanceRow& a, const GroupBalanceRow& b) {
        // Creditors have debitBalance 0, so all of them sort after the debtors. Among themselves
        // they order by creditBalance descending, and ties go by code. Example: balances 500,
        // -200, 100 sort as 500, 100, -200.
        if (a.debitBalance() != b.debitBalance())
            return a.debitBalance() > b.debitBalance();
        if (a.creditBalance() != b.creditBalance())
            return a.creditBalance() > b.creditBalance();
        return a.group < b.group;
    });
    return rows;
}

BusinessPosition BalanceLists::position(const QString& fromDate, const QString& toDate) const
{
    const QString sanads = m_books.yearTable(db::tables::Sanads);
    const QString dates = m_books.yearTable(db::tables::SanadDate);
    BusinessPosition p;
    // 100001 is reported as "cash". Its prefix "10" is not in the group list, so it is never
    // counted twice.
    db::PreparedStatement q(
        m_books, u"select case when AccNo = '100001' then 'cash' else substr(AccNo, 1, 2) end as Part, "
                 u"sum(Bed - Bes) from "_s +
                     sanads + u" where SanadNo in (select SanadNo from "_s + dates +
                     u" where Tarikh >= ? and Tarikh <= ?) and (AccNo = '100001' or substr(AccNo, 1, 2) in "
                     u"('11', '12', '30', '50', '90')) group by Part"_s);
    q.bind(0, fromDate);
    q.bind(1, toDate);
    while (q.next()) {
        const QString part = q.text(0);
        const qint64 sum = q.integer(1);
        if (part == u"cash"_s)
            p.cash = sum;
        else if (part == u"11"_s)
            p.receivedCheques = sum;
        else if (part == u"12"_s)
            p.banks = sum;
        else if (part == u"30"_s)
            p.customers = sum;
        else if (part == u"50"_s)
            p.consignors = sum;
        else if (part == u"90"_s)
            p.unpassedCheques = sum;
    }
    // This sum has no date condition. Unsettled sales cover every sale whose waybill has Status 0,
    // whatever the period.
    const double unsettled =
        db::ScalarFloat(m_books, u"select sum(F.SumFi) from "_s + m_books.yearTable(db::tables::Foroosh) +
                                     u" F inner join "_s + m_books.yearTable(db::tables::BarNameh) +
                                     u" B on B.LadingNo = F.LadingNo where B.Status = 0"_s);
    p.unsettledSales = foundation::roundHalfAwayFromZero(unsettled);
    return p;
}

QList<TwoColumnRow> twoColumns(const QList<PeriodBalanceRow>& rows)
{
    // Rounds up, so that the left column takes the extra row. With 5 rows, firstHalf is 3 and the
    // pairs are (0,3), (1,4) and (2, none), with mid 1 to 3.
    const qsizetype firstHalf = (rows.size() + 1) / 2;
    QList<TwoColumnRow> result;
    for (qsizetype k = 0; k < firstHalf; ++k) {
        TwoColumnRow row;
        row.mid = int(k + 1);
        row.first = rows.at(k);
        if (firstHalf + k < rows.size())
            row.second = rows.at(firstHalf + k);
        result.append(row);
    }
    return result;
}

QString datedBalanceText(qint64 balance)
{
    const QString amount = foundation::GroupThousands(QString::number(balance < 0 ? -balance : balance));
    // A zero balance is printed with the creditor label.
    return amount + (balance > 0 ? u"   بد"_s : u"   بس"_s);
}

} // namespace accounting
