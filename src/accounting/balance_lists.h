#pragma once

#include "accounting/account_range.h"
#include "accounting/statement_context.h"
#include "db/books.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace accounting {

// Which accounts a balance list keeps.
enum class BalanceKind { All = 0, Debtors = 1, Creditors = 2 };
// How the balance list is ordered: by name, by balance (largest creditors first, largest debtors
// last), by account number, or by the account's last debit date.
enum class BalanceOrder { Name = 0, Balance = 1, AccountNumber = 2, LastDebitDate = 3 };

struct BalanceListRequest {
    AccountRange range;
    BalanceKind kind = BalanceKind::All;
    BalanceOrder order = BalanceOrder::Name;
    bool handPicked = false; // the operator's hand-picked accounts instead of the range
};

// One account of the balance list.
struct BalanceListRow {
    QString accNo;
    QString accOnvan;
    QString mobileNo;
    qint64 balance = 0;    // Σ(Bed − Bes): positive for a debtor
    QString lastDebitDate; // the latest date of its lines with Bed > 0
    int unpricedSales = 0; // its credit-sale rows still without a price (Fi ≤ 9)

    qint64 amount() const { return balance < 0 ? -balance : balance; }
    QString label() const; // "بد" for a debtor, "بس" otherwise
    // The name, after the unpriced-sales marker "(2 بدون فی) " when there are any.
    QString shownName() const;
};

struct BalanceList {
    QList<BalanceListRow> rows;
    int debtorCount = 0;
    int creditorCount = 0;
    qint64 debitTotal = 0;  // Σ of the debtors' balances
    qint64 creditTotal = 0; // Σ of the creditors' balances (positive)
    // The same two totals over every account of the year, as the banded layout prints them.
    qint64 yearDebitTotal = 0;
    qint64 yearCreditTotal = 0;
};

// One account of a period: its turnover and balance between two dates.
struct PeriodBalanceRow {
    QString accNo;
    QString accOnvan;
    qint64 bed = 0;
    qint64 bes = 0;

    qint64 balance() const { return bed - bes; }
    qint64 debitBalance() const { return balance() > 0 ? balance() : 0; }
    qint64 creditBalance() const { return balance() < 0 ? -balance() : 0; }
};

struct PeriodRequest {
    AccountRange range;
    QString fromDate = QStringLiteral("1301/01/01");
    QString toDate = QStringLiteral("8499/12/29");
    BalanceKind kind = BalanceKind::All;
    BalanceOrder order = BalanceOrder::AccountNumber; // Name, Balance (debtors first) or AccountNumber
};

// A group of accounts netted together.
struct GroupBalanceRow {
    QString group; // two digits
    QString name;
    qint64 balance = 0;
    qint64 debitBalance() const { return balance > 0 ? balance : 0; }
    qint64 creditBalance() const { return balance < 0 ? -balance : 0; }
};

// The position of the business for a period: each figure is Σ(Bed − Bes) of the lines dated in
// the period of the accounts named, and the sales of waybills not yet settled.
struct BusinessPosition {
    qint64 cash = 0;            // 100001
    qint64 receivedCheques = 0; // group 11
    qint64 banks = 0;           // group 12
    qint64 customers = 0;       // group 30
    qint64 unpassedCheques = 0; // group 90
    qint64 consignors = 0;      // group 50
    qint64 unsettledSales = 0;  // Σ SumFi of sales of waybills with Status 0
    qint64 assets() const { return cash + receivedCheques + banks + customers; }
    qint64 liabilities() const { return unpassedCheques + consignors + unsettledSales; }
    qint64 remainder() const { return assets() - liabilities(); }
};

// Lists across accounts, each a sum of journal lines; nothing is stored.
class BalanceLists {
public:
    BalanceLists(db::Books books, StatementContext context);

    // Every account of the range (or the hand-picked list) whose balance over all dates is not 0.
    // Accounts with unpriced credit sales come first, the most such rows first.
    BalanceList balanceList(const BalanceListRequest& request) const;

    // The accounts of the range with lines dated in the period, their turnover and balance; with
    // `onlyWithBalance`, those whose balance in the period is not 0.
    QList<PeriodBalanceRow> periodBalances(const PeriodRequest& request, bool onlyWithBalance) const;

    // The groups between two codes (compared on two digits) whose accounts net to a balance.
    QList<GroupBalanceRow> groupBalances(const QString& fromGroup, const QString& toGroup) const;

    BusinessPosition position(const QString& fromDate, const QString& toDate) const;

private:
    QString hiddenIncomeCondition(const QString& column) const;
    // Whether the balance list of `request` lists the account.
    bool lists(const BalanceListRequest& request, const QSet<QString>& picked, const QString& accNo,
               qint64 balance) const;
    QHash<QString, int> unpricedSalesByCustomer() const;

    db::Books m_books;
    StatementContext m_context;
};

// The dated balance list laid out in two columns: the first half of the rows in the left-hand
// column, the rest beside them (the second column of the last row empty for an odd count).
struct TwoColumnRow {
    int mid = 0;
    PeriodBalanceRow first;
    std::optional<PeriodBalanceRow> second;
};
QList<TwoColumnRow> twoColumns(const QList<PeriodBalanceRow>& rows);

// "1,500   بد" / "300   بس": an amount with its label as the dated list prints it.
QString datedBalanceText(qint64 balance);

} // namespace accounting
