#pragma once

#include "db/books.h"
#include "db/params.h"
#include "money/received_cheques.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace money {

// One row of `ac_t_ny$PCheck` as the cheque screen shows it.
struct IssuedCheque {
    int radif = 0; // "رديف چک:", 0 for a cheque not stored yet
    QString checkNo;
    QString sodoorDate; // date written
    QString accBank;    // our bank account the cheque is drawn on (group 12)
    QString bankName;
    QString accCust; // the payee
    QString custName;
    qint64 amount = 0;
    QString checkDate; // due date
    QString sharh;
    bool passed = false;  // "پاس شده"
    QString passDate;     // kept for the record: the due date, or the date marked in the list
    QString realPassDate; // "تاريخ پاسي": the date the bank paid; the pass lines fall on it
    QString melliCode;
    QString sayyadId; // the sixteen digits of the national cheque system

    bool operator==(const IssuedCheque&) const = default;
};

// What is stored of an issued cheque, as one text (the account names shown beside it left out).
QString ChequeSignature(const IssuedCheque& cheque);

// For one due date: the unpassed total drawn on one bank, and on all banks.
struct DueDayTotals {
    qint64 bank = 0;
    qint64 all = 0;
};

// The issued cheques of the open fiscal year: the cheque row, its registry row and its 'CS' lines
// are stored together. The payee is debited on the issue date against 900001; the bank is
// credited only on the pass date, when 900001 is debited back.
class IssuedCheques {
public:
    explicit IssuedCheques(db::Books books);

    std::optional<IssuedCheque> load(int radif) const;
    QList<IssuedCheque> findByNumber(const QString& checkNo) const;

    // As ReceivedCheques::save: the row number and the check for the same number on the same
    // bank account are taken inside the store, and `loaded` (the cheque as the screen read it)
    // keeps a store from writing over what another workstation changed or deleted meanwhile.
    ChequeSaveResult save(const IssuedCheque& cheque,
                          const std::optional<IssuedCheque>& loaded = std::nullopt);
    // As ReceivedCheques::remove: false, and nothing deleted, when changed elsewhere since `loaded`.
    bool remove(int radif, const std::optional<IssuedCheque>& loaded = std::nullopt);
    // Marks an unpassed cheque passed on `passDate` and writes its pass lines. The cheque is read
    // inside the store: one deleted or passed elsewhere meanwhile is refused, naming its row.
    ChequeSaveResult markPassed(int radif, const QString& passDate);
    // Marks several cheques passed (row number and pass date) together: all or none.
    ChequeSaveResult markPassed(const QList<std::pair<int, QString>>& passes);

    int nextRadif(int radif) const;
    int previousRadif(int radif) const;

    // The cheques not passed yet, by due date.
    QList<IssuedCheque> unpassed() const;
    int unpassedCount() const;
    // Σ(Bed − Bes) of an account over the whole year.
    qint64 accountBalance(const QString& accNo) const;
    DueDayTotals dueDayTotals(const QString& checkDate, const QString& accBank) const;

    static QString savedMessage();   // "اطلاعات با موفقيت ثبت گرديد"
    static QString deleteQuestion(); // "آيا مايل به حذف اين چک هستيد؟"
    static QString bankBalanceText(const QString& bankName, qint64 balance);

private:
    ChequeSaveResult check(IssuedCheque& cheque) const;
    // The row of another cheque with the same number on the same bank account; 0 when none.
    int sameNumberOnBank(const IssuedCheque& cheque) const;
    void store(const IssuedCheque& cheque);
    QList<IssuedCheque> select(const QString& where, const db::Params& params, const QString& order) const;

    db::Books m_books;
};

} // namespace money
