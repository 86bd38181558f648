#pragma once

#include "accounting/journal.h"
#include "db/books.h"
#include "db/params.h"
#include "master/user_message.h"

#include <QList>
#include <QString>

#include <optional>

namespace money {

// "   وضعيت چک   ": where a received cheque is.
enum class ReceivedStatus {
    InHand = 0,   // "خرج نشده"
    InBank = 1,   // "انتظار در بانک": deposited in one of our banks, awaiting collection
    Spent = 2,    // "خرج شده": given to the receiver (a third party, or collected by the bank)
    Returned = 3, // "برگشت شده": returned, the receiver is normally the drawer again
};

// One row of `ac_t_ny$DCheck` as the cheque screen shows it.
struct ReceivedCheque {
    int radif = 0; // "رديف چک:", 0 for a cheque not stored yet
    QString checkNo;
    QString accCust1; // the drawer ("کد دهنده چک")
    QString custName1;
    QString bankName;
    QString account; // the drawer's bank account
    qint64 amount = 0;
    QString checkDate;   // due date
    QString daryaftDate; // date received
    QString sharh;
    ReceivedStatus status = ReceivedStatus::InHand;
    QString kharjDate; // date it left our hands
    QString accCust2;  // the receiver ("کد گيرنده")
    QString custName2;
    QString melliCode;
    QString sayyadId;

    bool operator==(const ReceivedCheque&) const = default;
};

// What is stored of a received cheque, as one text: two cheques with the same text are the same
// in the books (the account names shown beside them left out).
QString ChequeSignature(const ReceivedCheque& cheque);

// The outcome of a save: stored with its row number, or refused with the message to show.
struct ChequeSaveResult {
    enum class Outcome {
        Saved,
        Refused,    // a check failed: the message says which; nothing was written
        Incomplete, // a required field is empty: the screen keeps the cheque to be completed
    };
    Outcome outcome = Outcome::Refused;
    master::UserMessage message;
    int radif = 0;
    QString field; // the box the focus goes to, when a box is at fault
    // Refused because the cheque in the books is no longer the one the screen read: another
    // workstation changed or deleted it meanwhile (the message asks whether to read it again).
    bool changedElsewhere = false;

    bool saved() const { return outcome == Outcome::Saved; }
};

// The received cheques of the open fiscal year: the cheque row, its registry row and its 'CD'
// lines are stored together. A cheque is identified by its row number; the same number drawn on
// another bank is another cheque.
class ReceivedCheques {
public:
    explicit ReceivedCheques(db::Books books);

    std::optional<ReceivedCheque> load(int radif) const;
    // The cheques carrying this number, lowest row first (one per bank).
    QList<ReceivedCheque> findByNumber(const QString& checkNo) const;

    // Checks and stores the cheque (a new one when radif is 0); the result carries its row. A new
    // row number and the check for the same number on the same bank are both taken inside the
    // storing transaction, so two workstations storing at once neither share a row nor both
    // store one cheque. `loaded` is the cheque as the screen read it: when the books no longer
    // hold it so (changed or deleted elsewhere), a changed cheque is refused (`changedElsewhere`)
    // and one left as read writes nothing.
    ChequeSaveResult save(const ReceivedCheque& cheque,
                          const std::optional<ReceivedCheque>& loaded = std::nullopt);
    // Deletes the cheque and its lines; its row number stays used. With `loaded`, a cheque
    // changed elsewhere since it was read is not deleted (false); one already gone is done.
    bool remove(int radif, const std::optional<ReceivedCheque>& loaded = std::nullopt);

    // The neighbouring stored rows: the first (last) for 0; 0 when there is none.
    int nextRadif(int radif) const;
    int previousRadif(int radif) const;

    // "چکهاي موجود(F7)": the cheques not spent or waiting in the bank, by due date.
    QList<ReceivedCheque> inHand() const;

    // How many cheques of every fiscal year on this bank account, with another number, came back.
    int returnedOnAccount(const QString& account, const QString& checkNo) const;
    static QString returnedWarning(int count); // "اين شماره حساب داراي n چک برگشتي مي باشد"

    // "مانده حساب:": the drawer's balance line with the tail of his cheques not yet due.
    QString drawerBalance(const QString& accNo, const accounting::BalanceLineContext& context) const;
    // The national code kept on an account.
    QString melliCodeOf(const QString& accNo) const;

    static QString savedMessage(int radif); // "چک به رديف n با موفقيت ثبت گرديد"
    static QString incompleteQuestion(); // "اطلاعات چک ناقص است آيا مايل به بستن فرم با ذخيره سازي هستيد؟"
    static QString deleteQuestion();     // "آيا مايل به حذف اين چک هستيد؟"
    static QString statusText(ReceivedStatus status);

private:
    ChequeSaveResult check(ReceivedCheque& cheque) const;
    // The row of another cheque with the same number on the same bank; 0 when there is none.
    int sameNumberOnBank(const ReceivedCheque& cheque) const;
    QList<ReceivedCheque> select(const QString& where, const db::Params& params, const QString& order) const;

    db::Books m_books;
};

} // namespace money
