#pragma once

#include "db/books.h"

#include <QColor>
#include <QString>

namespace accounting {

// A party's balance on a date as entry screens show it, with the colour it is shown in.
struct BalanceLine {
    QString text;
    QColor colour;
};

// What the balance line needs from the program state.
struct BalanceLineContext {
    QString today;        // the working date: cheques due from it on are not yet passed
    int managerFlag = 0;  // 1 for a manager; others see no balance of an income account
    QString currencyUnit; // the configured currency word, e.g. "ریال"
};

// The journal of the open fiscal year: one document per date in `ac_t_ny$SanadDate` and the
// lines under it in `ac_t_ny$Sanads`. No balance is stored; every balance is a sum of lines.
class Journal {
public:
    explicit Journal(db::Books books);

    // The document number of a date, 0 when the date has none.
    int documentOf(const QString& date) const;
    // The document of a date, made when the date has none yet: numbers follow the order in which
    // dates are first used (max + 1, 1 for the first). Returns its number.
    int ensureDocument(const QString& date);

    // Σ(Bed − Bes) of the account's lines whose document date is on or before `upToDate`.
    qint64 balance(const QString& accNo, const QString& upToDate) const;
    // The statement behind balance() for a date before the last document: the account and the
    // date are its two parameters.
    QString balanceStatement() const;
    // The amount of the cheques received from the account that fall due on `today` or later.
    qint64 unpassedCheques(const QString& accNo, const QString& today) const;

    // " مبلغ 2,500,000 بدهکار است "name" تا تاريخ  1403/05/10" (yellow when the party owes,
    // red otherwise; "0" for a zero balance), followed by the unpassed cheques when there are any.
    // Empty and red for an empty account or date, and for an income account (group 70) when the
    // user is not a manager.
    BalanceLine balanceLine(const QString& accNo, const QString& date,
                            const BalanceLineContext& context) const;
    // The same line for a balance on `date` the caller has already summed, with the account's
    // name (needed only for a balance other than 0).
    BalanceLine balanceLine(const QString& accNo, const QString& date, const BalanceLineContext& context,
                            qint64 balance, const QString& name) const;

private:
    // False for an empty account or date and for an income account the user may not see.
    static bool showsBalance(const QString& accNo, const QString& date, const BalanceLineContext& context);

    db::Books m_books;
};

} // namespace accounting
