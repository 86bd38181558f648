#pragma once

#include "accounting/account_range.h"
#include "db/books.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace accounting {

// An account the hand-picked list offers.
struct SelectableAccount {
    QString accNo;
    QString accOnvan;
    QString particulars; // "ساير مشخصات"
};

// The accounts an operator picks by hand for the next balance list or bulk statement print
// (`ac_t_nn$AccountSelected`), kept per operator.
class AccountSelection {
public:
    AccountSelection(db::Books books, int operatorNo);

    // The postable accounts of the range , with `onlyWithBalance`
    // only those whose lines do not net to 0; in number order.
    QList<SelectableAccount> candidates(const AccountRange& range, bool onlyWithBalance) const;
    // Replaces the operator's list in one transaction.
    void store(const QStringList& accNos);
    QStringList picked() const;

private:
    db::Books m_books;
    int m_operatorNo;
};

} // namespace accounting
